/*
 * Drives the world map from end to end: simulated clicks, drags and keys go in, and the figure's
 * walk, the rig's position and the events noted by Lua come out. The fixture lays out a whole map,
 * then fetches the rig and the event bridge into Lua globals that the tests reuse. Scripts ask the
 * rig to walk the followed figure to a point by id, and the bridge reports starts and arrivals
 * back to them as text. Because the fixture's objects are looked up by name, their names and the
 * order in which they are created matter.
 */
#include "game/world/WorldMap.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/base/Json.h"
#include "engine/physics/NavMesh.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "game/world/PointerListeners.h"
#include "game/world/Scene.h"
#include "support/ClientTest.h"

namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using vesk::WorldCamera;
using vesk::WorldEventPoint;

/// The map's scene as a designer lays it out: the area, the ground that takes clicks and drags, the event points
/// under "SceneEvent", the marker, the ring, the figure and the rig.
class WorldMap : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Note(key) returns a handler that appends the key and the received text to the global list
    // seen, which Seen() reads and empties.
    Boot(R"(
      seen = {}
      function Note(key) return function(text) seen[#seen + 1] = key .. " " .. text end end)");
    mesh = test::ActivateField();

    SceneObject& area = SceneObject::Create("Area");
    // The two corners exist before AreaCheck is added, so it can take the map's bounds from them:
    // x from -10 to 10, z from 10 down to -10.
    SceneObject::Create("Left_Top", area.GetTransform()).GetTransform().SetPosition({-10, 0, 10});
    SceneObject::Create("Right_Bottom", area.GetTransform()).GetTransform().SetPosition({10, 0, -10});
    area.AddComponent<vesk::AreaCheck>();
    SceneObject& ground = test::Box("WorldSceneTrigger", {0, -0.1f, 0}, {20, 0.2f, 20});
    ground.SetLayer(engine::Layers::NameToLayer("tirgger"));

    SceneObject& events = SceneObject::Create("SceneEvent");
    SceneObject& gate = test::Box("Gate", {-5, 0.5f, 5}, {1, 1, 1}, events.GetTransform());
    // The child matters: selecting a point that has children shows the ring, which the click test
    // checks.
    SceneObject::Create("Flag", gate.GetTransform());
    auto& point = gate.AddComponent<WorldEventPoint>();
    // These values come back in the arrival text, where NpcTrigger appears as the number 4.
    point.id = 12, point.triggerRadius = 1.5f, point.m_mode = vesk::PointMode::NpcTrigger, point.value = "talk_3";
    // Added once the gate is in place, so the bridge knows that point from the start. A test that
    // creates a point later has to append it to eventItems itself.
    bridge = &events.AddComponent<vesk::WorldSceneLuaBehaiour>();
    // No test assigns the rig's arrow or quan, so both objects must exist before WorldCamera is
    // added below.
    SceneObject::Create("Arrow");
    SceneObject::Create("Quan");

    hero = &SceneObject::Create("Hero");
    hero->GetTransform().SetPosition({-4, 0, -4});
    agent = &hero->AddComponent<engine::NavMeshAgent>();
    // The agent is warped onto the mesh as well, since it keeps its own idea of where it stands.
    agent->Warp({-4, 0, -4});

    SceneObject& rigObject = SceneObject::Create("WorldRig");
    camera = &test::LookDown(rigObject);
    rig = &rigObject.AddComponent<WorldCamera>();
    Lua(R"(
      rig = Host.WorldCamera.Inst
      bridge = engine.SceneObject.Find("SceneEvent"):GetComponent("WorldSceneLuaBehaiour")
      for _, key in ipairs({"ClickObj", "StartMove", "StopMove"}) do bridge:Register(key, Note(key)) end
    )");
  }

  /// What the scripts noted since the last look.
  std::vector<std::string> Seen() {
    // Reading also empties the list, so each check sees just what happened since the one before.
    return Lua<std::vector<std::string>>("local noted = seen; seen = {}; return noted");
  }

  void Drag(Vector2 from, Vector2 by) {
    Input::InjectMouseMove(from);
    Input::InjectMouseButton(0, true);
    Step();
    // The way is split into four equal moves with a frame after each, 15 pixels at a time for a
    // drag of 60. A single jump would not look like a continuing drag.
    for (int i = 1; i <= 4; ++i) {
      Input::InjectMouseMove(from + by * (static_cast<float>(i) / 4));
      Step();
    }
    Input::InjectMouseButton(0, false);
    Step();
  }

  // Held by the fixture so that the walkable field stays referenced for the whole test.
  engine::Ref<engine::NavMesh> mesh;
  SceneObject* hero = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Camera* camera = nullptr;
  WorldCamera* rig = nullptr;
  vesk::WorldSceneLuaBehaiour* bridge = nullptr;
};

