#pragma once

#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/services/IAntiAddictionService.h"

namespace QSDK {

/// The anti-addiction service. Making it registers the area and listens for the status events.
class AntiAddictionService final : public IAntiAddictionService, public IAntiAddictionStatusListener {
 public:
  static void Reflect(engine::Class<AntiAddictionService>& type);

  static constexpr std::string_view Init = "registerAntiAddiction";
  static constexpr std::string_view SdkRegisterAntiAddictionStatusListener = "registerAntiAddictionStatusListener";
  static constexpr std::string_view SdkSetAntiAddictionEnableAlert = "setAntiAddictionEnableAlert";
  static constexpr std::string_view SdkGetLatestAntiAddictionStatus = "getLatestAntiAddictionStatus";
  static constexpr std::string_view SdkGetServiceAntiAddictionStatus = "getServiceAntiAddictionStatus";
  static constexpr std::string_view SdkAntiAddictionResult = "antiAddictionResult";

  AntiAddictionService();

  void EnableAlert(bool value) override;
  void FetchLatestAntiAddictionStatus(AntiAddictionStatusEventHandler callback) override;
  void FetchServiceAntiAddictionStatus(AntiAddictionStatusEventHandler callback) override;
  /// Raises AntiAddictionStatusEvent.
  void onChangedCallback(const Ref<AntiAddictionInfo>& info) override;
};

/// The status listener, or the reply handler of a status fetch.
class AntiAddictionCallbackHandler final : public SparlinkLib::BridgeCallBack {
 public:
  static void Reflect(engine::Class<AntiAddictionCallbackHandler>& type);

  void OnAntiAddictionStatusChangedCallBack(const Value& json);
  void OnFetchLatestAntiAddictionStatusCallBack(const Value& json);
  void OnFetchServiceAntiAddictionStatusCallBack(const Value& json);

  /// The service that listens; held so that it lasts as long as the listener.
  Ref<AntiAddictionService> antiAddictionStatusListener;
  AntiAddictionStatusEventHandler antiAddictionStatusCallback;

 private:
  void Fetched(std::string_view label, const Value& json) const;
};

void RegisterAntiAddictionTypes();

}  // namespace QSDK
