#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/services/IService.h"

namespace QSDK {

using PopupAvailableEventHandler = engine::Action<>;

enum class InstallPopupType : int32_t { None = 0, Guidance = 1, System = 2 };

/// The install pop-up service, as the facade `InstallPopup` gives it: it relays the Android side's install-guidance
/// pop-up, says when one may be shown, shows it and reports the player's presses.
class IInstallPopupService : public IService {
 public:
  static void Reflect(engine::Class<IInstallPopupService>& type);

  /// A pop-up may be shown. Its handlers are called as they are: a failing one reaches the bridge.
  engine::Event<> PopupAvailableEvent;
  virtual void Show() = 0;
  /// None for an answer other than 1 or 2, or none.
  virtual InstallPopupType AvailablePopupType() = 0;
  virtual void OnConfirmButtonClicked() = 0;
  virtual void OnCloseButtonClicked() = 0;
  virtual void OnCancelButtonClicked() = 0;
};

}  // namespace QSDK
