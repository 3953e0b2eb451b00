/*
 * Plays the rescue game with running physics and injected mouse moves, then checks its two kinds
 * of stroke and the editor's outline by themselves. A drag over the play area fills the stroke and
 * starts the run; the hive then lets out bees that chase the dog, and either a bee's hit or the
 * timer ends it. The ending reaches the tests as a name reported through the Lua behaviour's
 * button callback. The fixture's sizes and places decide the outcome, so moving a part can change
 * which ending a test sees.
 */
#include <gmock/gmock.h>

#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "engine/window/Input.h"
#include "luahost/LuaBehaviour.h"
#include "minigames/Rescue.h"
#include "minigames/Timer.h"
#include "support/ClientTest.h"

namespace minigames {
namespace {

using engine::Vector2;
using testing::ElementsAre;

/// The play area fills the screen; the dog sits on a ledge below its centre, the hive high above it.
class RescueTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    engine::Random::Seed(5);
    // The play area is measured in pixels.
    engine::Physics2D::SetUnitsPerMeter(100);
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& area = Part("PanelGame", canvas, {0, 0}, {1280, 720});
    // The image is fully transparent but still gives the raycaster a graphic to hit, so drags
    // reach DrawLine anywhere in the area.
    area.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
    drawLine = area.AddComponent<DrawLine>();

    engine::SceneObject& line = Part("Line", area, {0, 0}, {1280, 720});
    line.AddComponent<engine::PolygonCollider2D>();
    // A kinematic body is not moved by gravity or by the bees that strike it, so the stroke hangs
    // where it was drawn.
    line.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
    stroke = line.AddComponent<LineByMesh>();
    stroke->lineThickness = 12;
    // The stroke spans the whole area and would otherwise take the pointer from the area beneath
    // it.
    stroke->raycastTarget = false;

    // The dog's lower edge is at -130 and the ledge's top at -140, so it drops 10 and comes to
    // rest.
    engine::SceneObject& dog = Part("Dog", area, {0, -100}, {60, 60});
    // The tag is how a bee finds its dog; one test changes it to leave the bee without a target.
    dog.tag = "Dog";
    dog.AddComponent<engine::CircleCollider2D>().radius = 30;
    dog.AddComponent<engine::Rigidbody2D>().freezeRotation = true;
    dog.AddComponent<DogHead>();
    Part("Ledge", area, {0, -150}, {300, 20}).AddComponent<engine::BoxCollider2D>().size = {300, 20};

    engine::SceneObject& bee = engine::SceneObject::CreateTemplate("Bee");
    bee.tag = "Bee";
    bee.AddComponent<engine::RectTransform>().SetSizeDelta({20, 20});
    bee.AddComponent<engine::CircleCollider2D>().radius = 10;
    auto& body = bee.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;
    // Continuous detection stops a small, fast body from jumping across the thin stroke between
    // two physics steps.
    body.collisionDetectionMode = engine::CollisionDetectionMode2D::Continuous;
    bee.AddComponent<Bee>().speed = 300;
    beeTemplate = bee;
    Cellular& hive = Part("Hive", area, {0, 300}, {40, 40}).AddComponent<Cellular>();
    hive.beePre = bee;
    hive.spawnPos = hive.GetTransform();
    // Three bees at intervals of 0.6 s are all out within two seconds, well inside the run of 4 s
    // set below.
    hive.beesCount = 3;
    hive.interval = 0.6f;

    engine::SceneObject& root = Part("HelpDog", area, {0, 0}, {10, 10});
    auto& behaviour = root.AddComponent<pz::framework::LuaBehaviour>();
    behaviour.RegistButtonClick([this](auto, std::string name, int) { reports.push_back(name); });
    manager = root.AddComponent<HelpDogManager>();
    manager->luaBehaviour = behaviour;
    engine::SceneObject& time = Part("Time", area, {0, 330}, {200, 40});
    time.AddComponent<engine::Text>();
    manager->timer = time.AddComponent<Timer>();
    // The timer reports to the object that holds the manager, by the method name given on the next
    // line.
    manager->timer->timeOutObject = root;
    manager->timer->timeOutCallBack = "Game_End";
    manager->initTime(4);
    Step();
  }

  void TearDown() override {
    engine::DestroyImmediate(beeTemplate);
    ClientTest::TearDown();
  }

