#include "reacthost/views/widgets/ReactButton.h"

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {

ReactButton::ReactButton() : realGameObject(engine::SceneObject::Create(ReactButtonManager::ReactButtonName)) {
  realGameObject->AddComponent<engine::RectTransform>();
  engine::Button& control = realGameObject->AddComponent<engine::Button>();
  engine::Image& image = realGameObject->AddComponent<engine::Image>();
  image.SetColor({0, 0, 0, 0});
  image.raycastTarget = true;
  button = &control;
  // The click may close the page or delete this view: the callback holds only a handle, and keeps the view alive
  // while it runs.
  btnAction = engine::Action<>(this, &ReactButton::BtnCommonCall);
  control.onClick.Add(btnAction);
}

engine::SceneObject& ReactButton::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactButton::Destroy() {
  if (button) button->onClick.Remove(btnAction);
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactButton::SetDisabled(bool disabled) {
  if (button) button->SetInteractable(!disabled);
}

void ReactButton::BtnCommonCall() {
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  host->CallJSFunction("RCTEventEmitter", "receiveEvent", {id, "onClick", engine::Value::Map()});
}

void ReactButtonManager::Reflect(engine::Class<ReactButtonManager>& type) {
  type.NotConstructible();
  DeclareProp(type, "disabled", &ReactButtonManager::setDisabled);
}

engine::Value ReactButtonManager::GetExportedCustomDirectEventTypeConstants() const {
  const engine::Value registration = engine::Value::Map();
  registration.Set(sRegistration, "onClick");
  const engine::Value events = engine::Value::Map();
  events.Set("onClick", registration);
  return events;
}

void ReactButtonManager::setDisabled(BaseView& view, bool disabled) {
  auto* button = dynamic_cast<ReactButton*>(&view);
  if (!button) engine::Fail("view {} is not a {}", view.GetId(), ReactButtonName);
  button->SetDisabled(disabled);
}

engine::Ref<BaseView> ReactButtonManager::createViewInstance() { return engine::New<ReactButton>(); }

}  // namespace reacthost