TEST_F(WorldMap, AClickOnTheGroundWalksTheFigureRoundTheStone) {
  // The ground's click handler is replaced by one that asks the rig for the point under the
  // pointer. The walk therefore goes through Lua, as it does for a script.
  Lua(R"(
    rig:SetFollow(engine.SceneObject.Find("Hero").transform)
    engine.SceneObject.Find("WorldSceneTrigger"):GetComponent("GameObjectMouseEventListener").onClick =
      function() rig:GetRayClickPoint() end
  )");
  EXPECT_FALSE(rig->canMove) << "a followed figure takes the drags' place";
  Step();
  // From (-4, -4) to (4, 4) the straight line crosses the origin, where the stone stands, so the
  // figure cannot get there without a detour.
  Input::InjectClick(test::OnScreen(*camera, {4, 0, 4}));
  Step(3);
  EXPECT_NEAR(rig->moveTarget.x, 4, 0.05f);
  EXPECT_NEAR(rig->moveTarget.z, 4, 0.05f);
  EXPECT_NEAR(rig->arrow->GetTransform().Position().y, 3, 1e-4f) << "the marker stands over the clicked point";
  float nearest = 100;
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    const Vector3 at = hero->GetTransform().Position();
    // The larger of |x| and |z| measures distance from the origin in squares, and nearest keeps
    // its smallest value. A walk straight through would bring it near 0, so staying above 1.2
    // proves the detour.
    nearest = std::min(nearest, std::max(std::abs(at.x), std::abs(at.z)));
  }
  const Vector3 at = hero->GetTransform().Position();
  EXPECT_NEAR(at.x, 4, 0.1f);
  EXPECT_NEAR(at.z, 4, 0.1f);
  EXPECT_GT(nearest, 1.2f) << "its way led round the stone, never across it";
  EXPECT_TRUE(engine::Approximately(rig->GetTransform().Position(), {at.x, at.y, at.z})) << "the rig follows it";
}