  static engine::SceneObject& Part(const char* name, engine::SceneObject& parent, Vector2 at, Vector2 size) {
    engine::SceneObject& object = engine::SceneObject::Create(name, parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
  }

  /// A drag through points given from the play area's centre; `lift` ends it.
  void DrawPath(std::vector<Vector2> points, bool lift, bool press = true, int steps = 20) {
    // Injected positions are screen pixels. Half of 1280 x 720 is added to a point given from the
    // centre, so {-250, 20} becomes {390, 380}.
    const Vector2 centre{640, 360};
    // Without a press, the drag goes on from an earlier call that left the button down.
    if (press) {
      engine::Input::InjectMouseMove(centre + points[0]);
      engine::Input::InjectMouseButton(0, true);
      Step();
    }
    for (size_t leg = 1; leg < points.size(); ++leg) {
      for (int i = 1; i <= steps; ++i) {
        // The share runs from 1 / steps to exactly 1, so each leg ends on its given point. A leg
        // of 500 in 40 steps moves 12.5 a frame.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        engine::Input::InjectMouseMove(centre + points[leg - 1] + (points[leg] - points[leg - 1]) * t);
        Step();
      }
    }
    if (!lift) return;
    engine::Input::InjectMouseButton(0, false);
    Step();
  }
  void Draw(Vector2 from, Vector2 to, int steps = 40) { DrawPath({from, to}, true, true, steps); }

  engine::Handle<DrawLine> drawLine;
  engine::Handle<LineByMesh> stroke;
  engine::Handle<HelpDogManager> manager;
  engine::Handle<engine::SceneObject> beeTemplate;
  std::vector<std::string> reports;
};

TEST_F(RescueTest, AStrokeAboveTheDogHoldsTheBeesOff) {
  EXPECT_EQ(HelpDogManager::Instance().GetSceneObject().name, "HelpDog") << "found on demand";
  Draw({-250, 20}, {250, 20});
  EXPECT_EQ(manager->now_stage, gameStage::InGame);
  EXPECT_GT(stroke->points.size(), 10u);
  // Half a second more than the run's 4 s, so the timer has certainly ended it.
  StepSeconds(4.5);
  EXPECT_EQ(engine::SceneObject::FindAllWithTag("Bee").size(), 3u) << "every bee came out";
  EXPECT_THAT(reports, ElementsAre("game_over_successu"));
  EXPECT_EQ(manager->now_stage, gameStage::GameOver);
}

TEST_F(RescueTest, AStrokeBesideThePathLetsTheBeesThrough) {
  // The hive and the dog both stand at x = 0, and the stroke begins at x = 300, so nothing lies
  // between them.
  Draw({300, 20}, {450, 20});
  StepSeconds(4.5);
  EXPECT_THAT(reports, ElementsAre("game_over_Dog")) << "one report, however many bees land";
}

TEST_F(RescueTest, AStrokeThatLeavesTheAreaGoesOnOnlyFromWhereItLeft) {
  // The frame is added to the canvas after the area and lies over it, covering heights 200 to 300.
  // The pointer leaves the area there although it stays on the screen.
  engine::SceneObject& canvas = drawLine->GetTransform().Parent()->GetSceneObject();
  Part("Frame", canvas, {0, 250}, {1280, 100}).AddComponent<engine::Image>();
  // Up into the frame, across it, and down into the area far from where the stroke left it.
  DrawPath({{-300, 0}, {-300, 150}, {-300, 250}, {300, 250}, {300, 0}}, false);
  const size_t drawn = stroke->points.size();
  EXPECT_GT(drawn, 5u);
  // The pointer is over the area again at {300, 0}, but not where the stroke left it, so the drag
  // still counts as outside.
  EXPECT_FALSE(drawLine->inArea);
  EXPECT_LT(stroke->points.back().y, 200) << "the last point lies below the frame";
  // Back to where it left: the stroke goes on from there.
  DrawPath({{300, 0}, {-300, 150}, {-300, 100}}, true, false);
  EXPECT_GT(stroke->points.size(), drawn);
  EXPECT_TRUE(drawLine->inArea);
}

TEST_F(RescueTest, WithoutAStrokeTheDragOnlyLogs) {
  drawLine->curline = nullptr;
  Draw({-100, 0}, {100, 0}, 5);
  EXPECT_GE(Logged("curline == null"), 1);
  EXPECT_EQ(manager->now_stage, gameStage::InGame) << "the run starts all the same";
}

TEST_F(RescueTest, ABeeWithNoDogToChaseStaysWhereItIs) {
  engine::SceneObject::Find("Dog")->tag = "Untagged";
  // The bee is made straight from the template, without the hive, and the drag that starts a run
  // is left out.
  engine::SceneObject& bee = engine::Instantiate(*beeTemplate, drawLine->GetTransform());
  bee.SetActive(true);
  bee.GetComponent<engine::RectTransform>()->SetAnchoredPosition({100, 200});
  // The template has no gravity, so with nothing to chase no force is left to move the bee.
  StepSeconds(0.5);
  const Vector2 at = bee.GetComponent<engine::RectTransform>()->AnchoredPosition();
  EXPECT_NEAR(at.x, 100, 0.01);
  EXPECT_NEAR(at.y, 200, 0.01);
  EXPECT_FALSE(bee.GetComponent<Bee>()->tager_dog);
}

TEST_F(RescueTest, TheMeshStrokeLeavesOutItsLastSegment) {
  struct Case {
    std::vector<Vector2> points;
    int vertices;
    int indices;
  };
  // Each built segment adds four corners; the triangles run over all of them, joints included.
  for (const Case& c : {Case{{{0, 0}, {10, 0}}, 0, 0}, Case{{{0, 0}, {10, 0}, {20, 0}}, 4, 6},
                        Case{{{0, 0}, {10, 0}, {20, 0}, {20, 10}}, 8, 18}}) {
    SCOPED_TRACE(c.points.size());
    // The points are set directly and the mesh is built by hand, which leaves out the drag and any
    // thinning of its points.
    stroke->points = c.points;
    engine::VertexHelper mesh;
    stroke->Build(mesh);
    EXPECT_EQ(mesh.CurrentVertCount(), c.vertices);
    // A strip over all corners has two triangles fewer than corners: 4 corners give 2 triangles
    // and 6 indices, 8 corners give 6 triangles and 18 indices.
    EXPECT_EQ(mesh.CurrentIndexCount(), c.indices);
    const auto& paths = stroke->pCollider->paths;
    // There are two paths for each point, even where no segment is built. The second half holds
    // the other triangle of each segment, so with three points the first segment owns paths 0 and
    // 3.
    ASSERT_EQ(paths.size(), 2 * c.points.size());
    if (c.vertices == 0) continue;
    // The first segment, 12 either side of (0, 0) to (10, 0).
    EXPECT_THAT(paths[0], ElementsAre(Vector2{0, 12}, Vector2{0, -12}, Vector2{10, 12}));
    EXPECT_THAT(paths[c.points.size()], ElementsAre(Vector2{0, -12}, Vector2{10, 12}, Vector2{10, -12}));
  }
}

TEST_F(RescueTest, AStripStrokeOfFourHundredPointsIsWipedAndWaitsForANewDrag) {
  engine::SceneObject& object = engine::SceneObject::Create("Strip");
  object.AddComponent<engine::LineRenderer>();
  object.AddComponent<engine::PolygonCollider2D>();
  object.AddComponent<engine::Rigidbody2D>();
  LineByRenderer& strip = object.AddComponent<LineByRenderer>();
  Step();
  // The stage is set by hand so that the change to Wait after the wipe can be seen.
  manager->now_stage = gameStage::DramLine;
  // These points stop one short of the limit, so the stroke must still be whole. The z of 5 shows
  // that depth is dropped.
  for (int i = 0; i < 399; ++i) strip.AddPoint({static_cast<float>(i), 0, 5});
  EXPECT_EQ(strip.points.size(), 399u);
  EXPECT_EQ(strip.line->PositionCount(), 399);
  EXPECT_EQ(strip.points.back().z, 0) << "kept flat";
  EXPECT_EQ(manager->now_stage, gameStage::DramLine);
  // The four hundredth point is not kept either: the points, the drawn line and the stage all
  // start over.
  strip.AddPoint({399, 0, 0});
  EXPECT_TRUE(strip.points.empty());
  EXPECT_EQ(strip.line->PositionCount(), 0);
  EXPECT_EQ(manager->now_stage, gameStage::Wait);
}

}  // namespace
}  // namespace minigames

