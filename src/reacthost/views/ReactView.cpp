#include "reacthost/views/ReactView.h"

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/views/IPointerEvent.h"

namespace reacthost {

ReactView::ReactView(const std::string& name) : realGameObject(engine::SceneObject::Create(name)) {
  realGameObject->AddComponent<engine::RectTransform>();
}

engine::SceneObject& ReactView::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactView::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactView::SetLongPressTime(float seconds) {
  GetGameObject().GetOrAddComponent<IPointerEvent>().SetLongPressTime(seconds);
}

void ReactView::SetDoubleClickTime(float seconds) {
  GetGameObject().GetOrAddComponent<IPointerEvent>().SetDoubleClickTime(seconds);
}

void ReactViewManager::Reflect(engine::Class<ReactViewManager>& type) { type.NotConstructible(); }

ReactViewManager::ReactViewManager() {
  DeclareProp({"delayLongPress"}, &ReactViewManager::setDelayLongPress);
  DeclareProp({"doubleClickTime"}, &ReactViewManager::setDoubleClickTime);
}

engine::Value ReactViewManager::GetExportedCustomDirectEventTypeConstants() const {
  const engine::Value events = engine::Value::Map();
  for (const char* name :
       {sPressInEventname, sPressUpEventname, sLongPressEventname, sPressEventname, sDoubleClickEventname}) {
    const engine::Value registration = engine::Value::Map();
    registration.Set(sRegistration, name);
    events.Set(name, registration);
  }
  return events;
}

namespace {

ReactView& AsReactView(BaseView& view) {
  auto* reactView = dynamic_cast<ReactView*>(&view);
  if (!reactView) engine::Fail("view {} is not a {}", view.GetId(), ReactViewManager::ReactViewName);
  return *reactView;
}

}  // namespace

void ReactViewManager::setDelayLongPress(BaseView& view, float seconds) { AsReactView(view).SetLongPressTime(seconds); }

void ReactViewManager::setDoubleClickTime(BaseView& view, float seconds) {
  AsReactView(view).SetDoubleClickTime(seconds);
}

engine::Ref<BaseView> ReactViewManager::createViewInstance() { return engine::New<ReactView>(ReactViewName); }

}  // namespace reacthost
