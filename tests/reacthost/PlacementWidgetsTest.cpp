/*
 * Checks widgets that put their content somewhere special: a clone of a template inside the view,
 * children under an object named by the page, and a touchable that hears taps on the views inside
 * it, together with the component that feeds a rounded-corner material. Views are made through the
 * UI manager and laid out at the end of a batch, and the checks then read the scene objects, the
 * host's log and the events sent to JS. Some effects come a frame later, so many checks follow a
 * Step, and the recorded events are cleared between phases to keep their counts apart.
 */
#include <gmock/gmock.h>

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Input.h"
#include "reacthost/WidgetPage.h"
#include "reacthost/views/widgets/ReactPrefabTmp.h"
#include "reacthost/views/widgets/ReactTouchableWithoutFeedback.h"
#include "reacthost/views/widgets/ReactViewWithOtherParent.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::Vector2;
using test::MapOf;
using test::Tags;
using testing::ElementsAre;

class PlacementWidgetsTest : public test::WidgetPage {
 protected:
  std::vector<engine::Ref<ViewManager>> Managers() override {
    return {engine::New<ReactPrefabTmpManager>(), engine::New<ReactTouchableWithoutFeedbackManager>(),
            engine::New<ReactViewWithOtherParentManager>()};
  }
  void TearDown() override {
    // The templates belong to the test and not to a view, so removing the views would leave them
    // behind.
    for (engine::Handle<engine::SceneObject>& each : templates) engine::DestroyImmediate(each);
    WidgetPage::TearDown();
  }
  engine::SceneObject& Template(const char* name, bool rect) {
    engine::SceneObject& object = engine::SceneObject::CreateTemplate(name);
    // The 10 by 10 size differs from that of the view under test, so a clone that was not
    // stretched shows up. Without rect the template has no rectangle at all.
    if (rect) object.AddComponent<engine::RectTransform>().SetSizeDelta({10, 10});
    templates.emplace_back(object);
    host->templates.emplace_back(object);
    return object;
  }
  std::vector<engine::Handle<engine::SceneObject>> templates;
};

TEST_F(PlacementWidgetsTest, ATemplateViewShowsOneStretchedCloneOfTheLastTemplateFound) {
  // The Image marks this template: its presence or absence on a clone tells which template the
  // clone came from.
  Template("Badge", true).AddComponent<engine::Image>();
  Template("Plain", false);
  Place(2, "ZevPrefabTmp", MapOf({{"width", 80}, {"height", 40}, {"prefabName", "Badge"}}));
  engine::Transform& view = View(2).GetGameObject().GetTransform();
  ASSERT_EQ(view.ChildCount(), 1);
  const engine::RectTransform& badge = *view.GetChild(0).GetSceneObject().GetComponent<engine::RectTransform>();
  EXPECT_TRUE(view.GetChild(0).GetSceneObject().GetComponent<engine::Image>());
  EXPECT_EQ(badge.Size(), (Vector2{80, 40})) << "stretched over the view";

  Update(2, "ZevPrefabTmp", MapOf({{"prefabName", "Missing"}}));
  EXPECT_EQ(host->Logged("LoadGameObjectByIDAsync with name Missing get null"), 1);
  EXPECT_EQ(view.ChildCount(), 1) << "the old clone stays";

  // The new clone replaces the old one, and one without a rectangle gets one.
  Update(2, "ZevPrefabTmp", MapOf({{"prefabName", "Plain"}}));
  Step();
  ASSERT_EQ(view.ChildCount(), 1);
  const engine::Handle<engine::RectTransform> plain =
      view.GetChild(0).GetSceneObject().GetComponent<engine::RectTransform>();
  ASSERT_TRUE(plain);
  EXPECT_FALSE(view.GetChild(0).GetSceneObject().GetComponent<engine::Image>());
  EXPECT_EQ(plain->Size(), (Vector2{80, 40}));

  // Two templates in one frame: the second replaces the first, and only it is shown.
  Update(2, "ZevPrefabTmp", MapOf({{"prefabName", "Badge"}}));
  // No Step between the two updates, so the second arrives before the frame of the first is over.
  Update(2, "ZevPrefabTmp", MapOf({{"prefabName", "Plain"}}));
  Step();
  ASSERT_EQ(view.ChildCount(), 1);
  EXPECT_FALSE(view.GetChild(0).GetSceneObject().GetComponent<engine::Image>());
}

