/*
 * Builds the slider's object tree, moves its fill and handle children into place, and turns
 * manager properties and the "setValue" command into calls on the engine slider. The ReactSlider
 * constructor makes the slots; Add later picks a slot by the child object's name, which the
 * child's manager supplies at creation. Value changes come back through a listener to
 * OnValueChanged, which sends them out as an event under the view's id. The direction is held
 * twice, by the engine slider and by the fill view, and nothing here copies it from one to the
 * other.
 */
#include "reacthost/views/widgets/ReactSlider.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {
namespace {

// With the anchors on opposite corners of the parent and no size delta or offset, the new object
// covers its parent and follows its size.
engine::SceneObject& Stretched(const char* name, engine::Transform& parent) {
  engine::SceneObject& object = engine::SceneObject::Create(name, parent);
  engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return object;
}

// Turns a handle that may have gone empty into a reference, failing with the view's id instead of
// dereferencing nothing.
engine::SceneObject& Alive(const engine::Handle<engine::SceneObject>& object, int32_t id) {
  if (!object) engine::Fail("view {} has been destroyed", id);
  return *object;
}

}  // namespace

// ReactSlider

ReactSlider::ReactSlider(const std::string& name) : realGameObject(engine::SceneObject::Create(name)) {
  realGameObject->AddComponent<engine::RectTransform>();
  engine::Slider& control = realGameObject->AddComponent<engine::Slider>();
  slider = &control;
  engine::Transform& top = realGameObject->GetTransform();
  fillObject = &Stretched("Fill Area", top);
  handleObject = &Stretched("Handle Slide Area", top);
  engine::SceneObject& fillChild = engine::SceneObject::Create("Fill Child", fillObject->GetTransform());
  // The slider drives this masked rectangle, not the fill graphic, which Add later puts beneath
  // it. The handle rectangle has to wait for Add, since no handle exists yet.
  engine::RectTransform& fillRect = fillChild.AddComponent<engine::RectTransform>();
  fillRect.SetSizeDelta({0, 0});
  fillChild.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.01f});
  fillChild.AddComponent<engine::Mask>();
  fillChildObject = &fillChild;
  control.SetFillRect(&fillRect);
}

engine::SceneObject& ReactSlider::GetGameObject() { return Alive(realGameObject, id); }

// Tests the handle itself, because GetGameObject would fail on an object that has already gone.
void ReactSlider::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactSlider::Add(BaseView& child) {
  // The base class registers the child first; the code below then changes just the parent of its
  // object.
  SimpleBaseView::Add(child);
  engine::SceneObject& object = child.GetGameObject();
  if (object.name == ReactSliderHandlerManager::viewName && handleObject) {
    object.GetTransform().SetParent(handleObject->GetTransform(), false);
    // The slider takes over the handle only if it has an Image. ReactSliderHandler adds a
    // transparent one in its constructor and so passes.
    if (object.GetComponent<engine::Image>() && slider)
      slider->SetHandleRect(object.GetComponent<engine::RectTransform>());
  } else if (object.name == ReactSliderFillManager::viewName && fillChildObject) {
    object.GetTransform().SetParent(fillChildObject->GetTransform(), false);
  }
}

void ReactSlider::AddValueChangedRectEvent(bool listen) {
  engine::Log::Info(fmt::format("listenlistenlistenlistenlisten{}", listen ? "True" : "False"));
  listenOnValueChanged = listen;
  if (!slider) return;
  // Clearing first keeps repeated calls from stacking listeners, which would send one change
  // several times.
  slider->onValueChanged.Clear();
  if (!listen) return;
  // The listener holds a handle and tests it at each call, so a change that arrives after the view
  // has gone is dropped.
  const engine::Handle<ReactSlider> self(this);
  valueListener = [self](float value) {
    if (self) self->OnValueChanged(value);
  };
  slider->onValueChanged.Add(valueListener);
}

void ReactSlider::OnValueChanged(float value) {
  const engine::Value payload = engine::Value::Map();
  payload.Set("value", value);
  SendViewEvent(id, sOnValueChange, payload);
}

void ReactSlider::SetDirection(int32_t direction) {
  // The range is checked before the cast, so no number outside the four directions reaches the
  // engine's enum.
  if (direction < 0 || direction > 3 || !slider) return;
  slider->SetDirection(static_cast<engine::SliderDirection>(direction));
}

// ReactSliderFill

ReactSliderFill::ReactSliderFill(const std::string& name) : realGameObject(engine::SceneObject::Create(name)) {
  realGameObject->AddComponent<engine::RectTransform>();
}

engine::SceneObject& ReactSliderFill::GetGameObject() { return Alive(realGameObject, id); }

void ReactSliderFill::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactSliderFill::SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) {
  SimpleBaseView::SetLayout(x, y, width, height);
  const auto way = static_cast<ReactSlider::SliderDirection>(direction);
  if (way != ReactSlider::SliderDirection::RightToLeft && way != ReactSlider::SliderDirection::BottomToTop) return;
  engine::RectTransform& rect = *GetGameObject().GetComponent<engine::RectTransform>();
  // Read after the base layout has placed the fill and before the anchors move. Measured from the
  // bottom-right corner the offset changes sign: (30, -20) becomes (-30, 20).
  const engine::Vector2 placed = rect.AnchoredPosition();
  rect.SetAnchorMin({1, 0});
  rect.SetAnchorMax({1, 0});
  rect.SetAnchoredPosition(-placed);
}