namespace minigames {
namespace {

class LineObjMgrTest : public test::ClientTest {};

/// Keeps the lines of the frame, which are gone once it ends.
class LineProbe final : public engine::Component {
 public:
  std::vector<engine::DebugLines::Line> lines;

 private:
  // Reading in LateUpdate comes after the frame's ordinary updates. The assignment replaces the
  // older lines, so a test sees those of the last frame alone.
  void LateUpdate() override {
    const auto current = engine::DebugLines::Current();
    lines.assign(current.begin(), current.end());
  }
};

TEST_F(LineObjMgrTest, ClosesTheOutlineInTheEditorOnlyAndSkipsMissingPoints) {
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "in the editor" : "in play");
    // The setting is changed before the restart, so that the client starts with it.
    environment.settings.Set("editor", editor);
    Restart();
    RegisterOnce([] { engine::Register<LineProbe, engine::Component>("LineProbe"); });
    LineProbe& probe = engine::SceneObject::Create("Probe").AddComponent<LineProbe>();
    engine::SceneObject& outline = engine::SceneObject::Create("Outline");
    auto& lines = outline.AddComponent<LineObjMgr>();
    lines.line_Color = {1, 0, 0, 1};
    for (const engine::Vector3 at : {engine::Vector3{0, 0, 0}, engine::Vector3{10, 0, 0}, engine::Vector3{10, 10, 0}}) {
      engine::SceneObject& point = engine::SceneObject::Create("Point");
      point.GetTransform().SetPosition(at);
      lines.points.push_back(point.GetTransform());
    }
    // The points become A, B, none, C. Of the pairs A-B, B-none, none-C and C-A, the two in the
    // middle lack an end.
    lines.points.insert(lines.points.begin() + 2, nullptr);
    Step();
    const std::vector<engine::DebugLines::Line>& drawn = probe.lines;
    if (!editor) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 2u) << "the two pairs beside the missing point are skipped";
    EXPECT_EQ(drawn[0].from, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(drawn[0].to, (engine::Vector3{10, 0, 0}));
    EXPECT_EQ(drawn[1].from, (engine::Vector3{10, 10, 0})) << "from the last back to the first";
    EXPECT_EQ(drawn[1].to, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(drawn[1].color.r, 1);
  }
}

}  // namespace
}  // namespace minigames
