/*
 * Declares the agreement service and the handler that decodes its answers. The constants are the
 * names used on the bridge, and the handler has one method and one action for each kind of answer.
 */
#pragma once

#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/services/IProtocolService.h"

namespace QSDK {

/// The user agreement service. Making it registers the area.
class ProtocolService final : public IProtocolService {
 public:
  static void Reflect(engine::Class<ProtocolService>& type);

  // This and the next name are listened on for answers; the remaining ones are sent as calls. The
  // values are shared with the native side, so changing one here alone breaks the link.
  static constexpr std::string_view SDKManagementPanelClosedResult = "requestManagementPanelClosedResult";
  static constexpr std::string_view SDKshowLicenseUpdateGuideResult = "showLicenseUpdateGuideResult";
  static constexpr std::string_view SDKShowLicensePanel = "requestShowLicense";
  static constexpr std::string_view SDKProtocolVersion = "checkProtocolVersion";
  static constexpr std::string_view SDKSetUserHasAgreedProtocolsUpdate = "setUserHasAgreedProtocolsUpdate";
  static constexpr std::string_view SDKShowLicenseUpdateGuide = "showLicenseUpdateGuide";
  static constexpr std::string_view SDKProtocolAddress = "requestProtocolAddress";
  static constexpr std::string_view Init = "registerProtocol";

  ProtocolService();
  bool IsProtocolUpdated() override;
  void SetUserHasAgreedProtocolsUpdate() override;
  void ShowLicenseUpdateGuide(LicenseUpdateAgreedDelegate callback) override;
  void ShowLicense(PanelClosedDelegate panelClosedCallback) override;
  void SdkProtocolAddress(engine::Action<Ref<ProtocolAddressResult>> callback) override;
};

// Sets no OnSuccess by itself, unlike the privacy handler: whoever makes one must choose the
// decoding method that fits the request.
class ProtocolCallbackHandler final : public SparlinkLib::BridgeCallBack {
 public:
  static void Reflect(engine::Class<ProtocolCallbackHandler>& type);

  void OnPanelClosedCallBack(const Value& json);
  void OnProtocolAddressCallBack(const Value& json);
  void OnProtocolUpdateWithUICallBack(const Value& json);

  // A request sets only one of these three actions, the one its decoding method invokes. The
  // others stay empty for that handler.
  engine::Action<Ref<RXSDK::CallbackResult>> panelClosedResult;
  engine::Action<Ref<ProtocolAddressResult>> protocolAddressCallBack;
  engine::Action<Ref<ProtocolUpdateWithUIResult>> protocolUpdateWithUIResult;
};

void RegisterProtocolTypes();

}  // namespace QSDK
