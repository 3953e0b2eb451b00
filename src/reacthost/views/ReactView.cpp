/*
 * Backs a plain container view with a scene object of its own, held through a handle that tests
 * false once the object is gone. Prop setters on the manager cast the generic view to this type
 * and pass the times on to the pointer component of that object.
 */
#include "reacthost/views/ReactView.h"

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/views/IPointerEvent.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {

ReactView::ReactView(const std::string& name) : realGameObject(engine::SceneObject::Create(name)) {
  realGameObject->AddComponent<engine::RectTransform>();
}

engine::SceneObject& ReactView::GetGameObject() {
  // The object can be destroyed from outside, along with a parent, so the handle is tested on each
  // access rather than trusted from construction.
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactView::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactView::SetLongPressTime(float seconds) {
  // The pointer component is added by whichever time is set first; the other setter then finds the
  // same one, so both times end up on one component.
  GetGameObject().GetOrAddComponent<IPointerEvent>().SetLongPressTime(seconds);
}

void ReactView::SetDoubleClickTime(float seconds) {
  GetGameObject().GetOrAddComponent<IPointerEvent>().SetDoubleClickTime(seconds);
}

void ReactViewManager::Reflect(engine::Class<ReactViewManager>& type) {
  type.NotConstructible();
  DeclareViewProps(type);
}

engine::Value ReactViewManager::GetExportedCustomDirectEventTypeConstants() const {
  return ExportEvents(
      {sPressInEventname, sPressUpEventname, sLongPressEventname, sPressEventname, sDoubleClickEventname});
}

namespace {

// The prop setters receive the base type, so both go through this one cast, which is given the
// view name.
ReactView& AsReactView(BaseView& view) { return ViewAs<ReactView>(view, ReactViewManager::ReactViewName); }

}  // namespace

void ReactViewManager::setDelayLongPress(BaseView& view, float seconds) { AsReactView(view).SetLongPressTime(seconds); }

void ReactViewManager::setDoubleClickTime(BaseView& view, float seconds) {
  AsReactView(view).SetDoubleClickTime(seconds);
}

engine::Ref<BaseView> ReactViewManager::createViewInstance() { return engine::New<ReactView>(ReactViewName); }

}  // namespace reacthost
