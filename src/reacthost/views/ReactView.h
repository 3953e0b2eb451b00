#pragma once

#include <string>

#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace reacthost {

/// "ZevView": the plain container of a page, and every page root. Its children go straight under its object.
class ReactView : public SimpleBaseView {
 public:
  /// Makes a new, empty object of that name.
  explicit ReactView(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  /// Nothing is left to do when the object is gone already, destroyed with a parent.
  void Destroy() override;
  /// The long-press and double-click times of the view's pointer component, in seconds.
  void SetLongPressTime(float seconds);
  void SetDoubleClickTime(float seconds);

 private:
  engine::Handle<engine::SceneObject> realGameObject;
};

/// Also the base of the managers of views that are plain containers under another name.
class ReactViewManager : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactViewManager>& type);
  static constexpr const char* ReactViewName = "ZevView";

  /// The props of "ZevView", for its manager and for those that stand for it under another name.
  template <class Manager>
  static void DeclareViewProps(engine::Class<Manager>& type) {
    DeclareProp(type, "delayLongPress", &ReactViewManager::setDelayLongPress);
    DeclareProp(type, "doubleClickTime", &ReactViewManager::setDoubleClickTime);
  }

  std::string GetName() const override { return ReactViewName; }
  /// The five touch events.
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;

  void setDelayLongPress(BaseView& view, float seconds);
  void setDoubleClickTime(BaseView& view, float seconds);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