TEST_F(WorldMap, APointReportsItsClicksAndAnArrivalWithinItsRadius) {
  // This registration replaces the fixture's ClickObj handler. The id arrives as text and needs
  // tonumber before the rig can use it. The second StartMove must be swallowed, because a move is
  // already under way.
  Lua(R"(
    rig:SetFollow(engine.SceneObject.Find("Hero").transform)
    bridge:Register("ClickObj", function(id)
      seen[#seen + 1] = "ClickObj " .. id
      rig:AutoFindPathById(tonumber(id), 0, nil)
      bridge:StartMove("to " .. id)
      bridge:StartMove("again")
    end)
  )");
  Step();
  const Vector2 gate = test::OnScreen(*camera, {-5, 0.5f, 5});
  Input::InjectClick(gate);
  Step(3);
  Input::InjectClick(gate);
  Step(3);
  // The second click is reported, yet it adds no StartMove: the first walk is still running.
  EXPECT_THAT(Seen(), ElementsAre("ClickObj 12", "StartMove to 12", "ClickObj 12"));
  EXPECT_EQ(rig->curSelect->id, 12);
  EXPECT_NEAR(rig->quan->GetTransform().Position().y, 1.2f, 1e-4f) << "a point with children shows the ring";
  StepSeconds(1);
  Lua("rig:AutoFindPathById(12, 0, nil)");
  EXPECT_THAT(Seen(), ElementsAre()) << "still on its way";
  // By now the figure has arrived, and the walk and the next request together must yield exactly
  // one StopMove.
  StepSeconds(5);
  Lua("rig:AutoFindPathById(12, 0, nil)");
  const std::vector<std::string> seen = Seen();
  ASSERT_EQ(seen.size(), 1u);
  // The text opens with the place where the figure stopped, which varies slightly, so only its
  // fixed tail is compared.
  EXPECT_THAT(seen[0], testing::StartsWith("StopMove "));
  EXPECT_THAT(seen[0], testing::EndsWith(",12,1.5,4,talk_3"));
  EXPECT_FALSE(bridge->isMoving);
}

TEST_F(WorldMap, TheArrivalTextJoinsPositionIdRadiusKindAndValue) {
  // Agent and transform are both moved, so that neither pulls the figure back to its old place.
  hero->GetComponent<engine::NavMeshAgent>()->Warp({10.25f, 0, -3});
  hero->GetTransform().SetPosition({10.25f, 0, -3});
  rig->SetFollow(hero->GetTransform());
  const engine::Handle<WorldEventPoint> point = bridge->GetWorldPointById(12);
  // The order is the figure's x and z, then the point's id, radius, kind and value. Height is left
  // out.
  EXPECT_EQ(rig->ArrivalText(*point), "10.25,-3,12,1.5,4,talk_3");
  // The point is now about 1.15 from the figure, inside its radius of 1.5, so no walk is needed.
  point->GetTransform().SetPosition({10, 0.5f, -2});
  Lua("rig:AutoFindPathById(12, 0, nil)");
  EXPECT_THAT(Seen(), ElementsAre("StopMove 10.25,-3,12,1.5,4,talk_3")) << "already there: reported at once";
  Lua(R"(bridge:StopMove("twice"); rig:AutoFindPathById(99, 0, nil))");
  EXPECT_THAT(Seen(), ElementsAre()) << "no move under way, and no such point";
}

TEST_F(WorldMap, DraggingMovesTheRigOnlyWhileNothingIsFollowed) {
  rig->speed = 0.02f;
  const Vector3 before = rig->GetTransform().Position();
  Drag({640, 360}, {60, 0});
  const Vector3 after = rig->GetTransform().Position();
  // Dragging right moves the rig left. The bound of half a unit checks the direction and a real
  // shift, not an exact distance.
  EXPECT_LT(after.x, before.x - 0.5f) << "the view moves against the finger";
  EXPECT_NEAR(after.z, before.z, 1e-4f);
  // Following switches dragging off, and following nothing switches it on again.
  Lua(R"(rig:SetFollow(engine.SceneObject.Find("Hero").transform); rig:SetFollow(nil))");
  EXPECT_TRUE(rig->canMove);
  // With canMove off and nothing followed, the drag must leave the position exactly as it was.
  rig->canMove = false;
  Drag({640, 360}, {0, 60});
  EXPECT_EQ(rig->GetTransform().Position(), after);
}

TEST_F(WorldMap, TheRigKeepsItsMarginFromTheMapsEdges) {
  vesk::AreaCheck& area = *SceneObject::Find("Area")->GetComponent<vesk::AreaCheck>();
  // The top edge has the larger z. A margin of 5 leaves x from 5 to 95 and z from -45 to 45, so
  // (2, 60) ends at (5, 45).
  area.left = 0, area.right = 100, area.top = 50, area.bottom = -50;
  struct Case {
    float x, z, expectedX, expectedZ;
  };
  for (const Case& c : {Case{-3, 0, 5, 0}, Case{2, 60, 5, 45}, Case{50, 10, 50, 10}, Case{99, -49, 95, -45}}) {
    rig->GetTransform().SetPosition({c.x, 0, c.z});
    Step();
    EXPECT_EQ(rig->GetTransform().Position().x, c.expectedX) << c.x;
    EXPECT_EQ(rig->GetTransform().Position().z, c.expectedZ) << c.z;
  }
}

TEST_F(WorldMap, AFocusShotHoldsAndReturnsToItsStartPose) {
  engine::Transform& eye = camera->GetTransform();
  const Vector3 start = eye.Position();
  // Two return times, one above and one below a second, because the glide back takes at most one
  // second even when more is given.
  for (const float back : {2.0f, 0.5f}) {
    Lua("rig:FocusPos(engine.Vector3(3, 4, 5), engine.Vector3(30, 10, 0), 0.5, " + std::to_string(back) + ")");
    Step();
    // The shot cuts to its position on the first frame, without a glide. The half second after it
    // is the hold.
    EXPECT_EQ(eye.Position(), (Vector3{3, 4, 5}));
    StepSeconds(0.5);
    // For a return of 2 this steps 1.05 s, for 0.5 it steps 0.55 s. The eye must be back at its
    // start in both cases.
    StepSeconds(std::min(back, 1.0f) + 0.05);
    EXPECT_TRUE(engine::Approximately(eye.Position(), start)) << back;
    StepSeconds(back);
    // Arriving does not end the shot by itself, so focusState is checked only after the full
    // return time has passed as well.
    EXPECT_EQ(rig->focusState, 0) << back;
    EXPECT_TRUE(engine::Approximately(eye.Position(), start)) << "a return below a second arrives too: " << back;
  }
}

TEST_F(WorldMap, MovingTheRigLocksTheDragUntilItArrives) {
  // The target's height of 7 is ignored: the rig ends at y = 0. The callback and the release of
  // the drag both come by the end of the half second.
  Lua(R"(arrived = false; rig:MoveToPos(engine.Vector3(3, 7, -2), 0.5, function() arrived = true end))");
  EXPECT_FALSE(rig->canMove);
  StepSeconds(0.6);
  EXPECT_TRUE(Lua<bool>("return arrived"));
  EXPECT_TRUE(rig->canMove);
  EXPECT_TRUE(engine::Approximately(rig->GetTransform().Position(), {3, 0, -2}));
}

TEST_F(WorldMap, AnObjectIsPlacedPartWayAlongTheFollowedFiguresPath) {
  SceneObject& cart = SceneObject::Create("Cart");
  cart.AddComponent<engine::NavMeshAgent>();
  hero->GetComponent<engine::NavMeshAgent>()->Warp({8, 0, -2});
  rig->SetFollow(hero->GetTransform());
  // Moving the point makes a route with a single corner, at the figure's place, so the distances
  // are easy to work out.
  bridge->GetWorldPointById(12)->GetTransform().SetPosition({8, 0.5f, 8});
  // start (-2, 0, -2), the figure's corner (8, 0, -2), the point (8, 0, 8): two legs of 10.
  struct Case {
    float elapsed;
    Vector3 expected;
  };
  // Twenty units in 20 s is one unit a second. After 5 s the cart is 5 along the first leg, at (3,
  // -2), and after 15 s it is 5 up the second, at (8, 3). Beyond the total time it stays at the
  // end.
  for (const Case& c :
       {Case{0, {-2, 0, -2}}, Case{5, {3, 0, -2}}, Case{10, {8, 0, -2}}, Case{15, {8, 0, 3}}, Case{25, {8, 0, 8}}}) {
    Lua("rig:AutoSetGameObjectPosition(" + std::to_string(c.elapsed) +
        ", 20, engine.SceneObject.Find('Cart'), engine.Vector3(-2, 0, -2), 12)");
    const Vector3 at = cart.GetTransform().Position();
    EXPECT_NEAR(at.x, c.expected.x, 0.1f) << c.elapsed;
    EXPECT_NEAR(at.z, c.expected.z, 0.1f) << c.elapsed;
  }
  // An unknown id is logged once and raises no Lua error.
  Lua("rig:AutoSetGameObjectPosition(1, 2, engine.SceneObject.Find('Cart'), engine.Vector3(0, 0, 0), 99)");
  EXPECT_EQ(Logged("目标点 99 没有找到"), 1);
  // The time is given in minutes: 20 units in 2 minutes is 20 / 120, or about 0.167 units a
  // second.
  Lua("rig:AutoFindPathByIdMaChe(12, 2, engine.SceneObject.Find('Cart'), engine.Vector3(-2, 0, -2))");
  EXPECT_NEAR(cart.GetComponent<engine::NavMeshAgent>()->speed, 20.0f / 120, 1e-3f);
  // A time of 0 cannot yield a speed, so the agent keeps the one from the call before.
  Lua("rig:AutoFindPathByIdMaChe(12, 0, engine.SceneObject.Find('Cart'), engine.Vector3(-2, 0, -2))");
  EXPECT_NEAR(cart.GetComponent<engine::NavMeshAgent>()->speed, 20.0f / 120, 1e-3f) << "no time keeps the speed";
}

TEST_F(WorldMap, TheDevelopmentKeysPlaceTheFigureHalfwayToPoint100001AndWalkItThere) {
  // The point stands on the ground straight east of the keys' fixed start, clear of the stone: the way there is a
  // drop of about 0.84 onto the mesh and a leg of 10, so that halfway lies some 4.6 along the leg.
  SceneObject& events = *SceneObject::Find("SceneEvent");
  SceneObject& spot = test::Box("Spot", {4.8f, 0, -2.13f}, {1, 1, 1}, events.GetTransform());
  spot.AddComponent<WorldEventPoint>().id = 100001;
  // The bridge was set up before this point existed, so the point is added to its list by hand.
  // Without that, looking up its id would fail.
  bridge->eventItems.emplace_back(*spot.GetComponent<WorldEventPoint>());
  rig->SetFollow(hero->GetTransform());
  // A key is pressed for one frame and then released, so its action runs once.
  Input::InjectKey(engine::Key::V, true);
  Step();
  Input::InjectKey(engine::Key::V, false);
  Vector3 at = hero->GetTransform().Position();
  // The route is about 10.84 long and half of it is 5.42. Less the drop of 0.84, that leaves 4.58
  // along the leg from x = -5.2, which is about -0.6.
  EXPECT_NEAR(at.x, -0.6f, 0.2f) << "10 s of 20 s: halfway";
  EXPECT_NEAR(at.z, -2.13f, 0.1f);

  // Warped far from the point, so that the U key starts a real walk and not an immediate arrival.
  agent->Warp({-6, 0, 6});
  Step();
  Input::InjectKey(engine::Key::U, true);
  Step();
  Input::InjectKey(engine::Key::U, false);
  EXPECT_EQ(rig->curSelect->id, 100001);
  EXPECT_THAT(Seen(), ElementsAre()) << "far from the point: walking, not arrived";
  StepSeconds(8);
  at = hero->GetTransform().Position();
  EXPECT_NEAR(at.x, 4.8f, 0.2f);
  EXPECT_NEAR(at.z, -2.13f, 0.2f);
  // The second press finds the figure already at the point and so produces the arrival report.
  Input::InjectKey(engine::Key::U, true);
  Step();
  Input::InjectKey(engine::Key::U, false);
  const std::vector<std::string> seen = Seen();
  ASSERT_EQ(seen.size(), 1u);
  // The text ends with a comma because the value comes last and this point has none.
  EXPECT_THAT(seen[0], testing::EndsWith(",100001,1,1,")) << "an arrival with the point's defaults and no value";
}

TEST_F(WorldMap, APositionIsInViewWhileItShowsOnTheScreen) {
  Step();
  struct Case {
    Vector3 point;
    bool expected;
  };
  // The visible points lie on the field, which reaches 10 from the centre. The others lie 60 out
  // to the right, beyond the top and to the left, well outside the picture.
  for (const Case& c : {Case{{0, 0, 0}, true}, Case{{-5, 0.5f, 5}, true}, Case{{60, 0, 0}, false},
                        Case{{0, 0, 60}, false}, Case{{-60, 0, 0}, false}}) {
    EXPECT_EQ(rig->IsInView(c.point), c.expected) << c.point.x << "," << c.point.z;
  }
  EXPECT_EQ(Lua<bool>("return rig:IsInView(engine.Vector3(1, 0, 1))"), true);
}

TEST_F(WorldMap, ShowingAndHidingPointsByIdLogsAnUnknownOne) {
  Lua("bridge:HidePoint(12)");
  // Find passes over inactive objects, so a hidden point cannot be found by path until it is shown
  // again.
  EXPECT_FALSE(SceneObject::Find("SceneEvent/Gate"));
  Lua("bridge:ShowPoint(12); bridge:ShowPoint(5)");
  EXPECT_TRUE(SceneObject::Find("SceneEvent/Gate"));
  EXPECT_EQ(Logged("你所要找的场景的id = 5 的物体不存在"), 1);
}

TEST_F(WorldMap, TheFiguresViewWritesItsPositionBackInTenThousandths) {
  Lua(R"(
    local view = engine.SceneObject.Find("Hero"):AddComponent("WorldMapPlayerLuaViewHelper")
    view.isSetPosition = false
  )");
  Step(2) /* without a table: nothing to write, and no error */;
  // The Lua table is pinned to an array that the view can write to directly, so the script sees
  // new positions without a call.
  Lua(R"(
    slots = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}
    local access = engine.PinnedArray()
    lua_safe_pin_bind(slots, access)
    engine.SceneObject.Find("Hero"):GetComponent("WorldMapPlayerLuaViewHelper"):PinTable(access)
  )");
  hero->GetTransform().SetPosition({-1.23456f, 0.5f, 2});
  Step();
  // Coordinates are multiplied by 10000 and cut off, not rounded: -1.23456 gives -12345.6, stored
  // as -12345. Rounding would store -12346.
  EXPECT_EQ(Lua<std::string>("return slots[1] .. ',' .. slots[2] .. ',' .. slots[3]"), "-12345,5000,20000");
}

