#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace reacthost {

/// "ZevToggle": an on/off switch with a label, over the engine's toggle: a 20 by 20 box at the top left, a mark in it
/// that shows while on, and the label beside them. It has no graphics until the page gives it images.
class ReactToggle final : public SimpleBaseView {
 public:
  static constexpr const char* sOnValueChanged = "onValueChange";

  explicit ReactToggle(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  /// The toggle component and the parts go, then the own object.
  void Destroy() override;

  void SetIsOn(bool on);
  /// Applies "text", "color" and "fontSize" where present and different from the label's.
  void SetLabel(const engine::ValueMap& label);
  /// The mark, shown while on; "" does nothing.
  void SetSelectedSource(const std::string& uri);
  /// The box, the toggle's target graphic, drawn sliced; "" does nothing.
  void SetUnselectedSource(const std::string& uri);
  /// Stores the flag and leaves the toggle with this view's listener alone, or none.
  void AddValueChangedRectEvent(bool listen);
  void OnValueChanged(bool on);

  engine::Handle<engine::Toggle> GetToggle() const { return toggle; }
  engine::Handle<engine::Text> GetLabel() const { return labelText; }

  bool hasListener = false;

 private:
  /// Loads the texture and puts it on the image when both are still there.
  void LoadInto(const std::string& uri, engine::Handle<engine::Image> image, bool sliced);

  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::SceneObject> background;
  engine::Handle<engine::SceneObject> checkmark;
  engine::Handle<engine::SceneObject> label;
  engine::Handle<engine::Toggle> toggle;
  engine::Handle<engine::Text> labelText;
  engine::Action<bool> valueListener;
};

class ReactToggleManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactToggleManager>& type);
  static constexpr const char* viewName = "ZevToggle";

  std::string GetName() const override { return viewName; }
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  void setIsOn(BaseView& view, bool on);
  void setLabel(BaseView& view, const engine::ValueMap& label);
  void setSelectedImageSource(BaseView& view, const std::string& uri);
  void setUnselectedImageSource(BaseView& view, const std::string& uri);
  void setListenOnValueChanged(BaseView& view, bool listen);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
