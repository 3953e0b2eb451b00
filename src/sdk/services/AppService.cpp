#include "sdk/services/AppService.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/JsonText.h"
#include "sdk/services/QSDKProfilerTools.h"

namespace QSDK {

using engine::Ref;
using engine::Value;
using RXSDK::GLog;
using SparlinkLib::Sparlink;

namespace {

constexpr std::string_view kTag = "AppService";

}  // namespace

void PermissionInfo::Reflect(engine::Class<PermissionInfo>& type) {
  type.Field("IsAllGranted", &PermissionInfo::IsAllGranted).Field("GrantResults", &PermissionInfo::GrantResults);
}

AppService::AppService() : _qsdk(RXSDK::RXSDKMgr::instance().SDK) {}

void IAppService::Reflect(engine::Class<IAppService>& type) {
  type.Method("Initialize", &IAppService::Initialize)
      .Method("updateConfiguration", &IAppService::updateConfiguration)
      .Property("DeviceID", [](IAppService& app) { return app.DeviceID(); })
      .Method("FetchDeviceInfo", &IAppService::FetchDeviceInfo)
      .Method("RegisterDeviceInfoUpdateHandler", &IAppService::RegisterDeviceInfoUpdateHandler)
      .Property("InstalledID", [](IAppService& app) { return app.InstalledID(); })
      .Property("AppID", [](IAppService& app) { return app.AppID(); })
      .Property("DownloadSource", [](IAppService& app) { return app.DownloadSource(); })
      .Property("ChannelOp", [](IAppService& app) { return app.ChannelOp(); })
      .Method("RequestAllPermissionsStates", &IAppService::RequestAllPermissionsStates)
      .Method("changePermissionStates", &IAppService::changePermissionStates)
      .Property("Channel", [](IAppService& app) { return app.Channel(); })
      .Property(
          "EnableDebugMode", [](IAppService& app) { return app.EnableDebugMode(); },
          [](IAppService& app, bool enable) { app.EnableDebugMode(enable); })
      .Property(
          "EnableRNDebugMode", [](IAppService& app) { return app.EnableRNDebugMode(); },
          [](IAppService& app, bool enable) { app.EnableRNDebugMode(enable); })
      .Property(
          "QTXHeader", [](IAppService& app) { return app.QTXHeader(); },
          [](IAppService& app, std::string header) { app.QTXHeader(std::move(header)); })
      .Property(
          "EnableQTXMode", [](IAppService& app) { return app.EnableQTXMode(); },
          [](IAppService& app, bool enable) { app.EnableQTXMode(enable); })
      .Property(
          "EnableSandboxMode", [](IAppService& app) { return app.EnableSandboxMode(); },
          [](IAppService& app, bool enable) { app.EnableSandboxMode(enable); })
      .Property("QSDKNativeVersion", [](IAppService& app) { return app.QSDKNativeVersion(); })
      .Field("DeeplinkURLEvent", &IAppService::DeeplinkURLEvent)
      .Method("RequestPermission", &IAppService::RequestPermission);
}

void AppService::Reflect(engine::Class<AppService>& type) {
  type.Method("OnPermissionResult", &AppService::OnPermissionResult)
      .Method("onPrivacyResult", &AppService::onPrivacyResult)
      .Method("ClearDeviceIdAndInstallId", &AppService::ClearDeviceIdAndInstallId)
      .Field("ReportLogEvent", &AppService::ReportLogEvent);
}

void AppService::Initialize() {
  QSDKProfilerTools::BeginSample("Main Initialize");
  GLog::LogInfo("Initialize", kTag);
  Sparlink::Listen(DeepLinkRequestURL, engine::New<DeepLinkUrlCallbackHandler>(DeeplinkURLEvent));
  Sparlink::Call(AppServiceRegister);
  QSDKProfilerTools::EndSample();
}

void AppService::updateConfiguration(const Value& configuration) { _qsdk->SDKUpdateConfig(configuration); }

std::string AppService::DeviceID() { return _qsdk->SdkGetDeviceId(); }
std::string AppService::InstalledID() { return _qsdk->SdkGetInstallId(); }
std::string AppService::AppID() { return _qsdk->SdkGetAppId(); }
std::string AppService::DownloadSource() { return _qsdk->SDKGetDownloadSource(); }
std::string AppService::ChannelOp() { return _qsdk->SdkGetChannelOp(); }
std::string AppService::Channel() { return _qsdk->SdkGetChannel(); }
std::string AppService::QSDKNativeVersion() { return _qsdk->SdkGetSDKVersion(); }

void AppService::EnableDebugMode(bool enable) { _qsdk->SdksetDebug(enable); }
bool AppService::EnableDebugMode() { return _qsdk->SdkIsDebugEnable(); }
void AppService::EnableRNDebugMode(bool enable) { _qsdk->SdksetRnDebug(enable); }
bool AppService::EnableRNDebugMode() { return _qsdk->SdkIsRNDebugEnable(); }
void AppService::EnableQTXMode(bool enable) { _qsdk->SdksetQTXEnable(enable, _qtxHeader); }
bool AppService::EnableQTXMode() { return _qsdk->SdkIsQTXEnable(); }
void AppService::EnableSandboxMode(bool enable) { _qsdk->SdksetSandboxEnable(enable); }
bool AppService::EnableSandboxMode() { return _qsdk->SdkIsSandboxEnable(); }

void AppService::FetchDeviceInfo(int32_t timeout, RequestDeviceInfoCallback callback) {
  GLog::LogInfo("FetchDeviceInfo timeout:" + std::to_string(timeout), kTag);
  if (!callback) return;
  Sparlink::Listen(SDKFetchDeviceIdResultEvent, engine::New<AppServiceCallbackHandler>(std::move(callback)));
  const Value parameter = Value::Map();
  parameter.Set("timeout", timeout);
  Sparlink::Call(SDKFetchDeviceId, parameter);
}

void AppService::RegisterDeviceInfoUpdateHandler(RequestDeviceInfoUpdateEventHandler handler) {
  GLog::LogInfo("RegisterDeviceInfoUpdateHandler", kTag);
  if (!handler) return;
  const std::string deviceId = DeviceID();
  const std::string installId = InstalledID();
  if (!deviceId.empty() && !installId.empty()) {
    GLog::LogInfo("RegisterDeviceInfoUpdateHandler from local", kTag);
    handler(deviceId, installId);
    return;
  }
  Sparlink::Listen(SDKDeviceInfoUpdateEvent, engine::New<AppServiceCallbackHandler>(std::move(handler)));
  GLog::LogInfo("RegisterDeviceInfoUpdateHandler from server", kTag);
}

std::map<QSDKPermissionTypeKey, bool> AppService::RequestAllPermissionsStates() {
  const std::string answer = PlainText(Sparlink::CallSync(getAllPermissionsStates));
  const auto states = RXSDK::SdkUtil::ToValue<std::map<std::string, int32_t>>(answer);
  GLog::LogInfo("RequestAllPermissionsStates", engine::WriteJson(engine::ToValue(states)));
  std::map<QSDKPermissionTypeKey, bool> granted;
  for (const auto& [key, state] : states) granted[static_cast<QSDKPermissionTypeKey>(DecimalInt32(key))] = state != 0;
  return granted;
}

void AppService::changePermissionStates(QSDKPermissionTypeKey key, bool newState) {
  const Value parameter = Value::Map();
  parameter.Set("permission", static_cast<int32_t>(key));
  parameter.Set("newState", newState);
  Sparlink::Call(changePermissionState, parameter);
}

void AppService::RequestPermission(const std::vector<std::string>& permissions, RequestPermissionDelegate callback,
                                   const std::optional<std::string>& extraJsonData) {
  _permissionDelegate = std::move(callback);
  if (extraJsonData) _qsdk->SDKSetGameInfo(engine::ParseJson(*extraJsonData));
  if (!receiver_) {
    receiver_ = engine::New<RXSDK::RequestPermissionActions>();
    receiver_->permission = {this, &AppService::OnPermissionResult};
    receiver_->privacy = {this, &AppService::onPrivacyResult};
  }
  _qsdk->SDKRequestPermission(permissions, receiver_);
}

void AppService::OnPermissionResult(const Ref<RXSDK::PermissionRequestResult>& result) {
  if (!_permissionDelegate) return;
  _permissionDelegate(InnerTools::ConvertToResult(*result), AppInnerTools::ConvertPermissionResult(*result));
}

bool AppService::ClearDeviceIdAndInstallId() {
  return engine::ToLower(PlainText(Sparlink::CallSync("requestClearDidAndIid"))) == "true";
}

Ref<PermissionInfo> AppInnerTools::ConvertPermissionResult(const RXSDK::PermissionRequestResult& result) {
  auto info = engine::New<PermissionInfo>();
  info->IsAllGranted = result.isAllGranted;
  for (size_t index = 0; index < result.permissions.size(); ++index) {
    info->GrantResults[result.permissions[index]] = index < result.grantResults.size()
                                                        ? static_cast<PermissionCode>(result.grantResults[index])
                                                        : PermissionCode::Deny;
  }
  return info;
}

void AppServiceCallbackHandler::Reflect(engine::Class<AppServiceCallbackHandler>& type) {
  type.NotConstructible()
      .Field("DeviceInfoCallback", &AppServiceCallbackHandler::DeviceInfoCallback)
      .Field("DeviceInfoUpdateHandler", &AppServiceCallbackHandler::DeviceInfoUpdateHandler)
      .Method("onRequestDeviceInfocallback", &AppServiceCallbackHandler::onRequestDeviceInfocallback)
      .Method("onDeviceInfoUpdateEventHandler", &AppServiceCallbackHandler::onDeviceInfoUpdateEventHandler);
}

AppServiceCallbackHandler::AppServiceCallbackHandler(RequestDeviceInfoCallback callback)
    : DeviceInfoCallback(std::move(callback)) {
  OnSuccess = [this](const Value& message) { onRequestDeviceInfocallback(message); };
}

AppServiceCallbackHandler::AppServiceCallbackHandler(RequestDeviceInfoUpdateEventHandler handler)
    : DeviceInfoUpdateHandler(std::move(handler)) {
  OnSuccess = [this](const Value& message) { onDeviceInfoUpdateEventHandler(message); };
}

void AppServiceCallbackHandler::onRequestDeviceInfocallback(const Value& message) {
  const Ref<AppServiceCallbackHandler> self(this);
  Sparlink::UnListen(AppService::SDKFetchDeviceIdResultEvent);
  GLog::LogInfo("onRequestDeviceInfocallback:" + LoggedJson(message), kTag);
  const Ref<Result> result = Result::ResultFromJson(message);
  const bool success = result && result->IsSuccess();
  if (DeviceInfoCallback)
    DeviceInfoCallback(result, success ? OptionalKeyText(message, "deviceID") : std::nullopt,
                       success ? OptionalKeyText(message, "installID") : std::nullopt);
}

void AppServiceCallbackHandler::onDeviceInfoUpdateEventHandler(const Value& message) {
  const Ref<AppServiceCallbackHandler> self(this);
  Sparlink::UnListen(AppService::SDKDeviceInfoUpdateEvent);
  GLog::LogInfo("onDeviceInfoUpdateEventHandler:" + LoggedJson(message), kTag);
  if (DeviceInfoUpdateHandler)
    DeviceInfoUpdateHandler(OptionalKeyText(message, "deviceID"), OptionalKeyText(message, "installID"));
}

void DeepLinkUrlCallbackHandler::Reflect(engine::Class<DeepLinkUrlCallbackHandler>& type) {
  type.NotConstructible().Field("DeepLinkUrlEventHandler", &DeepLinkUrlCallbackHandler::DeepLinkUrlEventHandler);
}

DeepLinkUrlCallbackHandler::DeepLinkUrlCallbackHandler(engine::Event<std::optional<std::string>> handlers)
    : DeepLinkUrlEventHandler(std::move(handlers)) {
  OnSuccess = [this](const Value& message) {
    GLog::LogInfo("Handle OnDeeplinkDataCallback:" + LoggedJson(message), kTag);
    if (!DeepLinkUrlEventHandler.IsEmpty()) DeepLinkUrlEventHandler(OptionalKeyText(message, "data"));
  };
}

void AppInnerTools::Reflect(engine::Class<AppInnerTools>& type) {
  type.Static("ConvertPermissionResult", &AppInnerTools::ConvertPermissionResult);
}

void RegisterAppTypes() {
  using K = QSDKPermissionTypeKey;
  engine::RegisterEnum<PermissionCode>("QSDK.PermissionCode", {{"AlwaysAllow", PermissionCode::AlwaysAllow},
                                                               {"Deny", PermissionCode::Deny},
                                                               {"DenyWithoutPromp", PermissionCode::DenyWithoutPromp}});
  engine::RegisterEnum<K>("QSDK.QSDKPermissionTypeKey",
                          {{"QSDKPermissionTypeKeyCamera", K::QSDKPermissionTypeKeyCamera},
                           {"QSDKPermissionTypeKeyPhotoLibrary", K::QSDKPermissionTypeKeyPhotoLibrary},
                           {"QSDKPermissionTypeKeyPhotoLibraryAdd", K::QSDKPermissionTypeKeyPhotoLibraryAdd},
                           {"QSDKPermissionTypeKeyMicrophone", K::QSDKPermissionTypeKeyMicrophone},
                           {"QSDKPermissionTypeKeyUserTracking", K::QSDKPermissionTypeKeyUserTracking},
                           {"QSDKPermissionTypeKeyLocation", K::QSDKPermissionTypeKeyLocation},
                           {"QSDKPermissionTypeKeyContacts", K::QSDKPermissionTypeKeyContacts},
                           {"QSDKPermissionTypeKeyPhone", K::QSDKPermissionTypeKeyPhone},
                           {"QSDKPermissionTypeKeySMS", K::QSDKPermissionTypeKeySMS},
                           {"QSDKPermissionTypeKeyStorage", K::QSDKPermissionTypeKeyStorage}});
  engine::Register<PermissionInfo, engine::Record>("QSDK.PermissionInfo");
  engine::Register<IAppService, IService>("QSDK.IAppService").Interface();
  engine::Register<AppService, IAppService>("QSDK.AppService");
  engine::Register<AppServiceCallbackHandler, RXSDK::AppServiceCallbackHandler>("QSDK.AppServiceCallbackHandler");
  engine::Register<DeepLinkUrlCallbackHandler, SparlinkLib::BridgeCallBack>("QSDK.DeepLinkUrlCallbackHandler");
  engine::Register<AppInnerTools>("QSDK.AppInnerTools");
}

}  // namespace QSDK
