/*
 * Plays mouse, wheel, keyboard and text input into sliders, toggles, scroll views, input fields,
 * dropdowns and recycling lists, and checks the state they end up in. Injected input takes effect
 * while frames run, so the fixture's Click, Chord and DragFrom end with Step, and tests that
 * inject by hand call it themselves. Controls are put together from plain objects below the shared
 * canvas, whose raycaster lets the pointer reach them. Positions for the pointer are screen units
 * from the bottom left of a 400 by 300 screen, while anchored positions count from its centre.
 * Callbacks collect into local variables, which shows both what was reported and how often.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/reflect/Class.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/window/Input.h"

namespace engine {
namespace {

class ControlTest : public UiTest {
 protected:
  // The base set-up runs first, as canvasObject is used right after it. The raycaster added here
  // is what turns pointer positions into hits on graphics.
  void SetUp() override {
    UiTest::SetUp();
    canvasObject->AddComponent<GraphicRaycaster>();
  }

  // Takes a screen position and lets three frames pass, so the press, the release and what they
  // set off are done when it returns.
  void Click(Vector2 at) {
    Input::InjectClick(at);
    Step(3);
  }
  /// Presses the keys together, the last one going down last, lets them go, and lets the two frames pass.
  void Chord(std::initializer_list<Key> keys) {
    for (Key key : keys) Input::InjectKey(key, true);
    // The releases are queued behind all the presses, so every key of the chord is down at the
    // moment the last one goes down.
    for (Key key : keys) Input::InjectKey(key, false);
    Step(2);
  }
  // Presses at the start, moves in equal parts with a frame after each, and lets go at the end.
  // From 100 to 200 in four steps the pointer stops at 125, 150, 175 and 200. With no steps the
  // loop is skipped and the button is released where it was pressed.
  void DragFrom(Vector2 from, Vector2 to, int steps = 4) {
    Input::InjectMouseMove(from);
    Input::InjectMouseButton(0, true);
    Step();
    for (int i = 1; i <= steps; ++i) {
      Input::InjectMouseMove(LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    Input::InjectMouseButton(0, false);
    Step();
  }

  /// A slider 200 by 20 at the centre, with a fill and a handle.
  Slider& MakeSlider(SliderDirection direction) {
    // The track is square, which gives the horizontal and the vertical directions the same travel
    // of 200.
    Image& track = Add<Image>("Slider", {200, 200});
    Slider& slider = track.GetSceneObject().AddComponent<Slider>();
    RectTransform& area = Add("Fill Area", {0, 0}, track.GetSceneObject());
    // Anchors from 0 to 1 with a size of zero stretch the area over the whole track. The fill and
    // the handle can then be placed by anchors that are fractions of the track.
    area.SetAnchorMin({0, 0}), area.SetAnchorMax({1, 1});
    Image& fill = Add<Image>("Fill", {0, 0}, area.GetSceneObject());
    RectTransform& handleArea = Add("Handle Area", {0, 0}, track.GetSceneObject());
    handleArea.SetAnchorMin({0, 0}), handleArea.SetAnchorMax({1, 1});
    Image& handle = Add<Image>("Handle", {10, 10}, handleArea.GetSceneObject());
    slider.SetDirection(direction);
    slider.SetFillRect(fill.GetRectTransform());
    slider.SetHandleRect(handle.GetRectTransform());
    return slider;
  }
};

TEST_F(ControlTest, SlidersClampRoundAndDriveFillAndHandle) {
  Slider& slider = MakeSlider(SliderDirection::LeftToRight);
  std::vector<float> changes;
  slider.onValueChanged.Add([&changes](float value) { changes.push_back(value); });
  EXPECT_EQ(slider.Value(), 0);
  slider.SetValue(2);
  EXPECT_EQ(slider.Value(), 1) << "0 to 1 at first";
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(true);
  // With whole numbers on, 3.6 rounds to 4. The later 4.2 rounds to 4 as well, which is no change
  // and is not reported.
  slider.SetValue(3.6f);
  EXPECT_EQ(slider.Value(), 4);
  slider.SetValue(4.2f);
  EXPECT_EQ(changes, (std::vector<float>{1, 4})) << "code changes report too, unchanged values do not";
  // A value of 4 out of 0 to 10 is 0.4 of the track: the fill ends there and the handle is
  // anchored there.
  EXPECT_EQ(slider.FillRect()->AnchorMax().x, 0.4f);
  EXPECT_EQ(slider.HandleRect()->AnchorMin().x, 0.4f);
  // The value changes here too, but the list of changes must stay at two.
  slider.SetValueWithoutNotify(5);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlTest, SlidersFollowThePointerInEachDirection) {
  struct Case {
    SliderDirection direction;
    Vector2 at;
    float expected;
  };
  // The slider spans 100 to 300 across and 50 to 250 up.
  const Case cases[] = {
      {SliderDirection::LeftToRight, {150, 150}, 0.25f},
      {SliderDirection::RightToLeft, {150, 150}, 0.75f},
      {SliderDirection::BottomToTop, {200, 100}, 0.25f},
      {SliderDirection::TopToBottom, {200, 100}, 0.75f},
  };
  for (const Case& c : cases) {
    Slider& slider = MakeSlider(c.direction);
    // The point lies 50 from the lower or left end of a track of 200, which is 0.25. The two
    // reversed directions count from the other end and give 0.75.
    Click(c.at);
    EXPECT_NEAR(slider.Value(), c.expected, 0.01f) << static_cast<int>(c.direction);
    // Destroyed at once, so that the next slider, made in the same place, is the only one there to
    // take the click.
    DestroyImmediate(slider.GetSceneObject());
  }
}

TEST_F(ControlTest, TogglesInAGroupKeepOneOn) {
  ToggleGroup& group = Add("Group").GetSceneObject().AddComponent<ToggleGroup>();
  Toggle* toggles[3];
  for (int i = 0; i < 3; ++i) {
    Image& box = Add<Image>("Toggle" + std::to_string(i), {50, 50});
    // The boxes sit at 140, 200 and 260 across the screen, so the clicks at 260 below land on the
    // third.
    box.GetRectTransform().SetAnchoredPosition({static_cast<float>(i * 60 - 60), 0});
    toggles[i] = &box.GetSceneObject().AddComponent<Toggle>();
    // The state is set before joining the group, so the toggles come in with exactly one of them
    // on.
    toggles[i]->SetIsOn(i == 0);
    toggles[i]->SetGroup(group);
    toggles[i]->graphic = Add<Image>("Check", {10, 10}, box.GetSceneObject());
  }
  Click({260, 150});
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[2]->IsOn());
  Click({260, 150});
  EXPECT_TRUE(toggles[2]->IsOn()) << "the last one on stays on";
  // The check mark of a toggle that is off is hidden by its tint and not by deactivating its
  // object.
  EXPECT_EQ(toggles[0]->graphic->Tint().a, 0);
  // Allowing the group to have none on lifts the rule that the second click ran into, and the last
  // toggle can go off.
  group.allowSwitchOff = true;
  toggles[2]->SetIsOn(false);
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlTest, ScrollRectsDragClampSpringAndCoast) {
  Image& view = Add<Image>("View", {200, 200});
  view.GetSceneObject().AddComponent<RectMask2D>();
  ScrollRect& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
  RectTransform& content = Add("Content", {200, 1000}, view.GetSceneObject());
  // Anchored and pivoted at the top edge, the content has a vertical position of 0 at the top, and
  // it grows as later content comes into view. At the end it is 1000 - 200 = 800.
  content.SetAnchorMin({0, 1}), content.SetAnchorMax({1, 1}), content.SetPivot({0.5f, 1});
  // With anchors stretched across, the width is a difference from the parent's. The 200 given
  // above would now mean 400, so it goes back to 0.
  content.SetSizeDelta({0, 1000});
  scroll.content = content;
  scroll.horizontal = false;
  std::vector<Vector2> changes;
  scroll.onValueChanged.Add([&changes](Vector2 value) { changes.push_back(value); });
  Step();
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-4f) << "at the top";
  // The pointer goes up by 100 and the content with it. The upper bound of 130 allows for a little
  // inertia in the frame of the release.
  DragFrom({200, 100}, {200, 200});
  EXPECT_GE(content.AnchoredPosition().y, 100) << "it follows the pointer from the press on";
  EXPECT_LT(content.AnchoredPosition().y, 130);
  EXPECT_FALSE(changes.empty());
  const float released = content.AnchoredPosition().y;
  Step(5);
  EXPECT_GT(content.AnchoredPosition().y, released) << "inertia carries it on";
  // Ends the coasting, so that leftover speed does not disturb the next part.
  scroll.StopMovement();

  // Beyond the top it stretches, then springs back.
  scroll.SetVerticalNormalizedPosition(1);
  Step();
  DragFrom({200, 200}, {200, 100});
  EXPECT_LT(content.AnchoredPosition().y, 0);
  EXPECT_GT(content.AnchoredPosition().y, -100) << "elastic drags give less than the pointer moves";
  // A hundred frames give the spring time to settle, and the position may still be off by half a
  // unit.
  Step(100);
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.5f);

  scroll.movementType = ScrollRect::MovementType::Clamped;
  DragFrom({200, 200}, {200, 100});
  // Clamped movement gives no stretch at all: the same drag that went below 0 before now leaves
  // the content at the top.
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f);

  // A notch of the wheel upwards shows what lies above.
  scroll.movementType = ScrollRect::MovementType::Unrestricted;
  scroll.scrollSensitivity = 30;
  content.SetAnchoredPosition({0, 300});
  // The wheel acts on what lies under the pointer, so the pointer is moved over the view first.
  Input::InjectMouseMove({200, 150});
  Input::InjectScroll({0, 1});
  Step();
  // One notch moves by the sensitivity: 300 - 30 = 270.
  EXPECT_EQ(content.AnchoredPosition().y, 270);
  scroll.movementType = ScrollRect::MovementType::Clamped;

  // Moving the content by code reports too.
  changes.clear();
  content.SetAnchoredPosition({0, 400});
  Step();
  ASSERT_EQ(changes.size(), 1u);
  // At 400 of the 800 that can be scrolled, the normalized position is 1 - 400 / 800 = 0.5.
  EXPECT_NEAR(changes[0].y, 0.5f, 1e-3f);
  scroll.SetVerticalNormalizedPosition(0);
  // Setting the normalized position moves the content at once, with no frame in between; 0 is the
  // bottom.
  EXPECT_EQ(content.AnchoredPosition().y, 800);
}

TEST_F(ControlTest, AScrollBarDragsItsHandleAndMovesItsScrollRect) {
  Image& view = Add<Image>("View", {200, 200});
  ScrollRect& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
  RectTransform& content = Add("Content", {200, 1000}, view.GetSceneObject());
  content.SetAnchorMin({0, 1}), content.SetAnchorMax({1, 1}), content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 1000});
  scroll.content = content;
  scroll.horizontal = false;
  // A bar 20 wide at the right, 250 to 270 across and 50 to 250 up.
  Image& track = Add<Image>("Bar", {20, 200});
  track.GetRectTransform().SetAnchoredPosition({60, 0});
  Scrollbar& bar = track.GetSceneObject().AddComponent<Scrollbar>();
  bar.SetDirection(SliderDirection::BottomToTop);
  RectTransform& area = Add("Area", {0, 0}, track.GetSceneObject());
  area.SetAnchorMin({0, 0}), area.SetAnchorMax({1, 1});
  Image& handle = Add<Image>("Handle", {0, 0}, area.GetSceneObject());
  bar.SetHandleRect(handle.GetRectTransform());
  scroll.verticalScrollbar = bar;
  // The bar was assigned to a plain field while the scroll rect was already enabled. Switching it
  // off and on takes it through enabling once more with the bar in place.
  scroll.SetEnabled(false);
  scroll.SetEnabled(true);
  Step(2);
  EXPECT_NEAR(bar.Size(), 0.2f, 1e-3f) << "the view shows a fifth of the content";
  EXPECT_NEAR(bar.Value(), 1, 1e-3f);
  // The handle's lower edge lies at value * (1 - size) = 1 * 0.8, so a handle of a fifth of the
  // track fills the top of it.
  EXPECT_NEAR(handle.GetRectTransform().AnchorMin().y, 0.8f, 1e-3f);
  // Dragging the handle down by half of the track's free length scrolls half-way.
  DragFrom({260, 230}, {260, 150}, 8);
  Step();
  // The handle covers 40 of the track's 200, which leaves 160 to travel. The drag by 80 is half of
  // that, and both the bar and the scroll rect have to agree on it.
  EXPECT_NEAR(bar.Value(), 0.5f, 0.02f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 0.02f);
  bar.SetNumberOfSteps(3);
  // The nearest of the three steps to 0.3 is 0.5, so the value snaps there and not to 0.
  bar.SetValue(0.3f);
  EXPECT_EQ(bar.Value(), 0.5f) << "three steps: 0, 0.5 and 1";
}

TEST_F(ControlTest, InputFieldsValidateLimitAndReportRealChanges) {
  Image& box = Add<Image>("Field", {200, 40});
  InputField& field = box.GetSceneObject().AddComponent<InputField>();
  field.textComponent = Add<Text>("Text", {200, 40}, box.GetSceneObject());
  field.placeholder = Add<Text>("Placeholder", {200, 40}, box.GetSceneObject());
  // The limit leaves room for "abc" and three more characters, which the longer text typed further
  // down runs into.
  field.characterLimit = 6;
  std::vector<std::string> changes, ends;
  field.onValueChanged.Add([&changes](const std::string& text) { changes.push_back(text); });
  field.onEndEdit.Add([&ends](const std::string& text) { ends.push_back(text); });
  // The callback gets a typed character as a string and returns what to insert; an empty string
  // drops it. It looks up the category of an ASCII character by its first byte. A longer UTF-8
  // sequence, with a first byte of 128 or more, is judged as a letter and kept.
  field.onValidateInput = [](const std::string&, int, const std::string& c) -> std::string {
    return CategoryOf(static_cast<unsigned char>(c[0]) < 128 ? static_cast<char32_t>(c[0]) : U'字') ==
                   CharacterCategory::Punctuation
               ? ""
               : c;
  };
  Click({200, 150});
  EXPECT_TRUE(field.IsFocused()) << "selecting focuses";
  // The comma is punctuation, so the callback drops it and "abc" remains. The whole input is
  // reported as one change.
  Input::InjectText("ab,c");
  Step();
  EXPECT_EQ(field.GetText(), "abc");
  EXPECT_FALSE(field.placeholder->Enabled());
  Input::InjectComposition("ni");
  Step();
  EXPECT_EQ(field.textComponent->GetText(), "abcni") << "the composition shows at the caret";
  // A composition in progress is shown but is not part of the field's text, and it is not reported
  // as a change either.
  EXPECT_EQ(field.GetText(), "abc");
  Input::InjectText("你好世界");
  Step();
  // Three units are taken and three are free. Each of these characters is one UTF-16 unit, so
  // three fit and the fourth is cut off; counted in UTF-8 bytes only one would fit.
  EXPECT_EQ(field.GetText(), "abc你好世") << "the limit counts UTF-16 units";
  Input::InjectKey(Key::Backspace, true);
  Input::InjectKey(Key::Backspace, false);
  Step();
  EXPECT_EQ(field.GetText(), "abc你好");
  // Setting the text it already has must not be reported, so the list below ends with the change
  // from the backspace.
  field.SetText("abc你好");
  EXPECT_EQ(changes, (std::vector<std::string>{"abc", "abc你好世", "abc你好"}));
  // The caret stands after the last character.
  const Handle<Transform> caret = field.textComponent->GetTransform().Find("Caret");
  ASSERT_TRUE(caret);
  const UICharInfo last = field.textComponent->CachedTextGenerator().Characters().back();
  // Adding a corner of the caret to its local position gives its place in the text's own space,
  // where the generator's cursor positions are measured too.
  const Vector3 caretAt =
      caret->GetSceneObject().GetComponent<RectTransform>()->LocalCorners()[1] + caret->LocalPosition();
  EXPECT_NEAR(caretAt.x, last.cursorPos.x + last.charWidth, 0.01f);
  Input::InjectKey(Key::Return, true);
  Step();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_FALSE(caret->GetSceneObject().GetComponent<Image>()->Enabled());
  // The return key ends the edit and reports it once with the final text. The field also gives up
  // the selection, as the last check shows.
  EXPECT_EQ(ends, (std::vector<std::string>{"abc你好"}));
  EXPECT_FALSE(EventSystem::CurrentSelectedGameObject());
}

TEST_F(ControlTest, APasswordFieldMasksWhatIsDrawnAndKeepsTheText) {
  Image& box = Add<Image>("Field", {300, 40});
  InputField& field = box.GetSceneObject().AddComponent<InputField>();
  field.textComponent = Add<Text>("Text", {300, 40}, box.GetSceneObject());
  field.contentType = InputField::ContentType::Password;
  std::vector<std::string> changes;
  field.onValueChanged.Add([&changes](const std::string& text) { changes.push_back(text); });
  Click({200, 150});
  ASSERT_TRUE(field.IsFocused());
  Input::InjectText("a😀字");
  Step();
  EXPECT_EQ(field.GetText(), "a😀字");
  // The text is four UTF-16 units long but has three characters, and the masks follow the
  // characters.
  EXPECT_EQ(field.textComponent->GetText(), "***") << "one mask for each character, a surrogate pair too";
  EXPECT_EQ(changes.back(), "a😀字");
  Input::InjectComposition("ni");
  Step();
  EXPECT_EQ(field.textComponent->GetText(), "*****") << "the composition is masked as well";
  // An empty composition clears the one before, so that the masks counted next belong to the text
  // alone.
  Input::InjectComposition("");
  field.asteriskChar = "●";
  // Caret positions count UTF-16 units: the letter takes one and the pair two, so 3 is just after
  // the pair.
  field.SetCaretPosition(3);
  Step();
  EXPECT_EQ(field.textComponent->GetText(), "●●●");
  // The caret, after the pair, stands before the third mask.
  const Handle<Transform> caret = field.textComponent->GetTransform().Find("Caret");
  ASSERT_TRUE(caret);
  const auto& drawn = field.textComponent->CachedTextGenerator().Characters();
  ASSERT_GE(drawn.size(), 3u);
  const Vector3 caretAt =
      caret->GetSceneObject().GetComponent<RectTransform>()->LocalCorners()[1] + caret->LocalPosition();
  // Two characters lie before the caret, so it stands at the start of the mask with index 2,
  // although its position in the text is 3.
  EXPECT_NEAR(caretAt.x, drawn[2].cursorPos.x, 0.01f);
  Input::InjectKey(Key::Backspace, true);
  Input::InjectKey(Key::Backspace, false);
  Step();
  // Removing one unit would leave half of a pair behind, so the backspace takes both.
  EXPECT_EQ(field.GetText(), "a字") << "the pair goes at once";
  EXPECT_EQ(field.textComponent->GetText(), "●●");
  field.contentType = InputField::ContentType::Standard;
  field.SetText("x");
  // The mask depends on the content type: back on the standard type, the new text is drawn as it
  // is.
  EXPECT_EQ(field.textComponent->GetText(), "x");
}

TEST_F(ControlTest, InputFieldsSelectFromTheKeyboardAndTypingReplacesTheSelection) {
  Image& box = Add<Image>("Field", {300, 40});
  InputField& field = box.GetSceneObject().AddComponent<InputField>();
  field.textComponent = Add<Text>("Text", {300, 40}, box.GetSceneObject());
  field.SetText("hello world");
  EventSystem::SetSelectedGameObject(box.GetSceneObject());
  ASSERT_TRUE(field.IsFocused());
  EXPECT_EQ(field.SelectedText(), "hello world") << "focusing by code selects it all";
  // The whole text is still selected from focusing, so the first input replaces all of it.
  Input::InjectText("hey");
  Step();
  EXPECT_EQ(field.GetText(), "hey");
  // The caret stands after "hey". Two steps to the left with Shift held select "ey", with the
  // anchor staying at the end.
  Chord({Key::LeftShift, Key::Left});
  Chord({Key::LeftShift, Key::Left});
  Step();
  EXPECT_EQ(field.SelectedText(), "ey");
  Input::InjectText("i");
  Step();
  EXPECT_EQ(field.GetText(), "hi");
  EXPECT_EQ(field.CaretPosition(), 2);
  Chord({Key::LeftControl, Key::A});
  // Cutting empties the field and puts "hi" on the clipboard, and the two pastes then give "hihi".
  Chord({Key::LeftControl, Key::X});
  Step();
  EXPECT_EQ(field.GetText(), "");
  EXPECT_EQ(Input::Clipboard(), "hi");
  Chord({Key::LeftControl, Key::V});
  Chord({Key::LeftControl, Key::V});
  // Selects from the end back to the start, so the caret is at 0 when the arrow comes. The arrow
  // to the right puts it at 4, the right edge of the selection, and not at 1.
  Chord({Key::LeftShift, Key::Home});
  Chord({Key::Right});
  Step();
  EXPECT_EQ(field.GetText(), "hihi");
  EXPECT_EQ(field.CaretPosition(), 4) << "without Shift an arrow collapses the selection to its side";
  Chord({Key::LeftShift, Key::Left});
  Chord({Key::Backspace});
  Step();
  EXPECT_EQ(field.GetText(), "hih") << "a selection goes as a whole";
  // A digit field judges a key against the text without the selection that the key replaces.
  field.characterValidation = InputField::CharacterValidation::Integer;
  field.SetText("-5");
  // With "-5" still counted, the digit would land before the minus sign. All of it is selected and
  // about to go, so 3 is judged as if the field were empty.
  Chord({Key::LeftControl, Key::A});
  Input::InjectText("3");
  Step();
  EXPECT_EQ(field.GetText(), "3");
  // A password is not copied.
  field.contentType = InputField::ContentType::Password;
  Chord({Key::LeftControl, Key::A});
  Chord({Key::LeftControl, Key::C});
  Step();
  // The clipboard still holds what was cut earlier, so the copy from the password field left it
  // untouched.
  EXPECT_EQ(Input::Clipboard(), "hi");

  // In a field of many lines the caret goes up and down across the lines, and off the first one to the start.
  field.contentType = InputField::ContentType::Standard;
  field.characterValidation = InputField::CharacterValidation::None;
  field.lineType = InputField::LineType::MultiLineNewline;
  field.SetText("ab\nc");
  // Positions run over the line break as well: a, b, the break and c take 0 to 3, so 4 is the end
  // of the text.
  field.SetCaretPosition(4);
  Chord({Key::Up});
  EXPECT_EQ(field.CaretPosition(), 1) << "after the a, about as far across as the end of the c";
  Chord({Key::LeftShift, Key::Down});
  // The caret goes back down to 4 while the anchor stays at 1, so the selection spans the break.
  EXPECT_EQ(field.SelectedText(), "b\nc");
  Chord({Key::Up});
  // The second press starts from the first line. With no line above it, the caret goes to the
  // start of the text.
  Chord({Key::Up});
  EXPECT_EQ(field.CaretPosition(), 0);
}

TEST_F(ControlTest, ThePointerPlacesTheCaretAndDragsASelectionThatShowsUnderTheText) {
  Image& box = Add<Image>("Field", {300, 40});
  InputField& field = box.GetSceneObject().AddComponent<InputField>();
  Text& text = Add<Text>("Text", {300, 40}, box.GetSceneObject());
  text.SetFontSize(20);
  field.textComponent = text;
  field.SetText("abcdef");
  Step();
  // A copy, so the positions stay those of "abcdef" whatever the text component lays out later.
  const std::vector<UICharInfo> characters = text.CachedTextGenerator().Characters();
  ASSERT_EQ(characters.size(), 6u);
  // The text's rectangle spans 50..350 across and 130..170 up the screen; its own space has the centre at 0.
  const auto screenX = [&](int at) { return 200 + characters[static_cast<size_t>(at)].cursorPos.x; };
  // One unit past the start of the character is nearer to its left edge than to its right, so the
  // caret goes before it.
  Click({screenX(2) + 1, 150});
  ASSERT_TRUE(field.IsFocused());
  EXPECT_EQ(field.CaretPosition(), 2) << "just after the start of c, the caret goes before it";
  EXPECT_EQ(field.SelectedText(), "");
  DragFrom({screenX(1) + 1, 150}, {screenX(4) + 1, 150});
  EXPECT_EQ(field.SelectedText(), "bcd");
  const Handle<Transform> marks = box.GetTransform().Find("Selection");
  ASSERT_TRUE(marks);
  // A lower sibling index means drawn earlier, which puts the marks behind the glyphs.
  EXPECT_LT(marks->SiblingIndex(), text.GetTransform().SiblingIndex()) << "drawn before the text";
  const Handle<Transform> mark = marks->Find("Mark");
  ASSERT_TRUE(mark);
  const RectTransform& markRect = *mark->GetSceneObject().GetComponent<RectTransform>();
  // The mark runs from the start of b to the start of e, which is the width of the three selected
  // characters.
  EXPECT_NEAR(markRect.SizeDelta().x, characters[4].cursorPos.x - characters[1].cursorPos.x, 0.01f);
  // A double click takes the word under the pointer.
  field.SetText("ab cd");
  // Twenty frames part the next click from the drag before it, so that it counts as a single click
  // and selects nothing.
  Step(20);
  const std::vector<UICharInfo> words = text.CachedTextGenerator().Characters();
  Click({200 + words[4].cursorPos.x + 1, 150});
  EXPECT_EQ(field.SelectedText(), "");
  // This click follows closely at the same place and makes a double click. The pointer is on the
  // d, and the selection grows back to the space before the word.
  Click({200 + words[4].cursorPos.x + 1, 150});
  EXPECT_EQ(field.SelectedText(), "cd");
  field.SetText("abcdef");
  field.SetCaretPosition(1);
  // The caret position sets the fixed end and the focus position the moving one, so 1 and 4 select
  // "bcd".
  field.SetSelectionFocusPosition(4);
  Step();
  // Typing over it: the caret stands after what was typed in the very frame of the keystroke.
  Input::InjectText("XYZW");
  Step();
  EXPECT_EQ(field.GetText(), "aXYZWef");
  // With the selection replaced there is nothing left to mark, and the object that holds the marks
  // is deactivated.
  EXPECT_FALSE(marks->GetSceneObject().ActiveSelf());
  const Handle<Transform> caret = text.GetTransform().Find("Caret");
  ASSERT_TRUE(caret);
  // Index 4 is the W in "aXYZWef", the last character typed, and the caret has to be at its right
  // edge after a single frame.
  const UICharInfo typed = text.CachedTextGenerator().Characters()[4];
  const Vector3 caretAt =
      caret->GetSceneObject().GetComponent<RectTransform>()->LocalCorners()[1] + caret->LocalPosition();
  EXPECT_NEAR(caretAt.x, typed.cursorPos.x + typed.charWidth, 0.01f);
}

TEST_F(ControlTest, TabAndTheArrowsMoveTheSelectionAndTheReturnKeySubmits) {
  // Two buttons in a row, a slider and a field below.
  std::string clicked;
  // Makes a button whose click appends its name, so the string shows which buttons were pressed,
  // in which order and how often.
  const auto button = [&](const char* name, Vector2 at) -> Button& {
    Image& image = Add<Image>(name, {60, 30});
    image.GetRectTransform().SetAnchoredPosition(at);
    Button& made = image.GetSceneObject().AddComponent<Button>();
    made.onClick.Add([&clicked, name] { clicked += name; });
    return made;
  };
  Button& left = button("Left", {-80, 80});
  Button& right = button("Right", {80, 80});
  Slider& slider = MakeSlider(SliderDirection::LeftToRight);
  Image& box = Add<Image>("Field", {200, 30});
  box.GetRectTransform().SetAnchoredPosition({0, -80});
  InputField& field = box.GetSceneObject().AddComponent<InputField>();
  field.textComponent = Add<Text>("Text", {200, 30}, box.GetSceneObject());
  Step();
  // Returns "none" when nothing is selected, so the checks can compare plain names without testing
  // a handle first.
  const auto selected = [] {
    const Handle<SceneObject> object = EventSystem::CurrentSelectedGameObject();
    return object ? object->name : std::string("none");
  };
  Chord({Key::Down});
  Step();
  EXPECT_EQ(selected(), "none") << "with nothing selected the arrows are left to the game";
  Chord({Key::Tab});
  Step();
  EXPECT_EQ(selected(), "Left") << "the first in reading order";
  Chord({Key::Tab});
  // The return key submits the selected control, here Right, which was reached by the second Tab.
  // Left was only passed through, so its name must not appear in the string.
  Chord({Key::Return});
  Step();
  EXPECT_EQ(selected(), "Right");
  EXPECT_EQ(clicked, "Right");
  Chord({Key::Down});
  Step();
  EXPECT_EQ(selected(), "Slider");
  slider.SetValue(0.5f);
  Chord({Key::Right});
  Step();
  // One press moves the value by a tenth of the range from 0 to 1.
  EXPECT_NEAR(slider.Value(), 0.6f, 1e-5f) << "the arrows along a slider step its value";
  // Down runs across the direction of a horizontal slider, so it moves the selection on and leaves
  // the value alone.
  Chord({Key::Down});
  Step();
  EXPECT_EQ(selected(), "Field");
  EXPECT_TRUE(field.IsFocused());
  Input::InjectText("go");
  Chord({Key::Left});
  Step();
  // The caret was at 2 after "go", and the arrow took it back by one while the selection stayed on
  // the field.
  EXPECT_EQ(field.CaretPosition(), 1) << "a field keeps the arrows for its caret";
  Chord({Key::LeftShift, Key::Tab});
  Step();
  EXPECT_EQ(selected(), "Slider") << "Shift with Tab goes back";
  EXPECT_FALSE(field.IsFocused());
  Chord({Key::Up});
  // Right lies in the same row as Left, so after going up, a press to the left ends on Left from
  // either of them.
  Chord({Key::Left});
  Step();
  EXPECT_EQ(selected(), "Left");
  right.SetInteractable(false);
  // From Left the next in reading order would be Right. That one is not interactable, so the
  // selection goes on to the slider.
  Chord({Key::Tab});
  EXPECT_EQ(selected(), "Slider") << "a control that cannot be used is passed over";
  left.SetInteractable(false);
  Chord({Key::Up});
  EXPECT_EQ(selected(), "Slider") << "nothing that way: the selection stays";
}

TEST_F(ControlTest, BuiltInValidationTakesOnlyItsCharacters) {
  struct Case {
    InputField::CharacterValidation validation;
    const char* typed;
    const char* kept;
  };
  // The typed text carries what the rule has to refuse: a letter and a second minus for Integer, a
  // second point for Decimal, a second @ and a doubled dot for EmailAddress. Name also changes
  // what it keeps, with capitals at the start of words and one space for two.
  const Case cases[] = {
      {InputField::CharacterValidation::Integer, "-12a-3.4", "-1234"},
      {InputField::CharacterValidation::Decimal, "1.2.3x", "1.23"},
      {InputField::CharacterValidation::Alphanumeric, "a b_c9", "abc9"},
      {InputField::CharacterValidation::Name, "john  smith", "John Smith"},
      {InputField::CharacterValidation::EmailAddress, "a@b@c..d", "a@bc.d"},
  };
  for (const Case& c : cases) {
    InputField& field = Add<Image>("Field").GetSceneObject().AddComponent<InputField>();
    field.characterValidation = c.validation;
    field.ActivateInputField();
    EventSystem::SetSelectedGameObject(field.GetSceneObject());
    Input::InjectText(c.typed);
    Step();
    EXPECT_EQ(field.GetText(), c.kept) << c.typed;
    // The selection is cleared before the field is destroyed, so the next case starts with nothing
    // selected.
    EventSystem::SetSelectedGameObject(nullptr);
    DestroyImmediate(field.GetSceneObject());
  }
  // A single line takes no breaks; a field of many lines takes them from the return key.
  InputField& lines = Add<Image>("Lines").GetSceneObject().AddComponent<InputField>();
  // With selecting on focus left on, the input below would replace "ab" instead of going after it.
  lines.onFocusSelectAll = false;
  lines.SetText("a\nb");
  EXPECT_EQ(lines.GetText(), "ab");
  lines.lineType = InputField::LineType::MultiLineNewline;
  EventSystem::SetSelectedGameObject(lines.GetSceneObject());
  // The key and the text are queued for the same frame, and the break has to come out before the
  // c, in the order they were injected.
  Input::InjectKey(Key::Return, true);
  Input::InjectText("c");
  Step();
  EXPECT_EQ(lines.GetText(), "ab\nc");
  EXPECT_TRUE(lines.IsFocused()) << "the return key does not end the edit";
  EXPECT_EQ(CategoryOf(U'中'), CharacterCategory::Letter);
  // Full-width forms outside ASCII are sorted as well: the comma counts as punctuation and the
  // nine as a digit.
  EXPECT_EQ(CategoryOf(U'，'), CharacterCategory::Punctuation);
  EXPECT_EQ(CategoryOf(U'９'), CharacterCategory::Digit);
}

TEST_F(ControlTest, TheDefaultDropdownHasItsPartsAndPicksAnOption) {
  Dropdown& dropdown = Dropdown::CreateDefault(canvasObject->GetTransform());
  const Transform& root = dropdown.GetTransform();
  for (const char* path : {"Label", "Arrow", "Template", "Template/Scrollbar", "Template/Viewport/Content/Item",
                           "Template/Viewport/Content/Item/Item Checkmark", "Template/Viewport/Content/Item/Item Label",
                           "Template/Viewport/Content/Item/Item Background"}) {
    EXPECT_TRUE(root.Find(path)) << path;
  }
  dropdown.AddOptions({"Low", "Medium", "High"});
  EXPECT_EQ(dropdown.captionText->GetText(), "Low");
  // No option has the index -1, so the value can change only if the callback ran.
  int picked = -1;
  dropdown.onValueChanged.Add([&picked](int value) { picked = value; });
  Click({200, 150});
  ASSERT_TRUE(dropdown.IsExpanded());
  // Items hang below the dropdown, 20 high each: the third lies 50 to 70 below its lower edge.
  Click({200, 135 - 45});
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(dropdown.captionText->GetText(), "High");
  EXPECT_FALSE(dropdown.IsExpanded());
  // Opens the list again, so that the click in the far corner has something to close. The value
  // must stay at 2, because closing this way picks nothing.
  Click({200, 150});
  Click({20, 280});
  EXPECT_FALSE(dropdown.IsExpanded()) << "a click beside the list closes it";
  EXPECT_EQ(dropdown.Value(), 2);
}

TEST_F(ControlTest, ARecyclingListMakesOnlyTheCellsThatShow) {
  Image& view = Add<Image>("List", {200, 100});
  view.GetSceneObject().AddComponent<RectMask2D>();
  ScrollRect& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
  scroll.horizontal = false;
  scroll.content = Add("Content", {200, 0}, view.GetSceneObject());
  RecyclingList& list = view.GetSceneObject().AddComponent<RecyclingList>();
  // The template belongs to the test and not to the list, so the test destroys it itself at the
  // end.
  SceneObject& row = SceneObject::CreateTemplate("Row");
  row.AddComponent<RectTransform>();
  row.AddComponent<Text>();
  list.cellTemplate = row;
  list.cellSize = {200, 30};
  list.spacing = 10;
  list.totalCount = 1000;
  list.onFillCell = [](SceneObject& cell, int index) {
    cell.GetComponent<Text>()->SetText("row " + std::to_string(index));
  };
  list.RefillCells();
  Step();
  // A row takes 30 and the gap after it 10. The last row has no gap, which is where the 10 is
  // taken off: 39990 in all.
  EXPECT_EQ(scroll.content->Size().y, 1000 * 40 - 10);
  // Leaves out cells that rest inactive and sorts the rest, since the order of the cells need not
  // be the order of the rows.
  const auto shownRows = [&list] {
    std::vector<int> rows;
    for (const Handle<SceneObject>& cell : list.Cells()) {
      if (cell->ActiveSelf()) rows.push_back(list.IndexOf(*cell));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  // The view is 100 high. Row 2 begins at 80 and is cut off at the lower edge, and row 3 would
  // begin at 120.
  EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2}));
  list.RefillCells(500);
  Step();
  EXPECT_EQ(shownRows(), (std::vector<int>{500, 501, 502}));
  // Scrolling hands the same cells to new rows: no more are made than fit in the view at once.
  DragFrom({200, 120}, {200, 175});
  Step();
  const size_t made = list.Cells().size();
  // Four is the most that can show at once: with 25 units scrolled away, the view from 25 to 125
  // touches the rows at 0, 40, 80 and 120.
  EXPECT_LE(made, 4u);
  DragFrom({200, 120}, {200, 175});
  Step();
  EXPECT_EQ(list.Cells().size(), made);
  EXPECT_GE(shownRows().front(), 501);
  // A cell that was reused must have been filled again, so its text has to match the row it stands
  // for now.
  for (const Handle<SceneObject>& cell : list.Cells()) {
    if (cell->ActiveSelf()) {
      EXPECT_EQ(cell->GetComponent<Text>()->GetText(), "row " + std::to_string(list.IndexOf(*cell)));
    }
  }
  DestroyImmediate(row);
}

/// Rows of two heights, 40 and 20 in turn, from a template whose cells count their refreshes.
class Rows final : public Component, public RecyclingListSource {
 public:
  int GetNumberOfCells(RecyclingList&) override { return count; }
  float GetCellViewSize(RecyclingList&, int index) override { return index % 2 ? 20.0f : 40.0f; }
  // The list calls this when it needs a cell for a row. The cell comes from the list itself, by
  // the template, so one that has become free can serve again. The new name lets the test find a
  // cell by its row.
  RecyclingListCell& GetCellView(RecyclingList& list, int index, int) override {
    RecyclingListCell& cell = list.GetCellView(*cellTemplate);
    cell.GetSceneObject().name = "Cell " + std::to_string(index);
    return cell;
  }
  int count = 100;
  Handle<RecyclingListCell> cellTemplate;
};

// Counts the calls of RefreshCellView, so a test can tell that a refresh reached the cells.
class CountingCell final : public RecyclingListCell {
 public:
  void RefreshCellView() override { ++refreshed; }
  int refreshed = 0;
};

TEST_F(ControlTest, ARecyclingListAsksItsSourceForRowsOfTheirOwnSize) {
  // Both types are registered before AddComponent is used with them further down.
  RegisterOnce([] {
    Register<Rows, Component>("ControlTest.Rows");
    Register<CountingCell, RecyclingListCell>("ControlTest.CountingCell");
  });
  Image& view = Add<Image>("List", {200, 100});
  ScrollRect& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
  scroll.horizontal = false;
  scroll.content = Add("Content", {200, 0}, view.GetSceneObject());
  // No line hands the source to the list: the two are found together because they sit on the same
  // object.
  Rows& rows = view.GetSceneObject().AddComponent<Rows>();
  SceneObject& row = SceneObject::CreateTemplate("Row");
  row.AddComponent<RectTransform>();
  rows.cellTemplate = row.AddComponent<CountingCell>();
  RecyclingList& list = view.GetSceneObject().AddComponent<RecyclingList>();
  list.ReloadData(0);
  Step();
  // A pair of rows takes 40 + 20 = 60, and 100 rows make 50 pairs, so 3000 in all.
  EXPECT_EQ(scroll.content->Size().y, 50 * 60);
  std::vector<std::string> shown;
  for (const Handle<SceneObject>& cell : list.Cells()) {
    if (cell->ActiveSelf())
      shown.push_back(cell->name + " " + std::to_string(cell->GetComponent<RectTransform>()->Size().y));
  }
  // Sorted by name, because the order in which the list keeps its cells is not what is tested.
  // Rows 0 to 2 fill the view exactly, 40 + 20 + 40 = 100, so row 3 does not show.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Cell 0 40.000000", "Cell 1 20.000000", "Cell 2 40.000000"}));
  // Half-way along the whole length: 1450 of the 2900 hidden units.
  list.ReloadData(0.5f);
  Step();
  EXPECT_EQ(scroll.content->AnchoredPosition().y, 1450);
  // Row 48 follows 24 pairs and spans 1440 to 1480, which holds the offset of 1450. It is looked
  // up by the name that GetCellView gave it.
  EXPECT_EQ(list.IndexOf(*SceneObject::Find("Canvas/List/Content/Cell 48")), 48);
  list.RefreshActiveCellViews();
  int refreshed = 0;
  // Sums over all cells, resting ones too, since cells that are not refreshed add nothing.
  for (const Handle<SceneObject>& cell : list.Cells()) refreshed += cell->GetComponent<CountingCell>()->refreshed;
  EXPECT_GE(refreshed, 3);
  rows.count = 0;
  list.ReloadData();
  Step();
  // With no rows left the cells may stay in the list for later use, but none of them may show.
  for (const Handle<SceneObject>& cell : list.Cells()) EXPECT_FALSE(cell->ActiveSelf());
  DestroyImmediate(row);
}

}  // namespace
}  // namespace engine
