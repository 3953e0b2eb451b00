/*
 * Drives a native text field through the page's view manager and through injected mouse, text and
 * key input, then checks both the events sent to the page and the state of the engine field. Each
 * test puts the view under tag 2, most of them through MakeField, and those that type click it
 * first so that it has the focus. The helpers run frames after they inject input, so an
 * expectation placed right after them sees the result.
 */
#include <gmock/gmock.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"
#include "reacthost/WidgetPage.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/views/widgets/ReactInputField.h"

namespace reacthost {
namespace {

using engine::Key;
using engine::Value;
using test::MapOf;
using test::Tags;
using testing::ElementsAre;

/// An input field 200 by 30 at the page's top left.
class InputFieldTest : public test::WidgetPage {
 protected:
  // The fixture keeps its own reference to the manager it hands to the page, so that a test can
  // call UpdateProperties on it directly.
  std::vector<engine::Ref<ViewManager>> Managers() override {
    inputs = engine::New<ReactInputFieldManager>();
    return {inputs};
  }
  ReactInputField& MakeField(Value props = Value::Map()) {
    props.Set("width", 200);
    props.Set("height", 30);
    Place(2, "ZevInputField", props);
    return static_cast<ReactInputField&>(View(2));
  }
  /// Puts the caret after the text, as a click at the field's right end does.
  void ClickEnd() {
    // An x of 195 is 5 short of the field's width of 200, so the click lands to the right of any
    // short text.
    engine::Input::InjectClick({195, 285});
    Step(2);
  }
  void Type(const std::string& text) {
    engine::Input::InjectText(text);
    Step();
  }
  void Press(Key key) {
    engine::Input::InjectKey(key, true);
    // The key goes down and up before a frame runs, which makes it one keystroke that is not held
    // into the next Press.
    engine::Input::InjectKey(key, false);
    Step(2);
  }

  engine::Ref<ReactInputFieldManager> inputs;
};

TEST_F(InputFieldTest, TypingIsReportedButAValueFromThePageIsNot) {
  ReactInputField& field = MakeField(MapOf({{"value", "abc"}}));
  EXPECT_EQ(field.GetInputField()->GetText(), "abc");
  EXPECT_TRUE(host->jsCalls.empty());
  ClickEnd();
  Type("d");
  // The event carries the whole text, not the typed character: "abc" with "d" added at the caret
  // is "abcd".
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onChangeText",{"value":"abcd"}])"));
  EXPECT_EQ(host->Logged("onvalue Changed..........abcd"), 1);
  Press(Key::Return);
  // The argument 1 skips the onChangeText event that was checked above.
  EXPECT_THAT(Events(1), ElementsAre(R"([2,"onEditEndText",{"value":"abcd"}])"));
}

TEST_F(InputFieldTest, SymbolsEmojiAndCombiningMarksAreRefusedAsTheyAreTyped) {
  ReactInputField& field = MakeField();
  ClickEnd();
  // A character beyond the basic plane is two surrogate units, even a letter such as Gothic ahsa or a CJK ideograph.
  for (const char* refused : {"😀", "\u0301", "\u00a9", "\u02dc", "\U00010330", "\U00020000"}) {
    // Each refusal leaves the field empty, so the next character starts from the same state.
    Type(refused);
    EXPECT_EQ(field.GetInputField()->GetText(), "") << refused;
  }
  EXPECT_TRUE(host->jsCalls.empty());
  Type("é+€x");
  EXPECT_EQ(field.GetInputField()->GetText(), "é+€x") << "letters, maths and currency pass";
  for (char32_t refused : {U'\u0301', U'\U0001F600', U'\u02DC', U'\u2603', U'\U00010330'})
    EXPECT_FALSE(ReactInputField::Accepts(refused));
  // The ideograph U+4F60 passes because it lies in the basic plane, while U+20000 above is refused
  // for lying beyond it.
  for (char32_t accepted : {U'a', U'\u4F60', U'1', U'$', U'+', U' '}) EXPECT_TRUE(ReactInputField::Accepts(accepted));
}

TEST_F(InputFieldTest, TheLimitAndTheLineType) {
  ReactInputField& field = MakeField(MapOf({{"characterLimit", -5}}));
  // A negative limit is raised to 0 and so does not block typing.
  EXPECT_EQ(field.GetInputField()->characterLimit, 0) << "no limit";
  Update(2, "ZevInputField", MapOf({{"characterLimit", 10}, {"multiline", true}}));
  EXPECT_TRUE(field.GetInputField()->MultiLine());
  ClickEnd();
  // Twelve characters meet a limit of 10, so "ab" at the end is dropped.
  Type("0123456789ab");
  EXPECT_EQ(field.GetInputField()->GetText(), "0123456789");
  // An empty value for multiline puts it back to a single line, and disabled shows as a field that
  // is not interactable.
  Update(2, "ZevInputField", MapOf({{"multiline", {}}, {"disabled", true}}));
  EXPECT_FALSE(field.GetInputField()->MultiLine());
  EXPECT_FALSE(field.GetInputField()->Interactable());
}

