#include "reacthost/views/widgets/ReactPicker.h"

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/HostUtils.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {
namespace {

using Axis = engine::RectTransform::Axis;

engine::Handle<engine::SceneObject> Child(const engine::Handle<engine::SceneObject>& parent, std::string_view name) {
  if (!parent) return nullptr;
  engine::Transform& transform = parent->GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    if (transform.GetChild(i).GetSceneObject().name == name) return &transform.GetChild(i).GetSceneObject();
  }
  return nullptr;
}

engine::Handle<engine::RectTransform> RectOf(const engine::Handle<engine::SceneObject>& object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

ReactPicker::ReactPicker(const std::string& name) {
  engine::Dropdown& control = engine::Dropdown::CreateDefault(nullptr);
  realGameObject = &control.GetSceneObject();
  realGameObject->name = name;
  dropdown = &control;
  control.ClearOptions();
  const engine::Handle<engine::SceneObject> templ =
      control.templateRect ? &control.templateRect->GetSceneObject() : nullptr;
  contentObject = Child(Child(templ, "Viewport"), "Content");
  itemObject = Child(contentObject, "Item");
  if (const engine::Handle<engine::RectTransform> bar = RectOf(Child(templ, "Scrollbar")))
    bar->SetSizeWithCurrentAnchors(Axis::Horizontal, 4);
  if (const engine::Handle<engine::SceneObject> image = Child(realGameObject, "Arrow"))
    arrow = image->GetComponent<engine::Image>();
  const engine::Handle<ReactPicker> self(this);
  valueListener = [self](int index) {
    if (self) self->ValueChangeEvent(index);
  };
  control.onValueChanged.Add(valueListener);
}

engine::SceneObject& ReactPicker::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactPicker::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactPicker::SetItems(const engine::ValueList& items) {
  if (!dropdown) return;
  dropdown->ClearOptions();
  std::vector<std::string> texts;
  for (const engine::Value& item : items) {
    if (!item.IsText()) engine::Fail("a picker's items are strings, not {}", item.KindName());
    texts.push_back(item.AsText());
  }
  dropdown->AddOptions(texts);
}

void ReactPicker::ValueChangeEvent(int) {
  if (!dropdown) return;
  const engine::Value payload = engine::Value::Map();
  payload.Set("value", dropdown->Value());
  SendViewEvent(id, "onValueChange", payload);
}

void ReactPicker::LoadInto(const std::string& uri, engine::Handle<engine::Image> image) {
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  host->LoadTexture(uri, [image](engine::Ref<engine::Texture> texture) {
    if (image) image->SetSprite(texture ? engine::Sprite::Create(*texture) : nullptr);
  });
}

void ReactPicker::SetArrowImage(const std::string& uri) {
  if (uri.empty()) return;
  if (!arrow) return ZevHost::LogIfAny("arrow is null, return");
  LoadInto(uri, arrow);
}

void ReactPicker::SetCheckmarkImage(const std::string& uri) {
  if (uri.empty()) return;
  const engine::Handle<engine::SceneObject> mark = Child(itemObject, "Item Checkmark");
  if (!mark) return ZevHost::LogIfAny("checkedMark is null, return");
  const engine::Handle<engine::Image> image = mark->GetComponent<engine::Image>();
  if (!image) return ZevHost::LogIfAny("checkedImage is null, return");
  LoadInto(uri, image);
}

void ReactPicker::SetArrowSize(int32_t size) {
  if (!arrow) return ZevHost::LogIfAny("arrow is null, return");
  engine::RectTransform& rect = *arrow->GetSceneObject().GetComponent<engine::RectTransform>();
  rect.SetAnchorMin({1, 0.5f});
  rect.SetAnchorMax({1, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetOffsetMin({static_cast<float>(-2 * size / 3), 0});
  rect.SetOffsetMax({0, 0});
  rect.SetSizeDelta({static_cast<float>(size), static_cast<float>(size)});
}

void ReactPicker::SetCheckedSize(int32_t size) {
  if (const engine::Handle<engine::RectTransform> mark = RectOf(Child(itemObject, "Item Checkmark"))) {
    mark->SetOffsetMin({static_cast<float>(size / 2 + 5), 0});
    mark->SetSizeDelta({static_cast<float>(size), static_cast<float>(size)});
  }
  if (const engine::Handle<engine::RectTransform> label = RectOf(Child(itemObject, "Item Label")))
    label->SetOffsetMin({static_cast<float>(size + 5), 0});
}

void ReactPicker::SetItemColor(int64_t color) {
  const engine::Handle<engine::SceneObject> label = Child(itemObject, "Item Label");
  const engine::Handle<engine::Text> text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (!text) return ZevHost::LogIfAny("itemText is null, return");
  text->SetColor(HostUtils::GetColor(color));
}

void ReactPicker::SetItemTextSize(int32_t size) {
  const engine::Handle<engine::SceneObject> label = Child(itemObject, "Item Label");
  if (const engine::Handle<engine::Text> text = label ? label->GetComponent<engine::Text>() : nullptr)
    text->SetFontSize(size);
}

void ReactPicker::SetCaptionTextSize(int32_t size) {
  if (dropdown && dropdown->captionText) dropdown->captionText->SetFontSize(size);
}

void ReactPicker::SetListHeight(int32_t height) {
  if (dropdown && dropdown->templateRect)
    dropdown->templateRect->SetSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(height));
}

void ReactPicker::SetItemHeight(int32_t height) {
  for (const engine::Handle<engine::SceneObject>& object : {contentObject, itemObject}) {
    if (const engine::Handle<engine::RectTransform> rect = RectOf(object))
      rect->SetSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(height));
  }
}

namespace {

ReactPicker& AsPicker(BaseView& view) { return ViewAs<ReactPicker>(view, ReactPickerManager::PickerName); }

}  // namespace

void ReactPickerManager::Reflect(engine::Class<ReactPickerManager>& type) {
  using M = ReactPickerManager;
  type.NotConstructible();
  DeclareProp(type, "items", &M::setItems);
  DeclareProp(type, "selected", &M::setSelected);
  DeclareProp(type, "enabled", &M::setEnabled);
  DeclareProp(type, "mode", &M::setMode);
  DeclareProp(type, "arrowImageSource", &M::setArrowImageSource);
  DeclareProp(type, "captionImageSource", &M::setCaptionImageSource);
  DeclareProp(type, "itemColor", &M::setItemColor);
  DeclareProp(type, "disabled", &M::setDisabled);
  DeclareProp(type, "arrowSize", &M::setArrowSize);
  DeclareProp(type, "checkedSize", &M::setCheckedSize);
  DeclareProp(type, "captionTextSize", &M::setCaptionTextSize);
  DeclareProp(type, "itemTextSize", &M::setItemTextSize);
  DeclareProp(type, "listHeight", &M::setListHeight);
  DeclareProp(type, "itemHeight", &M::setItemHeight);
}

engine::Value ReactPickerManager::GetExportedCustomDirectEventTypeConstants() const {
  return ExportEvents({"onValueChange"});
}

void ReactPickerManager::setItems(BaseView& view, const engine::ValueList& items) { AsPicker(view).SetItems(items); }
void ReactPickerManager::setSelected(BaseView& view, int32_t index) {
  if (const engine::Handle<engine::Dropdown> dropdown = AsPicker(view).GetDropdown()) dropdown->SetValue(index);
}
void ReactPickerManager::setEnabled(BaseView& view, bool enabled) {
  if (const engine::Handle<engine::Dropdown> dropdown = AsPicker(view).GetDropdown()) dropdown->SetEnabled(enabled);
}
void ReactPickerManager::setMode(BaseView& view, const std::string& mode) {
  AsPicker(view);
  if (mode != "dropdown") ZevHost::LogIfAny("RH Picker only support dropdown, SetMode invalidly, return");
}
void ReactPickerManager::setArrowImageSource(BaseView& view, const std::string& uri) {
  AsPicker(view).SetArrowImage(uri);
}
void ReactPickerManager::setCaptionImageSource(BaseView& view, const std::string& uri) {
  AsPicker(view).SetCheckmarkImage(uri);
}
void ReactPickerManager::setItemColor(BaseView& view, int64_t color) { AsPicker(view).SetItemColor(color); }
void ReactPickerManager::setDisabled(BaseView& view, bool disabled) {
  if (const engine::Handle<engine::Dropdown> dropdown = AsPicker(view).GetDropdown())
    dropdown->SetInteractable(!disabled);
}
void ReactPickerManager::setArrowSize(BaseView& view, int32_t size) { AsPicker(view).SetArrowSize(size); }
void ReactPickerManager::setCheckedSize(BaseView& view, int32_t size) { AsPicker(view).SetCheckedSize(size); }
void ReactPickerManager::setCaptionTextSize(BaseView& view, int32_t size) { AsPicker(view).SetCaptionTextSize(size); }
void ReactPickerManager::setItemTextSize(BaseView& view, int32_t size) { AsPicker(view).SetItemTextSize(size); }
void ReactPickerManager::setListHeight(BaseView& view, int32_t height) { AsPicker(view).SetListHeight(height); }
void ReactPickerManager::setItemHeight(BaseView& view, int32_t height) { AsPicker(view).SetItemHeight(height); }

engine::Ref<BaseView> ReactPickerManager::createViewInstance() { return engine::New<ReactPicker>(PickerName); }

}  // namespace reacthost
