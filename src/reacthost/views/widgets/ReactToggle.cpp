/*
 * Builds a switch from an engine toggle, a box, a mark inside it and a label, and lets props drive
 * it. The manager's setters cast the view and hand each value on; the view reaches its components
 * through handles that it tests before use. Images are loaded through the host, whose callback
 * fills in the sprite if the image still exists. State changes go the other way: a listener,
 * attached only on request, sends an event under the view's id.
 */
#include "reacthost/views/widgets/ReactToggle.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/HostUtils.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {
namespace {

// Stores the new object in the given handle, for Destroy and later lookups, and returns its
// rectangle for the caller to place.
engine::RectTransform& Part(const char* name, engine::Transform& parent, engine::Handle<engine::SceneObject>& kept) {
  engine::SceneObject& object = engine::SceneObject::Create(name, parent);
  kept = &object;
  return object.AddComponent<engine::RectTransform>();
}

// A colour that comes as a fraction is rounded, halves to even, as every 64-bit prop is; one that no 64-bit integer
// holds is refused.
int64_t ColourOf(double number) {
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(number);
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // upper bound is 2^63, one more than the largest value that fits, hence the strict comparison;
  // casting anything outside the range would be undefined.
  if (!(rounded >= -9.2233720368547758e18 && rounded < 9.2233720368547758e18))
    engine::Fail("the label's colour {} does not fit a 64-bit integer", number);
  return static_cast<int64_t>(rounded);
}

}  // namespace

ReactToggle::ReactToggle(const std::string& name) : realGameObject(engine::SceneObject::Create(name)) {
  realGameObject->AddComponent<engine::RectTransform>();
  engine::Transform& top = realGameObject->GetTransform();
  engine::RectTransform& box = Part("Background", top, background);
  box.SetAnchorMin({0, 1});
  box.SetAnchorMax({0, 1});
  // With a centred pivot, a centre 10 right of and 10 below the top left corner makes the 20 by 20
  // box fill that corner exactly.
  box.SetAnchoredPosition({10, -10});
  box.SetSizeDelta({20, 20});
  // Hangs under the box, so the box's handle must already be filled by the call above.
  engine::RectTransform& mark = Part("Checkmark", background->GetTransform(), checkmark);
  mark.SetAnchorMin({0.5f, 0.5f});
  mark.SetAnchorMax({0.5f, 0.5f});
  mark.SetAnchoredPosition({0, 0});
  mark.SetSizeDelta({20, 20});
  engine::RectTransform& text = Part("Label", top, label);
  text.SetAnchorMin({0, 0});
  text.SetAnchorMax({1, 1});
  // The label stretches with the toggle, inset by 23 left, 1 below, 5 right and 2 above. In a
  // toggle of 100 by 20 it spans 23 to 95 across and 1 to 18 up, clear of the box.
  text.SetOffsetMin({23, 1});
  text.SetOffsetMax({-5, -2});

  engine::Toggle& control = realGameObject->AddComponent<engine::Toggle>();
  // Starts on, until a prop says otherwise, and without raising a change.
  control.SetIsOnWithoutNotify(true);
  toggle = &control;
  engine::Text& caption = label->AddComponent<engine::Text>();
  caption.SetText("Toggle");
  caption.SetColor({0.19607843f, 0.19607843f, 0.19607843f, 1});
  caption.SetFont(engine::Font::BuiltIn());
  labelText = &caption;
  ZevHost::LogIfAny("ReactToggle constructor");
}