// ReactSliderHandler

ReactSliderHandler::ReactSliderHandler(const std::string& name) : realGameObject(engine::SceneObject::Create(name)) {
  realGameObject->AddComponent<engine::RectTransform>();
  realGameObject->AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
}

engine::SceneObject& ReactSliderHandler::GetGameObject() { return Alive(realGameObject, id); }

void ReactSliderHandler::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

// The position is ignored and the base layout is not called, as either would compete with the
// slider for the handle's place.
void ReactSliderHandler::SetLayout(int32_t, int32_t, int32_t width, int32_t height) {
  engine::RectTransform& rect = GetGameObject().GetOrAddComponent<engine::RectTransform>();
  rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, static_cast<float>(width));
  rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, static_cast<float>(height));
}

// Managers

namespace {

ReactSlider& AsSlider(BaseView& view) { return ViewAs<ReactSlider>(view, ReactSliderManager::viewName); }

// Fails when the engine slider is gone, whereas ReactSlider::SetDirection and
// AddValueChangedRectEvent return quietly.
engine::Slider& SliderOf(BaseView& view) {
  const engine::Handle<engine::Slider> slider = AsSlider(view).GetSlider();
  if (!slider) engine::Fail("view {} has no slider", view.GetId());
  return *slider;
}

}  // namespace

void ReactSliderManager::Reflect(engine::Class<ReactSliderManager>& type) {
  using M = ReactSliderManager;
  type.NotConstructible();
  DeclareProp(type, "maximumValue", &M::setMaximumValue, int64_t{1});
  DeclareProp(type, "minimumValue", &M::setMinimumValue);
  DeclareProp(type, "value", &M::setValue);
  DeclareProp(type, "whole", &M::setWhole);
  DeclareProp(type, "sliderDirection", &M::setSliderDirection);
  DeclareProp(type, "listenOnValueChanged", &M::setListenOnValueChanged);
}

ReactSliderManager::ReactSliderManager() {
  DeclareCommand("setValue", [](BaseView& view, const engine::ValueList& args, engine::Ref<Promise>) {
    if (args.size() != 1 || !args[0].IsNumber()) engine::Fail("setValue takes one number");
    // A 64-bit integer, as the props are: a fraction rounds to even, and what is no such integer is refused.
    const double value =
        args[0].IsInteger() ? static_cast<double>(args[0].AsInt64()) : std::nearbyint(args[0].AsDouble());
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // upper bound is 2^63, one more than the largest 64-bit integer, and is therefore excluded.
    if (!(value >= -9.2233720368547758e18 && value < 9.2233720368547758e18))
      engine::Fail("setValue takes a 64-bit integer, not {}", args[0].ToString());
    SliderOf(view).SetValue(static_cast<float>(value));
  });
}

engine::Value ReactSliderManager::GetExportedCustomDirectEventTypeConstants() const {
  return ExportEvents({ReactSlider::sOnValueChange});
}

// A float holds whole numbers exactly up to 2^24; beyond that, neighbours merge, so 16777217
// arrives as 16777216. The same goes for the minimum and the value.
void ReactSliderManager::setMaximumValue(BaseView& view, int64_t value) {
  SliderOf(view).SetMaxValue(static_cast<float>(value));
}
void ReactSliderManager::setMinimumValue(BaseView& view, int64_t value) {
  SliderOf(view).SetMinValue(static_cast<float>(value));
}
void ReactSliderManager::setValue(BaseView& view, int64_t value) { SliderOf(view).SetValue(static_cast<float>(value)); }
void ReactSliderManager::setWhole(BaseView& view, bool whole) { SliderOf(view).SetWholeNumbers(whole); }
void ReactSliderManager::setSliderDirection(BaseView& view, int32_t direction) {
  AsSlider(view).SetDirection(direction);
}
void ReactSliderManager::setListenOnValueChanged(BaseView& view, bool listen) {
  AsSlider(view).AddValueChangedRectEvent(listen);
}

engine::Ref<BaseView> ReactSliderManager::createViewInstance() { return engine::New<ReactSlider>(viewName); }

void ReactSliderFillManager::Reflect(engine::Class<ReactSliderFillManager>& type) {
  type.NotConstructible();
  DeclareProp(type, "sliderDirection", &ReactSliderFillManager::setSliderDirection);
}

// Just stores the number; ReactSliderFill::SetLayout reads it, so a change made after a layout
// waits for the next one.
void ReactSliderFillManager::setSliderDirection(BaseView& view, int32_t direction) {
  ViewAs<ReactSliderFill>(view, viewName).direction = direction;
}

engine::Ref<BaseView> ReactSliderFillManager::createViewInstance() { return engine::New<ReactSliderFill>(viewName); }

void ReactSliderHandlerManager::Reflect(engine::Class<ReactSliderHandlerManager>& type) { type.NotConstructible(); }

// The name given here becomes the object's name, which ReactSlider::Add compares to find the
// handle; the fill is matched the same way.
engine::Ref<BaseView> ReactSliderHandlerManager::createViewInstance() {
  return engine::New<ReactSliderHandler>(viewName);
}

}  // namespace reacthost
