/*
 * Checks components that size, sort or capture what a canvas shows, comparing sizes and sorting
 * orders after frames have run or, for the preferred size, within the call. Add puts a rectangle
 * of a given size under the canvas or another parent. Where it matters what a component finds at
 * waking, its object stays inactive while it is filled in. The capture test reads rendered pixels
 * back, and the last test goes through Lua to see which script callbacks are reached.
 */
#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/content/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/window/Input.h"
#include "luahost/LuaBehaviour.h"
#include "support/ClientTest.h"
#include "ui/LayoutComponents.h"

namespace pz::framework {
namespace {

using engine::Vector2;

class LayoutTest : public test::ClientTest {
 protected:
  // Set in the constructor, which googletest runs before SetUp, so that it is in place when
  // ClientTest::SetUp runs.
  LayoutTest() { environment.output = engine::Output::Headless; }

  void SetUp() override {
    ClientTest::SetUp();
    canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  // Without a parent the rectangle goes under the canvas, so SetUp must have made that first.
  engine::RectTransform& Add(std::string name, Vector2 size, engine::Handle<engine::SceneObject> parent = nullptr) {
    engine::SceneObject& object =
        engine::SceneObject::Create(std::move(name), (parent ? parent : canvas)->GetTransform());
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
  }

  engine::Handle<engine::SceneObject> canvas;
};

TEST_F(LayoutTest, ARectangleFollowsItsTargetWithInsets) {
  engine::RectTransform& target = Add("Target", {100, 40});
  engine::RectTransform& frame = Add("Frame", {10, 10});
  frame.GetSceneObject().SetActive(false);
  AutoFiltContent& follow = frame.GetSceneObject().AddComponent<AutoFiltContent>();
  follow.target_rect = target;
  follow.offset = {10, 10, 5, 5};
  frame.GetSceneObject().SetActive(true);
  Step();
  // The target itself grows by the insets, to 100 + 10 + 10 by 40 + 5 + 5, and the frame takes the
  // same size.
  EXPECT_EQ(target.SizeDelta(), (Vector2{120, 50}));
  EXPECT_EQ(target.AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(frame.SizeDelta(), (Vector2{120, 50}));
  // Insets added again on a later frame would show here as 140 by 60 or more.
  Step(3);
  EXPECT_EQ(target.SizeDelta(), (Vector2{120, 50})) << "nothing changed, nothing done";
}

TEST_F(LayoutTest, AContainerReachesDownToItsLastChild) {
  engine::RectTransform& box = Add("Box", {200, 50});
  box.GetSceneObject().SetActive(false);
  Add("First", {200, 20}, box.GetSceneObject());
  engine::RectTransform& last = Add("Last", {200, 80}, box.GetSceneObject());
  last.GetTransform().SetLocalPosition({0, -300, 0});
  box.GetSceneObject().AddComponent<ContentFilter>();
  box.GetSceneObject().SetActive(true);
  Step();
  // The 300 down to the last child plus its whole height of 80 give 380. The first child adds
  // nothing, and the width is kept.
  EXPECT_EQ(box.SizeDelta(), (Vector2{200, 380}));
}

TEST_F(LayoutTest, OrdersReachActiveObjectsAndGiveGraphicsACanvas) {
  engine::RectTransform& root = Add("Root", {10, 10});
  engine::RectTransform& plain = Add("Plain", {10, 10}, root.GetSceneObject());
  plain.GetSceneObject().AddComponent<engine::Image>();
  engine::RectTransform& own = Add("Own", {10, 10}, root.GetSceneObject());
  own.GetSceneObject().AddComponent<engine::Image>();
  engine::Canvas& ownCanvas = own.GetSceneObject().AddComponent<engine::Canvas>();
  ownCanvas.SetOverrideSorting(true);
  ownCanvas.SetSortingOrder(3);
  engine::SceneObject& model = engine::SceneObject::Create("Model", root.GetTransform());
  engine::MeshRenderer& mesh = model.AddComponent<engine::MeshRenderer>();
  engine::SceneObject& hidden = engine::SceneObject::Create("Hidden", root.GetTransform());
  engine::MeshRenderer& hiddenMesh = hidden.AddComponent<engine::MeshRenderer>();
  hidden.SetActive(false);
  // A mesh takes the order itself, while an image is given a canvas to carry it, unless it already
  // has one.
  EditUIOrder& order = root.GetSceneObject().AddComponent<EditUIOrder>();
  order.SortingOrder = 7;
  Step();
  EXPECT_EQ(mesh.sortingOrder, 7);
  EXPECT_EQ(hiddenMesh.sortingOrder, 0) << "inactive objects are passed over";
  ASSERT_TRUE(plain.GetSceneObject().GetComponent<engine::Canvas>());
  EXPECT_EQ(plain.GetSceneObject().GetComponent<engine::Canvas>()->SortingOrder(), 7);
  EXPECT_EQ(ownCanvas.SortingOrder(), 3) << "an object with a canvas keeps its own";

  UIOrder& single = model.AddComponent<UIOrder>();
  single.order = 4;
  Step();
  EXPECT_EQ(mesh.sortingOrder, 7) << "the order above wins again each frame";
}

TEST_F(LayoutTest, ADraggedRectangleIsSavedAsAPicture) {
  // A blue sheet the size of the 1280 by 720 screen makes the colour of the saved pixels known.
  Add("Back", {1280, 720}).GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 1, 1});
  engine::SceneObject& eye = engine::SceneObject::Create("Main Camera");
  eye.tag = "MainCamera";
  eye.AddComponent<engine::Camera>();
  engine::SceneObject& tool = engine::SceneObject::Create("Cut");
  ImageCutScreen& cut = tool.AddComponent<ImageCutScreen>();
  Step();
  engine::Input::InjectMouseMove({300, 400});
  engine::Input::InjectMouseButton(0, true);
  Step();
  // The drag runs down and to the left, so the corner pressed first is the larger one. The
  // rectangle must still start at the smaller corner: x and y are 100, the width is 300 - 100 and
  // the height 400 - 100.
  engine::Input::InjectMouseMove({100, 100});
  Step();
  EXPECT_TRUE(cut.isDraw);
  EXPECT_GE(Logged("GL....."), 1) << "the drag's corners before the camera";
  const engine::Bitmap outlined = engine::ScreenCapture::Read();
  // Looks one row up and one down as well, since a thin line may be drawn on a neighbouring row.
  // This suits level edges, which is why the top and bottom are the ones tested.
  const auto white = [&](int x, int y) {
    for (int row = y - 1; row <= y + 1; ++row)
      if (outlined.At(x, row) == engine::Color32{255, 255, 255, 255}) return true;
    return false;
  };
  EXPECT_TRUE(white(200, 400) && white(200, 100)) << "the top and bottom of the outline";
  EXPECT_FALSE(white(200, 250)) << "inside it the picture shows";
  engine::Input::InjectMouseButton(0, false);
  Step(2);
  EXPECT_FALSE(cut.isDraw);
  EXPECT_EQ(cut.rect.x, 100);
  EXPECT_EQ(cut.rect.y, 100);
  EXPECT_EQ(cut.rect.width, 200);
  EXPECT_EQ(cut.rect.height, 300);
  const std::optional<std::string> png = engine::TryReadFile(data.Path() + "/1.png");
  ASSERT_TRUE(png);
  const engine::Bitmap picture = engine::DecodeImage(*png);
  EXPECT_EQ(picture.width, 200);
  EXPECT_EQ(picture.height, 300);
  EXPECT_EQ(picture.At(10, 10), (engine::Color32{0, 0, 255, 255}));
}

TEST_F(LayoutTest, ThePreferredSizeFollowsTheFitModePerAxisAtOnce) {
  engine::RectTransform& column = Add("Column", {5, 5});
  engine::VerticalLayoutGroup& group = column.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
  group.spacing = 4;
  group.childControlWidth = group.childControlHeight = true;
  for (int i = 0; i < 2; ++i) {
    engine::LayoutElement& row =
        Add("Row", {1, 1}, column.GetSceneObject()).GetSceneObject().AddComponent<engine::LayoutElement>();
    row.minWidth = 30, row.minHeight = 10, row.preferredWidth = 80, row.preferredHeight = 20;
  }
  ContentImmediate& immediate = column.GetSceneObject().AddComponent<ContentImmediate>();
  // Both rows prefer 80 by 20, so the width is 80 and the height 20 + 4 + 20.
  EXPECT_EQ(immediate.GetPreferredSize(), (Vector2{80, 44})) << "without a fitter both axes are preferred";

  // A fitter added later is not seen: it is looked up once.
  engine::ContentSizeFitter& fitter = column.GetSceneObject().AddComponent<engine::ContentSizeFitter>();
  fitter.horizontalFit = engine::ContentSizeFitter::FitMode::MinSize;
  fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  EXPECT_EQ(immediate.GetPreferredSize(), (Vector2{80, 44}));

  // A second object repeats the layout with its fitter in place from the start, because the first
  // one has already done its single look.
  engine::SceneObject& other = engine::SceneObject::Create("Other", canvas->GetTransform());
  other.AddComponent<engine::RectTransform>();
  engine::ContentSizeFitter& otherFitter = other.AddComponent<engine::ContentSizeFitter>();
  otherFitter.horizontalFit = engine::ContentSizeFitter::FitMode::MinSize;
  otherFitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  engine::VerticalLayoutGroup& otherGroup = other.AddComponent<engine::VerticalLayoutGroup>();
  otherGroup.spacing = 4;
  otherGroup.childControlWidth = otherGroup.childControlHeight = true;
  for (int i = 0; i < 2; ++i) {
    engine::LayoutElement& row = Add("Row", {1, 1}, other).GetSceneObject().AddComponent<engine::LayoutElement>();
    row.minWidth = 30, row.minHeight = 10, row.preferredWidth = 80, row.preferredHeight = 20;
  }
  ContentImmediate& fitted = other.AddComponent<ContentImmediate>();
  EXPECT_EQ(fitted.GetPreferredSize(), (Vector2{30, 44})) << "minimum across, preferred up";

  // The layout is rebuilt within the call, not at the end of the frame.
  Add("Third", {1, 1}, other).GetSceneObject().AddComponent<engine::LayoutElement>().preferredHeight = 20;
  // The third row adds its 20 and another spacing of 4 to the 44.
  EXPECT_EQ(fitted.GetPreferredSize(), (Vector2{30, 68}));
}

TEST_F(LayoutTest, ARefreshWaitsAFrameAndReachesNestedFittersOnlyWhenActive) {
  // Builds one level of the nesting: a column that takes its height from its children, with a
  // fitter set for the height alone. With a null parent it goes under the canvas.
  const auto fitted = [this](std::string name, engine::Handle<engine::SceneObject> parent) -> engine::RectTransform& {
    engine::RectTransform& rect = Add(std::move(name), {5, 5}, parent);
    engine::VerticalLayoutGroup& group = rect.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
    group.childControlWidth = group.childControlHeight = true;
    rect.GetSceneObject().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    return rect;
  };
  for (const bool active : {true, false}) {
    engine::RectTransform& outer = fitted(active ? "Outer" : "Hidden", nullptr);
    engine::RectTransform& inner = fitted("Inner", outer.GetSceneObject());
    engine::LayoutElement& leaf =
        Add("Leaf", {1, 1}, inner.GetSceneObject()).GetSceneObject().AddComponent<engine::LayoutElement>();
    leaf.preferredHeight = 20;
    // Settles the heights at 20 first, so that a later 50 can be put down to the refresh.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(outer);
    ASSERT_EQ(inner.SizeDelta().y, 20);
    ContentImmediate& immediate = outer.GetSceneObject().AddComponent<ContentImmediate>();
    // Switched before the refresh is asked for, since this state decides whether it goes through.
    outer.GetSceneObject().SetActive(active);
    leaf.preferredHeight = 50;  // changed without marking anything for rebuild
    // The request by itself must leave the sizes as they are. When it is carried out, the leaf's
    // 50 passes up through the inner column to the outer one.
    immediate.ForceRefreshSize();
    EXPECT_EQ(inner.SizeDelta().y, 20) << "nothing happens before the next frame";
    Step(2);
    EXPECT_EQ(inner.SizeDelta().y, active ? 50 : 20) << (active ? "active" : "inactive");
    EXPECT_EQ(outer.SizeDelta().y, active ? 50 : 20) << (active ? "active" : "inactive");
  }
}

TEST_F(LayoutTest, SkillButtonsCallTheirLuaBehaviourOnlyWhenItWasThereAtWaking) {
  engine::SceneObject& skill = engine::SceneObject::Create("Skill");
  skill.SetActive(false);
  // Put on while the object is inactive, so the behaviour is there when SkillButton wakes.
  LuaBehaviour& behaviour = skill.AddComponent<LuaBehaviour>();
  behaviour.itag = 3;
  skill.AddComponent<SkillButton>();
  skill.SetActive(true);
  engine::SceneObject& bare = engine::SceneObject::Create("Bare");
  // This object is already active, so SkillButton wakes on being added, before the behaviour on
  // the next line exists.
  bare.AddComponent<SkillButton>();
  bare.AddComponent<LuaBehaviour>();
  // The calls table is global because the check below runs as a separate chunk, where a local
  // would be out of reach. The note function writes "none" when it is given no object, and the tag
  // it receives is the behaviour's itag of 3. PlayerInjureHandler must add nothing to the list,
  // and neither must the two calls on Bare.
  Lua(R"(
    calls = {}
    local function note(object, name, tag) calls[#calls + 1] = (object and "object " or "none ") .. name .. " " .. tag end
    engine.SceneObject.Find("Skill"):GetComponent("pz.framework.LuaBehaviour"):RegistButtonClick(note)
    engine.SceneObject.Find("Bare"):GetComponent("pz.framework.LuaBehaviour"):RegistButtonClick(note)
    local skill = engine.SceneObject.Find("Skill"):GetComponent("SkillButton")
    skill:SkillButtonSetSprite()
    skill:SkillButtonBackSprite()
    skill:PlayerInjureHandler(nil, 2.5)
    local bare = engine.SceneObject.Find("Bare"):GetComponent("SkillButton")
    bare:SkillButtonSetSprite()
    bare:SkillButtonBackSprite())");
  EXPECT_EQ(Lua<std::string>("return table.concat(calls, ', ')"), "none SetSprite 3, none BackSprite 3")
      << "a behaviour added after waking is not taken";
}

}  // namespace
}  // namespace pz::framework