engine::SceneObject& ReactToggle::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactToggle::Destroy() {
  if (toggle) engine::Destroy(toggle);
  for (engine::Handle<engine::SceneObject>* part : {&label, &background, &checkmark}) {
    // The mark is a child of the box and may already have gone with it, so each handle is tested
    // on its own turn.
    if (*part) engine::Destroy(*part);
  }
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactToggle::SetIsOn(bool on) {
  // Uses the notifying setter, unlike the constructor, so a change made by a prop can reach the
  // listener as well.
  if (toggle) toggle->SetIsOn(on);
}

// Entries are applied one after another, so when a later one has the wrong kind and throws, the
// earlier ones have already taken effect.
void ReactToggle::SetLabel(const engine::ValueMap& values) {
  if (!labelText) return;
  engine::Text& text = *labelText;
  if (const engine::Value* value = values.Find("text")) {
    if (!value->IsText()) engine::Fail("the label's text must be a string, not {}", value->KindName());
    if (text.GetText() != value->AsText()) text.SetText(value->AsText());
  }
  if (const engine::Value* value = values.Find("color")) {
    if (!value->IsNumber()) engine::Fail("the label's colour must be a number, not {}", value->KindName());
    const engine::Color color =
        HostUtils::GetColor(value->IsInteger() ? value->AsInt64() : ColourOf(value->AsDouble()));
    if (text.GetColor() != color) text.SetColor(color);
  }
  if (const engine::Value* value = values.Find("fontSize")) {
    // The kind decides, not the value: 14 held as a 32-bit integer passes, 14 held as a double is
    // refused.
    if (value->GetKind() != engine::Value::Kind::Int32)
      engine::Fail("the label's font size must be a whole number, not {}", value->ToString());
    if (text.FontSize() != value->AsInt()) text.SetFontSize(value->AsInt());
  }
}

void ReactToggle::LoadInto(const std::string& uri, engine::Handle<engine::Image> image, bool sliced) {
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  // The callback holds a handle to the image and not the view, so it can run after the view is
  // gone. A texture that failed to arrive clears the sprite.
  host->LoadTexture(uri, [image, sliced](engine::Ref<engine::Texture> texture) {
    if (!image) return;
    image->SetSprite(texture ? engine::Sprite::Create(*texture) : nullptr);
    if (sliced) image->SetType(engine::Image::Type::Sliced);
  });
}

void ReactToggle::SetSelectedSource(const std::string& uri) {
  if (uri.empty() || !checkmark || !toggle) return;
  engine::Image& image = checkmark->GetOrAddComponent<engine::Image>();
  // Linked before the load, so the toggle already controls the image when the sprite arrives. A
  // later source reuses the same component.
  toggle->graphic = &image;
  LoadInto(uri, &image, false);
}

void ReactToggle::SetUnselectedSource(const std::string& uri) {
  if (uri.empty() || !background || !toggle) return;
  engine::Image& image = background->GetOrAddComponent<engine::Image>();
  toggle->targetGraphic = &image;
  LoadInto(uri, &image, true);
}

void ReactToggle::AddValueChangedRectEvent(bool listen) {
  hasListener = listen;
  if (!toggle) return;
  // Clearing first keeps a repeated request from adding a second listener, which would report each
  // change twice.
  toggle->onValueChanged.Clear();
  if (!listen) return;
  // A handle instead of a bare this: a call that comes after the view has gone finds it empty and
  // does nothing.
  const engine::Handle<ReactToggle> self(this);
  valueListener = [self](bool on) {
    if (self) self->OnValueChanged(on);
  };
  toggle->onValueChanged.Add(valueListener);
}

void ReactToggle::OnValueChanged(bool on) {
  const engine::Value payload = engine::Value::Map();
  payload.Set("value", on);
  SendViewEvent(id, sOnValueChanged, payload);
}

namespace {

ReactToggle& AsToggle(BaseView& view) { return ViewAs<ReactToggle>(view, ReactToggleManager::viewName); }

}  // namespace

void ReactToggleManager::Reflect(engine::Class<ReactToggleManager>& type) {
  using M = ReactToggleManager;
  type.NotConstructible();
  DeclareProp(type, "isOn", &M::setIsOn);
  DeclareProp(type, "label", &M::setLabel);
  DeclareProp(type, "selectedImageSource", &M::setSelectedImageSource);
  DeclareProp(type, "unselectedImageSource", &M::setUnselectedImageSource);
  DeclareProp(type, "listenOnValueChanged", &M::setListenOnValueChanged);
}

engine::Value ReactToggleManager::GetExportedCustomDirectEventTypeConstants() const {
  // Must name the same event that OnValueChanged sends.
  return ExportEvents({ReactToggle::sOnValueChanged});
}

void ReactToggleManager::setIsOn(BaseView& view, bool on) { AsToggle(view).SetIsOn(on); }
void ReactToggleManager::setLabel(BaseView& view, const engine::ValueMap& label) { AsToggle(view).SetLabel(label); }
void ReactToggleManager::setSelectedImageSource(BaseView& view, const std::string& uri) {
  AsToggle(view).SetSelectedSource(uri);
}
void ReactToggleManager::setUnselectedImageSource(BaseView& view, const std::string& uri) {
  AsToggle(view).SetUnselectedSource(uri);
}
void ReactToggleManager::setListenOnValueChanged(BaseView& view, bool listen) {
  AsToggle(view).AddValueChangedRectEvent(listen);
}

engine::Ref<BaseView> ReactToggleManager::createViewInstance() { return engine::New<ReactToggle>(viewName); }

}  // namespace reacthost
