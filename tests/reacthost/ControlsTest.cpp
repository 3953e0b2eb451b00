/*
 * Builds slider, toggle and picker views by tag through the manager, then changes them with
 * property updates, commands and injected clicks. Results are read from two sides: the engine
 * components behind a view, and the calls to the page that the host records. The slider and fill
 * views are created first, put under the root and then completed with OnBatchComplete, before a
 * test looks at them. Pictures need one step more, since they reach a view when the host runs its
 * next frame.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"
#include "reacthost/WidgetPage.h"
#include "reacthost/views/widgets/ReactPicker.h"
#include "reacthost/views/widgets/ReactSlider.h"
#include "reacthost/views/widgets/ReactToggle.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::Vector2;
using test::MapOf;
using test::Tags;
using testing::ElementsAre;

class ControlsTest : public test::WidgetPage {
 protected:
  // ZevView, which MakeSlider also creates, is not among these managers, so it has to come from
  // the base fixture.
  std::vector<engine::Ref<ViewManager>> Managers() override {
    return {engine::New<ReactSliderManager>(), engine::New<ReactSliderFillManager>(),
            engine::New<ReactSliderHandlerManager>(), engine::New<ReactToggleManager>(),
            engine::New<ReactPickerManager>()};
  }
  /// A slider 200 by 20 at the top left, with a fill, a handle and a plain view inside.
  ReactSlider& MakeSlider(Value props = Value::Map()) {
    // The size is written into the caller's props, so a width or height passed in is replaced. The
    // default argument is evaluated on each call, so one slider's size does not leak into the
    // next.
    props.Set("width", 200);
    props.Set("height", 20);
    Create(2, "ZevSlider", props);
    Create(3, "ZevSliderFill", MapOf({{"width", 200}, {"height", 20}, {"backgroundColor", 0xff44aa66}}));
    Create(4, "ZevSliderHandler", MapOf({{"width", 20}, {"height", 20}}));
    Create(5, "ZevView", MapOf({{"width", 4}, {"height", 4}}));
    // Tag 2 takes its three children before it goes under the root itself, and the batch ends
    // last, when the whole tree stands.
    manager->setChildren(2, Tags({3, 4, 5}));
    manager->setChildren(root, Tags({2}));
    manager->OnBatchComplete();
    return static_cast<ReactSlider&>(View(2));
  }
  // Reads the parent in the engine's scene, which can differ from the parent given to setChildren:
  // the slider moves some children into slots of its own.
  std::string ParentName(int32_t tag) {
    return View(tag).GetGameObject().GetTransform().Parent()->GetSceneObject().name;
  }
  /// Where the object's rectangle's centre is on the screen.
  static Vector2 ScreenCentre(engine::SceneObject& object) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (0, 0) and (160, 30)
    // give (80, 15). The result goes straight into InjectClick, which relies on world and screen
    // units being the same here.
    const auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
};

TEST_F(ControlsTest, ASliderPutsItsFillAndHandleIntoTheSlotsItDrives) {
  engine::Slider& slider = *MakeSlider().GetSlider();
  EXPECT_EQ(ParentName(3), "Fill Child");
  EXPECT_EQ(ParentName(4), "Handle Slide Area");
  EXPECT_EQ(ParentName(5), "ZevSlider") << "another view stays a plain child";
  // The slider drives the two parts differently. Its handle rectangle is the handler view's own,
  // while its fill rectangle is the slot around view 3, so the fill view keeps a rectangle of its
  // own inside it.
  EXPECT_EQ(slider.HandleRect().Get(), View(4).GetGameObject().GetComponent<engine::RectTransform>().Get());
  EXPECT_EQ(slider.FillRect()->GetSceneObject().name, "Fill Child");
  EXPECT_EQ(View(4).GetGameObject().GetComponent<engine::RectTransform>()->Size(), (Vector2{20, 20}));
}

TEST_F(ControlsTest, SliderPropsArriveAsWholeNumbersInTheOrderGiven) {
  // The later change of the maximum to 10 does not bring the 5 back. With maximumValue first in
  // the map, 5 would have fitted.
  engine::Slider& slider = *MakeSlider(MapOf({{"value", 5}, {"maximumValue", 10}})).GetSlider();
  EXPECT_EQ(slider.Value(), 1) << "limited by the maximum that was still 1";
  struct Case {
    double given;
    float value;
  };
  // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. The maximum is 10 by now,
  // so 7 passes unchanged, and -3 stops at the minimum, 0.
  for (const Case& each : {Case{2.5, 2}, Case{3.5, 4}, Case{7, 7}, Case{-3, 0}}) {
    Update(2, "ZevSlider", MapOf({{"value", each.given}}));
    EXPECT_EQ(slider.Value(), each.value) << each.given;
  }
  // Direction 2 is bottom to top. The 7 that follows names no direction and must leave the 2 in
  // force.
  Update(2, "ZevSlider", MapOf({{"sliderDirection", 2}}));
  Update(2, "ZevSlider", MapOf({{"sliderDirection", 7}}));
  EXPECT_EQ(slider.Direction(), engine::SliderDirection::BottomToTop);
  // A null maximum puts back the default of 1 rather than 0.
  Update(2, "ZevSlider", MapOf({{"maximumValue", {}}, {"value", 1}}));
  EXPECT_EQ(slider.MaxValue(), 1);

  // The command takes the same whole numbers, and refuses what no 64-bit integer holds.
  Update(2, "ZevSlider", MapOf({{"maximumValue", 10}}));
  // 4.5 goes to the even 4, by the same rounding as the prop.
  Command(2, "setValue", {4.5});
  EXPECT_EQ(slider.Value(), 4);
  // The value stays at the 4 set just before, so a refused command neither resets nor limits it.
  // The log line counted below comes once per refused number, hence 3.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
    Command(2, "setValue", {bad});
    EXPECT_EQ(slider.Value(), 4) << bad;
  }
  EXPECT_EQ(host->Logged("View commnad: setValue exe error! setValue takes a 64-bit integer"), 3);
}

TEST_F(ControlsTest, ASliderReportsEachChangeOnceWhileListening) {
  MakeSlider(MapOf({{"maximumValue", 10}, {"whole", true}, {"backgroundColor", 0xff223344}, {"raycastTarget", true}}));
  Command(2, "setValue", {3});
  EXPECT_TRUE(host->jsCalls.empty()) << "not listening";
  // Asking twice is logged twice but must subscribe once: the step from 3 to 6 below gives a
  // single event, not two.
  Update(2, "ZevSlider", MapOf({{"listenOnValueChanged", true}}));
  Update(2, "ZevSlider", MapOf({{"listenOnValueChanged", true}}));
  EXPECT_EQ(Logged("listenlistenlistenlistenlistenTrue"), 2);
  Command(2, "setValue", {6});
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onValueChange",{"value":6.0}])"));

  // The pointer on the track: three quarters along gives 7 or 8 of 10.
  host->jsCalls.clear();
  // Screen y counts up from the bottom. With the top edge at 300, a slider 20 high covers 280 to
  // 300, and 290 is its middle.
  engine::Input::InjectClick({150, 290});
  Step(2);
  ASSERT_EQ(Sent("onValueChange"), 1);
  // The recorded arguments are the tag, the event name and the payload, so the value sits in the
  // third.
  const float value = host->jsCalls[0].args[2]["value"].AsFloat();
  EXPECT_GE(value, 7);
  EXPECT_LE(value, 8);

  Update(2, "ZevSlider", MapOf({{"listenOnValueChanged", false}}));
  host->jsCalls.clear();
  // 1 differs from the 7 or 8 the click left, so the silence comes from the listener being gone
  // and not from an unchanged value.
  Command(2, "setValue", {1});
  EXPECT_TRUE(host->jsCalls.empty());
}

TEST_F(ControlsTest, AFillGrowingFromTheRightOrBottomKeepsItsPlaceFromThatCorner) {
  // The position runs from the anchor corner to the middle of the 50 by 10 view, so it is half the
  // size, 25 and 5, signed to point inwards. Directions 1 and 2 hang from the bottom right, 3 from
  // the top left.
  for (int direction : {1, 2, 3}) {
    Create(2, "ZevSliderFill", MapOf({{"width", 50}, {"height", 10}, {"sliderDirection", direction}}));
    manager->setChildren(root, Tags({2}));
    manager->OnBatchComplete();
    const engine::RectTransform& rect = *View(2).GetGameObject().GetComponent<engine::RectTransform>();
    if (direction == 3) {
      EXPECT_EQ(rect.AnchorMin(), (Vector2{0, 1}));
      EXPECT_EQ(rect.AnchoredPosition(), (Vector2{25, -5}));
    } else {
      EXPECT_EQ(rect.AnchorMin(), (Vector2{1, 0})) << direction;
      EXPECT_EQ(rect.AnchorMax(), (Vector2{1, 0}));
      EXPECT_EQ(rect.AnchoredPosition(), (Vector2{-25, 5}));
    }
    // The last list holds child positions, not tags: 0 is the root's first child. Removing it
    // frees tag 2 for the next round, and the step lets the frame end in between.
    manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
    manager->OnBatchComplete();
    Step();
  }
}

TEST_F(ControlsTest, AToggleStartsOnWithItsLabelAndReportsChangesOnlyWhenAsked) {
  Place(2, "ZevToggle", MapOf({{"width", 120}, {"height", 30}}));
  auto& view = static_cast<ReactToggle&>(View(2));
  engine::Toggle& toggle = *view.GetToggle();
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(view.GetLabel()->GetText(), "Toggle");
  EXPECT_EQ(host->Logged("ReactToggle constructor"), 1);
  const engine::Color grey = view.GetLabel()->GetColor();

  // The label prop is merged key by key. With just a font size given, the text and the grey noted
  // above must stay.
  Update(2, "ZevToggle", MapOf({{"label", MapOf({{"fontSize", 24}})}}));
  EXPECT_EQ(view.GetLabel()->FontSize(), 24);
  EXPECT_EQ(view.GetLabel()->GetText(), "Toggle");
  EXPECT_EQ(view.GetLabel()->GetColor(), grey);
  // Colours are packed as alpha, red, green, blue: 0xffff0000 is opaque red.
  Update(2, "ZevToggle", MapOf({{"label", MapOf({{"text", "Music"}, {"color", 0xffff0000}})}}));
  EXPECT_EQ(view.GetLabel()->GetText(), "Music");
  EXPECT_EQ(view.GetLabel()->GetColor(), (engine::Color{1, 0, 0, 1}));
  // A colour that comes as a fraction is rounded, as colour props are; one that fits no integer fails the update.
  Update(2, "ZevToggle", MapOf({{"label", MapOf({{"color", 4278255614.6}})}}));
  EXPECT_EQ(view.GetLabel()->GetColor(), (engine::Color{0, 1, 1, 1})) << "0xff00fffe and 0.6 rounds to 0xff00ffff";
  // The failure is logged under the prop's name, and the label keeps the last colour that could be
  // read.
  Update(2, "ZevToggle", MapOf({{"label", MapOf({{"color", 1e300}})}}));
  EXPECT_EQ(host->Logged("UpdateProperties error: label"), 1);
  EXPECT_EQ(view.GetLabel()->GetColor(), (engine::Color{0, 1, 1, 1}));
  Update(2, "ZevToggle", MapOf({{"label", MapOf({{"color", 0xffff0000}})}}));

  // Clicking the label switches it; nothing is told while not listening.
  engine::Input::InjectClick({60, 285});
  Step(2);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_TRUE(host->jsCalls.empty());
  Update(2, "ZevToggle", MapOf({{"listenOnValueChanged", true}}));
  Update(2, "ZevToggle", MapOf({{"listenOnValueChanged", true}}));
  engine::Input::InjectClick({60, 285});
  Step(2);
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onValueChange",{"value":true}])"));
  // A change made by a prop is reported like one made by a click. Events(1) below leaves out the
  // first event, which was checked already.
  Update(2, "ZevToggle", MapOf({{"isOn", {}}}));
  EXPECT_FALSE(toggle.IsOn()) << "a null isOn is off";
  EXPECT_THAT(Events(1), ElementsAre(R"([2,"onValueChange",{"value":false}])"));
}

TEST_F(ControlsTest, AToggleShowsItsImagesOnceTheyComeAndDropsLateOnes) {
  Place(2, "ZevToggle", MapOf({{"selectedImageSource", "on"}, {"unselectedImageSource", "missing"}}));
  auto& view = static_cast<ReactToggle&>(View(2));
  engine::Toggle& toggle = *view.GetToggle();
  ASSERT_TRUE(toggle.graphic);
  ASSERT_TRUE(toggle.targetGraphic);
  EXPECT_EQ(toggle.graphic->GetSceneObject().name, "Checkmark");
  EXPECT_EQ(toggle.targetGraphic->GetSceneObject().name, "Background");
  // The toggle holds its graphics by a base type. The casts are valid because both parts are built
  // as images.
  auto& mark = static_cast<engine::Image&>(*toggle.graphic);
  auto& box = static_cast<engine::Image&>(*toggle.targetGraphic);
  EXPECT_FALSE(mark.GetSprite());
  host->RunNextFrame();
  EXPECT_TRUE(mark.GetSprite());
  EXPECT_FALSE(box.GetSprite()) << "no texture came";
  EXPECT_EQ(box.GetType(), engine::Image::Type::Sliced);

  // A texture that comes after the view went is dropped.
  Update(2, "ZevToggle", MapOf({{"selectedImageSource", "late"}}));
  manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
  manager->OnBatchComplete();
  Step();
  host->RunNextFrame();
}

TEST_F(ControlsTest, APickerOffersItsItemsAndReportsTheChoice) {
  Place(2, "ZevPicker", MapOf({{"width", 160}, {"height", 30}, {"items", Value::List({"a", "b", "c"})}}));
  auto& picker = static_cast<ReactPicker&>(View(2));
  engine::Dropdown& dropdown = *picker.GetDropdown();
  EXPECT_EQ(picker.GetGameObject().name, "ZevPicker");
  ASSERT_EQ(dropdown.options.size(), 3u);
  // New items replace the old ones, so one option is left and not four.
  Update(2, "ZevPicker", MapOf({{"items", Value::List({"x"})}}));
  ASSERT_EQ(dropdown.options.size(), 1u);
  EXPECT_EQ(dropdown.options[0]->text, "x");

  // Items stands before selected because props are applied in map order: index 2 has to exist when
  // it is chosen, and the single "x" offers just index 0. A choice made by the page is reported
  // too, without a listening switch.
  Update(2, "ZevPicker", MapOf({{"items", Value::List({"Spring", "Summer", "Autumn"})}, {"selected", 2}}));
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onValueChange",{"value":2}])"));

  // The user opens the list and picks the second entry.
  host->jsCalls.clear();
  engine::Input::InjectClick(ScreenCentre(picker.GetGameObject()));
  Step(2);
  ASSERT_TRUE(dropdown.IsExpanded());
  // Entries are named by their index from 0 and their text, so the second is "Item 1", matching
  // the value 1 in the event. It is looked up after the list has opened, when the entries exist.
  const engine::Handle<engine::SceneObject> item = engine::SceneObject::Find("Item 1: Summer");
  ASSERT_TRUE(item);
  engine::Input::InjectClick(ScreenCentre(*item));
  Step(2);
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onValueChange",{"value":1}])"));

  // An item that is no string ends the update with the options cleared.
  Update(2, "ZevPicker", MapOf({{"items", Value::List({"a", 3})}}));
  EXPECT_TRUE(dropdown.options.empty());
  EXPECT_EQ(host->Logged("UpdateProperties error: items"), 1);
}

TEST_F(ControlsTest, PickerSizesAndSwitches) {
  Place(2, "ZevPicker", MapOf({{"width", 160}, {"height", 30}, {"arrowSize", 30}, {"checkedSize", 25}}));
  auto& picker = static_cast<ReactPicker&>(View(2));
  engine::Dropdown& dropdown = *picker.GetDropdown();
  const engine::Handle<engine::SceneObject> arrowObject = engine::SceneObject::Find("ZevPicker/Arrow");
  ASSERT_TRUE(arrowObject);
  const engine::RectTransform& arrow = *arrowObject->GetComponent<engine::RectTransform>();
  EXPECT_EQ(arrow.Size(), (Vector2{30, 30}));
  EXPECT_EQ(arrow.AnchoredPosition(), (Vector2{-10, 0})) << "a third of its size in from the right";
  // For 30 the sum is -60 / 3 = -20, and the position is half of that, -10. For 31 the fraction is
  // cut off and the position stays, while the size still grows.
  Update(2, "ZevPicker", MapOf({{"arrowSize", 31}}));
  EXPECT_EQ(arrow.AnchoredPosition(), (Vector2{-10, 0})) << "-62 / 3 truncates to -20";
  EXPECT_EQ(arrow.Size(), (Vector2{31, 31}));

  engine::Transform& item = picker.GetItemObject()->GetTransform();
  engine::RectTransform* mark = nullptr;
  engine::RectTransform* label = nullptr;
  // The parts of the item are found by name, so their order under it does not matter. Either
  // pointer stays null if its name is missing, which the assertion below catches.
  for (int i = 0; i < item.ChildCount(); ++i) {
    engine::SceneObject& child = item.GetChild(i).GetSceneObject();
    if (child.name == "Item Checkmark") mark = child.GetComponent<engine::RectTransform>().Get();
    if (child.name == "Item Label") label = child.GetComponent<engine::RectTransform>().Get();
  }
  ASSERT_TRUE(mark && label);
  EXPECT_EQ(mark->Size(), (Vector2{25, 25}));
  EXPECT_EQ(label->OffsetMin().x, 30);

  Update(2, "ZevPicker", MapOf({{"mode", "wheel"}}));
  EXPECT_EQ(host->Logged("RH Picker only support dropdown, SetMode invalidly, return"), 1);
  Update(2, "ZevPicker", MapOf({{"disabled", true}}));
  EXPECT_FALSE(dropdown.Interactable());
  // Null reads as false for both props, with opposite effects: not disabled makes the dropdown
  // usable, not enabled turns it off.
  Update(2, "ZevPicker", MapOf({{"disabled", {}}, {"enabled", {}}}));
  EXPECT_TRUE(dropdown.Interactable());
  EXPECT_FALSE(dropdown.Enabled()) << "a null enabled switches the component off";
  // The first byte is alpha: 0x80 is 128, so 128 / 255 of full opacity, and the red stays at 1
  // rather than being scaled by it.
  Update(2, "ZevPicker", MapOf({{"itemColor", 0x80ff0000}, {"listHeight", 90}, {"itemHeight", 24}}));
  EXPECT_EQ(dropdown.itemText->GetColor(), (engine::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(dropdown.templateRect->Size().y, 90);
  EXPECT_EQ(picker.GetItemObject()->GetComponent<engine::RectTransform>()->Size().y, 24);

  // An arrow image arrives a frame later; one that comes after the picker went is dropped.
  Update(2, "ZevPicker", MapOf({{"arrowImageSource", "arrow"}, {"captionImageSource", "check"}}));
  host->RunNextFrame();
  EXPECT_TRUE(arrowObject->GetComponent<engine::Image>()->GetSprite());
  Update(2, "ZevPicker", MapOf({{"arrowImageSource", "late"}}));
  manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
  manager->OnBatchComplete();
  Step();
  host->RunNextFrame();
}

}  // namespace
}  // namespace reacthost