TEST_F(WorldMap, LabelsOfPointsOutOfViewAreSwitchedOff) {
  SceneObject& labels = SceneObject::Create("Labels");
  auto& view = labels.AddComponent<vesk::SceneObjectInCameraView>();
  view.m_camera = *camera;
  SceneObject& near = SceneObject::Create("Near", labels.GetTransform());
  near.AddComponent<vesk::WorldPointUI>().target = SceneObject::Find("SceneEvent/Gate")->GetTransform();
  SceneObject& far = SceneObject::Create("Far", labels.GetTransform());
  SceneObject& behind = SceneObject::Create("Behind");
  // Far's target stands 40 behind the field, out of the camera's view, while Near's target is the
  // gate on the field.
  behind.GetTransform().SetPosition({0, 0, -40});
  far.AddComponent<vesk::WorldPointUI>().target = behind.GetTransform();
  StepSeconds(0.9);
  EXPECT_TRUE(far.ActiveSelf()) << "nothing is checked before the delay";
  // 2.1 s in all, past the initial delay and with time for a check to have switched the far label
  // off.
  StepSeconds(1.2);
  EXPECT_TRUE(near.ActiveSelf());
  EXPECT_FALSE(far.ActiveSelf());
  EXPECT_TRUE(view.InView({0, 0, 0}));
}

TEST_F(WorldMap, ALabelOnAnOverlayStandsWhereItsPointShowsOnTheScreen) {
  // The label is given no camera here, so it depends on the main camera, which is found by this
  // tag.
  camera->GetSceneObject().tag = "MainCamera";
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  SceneObject& label = SceneObject::Create("Label", canvas.GetTransform());
  auto& follow = label.AddComponent<vesk::WorldPointUI>();
  follow.target = SceneObject::Find("SceneEvent/Gate")->GetTransform();
  follow.offset = {0, 2, 0};
  Step();
  // The gate's height of 0.5 plus the offset of 2 gives 2.5. The offset is applied in the world
  // before projecting, not in pixels afterwards.
  const Vector2 expected = test::OnScreen(*camera, Vector3{-5, 2.5f, 5});
  EXPECT_NEAR(label.GetTransform().Position().x, expected.x, 0.5f);
  EXPECT_NEAR(label.GetTransform().Position().y, expected.y, 0.5f);
}

}  // namespace
