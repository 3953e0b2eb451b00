/*
 * A view that takes part in touches from the moment it is made: its constructor puts handlers for
 * five press events on the object's pointer component. The manager declares the ordinary view
 * props and exports the same five event names to scripts.
 */
#include "reacthost/views/widgets/ReactTouchableWithoutFeedback.h"

#include "engine/reflect/Class.h"
#include "reacthost/views/IPointerEvent.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {

ReactTouchableWithoutFeedback::ReactTouchableWithoutFeedback()
    : ReactView(ReactTouchableWithoutFeedbackManager::viewName) {
  // Reuses a pointer component that the object may already have, so that a touch is not handled by
  // two of them.
  IPointerEvent& pointer = GetGameObject().GetOrAddComponent<IPointerEvent>();
  pointer.mPressIn = BaseViewManager::PressHandler(*this, BaseViewManager::sPressInEventname);
  pointer.mPressUp = BaseViewManager::PressHandler(*this, BaseViewManager::sPressUpEventname);
  pointer.mLongPress = BaseViewManager::PressHandler(*this, BaseViewManager::sLongPressEventname);
  pointer.mDoubleClick = BaseViewManager::PressHandler(*this, BaseViewManager::sDoubleClickEventname);
  pointer.mPress = BaseViewManager::PressHandler(*this, BaseViewManager::sPressEventname);
}

// Registered under the base manager, as scripts have always seen it: so it declares the props of "ZevView" itself.
void ReactTouchableWithoutFeedbackManager::Reflect(engine::Class<ReactTouchableWithoutFeedbackManager>& type) {
  type.NotConstructible();
  DeclareViewProps(type);
}

engine::Value ReactTouchableWithoutFeedbackManager::GetExportedCustomDirectEventTypeConstants() const {
  // Keep this list in step with the handlers set in the constructor, each of which is made with
  // one of these names.
  return ExportEvents(
      {sPressInEventname, sPressUpEventname, sLongPressEventname, sDoubleClickEventname, sPressEventname});
}

engine::Ref<BaseView> ReactTouchableWithoutFeedbackManager::createViewInstance() {
  return engine::New<ReactTouchableWithoutFeedback>();
}

}  // namespace reacthost
