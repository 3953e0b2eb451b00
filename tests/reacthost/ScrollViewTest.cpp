/*
 * Drives a scroll view and its content the way a page does, through created views, prop updates,
 * commands and batch ends, and steps frames by hand. The outcome is read from the scene objects,
 * from the content's offset and from the events sent to the page. The views always carry tags 2
 * and 3, so a test that builds a second scroll view must remove the first. Sent events pile up in
 * the host, which is why tests clear them just before the part they measure.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/window/Input.h"
#include "reacthost/WidgetPage.h"
#include "reacthost/views/widgets/ReactScrollView.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::Vector2;
using test::MapOf;
using test::Tags;
using testing::ElementsAre;
using testing::HasSubstr;

/// A scroll view 200 by 100 at the page's top left, over content of a given size.
class ScrollViewTest : public test::WidgetPage {
 protected:
  std::vector<engine::Ref<ViewManager>> Managers() override {
    return {engine::New<ReactScrollViewManager>(), engine::New<ReactScrollViewContentManager>()};
  }
  // The size and direction are written into `props` last, so they win over the same keys from the
  // caller. Both views must exist before they are linked, and the batch end comes after the links
  // so that the layout sees the whole tree.
  void MakeScroll(bool horizontal, Vector2 contentSize, Value props = Value::Map()) {
    props.Set("width", 200);
    props.Set("height", 100);
    props.Set("horizontal", horizontal);
    Create(2, "ZevScrollView", props);
    Create(3, "ZevScrollViewContent", MapOf({{"width", contentSize.x}, {"height", contentSize.y}}));
    manager->setChildren(2, Tags({3}));
    manager->setChildren(root, Tags({2}));
    manager->OnBatchComplete();
    Step();
  }
  // The 0 is a position among the root's children, not a tag. Afterwards tags 2 and 3 can be used
  // again.
  void RemoveScroll() {
    manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
    manager->OnBatchComplete();
    Step();
  }
  // The reference is good only until RemoveScroll; fetch it again after making a new view.
  ReactScrollView& Scroll() { return static_cast<ReactScrollView&>(View(2)); }
  // Scrolling right makes x negative, scrolling down makes y positive.
  Vector2 Offset() { return View(3).GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition(); }
};

TEST_F(ScrollViewTest, IsAClippedViewportWithTheContentAsTheScrolledRectangle) {
  MakeScroll(false, {200, 1000});
  engine::SceneObject& object = View(2).GetGameObject();
  EXPECT_EQ(object.name, "ZevScrollView");
  const engine::ScrollRect& scroll = *object.GetComponent<engine::ScrollRect>();
  EXPECT_TRUE(scroll.vertical);
  EXPECT_FALSE(scroll.horizontal);
  // Asserted, because the next lines dereference it.
  ASSERT_TRUE(scroll.content);
  EXPECT_EQ(&scroll.content->GetSceneObject(), &View(3).GetGameObject());
  EXPECT_EQ(View(3).GetGameObject().GetTransform().Parent()->GetSceneObject().name, "ViewPort");
  EXPECT_TRUE(View(3).GetGameObject().GetTransform().Parent()->GetSceneObject().GetComponent<engine::Mask>());
  EXPECT_EQ(Offset(), (Vector2{0, 0}));
  EXPECT_EQ(scroll.content->Size(), (Vector2{200, 1000}));

  // "rectMask2D" swaps the stencil mask for a rectangular clip.
  Update(2, "ZevScrollView", MapOf({{"rectMask2D", true}}));
  engine::SceneObject& port = View(3).GetGameObject().GetTransform().Parent()->GetSceneObject();
  EXPECT_FALSE(port.GetComponent<engine::Mask>());
  EXPECT_TRUE(port.GetComponent<engine::RectMask2D>());

  // Neither overflow prop is taken: the update stops there.
  Update(2, "ZevScrollView", MapOf({{"overflow", "hidden"}, {"movementType", 3}}));
  // Sent as an update of its own, since the one before ended at "overflow".
  Update(2, "ZevScrollView", MapOf({{"overflowMask", "hidden"}}));
  EXPECT_EQ(host->Logged("scrollView do not support set overflow !!!"), 1);
  EXPECT_EQ(host->Logged("scrollView do not support set overflow Mask !!!"), 1);
  // "movementType" stood behind "overflow" in the same update, so the 3 was not applied.
  EXPECT_EQ(scroll.movementType, engine::ScrollRect::MovementType::Elastic);
}

TEST_F(ScrollViewTest, CommandsScrollToTargetsClampedToTheContent) {
  struct Case {
    bool horizontal;
    Vector2 content;
    const char* command;
    engine::ValueList args;
    // Where the content should end up, in the terms of Offset.
    Vector2 target;
  };
  // The range is content minus viewport: 1000 - 200 = 800 across and 1000 - 100 = 900 down, so 900
  // across ends at -800 and 950 down at 900. Content of 60 in a viewport of 100 leaves no range at
  // all. The other axis is taken as given: 50 stays 50 in a horizontal view, and 7 stays 7 in a
  // vertical one.
  const Case cases[] = {
      {true, {1000, 100}, "scrollTo", {200, 50, false}, {-200, 50}},
      {true, {1000, 100}, "scrollTo", {900, 0, false}, {-800, 0}},
      {true, {1000, 100}, "scrollTo", {-5, 0, false}, {0, 0}},
      {true, {1000, 100}, "scrollToEnd", {false}, {-800, 0}},
      {false, {200, 1000}, "scrollTo", {0, 950, false}, {0, 900}},
      {false, {200, 1000}, "scrollTo", {7, 300, false}, {7, 300}},
      {false, {200, 1000}, "scrollTo", {0, -5, false}, {0, 0}},
      {false, {200, 1000}, "scrollToEnd", {false}, {0, 900}},
      {false, {200, 60}, "scrollTo", {0, 40, false}, {0, 0}},
  };
  for (const Case& each : cases) {
    MakeScroll(each.horizontal, each.content);
    // Moves away from the start first, so that a target of 0 has to be reached and is not just the
    // resting place.
    Command(2, "scrollTo", {30, 30, false});
    Command(2, each.command, each.args);
    EXPECT_EQ(Offset(), each.target) << each.command << " " << Value(each.args).ToString();
    // Resets both axes, including the one that the view does not scroll along.
    Command(2, "scrollToBegin", {false});
    EXPECT_EQ(Offset(), (Vector2{0, 0}));
    RemoveScroll();
  }
}

// Each bad value is tried on either axis, since the one across the scroll direction must be
// refused too. The threshold of 1000 makes the commands with `true` real animations instead of
// jumps.
TEST_F(ScrollViewTest, ATargetThatIsNoFiniteNumberIsRefusedAndNothingMoves) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (bool horizontal : {false, true}) {
    MakeScroll(horizontal, {1000, 1000}, MapOf({{"animationThreshold", 1000}}));
    Command(2, "scrollTo", {30, 30, false});
    const Vector2 before = Offset();
    // Cleared for each direction, so that four commands give exactly four lines.
    host->logs.clear();
    for (const engine::ValueList& args : {engine::ValueList{0, nan, true}, engine::ValueList{nan, 0, true},
                                          engine::ValueList{inf, 10, false}, engine::ValueList{10, -inf, true}}) {
      Command(2, "scrollTo", args);
    }
    EXPECT_EQ(host->Logged("View commnad: scrollTo exe error! argument"), 4);
    EXPECT_EQ(host->Logged("must be a finite number"), 4);
    // An animation moves only as frames pass, so a few are let by before the offset is compared.
    Step(3);
    EXPECT_EQ(Offset(), before) << "horizontal " << horizontal;
    RemoveScroll();
  }
}

// The view outlives its scene object here. Adding it must neither fail nor make it the scroll
// view's content.
TEST_F(ScrollViewTest, AChildWhoseObjectIsGoneIsPassedOverWithALine) {
  Create(2, "ZevScrollView", MapOf({{"width", 200}, {"height", 100}}));
  Create(3, "ZevView", MapOf({{"width", 10}, {"height", 10}}));
  manager->OnBatchComplete();
  engine::DestroyImmediate(&View(3).GetGameObject());
  View(2).Add(View(3));
  EXPECT_EQ(host->Logged("childGo is null, return"), 1);
  EXPECT_FALSE(Scroll().GetContent());
}

TEST_F(ScrollViewTest, OnScrollIsThinnedByACountOfNotifications) {
  MakeScroll(false, {200, 1000});
  // "hasOnScroll" is not set, so the only notifications counted are the direct calls below.
  ReactScrollView& scroll = Scroll();
  // Gives the positions, counted from 1, of the calls that sent an event.
  const auto notify = [&](int times) {
    std::vector<int> sent;
    for (int i = 0; i < times; ++i) {
      const int before = Sent("onScroll");
      scroll.OnScrollValueChanged();
      if (Sent("onScroll") > before) sent.push_back(i + 1);
    }
    return sent;
  };
  // The numbers fit a counter that goes up by one, is reduced modulo the throttle and sends at 0.
  // With the default of 10 that is the 1st, 11th and 21st call.
  EXPECT_THAT(notify(21), ElementsAre(1, 11, 21));
  // A remainder by -1 is 0 for any counter, so every notification is sent.
  scroll.scrollEventThrottle = -1;
  EXPECT_THAT(notify(3), ElementsAre(1, 2, 3));

  // Throttle 3 after five at 10: the counter stands at 4, so the 6th gives 2 and the 7th sends.
  RemoveScroll();
  MakeScroll(false, {200, 1000});
  ReactScrollView& again = Scroll();
  for (int i = 0; i < 5; ++i) again.OnScrollValueChanged();
  // Changing the throttle keeps the counter: (4 + 1) % 3 = 2 sends nothing, then (2 + 1) % 3 = 0
  // sends.
  Update(2, "ZevScrollView", MapOf({{"scrollEventThrottle", 3}}));
  host->jsCalls.clear();
  again.OnScrollValueChanged();
  EXPECT_EQ(again.scrollEventindex, 2);
  EXPECT_EQ(Sent("onScroll"), 0);
  again.OnScrollValueChanged();
  EXPECT_EQ(Sent("onScroll"), 1);

  // The lowest throttle there is counts so far that only the first goes.
  again.scrollEventThrottle = std::numeric_limits<int32_t>::min();
  // With -1 the next notification brings the counter to 0, which sends.
  again.scrollEventindex = -1;
  host->jsCalls.clear();
  for (int i = 0; i < 5; ++i) again.OnScrollValueChanged();
  EXPECT_EQ(Sent("onScroll"), 1);
  EXPECT_EQ(again.scrollEventindex, 4);

  // Throttle 0 lets the first through and then nothing.
  again.scrollEventThrottle = 0;
  // A remainder by 0 is undefined in C++, so this throttle cannot go through the same sum as the
  // others.
  again.scrollEventindex = -1;
  host->jsCalls.clear();
  for (int i = 0; i < 5; ++i) again.OnScrollValueChanged();
  EXPECT_EQ(Sent("onScroll"), 1);
}

TEST_F(ScrollViewTest, OnScrollReportsOffsetSizeAndTheVisiblePart) {
  MakeScroll(false, {200, 1000}, MapOf({{"hasOnScroll", true}, {"scrollEventThrottle", 1}}));
  Command(2, "scrollTo", {0, 800, false});
  // Cleared after the command and before the frame, so the event looked at comes from the frame.
  host->jsCalls.clear();
  Step();
  // A lower bound, because only the last event matters, but there must be one for `back()`.
  ASSERT_GE(Sent("onScroll"), 1);
  EXPECT_EQ(Events().back(), R"([2,"onScroll",{"contentOffset":[0.0,800.0],"contentSize":[200.0,1000.0],)"
                             R"("layoutMeasurement":[200.0,100.0],"zoomScale":1}])");

  // Horizontal: the offset is reported positive.
  RemoveScroll();
  MakeScroll(true, {1000, 100}, MapOf({{"hasOnScroll", true}, {"scrollEventThrottle", 1}}));
  Command(2, "scrollTo", {200, 0, false});
  host->jsCalls.clear();
  Step();
  ASSERT_GE(Sent("onScroll"), 1);
  // The content itself stands at x = -200 here.
  EXPECT_THAT(Events().back(), HasSubstr(R"("contentOffset":[200.0,0.0])"));
  EXPECT_THAT(Events().back(), HasSubstr(R"("layoutMeasurement":[200.0,100.0])"));

  // Detached: nothing more.
  Update(2, "ZevScrollView", MapOf({{"hasOnScroll", false}}));
  host->jsCalls.clear();
  // Moves the content on purpose: silence would prove nothing if the offset had stayed the same.
  Command(2, "scrollTo", {300, 0, false});
  Step();
  EXPECT_EQ(Sent("onScroll"), 0);
}

// The view covers y from 200 to 300 on the screen. Pulling from 250 down to 190 drags the content
// below its start, and the report of that comes only after the button is released.
TEST_F(ScrollViewTest, ADragThatEndsPastTheStartIsReported) {
  MakeScroll(false, {200, 1000}, MapOf({{"dragCallbackEnable", true}}));
  // The view's top left is the screen's: its middle is at (100, 250), y going up.
  engine::Input::InjectMouseMove({100, 250});
  engine::Input::InjectMouseButton(0, true);
  Step();
  for (float y : {240.0f, 220.0f, 190.0f}) {
    // One frame for each position, so that the drag is seen as a movement and not as a single
    // jump.
    engine::Input::InjectMouseMove({100, y});
    Step();
  }
  EXPECT_LT(Offset().y, -10) << "pulled down past the start";
  engine::Input::InjectMouseButton(0, false);
  Step();
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onScrollBeginDrag",{}])", R"([2,"onScrollEndDrag",{}])",
                                    R"([2,"onScrollToStart",{}])"));

  // Past the far end, without the drag events.
  Update(2, "ZevScrollView", MapOf({{"dragCallbackEnable", false}}));
  // Starting at the end means that any further upward drag is already past it.
  Command(2, "scrollToEnd", {false});
  host->jsCalls.clear();
  // Near the lower edge, which leaves room to drag up to 290 without leaving the view.
  engine::Input::InjectMouseMove({100, 205});
  engine::Input::InjectMouseButton(0, true);
  Step();
  for (float y : {230.0f, 260.0f, 290.0f}) {
    engine::Input::InjectMouseMove({100, y});
    Step();
  }
  engine::Input::InjectMouseButton(0, false);
  Step();
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onScrollToEnd",{}])"));
}

TEST_F(ScrollViewTest, AnAnimatedScrollTakesAboutTheThresholdInMilliseconds) {
  MakeScroll(false, {200, 4000}, MapOf({{"animationThreshold", 1000}}));
  Command(2, "scrollTo", {0, 3000, true});
  EXPECT_EQ(Offset().y, 0) << "starts a frame later";
  StepSeconds(0.5);
  // 3000 units in 1000 ms are 3 a millisecond, so 500 ms make 1500; the margin of 60 is worth 20
  // ms.
  EXPECT_NEAR(Offset().y, 1500, 60);
  StepSeconds(0.6);
  EXPECT_EQ(Offset().y, 3000);

  // A short way goes at a unit a millisecond, back up too.
  Command(2, "scrollTo", {0, 2700, true});
  StepSeconds(0.2);
  // 300 units over the threshold would be only 0.3 a millisecond, so the lowest speed of 1
  // applies: 200 ms take it from 3000 to 2800.
  EXPECT_NEAR(Offset().y, 2800, 30);
  StepSeconds(0.2);
  EXPECT_EQ(Offset().y, 2700);

  // A threshold of 0 (as a null prop gives) takes the target at once instead of a speed that is no number.
  Update(2, "ZevScrollView", MapOf({{"animationThreshold", {}}}));
  Command(2, "scrollTo", {0, 500, true});
  EXPECT_EQ(Offset().y, 500);
  // The same target again makes both distance and threshold 0, the case where a division would
  // give no number; the offset has to stay at 500.
  Command(2, "scrollTo", {0, 500, true});
  Step(3);
  EXPECT_EQ(Offset().y, 500);
}

TEST_F(ScrollViewTest, EveryContentLayoutButTheFirstTellsItsSizeAFrameLater) {
  MakeScroll(false, {200, 1000});
  // Lets a delayed report come out if there were one, so the 0 below means that the first layout
  // queued none.
  host->RunNextFrame();
  EXPECT_EQ(Sent("onContentSizeChange"), 0);
  // An offset other than 0 is needed to notice a layout that resets it.
  Command(2, "scrollTo", {0, 100, false});
  Update(3, "ZevScrollViewContent", MapOf({{"height", 1200}}));
  EXPECT_EQ(Sent("onContentSizeChange"), 0);
  host->RunNextFrame();
  // The content view, tag 3, is the sender, and it tells both sizes although only the height
  // changed.
  EXPECT_THAT(Events(), ElementsAre(R"([3,"onContentSizeChange",{"contentWidth":200,"contentHeight":1200}])"));
  EXPECT_EQ(Offset(), (Vector2{0, 100})) << "the scroll offset survives the layout";
}

}  // namespace
}  // namespace reacthost