TEST_F(InputFieldTest, ThePlaceholderShowsWhileTheTypedTextIsEmpty) {
  ReactInputField& field = MakeField(MapOf({{"placeholder", "Name"}}));
  engine::Text& placeholder = *field.GetPlaceholderText();
  EXPECT_EQ(placeholder.GetText(), "Name");
  ClickEnd();
  Type("a");
  EXPECT_EQ(placeholder.GetText(), "");
  Press(Key::Backspace);
  EXPECT_EQ(placeholder.GetText(), "Name");
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onChangeText",{"value":"a"}])", R"([2,"onChangeText",{"value":""}])"));
  // A value from the page, even an empty one, hides it until the next change by typing.
  Update(2, "ZevInputField", MapOf({{"value", ""}}));
  EXPECT_EQ(placeholder.GetText(), "");
  Type("b");
  Press(Key::Backspace);
  EXPECT_EQ(placeholder.GetText(), "Name");
}

TEST_F(InputFieldTest, MeasuresAFixedWidthAndOneLineOfItsFont) {
  Place(2, "ZevInputField", MapOf({{"alignSelf", "flex-start"}}));
  // No width or height is given, and flex-start keeps the parent from stretching the view, so this
  // frame is the field's own measure: z is the width and w the height.
  const engine::Vector4 frame = manager->GetShadowNodeByTag(2).GetLayout();
  EXPECT_EQ(frame.z, 200);
  EXPECT_GT(frame.w, 10);
  EXPECT_LT(frame.w, 24) << "one line at 14 points";
  Update(2, "ZevInputField", MapOf({{"fontSize", 28}, {"color", 0xff0000ff}}));
  const engine::Vector4 bigger = manager->GetShadowNodeByTag(2).GetLayout();
  // The font doubles from 14 to 28 points; the factor 1.6 lets the height grow by somewhat less
  // than two.
  EXPECT_GT(bigger.w, 1.6f * frame.w);
  auto& field = static_cast<ReactInputField&>(View(2));
  EXPECT_EQ(field.GetInputField()->textComponent->FontSize(), 28);
  EXPECT_EQ(field.GetPlaceholderText()->FontSize(), 28);
  // The colour number reads as alpha, red, green, blue: ff, 00, 00, ff is opaque blue.
  EXPECT_EQ(field.GetPlaceholderText()->GetColor(), (engine::Color{0, 0, 1, 1}));

  // Props without text settings, as animated props send them, still apply.
  inputs->UpdateProperties(field, MapOf({{"placeholder", "Later"}}));
  EXPECT_EQ(field.GetPlaceholderText()->GetText(), "Later");
}

TEST_F(InputFieldTest, FocusBlurAndTheQuestionOfFocus) {
  MakeField();
  engine::SceneObject& other = engine::SceneObject::Create("Other");
  // Another object holds the selection first, so the focus command has to move it.
  engine::EventSystem::SetSelectedGameObject(&other);
  Command(2, "focus");
  EXPECT_EQ(engine::EventSystem::CurrentSelectedGameObject().Get(), &View(2).GetGameObject());
  const auto promise = engine::New<Promise>(engine::New<Callback>(7), engine::New<Callback>(8));
  manager->dispatchViewManagerCommandAsync(2, "isFocused", Value::List(), promise);
  manager->OnBatchComplete();
  // The answer is not sent when the batch ends, only in the next frame.
  EXPECT_TRUE(host->jsCalls.empty());
  Step();
  ASSERT_EQ(host->jsCalls.size(), 1u);
  // Callback 7 is the promise's resolving one; its id is recorded as the method name.
  EXPECT_EQ(host->jsCalls[0].method, "7");
  EXPECT_EQ(Value(host->jsCalls[0].args).ToString(), "[true]");

  engine::EventSystem::SetSelectedGameObject(&other);
  Command(2, "blur");
  EXPECT_FALSE(engine::EventSystem::CurrentSelectedGameObject()) << "whoever held the selection";
  engine::Destroy(other);
}

TEST_F(InputFieldTest, TakesNoChildrenAndNoOverflow) {
  MakeField();
  Create(3, "ZevView");
  EXPECT_NE(test::ErrorOf([&] {
              manager->setChildren(2, Tags({3}));
              manager->OnBatchComplete();
            }),
            "");
  EXPECT_EQ(test::ErrorOf([&] { View(2).GetContentObject(); }), "TextInput do not support child node !!!");
  Update(2, "ZevInputField", MapOf({{"overflow", "hidden"}}));
  // Overflow is only logged, unlike a child, which raises an error.
  EXPECT_EQ(host->Logged("TextInput do not support set overflow !!!"), 1);
}

}  // namespace
}  // namespace reacthost
