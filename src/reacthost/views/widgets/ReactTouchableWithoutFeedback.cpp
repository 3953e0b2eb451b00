#include "reacthost/views/widgets/ReactTouchableWithoutFeedback.h"

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/IPointerEvent.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {

ReactTouchableWithoutFeedback::ReactTouchableWithoutFeedback()
    : realGameObject(engine::SceneObject::Create(ReactTouchableWithoutFeedbackManager::viewName)) {
  realGameObject->AddComponent<engine::RectTransform>();
  IPointerEvent& pointer = realGameObject->GetOrAddComponent<IPointerEvent>();
  // An event may close the page or delete this view: the callbacks hold only a handle.
  const engine::Handle<ReactTouchableWithoutFeedback> self(this);
  const auto bind = [self](const char* name) {
    return engine::Action<engine::Vector2>([self, name](engine::Vector2 position) {
      if (self) BaseViewManager::OnEvent(*self, name, position);
    });
  };
  pointer.mPressIn = bind(BaseViewManager::sPressInEventname);
  pointer.mPressUp = bind(BaseViewManager::sPressUpEventname);
  pointer.mLongPress = bind(BaseViewManager::sLongPressEventname);
  pointer.mDoubleClick = bind(BaseViewManager::sDoubleClickEventname);
  pointer.mPress = bind(BaseViewManager::sPressEventname);
}

engine::SceneObject& ReactTouchableWithoutFeedback::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactTouchableWithoutFeedback::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactTouchableWithoutFeedback::SetLongPressTime(float seconds) {
  GetGameObject().GetOrAddComponent<IPointerEvent>().SetLongPressTime(seconds);
}

void ReactTouchableWithoutFeedback::SetDoubleClickTime(float seconds) {
  GetGameObject().GetOrAddComponent<IPointerEvent>().SetDoubleClickTime(seconds);
}

void ReactTouchableWithoutFeedbackManager::Reflect(engine::Class<ReactTouchableWithoutFeedbackManager>& type) {
  type.NotConstructible();
}

ReactTouchableWithoutFeedbackManager::ReactTouchableWithoutFeedbackManager() {
  DeclareProp({"delayLongPress"}, &ReactTouchableWithoutFeedbackManager::setDelayLongPress);
  DeclareProp({"doubleClickTime"}, &ReactTouchableWithoutFeedbackManager::setDoubleClickTime);
}

engine::Value ReactTouchableWithoutFeedbackManager::GetExportedCustomDirectEventTypeConstants() const {
  return ExportEvents(
      {sPressInEventname, sPressUpEventname, sLongPressEventname, sDoubleClickEventname, sPressEventname});
}

void ReactTouchableWithoutFeedbackManager::setDelayLongPress(BaseView& view, float seconds) {
  ViewAs<ReactTouchableWithoutFeedback>(view, viewName).SetLongPressTime(seconds);
}

void ReactTouchableWithoutFeedbackManager::setDoubleClickTime(BaseView& view, float seconds) {
  ViewAs<ReactTouchableWithoutFeedback>(view, viewName).SetDoubleClickTime(seconds);
}

engine::Ref<BaseView> ReactTouchableWithoutFeedbackManager::createViewInstance() {
  return engine::New<ReactTouchableWithoutFeedback>();
}

}  // namespace reacthost
