#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace engine {
class Button;
}

namespace reacthost {

/// "ZevButton": an invisible area that takes touches over its whole rectangle and tells JavaScript "onClick". Its
/// children are ordinary views under its object.
class ReactButton final : public SimpleBaseView {
 public:
  ReactButton();

  engine::SceneObject& GetGameObject() override;
  /// Nothing is left to do when the object went with a parent.
  void Destroy() override;
  /// Interactable exactly when not disabled.
  void SetDisabled(bool disabled);
  /// Sends "onClick" {} at once.
  void BtnCommonCall();

  engine::Handle<engine::Button> GetButton() const { return button; }

 private:
  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::Button> button;
  engine::Action<> btnAction;
};

class ReactButtonManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactButtonManager>& type);
  static constexpr const char* ReactButtonName = "ZevButton";

  std::string GetName() const override { return ReactButtonName; }
  /// {"onClick": {"registrationName": "onClick"}}.
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  void setDisabled(BaseView& view, bool disabled);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
