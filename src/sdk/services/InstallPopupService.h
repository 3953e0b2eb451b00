/*
 * Declares the install pop-up service together with the strings it uses on the bridge: method
 * names for its calls, and the event name it listens for.
 */
#pragma once

#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/services/IInstallPopupService.h"

namespace QSDK {

/// The install pop-up service. Making it listens for the pop-up's availability.
class InstallPopupService final : public IInstallPopupService {
 public:
  // PopupType goes out as a synchronous call whose answer is read; the others are sent without
  // reading one.
  struct InstallPopupMethodName {
    static constexpr std::string_view Show = "show";
    static constexpr std::string_view PopupType = "popupType";
    static constexpr std::string_view OnClickConfirm = "onClickConfirm";
    static constexpr std::string_view OnClickCancel = "onClickCancel";
    static constexpr std::string_view OnClickClose = "onClickClose";
  };
  struct InstallPopupEventName {
    // This text, not the constant's name, is what the constructor listens for.
    static constexpr std::string_view PopupAvailableEvent = "kOnReceiveCanPopNoti";
  };

  InstallPopupService();
  void Show() override;
  InstallPopupType AvailablePopupType() override;
  void OnConfirmButtonClicked() override;
  void OnCloseButtonClicked() override;
  void OnCancelButtonClicked() override;
};

void RegisterInstallPopupTypes();

}  // namespace QSDK
