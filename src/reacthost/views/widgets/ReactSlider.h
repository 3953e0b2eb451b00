#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Callback.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace engine {
class Slider;
}

namespace reacthost {

/// "ZevSlider": the track, over the engine's slider. Its children named "ZevSliderFill" and "ZevSliderHandler" go
/// into the slots that the slider drives: the fill under a masked rectangle that grows with the value, the handle
/// where the value puts it. Any other child stays a plain child.
class ReactSlider final : public SimpleBaseView {
 public:
  enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  static constexpr const char* sOnValueChange = "onValueChange";

  explicit ReactSlider(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  void Destroy() override;
  void Add(BaseView& child) override;

  /// Stores the flag and leaves the slider with this view's listener alone, or none.
  void AddValueChangedRectEvent(bool listen);
  /// Sends "onValueChange" {"value"}.
  void OnValueChanged(float value);
  /// 0 to 3; other values change nothing.
  void SetDirection(int32_t direction);

  engine::Handle<engine::Slider> GetSlider() const { return slider; }

  bool listenOnValueChanged = false;

 private:
  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::SceneObject> fillObject;
  engine::Handle<engine::SceneObject> handleObject;
  engine::Handle<engine::SceneObject> fillChildObject;
  engine::Action<float> valueListener;
};

/// "ZevSliderFill": the fill graphic. Growing from the right or the bottom, it keeps its place from the bottom-right
/// corner, so that the mask reveals it instead of moving it.
class ReactSliderFill final : public SimpleBaseView {
 public:
  explicit ReactSliderFill(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  void Destroy() override;
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;

  /// A SliderDirection value; it takes effect at the next layout.
  int32_t direction = 0;

 private:
  engine::Handle<engine::SceneObject> realGameObject;
};

/// "ZevSliderHandler": the handle graphic, which the slider places; its layout gives only its size.
class ReactSliderHandler final : public SimpleBaseView {
 public:
  explicit ReactSliderHandler(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  void Destroy() override;
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;

 private:
  engine::Handle<engine::SceneObject> realGameObject;
};

class ReactSliderManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactSliderManager>& type);
  static constexpr const char* viewName = "ZevSlider";

  ReactSliderManager();

  std::string GetName() const override { return viewName; }
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  void setMaximumValue(BaseView& view, int64_t value);
  void setMinimumValue(BaseView& view, int64_t value);
  void setValue(BaseView& view, int64_t value);
  void setWhole(BaseView& view, bool whole);
  void setSliderDirection(BaseView& view, int32_t direction);
  void setListenOnValueChanged(BaseView& view, bool listen);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

class ReactSliderFillManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactSliderFillManager>& type);
  static constexpr const char* viewName = "ZevSliderFill";

  std::string GetName() const override { return viewName; }
  void setSliderDirection(BaseView& view, int32_t direction);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

class ReactSliderHandlerManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactSliderHandlerManager>& type);
  static constexpr const char* viewName = "ZevSliderHandler";

  std::string GetName() const override { return viewName; }

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
