#pragma once

#include <string>

#include "reacthost/views/ReactView.h"

namespace reacthost {

/// "ZevTouchableWithoutFeedback": an invisible view that turns pointer input on its area into the five press events,
/// with no response of its own. It has no graphic: it hears the pointer through the views inside it, whose events
/// bubble up to it.
class ReactTouchableWithoutFeedback final : public ReactView {
 public:
  ReactTouchableWithoutFeedback();
};

/// The props of "ZevView" ("delayLongPress", "doubleClickTime" and the base's) for the touchable.
class ReactTouchableWithoutFeedbackManager final : public ReactViewManager {
 public:
  static void Reflect(engine::Class<ReactTouchableWithoutFeedbackManager>& type);
  static constexpr const char* viewName = "ZevTouchableWithoutFeedback";

  std::string GetName() const override { return viewName; }
  /// The five press events.
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