TEST_F(PlacementWidgetsTest, TheCornerHandlerFeedsItsMaterialForTheRectanglesSize) {
  engine::SceneObject& object = engine::SceneObject::Create("Card", host->parent->GetTransform());
  engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
  BorderMatHandler& handler = object.AddComponent<BorderMatHandler>();
  handler.r = {10, 10, 10, 10};
  rect.SetSizeDelta({100, 100});
  handler.Refresh();
  // The missing material stops just the upload: the values below are worked out all the same.
  EXPECT_EQ(host->Logged("material is null, can not SetVector, return"), 1);
  // 180 is the width plus the height less two radii, 100 + 100 - 10 - 10, which makes z about
  // 63.64. With four equal radii w is the same, and x and y are 0.
  EXPECT_NEAR(handler.rect2props.z, 0.5f * 180 * 0.7071068f, 1e-3);
  EXPECT_NEAR(handler.rect2props.w, 0.5f * 180 * 0.7071068f, 1e-3);
  EXPECT_NEAR(handler.rect2props.x, 0, 1e-3);
  EXPECT_NEAR(handler.rect2props.y, 0, 1e-3);

  // A change of size is enough: the material hears it.
  handler.material = engine::Material::Create("UI/Default");
  handler.r = {20, 0, 0, 0};
  // The radii are set first, because the change of size is what sends the values and no Refresh
  // follows. Half of 200 by 100 gives the 100 and 50 expected below.
  rect.SetSizeDelta({200, 100});
  EXPECT_EQ(handler.material->GetVector("_halfSize"), (engine::Vector4{100, 50, 0, 0}));
  EXPECT_EQ(handler.material->GetVector("_r"), (engine::Vector4{20, 0, 0, 0}));
  EXPECT_EQ(handler.material->GetVector("_rect2props"), handler.rect2props);
  handler.RecalculateProps({200, 100});
  const engine::Vector4 expected = handler.rect2props;
  // The radii now differ: 200 + (100 - 20) = 280, so z is about 98.99.
  EXPECT_NEAR(expected.z, 0.5f * (200 + 80) * 0.7071068f, 1e-3);
  engine::Destroy(object);
}

TEST_F(PlacementWidgetsTest, TheTouchableHearsTheViewsInsideItAndSendsThePressEvents) {
  Create(2, "ZevTouchableWithoutFeedback", MapOf({{"width", 100}, {"height", 100}}));
  // The child fills the touchable and is a raycast target. The touchable has no graphic for a
  // pointer to hit, so the taps below land on the child and have to reach its parent.
  Create(3, "ZevView", MapOf({{"flex", 1}, {"backgroundColor", 0xff336699}, {"raycastTarget", true}}));
  manager->setChildren(2, Tags({3}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  EXPECT_FALSE(View(2).GetGameObject().GetComponent<engine::Graphic>()) << "no graphic of its own";

  engine::Input::InjectClick({50, 250});
  Step(2);
  // The position arrives as it was injected, with y not turned over, and onPress comes after
  // onPressOut.
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onPressIn",{"pageX":50.0,"pageY":250.0}])",
                                    R"([2,"onPressOut",{"pageX":50.0,"pageY":250.0}])",
                                    R"([2,"onPress",{"pageX":50.0,"pageY":250.0}])"));

  // A second tap within the double-click time.
  engine::Input::InjectClick({50, 250});
  Step(2);
  EXPECT_EQ(Sent("onDoubleClick"), 1);
  // The events of the first tap are still recorded, so 2 means that the second tap sent its own
  // onPress besides the double click.
  EXPECT_EQ(Sent("onPress"), 2);

  // A press held for the long-press time: sent while the pointer is down, and no click for a double click.
  StepSeconds(1);
  // The second that has just passed keeps the earlier taps from pairing with what follows.
  host->jsCalls.clear();
  engine::Input::InjectMouseButton(0, true);
  StepSeconds(1.1);
  // Counted before the button goes up, so the event cannot come from the release.
  EXPECT_EQ(Sent("onLongPress"), 1);
  engine::Input::InjectMouseButton(0, false);
  Step();
  engine::Input::InjectClick({50, 250});
  Step(2);
  // The tap came right after the long press. Had the long press counted as a first click, this
  // would be 1.
  EXPECT_EQ(Sent("onDoubleClick"), 0);

  // A shorter double-click time than the gap between two taps makes them two single taps.
  Update(2, "ZevTouchableWithoutFeedback", MapOf({{"doubleClickTime", 0.01}}));
  EXPECT_EQ(host->Logged("------doubleClickTimeDef is 0.01"), 1);
  StepSeconds(1);
  host->jsCalls.clear();
  engine::Input::InjectClick({50, 250});
  Step(2);
  engine::Input::InjectClick({50, 250});
  Step(2);
  // The same two taps, as far apart as those that made a double click above; the changed property
  // alone makes the difference.
  EXPECT_EQ(Sent("onPress"), 2);
  EXPECT_EQ(Sent("onDoubleClick"), 0);

  // A null delay makes every press a long one from the next frame on.
  Update(2, "ZevTouchableWithoutFeedback", MapOf({{"delayLongPress", {}}}));
  EXPECT_EQ(host->Logged("------longPressTime is 0"), 1);
  host->jsCalls.clear();
  engine::Input::InjectMouseButton(0, true);
  Step(2);
  EXPECT_EQ(Sent("onLongPress"), 1);
  engine::Input::InjectMouseButton(0, false);
  Step();
  // The five are the events seen in this test: press in, press out, press, double click and long
  // press.
  EXPECT_EQ(manager->GetConstants()["ZevTouchableWithoutFeedback"]["directEventTypes"].AsMap().size(), 5u);
}

