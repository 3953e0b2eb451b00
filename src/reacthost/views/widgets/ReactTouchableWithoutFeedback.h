#pragma once

#include <string>

#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace reacthost {

/// "ZevTouchableWithoutFeedback": an invisible view that turns pointer input on its area into the five press events,
/// with no response of its own. It has no graphic: it hears the pointer through the views inside it, whose events
/// bubble up to it.
class ReactTouchableWithoutFeedback final : public SimpleBaseView {
 public:
  ReactTouchableWithoutFeedback();

  engine::SceneObject& GetGameObject() override;
  void Destroy() override;
  /// The pointer component's times, in seconds.
  void SetLongPressTime(float seconds);
  void SetDoubleClickTime(float seconds);

 private:
  engine::Handle<engine::SceneObject> realGameObject;
};

class ReactTouchableWithoutFeedbackManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactTouchableWithoutFeedbackManager>& type);
  static constexpr const char* viewName = "ZevTouchableWithoutFeedback";

  ReactTouchableWithoutFeedbackManager();

  std::string GetName() const override { return viewName; }
  /// The five press events.
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  void setDelayLongPress(BaseView& view, float seconds);
  void setDoubleClickTime(BaseView& view, float seconds);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
