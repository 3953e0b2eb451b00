#include "reacthost/views/widgets/ReactInputField.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/TextHelper.h"
#include "reacthost/views/widgets/ReactImage.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {
namespace {

using engine::Value;

// Apart from the text nodes' generator, whose cached layout it would otherwise replace.
struct InputFieldGenerator {
  engine::Ref<engine::TextGenerator> generator = engine::New<engine::TextGenerator>();
};

engine::Text& StretchedText(const char* name, engine::Transform& parent, engine::Handle<engine::SceneObject>& kept) {
  engine::SceneObject& object = engine::SceneObject::Create(name, parent);
  kept = &object;
  engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  return object.AddComponent<engine::Text>();
}

void ApplySettings(engine::Text& text, const engine::TextGenerationSettings& settings) {
  text.SetFontSize(settings.fontSize);
  text.SetColor(settings.color);
  text.SetAlignment(settings.textAnchor);
  text.SetLineSpacing(settings.lineSpacing);
  text.SetFont(settings.font);
  text.SetFontStyle(settings.fontStyle);
}

engine::Routine ResolveFocusNextFrame(engine::Handle<engine::SceneObject> object, engine::Ref<Promise> promise) {
  co_await engine::NextFrame();
  promise->Resolve(object && engine::EventSystem::CurrentSelectedGameObject() == object);
}

}  // namespace

// ReactInputField

ReactInputField::ReactInputField() : realGameObject(engine::SceneObject::Create(ReactInputFieldManager::viewName)) {
  eventTrigger = true;
  placeText = "";
  realGameObject->AddComponent<engine::RectTransform>();
  inputField = &realGameObject->AddComponent<engine::InputField>();
  realGameObject->AddComponent<engine::Image>();
  realGameObject->AddComponent<LoadScript>();
  engine::Transform& top = realGameObject->GetTransform();
  placeHolderText = &StretchedText(placeHolderName, top, placeHolder);
  textText = &StretchedText(textName, top, text);
  FillInputField();
}

engine::SceneObject& ReactInputField::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

engine::SceneObject& ReactInputField::GetContentObject() { engine::Fail("TextInput do not support child node !!!"); }

void ReactInputField::Destroy() {
  if (text) engine::Destroy(text);
  if (placeHolder) engine::Destroy(placeHolder);
  if (realGameObject) engine::Destroy(realGameObject);
}

bool ReactInputField::Accepts(char32_t character) {
  // Typed characters are UTF-16 units, as pages count text: one beyond the basic plane comes as two surrogates.
  if (character >= 0x10000) return false;
  switch (engine::GeneralCategoryOf(character)) {
    case engine::GeneralCategory::NonSpacingMark:
    case engine::GeneralCategory::Surrogate:
    case engine::GeneralCategory::ModifierSymbol:
    case engine::GeneralCategory::OtherSymbol:
      return false;
    default:
      return true;
  }
}

void ReactInputField::FillInputField() {
  if (!inputField) return ZevHost::LogIfAny("inputField is null, return");
  engine::InputField& field = *inputField;
  field.onValidateInput = [](const std::string&, int, const std::string& character) -> std::string {
    size_t at = 0;
    return character.empty() || Accepts(engine::NextCodePoint(character, at)) ? character : std::string();
  };
  const engine::Handle<engine::Image> image = realGameObject->GetComponent<engine::Image>();
  field.targetGraphic = image;
  field.textComponent = textText;
  const engine::Handle<ReactInputField> self(this);
  changed = [self](const std::string& value) {
    if (self) self->ValueChange(value);
  };
  ended = [self](const std::string& value) {
    if (self) self->ValueEnd(value);
  };
  field.onValueChanged.Add(changed);
  field.onEndEdit.Add(ended);
  if (!image) return ZevHost::LogIfAny("image is null, return");
  image->SetColor({1, 1, 1, 0});
}

void ReactInputField::SetText(const std::string& value) {
  if (!realGameObject || !inputField) {
    return ZevHost::LogIfAny("InputField component is null, set text failed, return");
  }
  eventTrigger = false;
  if (placeHolderText) placeHolderText->SetText("");
  inputField->SetText(value);
  eventTrigger = true;
}

void ReactInputField::SetPlaceholder(const std::string& value) {
  if (!placeHolderText) return ZevHost::LogIfAny("input placeHolder is null, set place text failed, return");
  placeHolderText->SetText(value);
  placeText = value;
}

void ReactInputField::SetCharacterLimit(int32_t limit) {
  if (!inputField) return ZevHost::LogIfAny("get input component is null, return");
  inputField->characterLimit = std::max(limit, 0);
}

void ReactInputField::SetMultiline(bool multiline) {
  if (!inputField) return ZevHost::LogIfAny("get input component is null, return");
  inputField->lineType =
      multiline ? engine::InputField::LineType::MultiLineNewline : engine::InputField::LineType::SingleLine;
}

void ReactInputField::SetDisabled(bool disabled) {
  if (inputField) inputField->SetInteractable(!disabled);
}

void ReactInputField::SetMaskable(bool maskable) {
  if (!textText) return ZevHost::LogIfAny("text is null, SetMaskable failed, return");
  textText->SetMaskable(maskable);
  if (!placeHolderText) return ZevHost::LogIfAny("placeHolder is null, SetMaskable failed, return");
  placeHolderText->SetMaskable(maskable);
}

void ReactInputField::UpdateBySettings(const engine::TextGenerationSettings& settings) {
  if (!textText) return ZevHost::LogIfAny("text is null, update setting failed, return");
  ApplySettings(*textText, settings);
  if (!placeHolderText) return ZevHost::LogIfAny("placeHolder is null, update setting not container");
  ApplySettings(*placeHolderText, settings);
}