TEST_F(PlacementWidgetsTest, AViewWithAnotherParentMovesItsChildrenUnderTheNamedObject) {
  engine::SceneObject& slot = engine::SceneObject::Create("Slot", host->canvasObject->GetTransform());
  slot.AddComponent<engine::RectTransform>().SetSizeDelta({120, 80});
  engine::SceneObject& bare = engine::SceneObject::Create("Bare");
  Create(2, "ZevViewWithOtherParent", MapOf({{"width", 60}, {"height", 30}, {"otherParentName", "Nowhere"}}));
  Create(3, "ZevView", MapOf({{"width", 10}, {"height", 10}}));
  manager->setChildren(2, Tags({3}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  // This reference is used to the end of the test: a new name moves the same content object to
  // another parent and does not build a new one.
  engine::SceneObject& content = View(2).GetContentObject();
  EXPECT_EQ(content.name, "ZevViewWithOtherParentContent");
  EXPECT_FALSE(content.GetTransform().Parent()) << "nothing of that name: it stays at the top";
  EXPECT_EQ(&View(3).GetGameObject().GetTransform().Parent()->GetSceneObject(), &content);
  const engine::RectTransform& rect = *content.GetComponent<engine::RectTransform>();
  // Layout measures down from the top left corner while the rectangle's y points up, so a view of
  // 60 by 30 reaches from (0, -30) to (60, 0).
  EXPECT_EQ(rect.OffsetMin(), (Vector2{0, -30}));
  EXPECT_EQ(rect.OffsetMax(), (Vector2{60, 0}));

  // The size is the one at the lookup, sent a frame later.
  Update(2, "ZevViewWithOtherParent", MapOf({{"otherParentName", "Slot"}}));
  EXPECT_EQ(&content.GetTransform().Parent()->GetSceneObject(), &slot);
  // Resized between the lookup and the event, so an event that measured late would report 500 by
  // 500 and not 120 by 80.
  slot.GetComponent<engine::RectTransform>()->SetSizeDelta({500, 500});
  EXPECT_TRUE(host->jsCalls.empty());
  Step(2);
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onViewWithOtherParentLoadEnd",{"width":120.0,"height":80.0}])"));

  // An object without a rectangle still takes the content, with no event.
  host->jsCalls.clear();
  Update(2, "ZevViewWithOtherParent", MapOf({{"otherParentName", "Bare"}}));
  Step(2);
  EXPECT_EQ(&content.GetTransform().Parent()->GetSceneObject(), &bare);
  EXPECT_TRUE(host->jsCalls.empty());

  // Its own child cannot be its parent: the update fails, the content stays and nothing is told.
  Update(3, "ZevView", MapOf({{"name", "Inner"}}));
  host->jsCalls.clear();
  Update(2, "ZevViewWithOtherParent", MapOf({{"otherParentName", "Inner"}}));
  Step(2);
  EXPECT_EQ(host->Logged("UpdateProperties error: otherParentName"), 1);
  // View 3 hangs under the content, so taking it as a parent would close a loop in the hierarchy.
  // The content keeps the parent from the last update that worked.
  EXPECT_EQ(&content.GetTransform().Parent()->GetSceneObject(), &bare);
  EXPECT_TRUE(host->jsCalls.empty());

  // Destroyed with its view, children and all.
  const engine::Handle<engine::SceneObject> kept(content);
  // Takes out the root's child at index 0, which is view 2. The content hangs under Bare by now,
  // so it does not go merely because the view's own object does.
  manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
  manager->OnBatchComplete();
  Step();
  EXPECT_FALSE(kept);
  // Destroyed after the check on the handle, so the content's end cannot be the work of its
  // parent's.
  engine::Destroy(slot);
  engine::Destroy(bare);
}

}  // namespace
}  // namespace reacthost
