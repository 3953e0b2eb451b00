#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/client/MainSDK.h"
#include "sdk/client/Requests.h"
#include "sdk/services/IAppService.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// The app-wide facts and switches of the publisher SDK, its permissions, and the URL that opened the app.
class AppService final : public IAppService {
 public:
  static void Reflect(engine::Class<AppService>& type);

  static constexpr std::string_view AppServiceRegister = "registerAppService";
  static constexpr std::string_view getAllPermissionsStates = "getAllPermissionsStates";
  static constexpr std::string_view changePermissionState = "changePermissionState";
  static constexpr std::string_view DeepLinkRequestURL = "requestDeepLinkURLResult";
  static constexpr std::string_view SDKFetchDeviceId = "fetchDeviceInfo";
  static constexpr std::string_view SDKFetchDeviceIdResultEvent = "fetchDeviceInfoResultEvent";
  static constexpr std::string_view SDKDeviceInfoUpdateEvent = "deviceInfoUpdateEvent";

  AppService();

  void Initialize() override;
  void updateConfiguration(const engine::Value& configuration) override;
  std::string DeviceID() override;
  void FetchDeviceInfo(int32_t timeout, RequestDeviceInfoCallback callback) override;
  void RegisterDeviceInfoUpdateHandler(RequestDeviceInfoUpdateEventHandler handler) override;
  std::string InstalledID() override;
  std::string AppID() override;
  std::string DownloadSource() override;
  std::string ChannelOp() override;
  std::map<QSDKPermissionTypeKey, bool> RequestAllPermissionsStates() override;
  void changePermissionStates(QSDKPermissionTypeKey key, bool newState) override;
  std::string Channel() override;
  void EnableDebugMode(bool enable) override;
  bool EnableDebugMode() override;
  void EnableRNDebugMode(bool enable) override;
  bool EnableRNDebugMode() override;
  void QTXHeader(std::string header) override { _qtxHeader = std::move(header); }
  std::string QTXHeader() override { return _qtxHeader; }
  void EnableQTXMode(bool enable) override;
  bool EnableQTXMode() override;
  void EnableSandboxMode(bool enable) override;
  bool EnableSandboxMode() override;
  std::string QSDKNativeVersion() override;
  void RequestPermission(const std::vector<std::string>& permissions, RequestPermissionDelegate callback,
                         const std::optional<std::string>& extraJsonData) override;

  /// The receiver's operations of the permission request.
  void OnPermissionResult(const engine::Ref<RXSDK::PermissionRequestResult>& result);
  void onPrivacyResult(const engine::Ref<RXSDK::PrivacyResult>&) {}

  /// Asks the Android side to forget both ids; false unless it answers true. Nothing calls it.
  bool ClearDeviceIdAndInstallId();
  /// Handlers of log uploads that the user asks for; nothing raises it.
  engine::Event<bool, int32_t> ReportLogEvent;

 private:
  engine::Ref<RXSDK::MainSDK> _qsdk;
  std::string _qtxHeader = "prod";
  RequestPermissionDelegate _permissionDelegate;
  engine::Ref<RXSDK::RequestPermissionActions> receiver_;
};

/// The app service's listeners for the device ids. Each answers once: it stops listening before it reports.
class AppServiceCallbackHandler final : public RXSDK::AppServiceCallbackHandler {
 public:
  static void Reflect(engine::Class<AppServiceCallbackHandler>& type);

  explicit AppServiceCallbackHandler(RequestDeviceInfoCallback callback);
  explicit AppServiceCallbackHandler(RequestDeviceInfoUpdateEventHandler handler);

  void onRequestDeviceInfocallback(const engine::Value& message);
  void onDeviceInfoUpdateEventHandler(const engine::Value& message);

  RequestDeviceInfoCallback DeviceInfoCallback;
  RequestDeviceInfoUpdateEventHandler DeviceInfoUpdateHandler;
};

/// Carries the deep-link URL handlers, as they were when it listened, to the bridge's listener.
class DeepLinkUrlCallbackHandler final : public SparlinkLib::BridgeCallBack {
 public:
  static void Reflect(engine::Class<DeepLinkUrlCallbackHandler>& type);

  explicit DeepLinkUrlCallbackHandler(engine::Event<std::optional<std::string>> handlers);

  engine::Event<std::optional<std::string>> DeepLinkUrlEventHandler;
};

struct AppInnerTools {
  static void Reflect(engine::Class<AppInnerTools>& type);

  /// Names to codes, in order; a name without a code of its own is denied.
  static engine::Ref<PermissionInfo> ConvertPermissionResult(const RXSDK::PermissionRequestResult& result);
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterAppTypes();

}  // namespace QSDK