void ReactInputField::UpdatePlaceHolder(const std::string& value) {
  if (placeHolder && placeHolderText) placeHolderText->SetText(value.empty() ? placeText : "");
}

void ReactInputField::ValueChange(const std::string& value) {
  if (!eventTrigger) return;
  UpdatePlaceHolder(value);
  ZevHost::LogIfAny(fmt::format("onvalue Changed..........{}", value));
  const Value payload = Value::Map();
  payload.Set("value", value);
  SendViewEvent(id, ReactInputFieldManager::sOnChangeText, payload);
}

void ReactInputField::ValueEnd(const std::string& value) {
  if (!eventTrigger) return;
  UpdatePlaceHolder(value);
  ZevHost::LogIfAny(fmt::format("onvalue editEndText..........{}", value));
  const Value payload = Value::Map();
  payload.Set("value", value);
  SendViewEvent(id, ReactInputFieldManager::sOnEditEndText, payload);
}

// ReactInputFieldShadowNode

engine::TextGenerator& ReactInputFieldShadowNode::commonTextGenerator() {
  return *engine::Singleton<InputFieldGenerator>().generator;
}

engine::FlexSize ReactInputFieldShadowNode::TextMeasureFunction(float width, engine::FlexMeasureMode widthMode,
                                                                float height, engine::FlexMeasureMode heightMode) {
  FitSettingsTo(width, widthMode, height, heightMode);
  // As for texts, the generator measures in canvas units already: the scale factor only picks the glyphs' size.
  const float line = std::ceil(commonTextGenerator().GetPreferredHeight("", settings));
  const float measuredWidth = widthMode == engine::FlexMeasureMode::Exactly ? width : defaultWidth;
  float measuredHeight = line;
  if (heightMode == engine::FlexMeasureMode::Exactly) measuredHeight = height;
  if (heightMode == engine::FlexMeasureMode::AtMost) measuredHeight = std::min(height, line);
  return {measuredWidth, measuredHeight};
}

// ReactInputFieldManager

namespace {

ReactInputField& AsInput(BaseView& view) { return ViewAs<ReactInputField>(view, ReactInputFieldManager::viewName); }

}  // namespace

void ReactInputFieldManager::Reflect(engine::Class<ReactInputFieldManager>& type) {
  using M = ReactInputFieldManager;
  type.NotConstructible();
  DeclareProp(type, "value", &M::setValue);
  DeclareProp(type, "placeholder", &M::setPlaceholder);
  DeclareProp(type, "characterLimit", &M::setCharacterLimit);
  DeclareProp(type, "multiline", &M::setMultiline);
  DeclareProp(type, "disabled", &M::setDisabled);
  DeclareProp(type, "isMaskable", &M::setIsMaskable);
}

ReactInputFieldManager::ReactInputFieldManager() {
  DeclareCommand("focus", [](BaseView& view, const engine::ValueList&, engine::Ref<Promise>) {
    engine::EventSystem::SetSelectedGameObject(&AsInput(view).GetGameObject());
  });
  DeclareCommand("blur", [](BaseView&, const engine::ValueList&, engine::Ref<Promise>) {
    engine::EventSystem::SetSelectedGameObject(nullptr);
  });
  DeclareCommand("isFocused", [](BaseView& view, const engine::ValueList&, engine::Ref<Promise> promise) {
    if (!promise) engine::Fail("isFocused takes a promise");
    ZevHost* host = ZevHost::Current();
    if (host) host->StartPageRoutine(ResolveFocusNextFrame(&AsInput(view).GetGameObject(), std::move(promise)));
  });
}

engine::Value ReactInputFieldManager::GetExportedCustomDirectEventTypeConstants() const {
  return ExportEvents({sOnChangeText, sOnEditEndText});
}

void ReactInputFieldManager::UpdateProperties(BaseView& view, const Value& props) {
  if (!props.IsMap()) return;
  Value rest;
  // An animated props node updates an input field without settings: then only its other props apply.
  if (const auto* settings = TextHelper::TakeGenerationSettings(props, view.GetId(), rest))
    AsInput(view).UpdateBySettings(*settings);
  BaseViewManager::UpdateProperties(view, rest);
}

void ReactInputFieldManager::setOverflowMask(BaseView&, const std::string&) {
  engine::Fail("TextInput do not support set overflow Mask !!!");
}

void ReactInputFieldManager::setOverflow(BaseView&, const std::string&) {
  engine::Fail("TextInput do not support set overflow !!!");
}

void ReactInputFieldManager::setValue(BaseView& view, const std::string& value) { AsInput(view).SetText(value); }
void ReactInputFieldManager::setPlaceholder(BaseView& view, const std::string& text) {
  AsInput(view).SetPlaceholder(text);
}
void ReactInputFieldManager::setCharacterLimit(BaseView& view, int32_t limit) {
  AsInput(view).SetCharacterLimit(limit);
}
void ReactInputFieldManager::setMultiline(BaseView& view, bool multiline) { AsInput(view).SetMultiline(multiline); }
void ReactInputFieldManager::setDisabled(BaseView& view, bool disabled) { AsInput(view).SetDisabled(disabled); }
void ReactInputFieldManager::setIsMaskable(BaseView& view, bool maskable) { AsInput(view).SetMaskable(maskable); }

engine::Ref<BaseView> ReactInputFieldManager::createViewInstance() { return engine::New<ReactInputField>(); }

std::shared_ptr<ReactSimpleShadowNode> ReactInputFieldManager::CreateShadowNodeInstance(int32_t tag) {
  return std::make_shared<ReactInputFieldShadowNode>(tag);
}

}  // namespace reacthost
