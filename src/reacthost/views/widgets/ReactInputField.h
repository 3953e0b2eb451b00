#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Callback.h"
#include "engine/ui/TextGenerator.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"
#include "reacthost/views/ReactTextLikeShadowNode.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace reacthost {

/// "ZevInputField": a one-line or multi-line text entry over the engine's input field, with a placeholder of its
/// own. Every change of the text by typing goes to JavaScript as "onChangeText", the end of editing as
/// "onEditEndText"; symbols, emoji and combining marks are refused as they are typed. It takes no child views.
class ReactInputField final : public SimpleBaseView {
 public:
  static constexpr const char* textName = "Text";
  static constexpr const char* placeHolderName = "PlaceHolder";

  ReactInputField();

  engine::SceneObject& GetGameObject() override;
  /// Always throws: an input field holds no child views.
  engine::SceneObject& GetContentObject() override;
  void Destroy() override;

  /// Sets the text with no event, and empties the placeholder.
  void SetText(const std::string& value);
  void SetPlaceholder(const std::string& text);
  void SetCharacterLimit(int32_t limit);
  void SetMultiline(bool multiline);
  void SetDisabled(bool disabled);
  void SetMaskable(bool maskable);
  /// Copies size, colour, anchor, line spacing, font and style onto the text and the placeholder.
  void UpdateBySettings(const engine::TextGenerationSettings& settings);
  /// Whether the character may be typed: not a non-spacing mark, surrogate, modifier symbol or other symbol. A
  /// character beyond the basic plane is a pair of surrogates, and refused whatever its own category.
  static bool Accepts(char32_t character);

  engine::Handle<engine::InputField> GetInputField() const { return inputField; }
  engine::Handle<engine::Text> GetPlaceholderText() const { return placeHolderText; }

  std::string placeText;
  bool eventTrigger = true;

 private:
  void FillInputField();
  void ValueChange(const std::string& value);
  void ValueEnd(const std::string& value);
  void UpdatePlaceHolder(const std::string& value);

  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::SceneObject> text;
  engine::Handle<engine::SceneObject> placeHolder;
  engine::Handle<engine::InputField> inputField;
  engine::Handle<engine::Text> textText;
  engine::Handle<engine::Text> placeHolderText;
  engine::Action<const std::string&> changed, ended;
};

/// An input field's shadow node: it measures a fixed width and one line of its font.
class ReactInputFieldShadowNode final : public ReactTextLikeShadowNode {
 public:
  static constexpr float defaultWidth = 200;

  using ReactTextLikeShadowNode::ReactTextLikeShadowNode;

  /// "exactly" keeps the given size; otherwise the width is 200 and the height one line of the font, no more than
  /// the given height under "at most".
  engine::FlexSize TextMeasureFunction(float width, engine::FlexMeasureMode widthMode, float height,
                                       engine::FlexMeasureMode heightMode) override;

  /// The input fields' own generator.
  static engine::TextGenerator& commonTextGenerator();
};

class ReactInputFieldManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactInputFieldManager>& type);
  static constexpr const char* viewName = "ZevInputField";
  static constexpr const char* sOnChangeText = "onChangeText";
  static constexpr const char* sOnEditEndText = "onEditEndText";

  ReactInputFieldManager();

  std::string GetName() const override { return viewName; }
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  /// Applies "textGenerationSettings" when the props carry it, then the other props.
  void UpdateProperties(BaseView& view, const engine::Value& props) override;
  /// Both always throw.
  void setOverflowMask(BaseView& view, const std::string& overflow) override;
  void setOverflow(BaseView& view, const std::string& overflow) override;

  void setValue(BaseView& view, const std::string& value);
  void setPlaceholder(BaseView& view, const std::string& text);
  void setCharacterLimit(BaseView& view, int32_t limit);
  void setMultiline(BaseView& view, bool multiline);
  void setDisabled(BaseView& view, bool disabled);
  void setIsMaskable(BaseView& view, bool maskable);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
  std::shared_ptr<ReactSimpleShadowNode> CreateShadowNodeInstance(int32_t tag) override;
};

}  // namespace reacthost
