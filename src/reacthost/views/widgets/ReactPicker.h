#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Callback.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace engine {
class Dropdown;
class Image;
}  // namespace engine

namespace reacthost {

/// "ZevPicker": a single choice among texts, shown as the engine's standard dropdown. Every change of the chosen
/// index, by the user or by the page, goes to JavaScript as "onValueChange".
class ReactPicker final : public SimpleBaseView {
 public:
  explicit ReactPicker(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  void Destroy() override;

  /// Replaces the options.
  void SetItems(const engine::ValueList& items);
  void ValueChangeEvent(int index);
  void SetArrowImage(const std::string& uri);
  void SetCheckmarkImage(const std::string& uri);
  void SetArrowSize(int32_t size);
  void SetCheckedSize(int32_t size);
  void SetItemColor(int64_t color);
  void SetItemTextSize(int32_t size);
  void SetCaptionTextSize(int32_t size);
  void SetListHeight(int32_t height);
  void SetItemHeight(int32_t height);

  engine::Handle<engine::Dropdown> GetDropdown() const { return dropdown; }
  engine::Handle<engine::SceneObject> GetItemObject() const { return itemObject; }

 private:
  void LoadInto(const std::string& uri, engine::Handle<engine::Image> image);

  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::Dropdown> dropdown;
  engine::Handle<engine::SceneObject> contentObject;
  engine::Handle<engine::SceneObject> itemObject;
  engine::Handle<engine::Image> arrow;
  engine::Action<int> valueListener;
};

class ReactPickerManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactPickerManager>& type);
  static constexpr const char* PickerName = "ZevPicker";

  std::string GetName() const override { return PickerName; }
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  void setItems(BaseView& view, const engine::ValueList& items);
  void setSelected(BaseView& view, int32_t index);
  void setEnabled(BaseView& view, bool enabled);
  void setMode(BaseView& view, const std::string& mode);
  void setArrowImageSource(BaseView& view, const std::string& uri);
  void setCaptionImageSource(BaseView& view, const std::string& uri);
  void setItemColor(BaseView& view, int64_t color);
  void setDisabled(BaseView& view, bool disabled);
  void setArrowSize(BaseView& view, int32_t size);
  void setCheckedSize(BaseView& view, int32_t size);
  void setCaptionTextSize(BaseView& view, int32_t size);
  void setItemTextSize(BaseView& view, int32_t size);
  void setListHeight(BaseView& view, int32_t height);
  void setItemHeight(BaseView& view, int32_t height);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
