#include "sdk/client/ReactHostSDK.h"

#include <algorithm>

#include "engine/base/Environment.h"
#include "engine/base/Json.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/bridge/Transports.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/client/ReactNativeSDK.h"

namespace RXSDK {
namespace {

using D = SDKReactHostDefines;
using H = ReactHostCallbackHandler;
using SparlinkLib::BridgeCore;

/// The map written as JSON text; "{}" for none.
std::string MapText(const Value& map) { return map.IsNull() ? std::string("{}") : engine::WriteJson(map); }

/// What the log lines show of a map: its kind, never what it holds.
std::string_view MapKind(const Value& map) { return map.IsNull() ? "null" : "map"; }

/// Registers the request with the bridge and hands it to the platform's transport, past the enable check.
void CallNative(std::string_view target, const Value& param, const engine::Ref<SparlinkLib::BridgeCallBack>& handler) {
  SparlinkLib::Sparlink::InitBridge();
  const int64_t id = BridgeCore::Call(target, param, handler, 0);
  if (id <= 0) return;
  SparlinkLib::Transports::Send(BridgeCore::TYPE_CALL, target, param, id);
}

template <class R>
void CallNative(std::string_view target, const Value& param, const ReplyMethod<R>& method, ResultAction<R> callback) {
  CallNative(target, param, engine::New<ReplyHandler<R>>(method, std::move(callback)));
}

/// The key when it is 32 lower-case hexadecimal characters; none, with an error naming the setting, otherwise.
std::optional<std::string> AccessKey(std::string_view setting, std::string key) {
  const bool valid = key.size() == 32 &&
                     std::ranges::all_of(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  if (valid) return key;
  GLog::LogError(fmt::format("the setting {} is missing or is not 32 lower-case hexadecimal characters", setting));
  return std::nullopt;
}

}  // namespace

void BaseReactHostSDK::Reflect(engine::Class<BaseReactHostSDK>& type) {
  using Self = BaseReactHostSDK;
  using Parent = engine::Handle<engine::SceneObject>;
  type.Field("sendToHostMessageAction", &Self::sendToHostMessageAction)
      .Method("getKVConfig", &Self::getKVConfig)
      .Method("RHGetCommonParams", &Self::RHGetCommonParams)
      .Method("RHGetUserInfo", &Self::RHGetUserInfo)
      .Method("RHLinkingCanOpenUrl", &Self::RHLinkingCanOpenUrl)
      .Method("RHLinkingOpenUrl", &Self::RHLinkingOpenUrl)
      .Method("RhRequest", &Self::RhRequest)
      .Method("RHMonitorEvent", &Self::RHMonitorEvent)
      .Method("SyncSkelda", &Self::SyncSkelda)
      .Method("SetBundleRunning", &Self::SetBundleRunning)
      .Method("RHSendMessageToHost", &Self::RHSendMessageToHost)
      .Method("RHOpenUrl", &Self::RHOpenUrl)
      .Method("SetGameGoParent", engine::Overload<const std::string&>(&Self::SetGameGoParent))
      .Method("SetGameGoParent", engine::Overload<Parent>(&Self::SetGameGoParent))
      .Method("SetGameLoadFromFileFunc", &Self::SetGameLoadFromFileFunc)
      .Method("SetZevTouchIgnore", &Self::SetZevTouchIgnore)
      .Method("SetGameFont", &Self::SetGameFont)
      .Method("SetGameData", &Self::SetGameData)
      .Method("OpenDebugPage", engine::Overload<const std::string&, const std::string&, Parent>(&Self::OpenDebugPage))
      .Method("OpenDebugPage", engine::Overload<const std::string&, Parent>(&Self::OpenDebugPage));
}

void BaseReactHostSDK::getKVConfig(On<RHGetKVConfigResult> callback) {
  CallNative(D::RHGetKVConfig, Value::Map(), H::GetKVConfigCallback, std::move(callback));
}

void BaseReactHostSDK::RHGetCommonParams(On<RHGetCommonParamsResult> callback) {
  GLog::LogInfo("getCommonParams");
  CallNative(D::RHGetCommonParams, Value::Map(), H::GetCommonParamsCallback, std::move(callback));
}

void BaseReactHostSDK::RHGetUserInfo(On<RHGetUserInfoResult> callback) {
  GLog::LogInfo("getUserInfo");
  CallNative(D::RHGetUserInfo, Value::Map(), H::GetUserInfoCallback, std::move(callback));
}

void BaseReactHostSDK::RHLinkingCanOpenUrl(const Text& url, On<RHLinkingCanOpenUrlResult> callback) {
  GLog::LogInfo("ReactHost can open url : " + url.value_or(""));
  CallNative(D::RHLinkingCanOpenUrl, Value::Map({{"url", url}}), H::onLinkingCanOpenUrlCallback, std::move(callback));
}

void BaseReactHostSDK::RHLinkingOpenUrl(const Text& url, On<CallbackResult> callback) {
  GLog::LogInfo("ReactHost can open url : " + url.value_or(""));
  CallNative(D::RHLinkingOpenUrl, Value::Map({{"url", url}}), H::OnSuccessCallback, std::move(callback));
}

void BaseReactHostSDK::RhRequest(const Text& url, const Text& method, const Value& parameters, const Value& headers,
                                 int32_t isJson, On<RHRequestResult> callback) {
  GLog::LogInfo(fmt::format("ReactHost RhRequest : {}, {}, {}, {}, {}", url.value_or(""), method.value_or(""),
                            MapKind(parameters), MapKind(headers), isJson));
  CallNative(D::RHRequest,
             Value::Map({{"url", url},
                         {"type", method},
                         {"params", MapText(parameters)},
                         {"headers", MapText(headers)},
                         {"isJson", isJson}}),
             H::OnRequestCallback, std::move(callback));
}

void BaseReactHostSDK::RHMonitorEvent(const Text& eventName, const Value& category, const Value& metric,
                                      const Value& extra, On<RHMonitorEventResult> callback) {
  GLog::LogInfo(fmt::format("RHMonitorEvent eventName: {}, categoryData: {}, metricData: {}, extraData: {}",
                            eventName.value_or(""), MapKind(category), MapKind(metric), MapKind(extra)));
  CallNative(D::RHMonitorEvent,
             Value::Map({{"eventName", eventName},
                         {"category", MapText(category)},
                         {"metric", MapText(metric)},
                         {"extra", MapText(extra)}}),
             H::MonitorEventCallback, std::move(callback));
}

void BaseReactHostSDK::SyncSkelda(On<CallbackResult> callback) {
  CallNative(D::RHSyncSkelda, Value::Map(), H::OnSyncSkeldaCallback, std::move(callback));
}

void BaseReactHostSDK::SetBundleRunning(bool running) {
  // No success delegate: a time-out reaches nobody, a failure is only logged.
  auto handler = engine::New<SparlinkLib::BridgeCallBack>();
  handler->OnFailed = [](int32_t code, const std::string& failMsg) { detail::LogFailure(kPageHandler, code, failMsg); };
  CallNative(D::RHSetBundleRunning, Value::Map({{"running", running}}), handler);
}

void BaseReactHostSDK::RHSendMessageToHost(const std::string& message) {
  GLog::LogInfo("ReactHost SendMessageToHost " + message);
  SdkUtil::InvokeAction(sendToHostMessageAction, message);
}

void BaseReactHostSDK::RHOpenUrl(const Text& url, On<RHOpenUrlResult> callback) {
  GLog::LogInfo("openWebView " + url.value_or(""));
  RXReactNativeMgr::instance().SDK()->OpenUrl(url, [callback](const Ref<OpenUrlResultRet>& reply) {
    auto result = engine::New<RHOpenUrlResult>();
    result->code = reply->code;
    result->message = reply->message;
    SdkUtil::InvokeAction<Ref<RHOpenUrlResult>>(callback, result);
  });
}

void BaseReactHostSDK::SetGameGoParent(const std::string& parentGoName) {
  PageHost::Current().SetGameGoParent(parentGoName);
}
void BaseReactHostSDK::SetGameGoParent(engine::Handle<engine::SceneObject> parentGo) {
  PageHost::Current().SetGameGoParent(parentGo);
}
void BaseReactHostSDK::SetGameAdvancedInjection(std::shared_ptr<reacthost::IRhGameAdvancedInjection> injection) {
  PageHost::Current().SetRhGameAdvancedInjection(std::move(injection));
}
void BaseReactHostSDK::SetGameLoadFromFileFunc(PageHost::GameLoadFromFile func) {
  PageHost::Current().SetRhGameLoadFromFileFunc(std::move(func));
}
void BaseReactHostSDK::SetZevTouchIgnore(engine::Handle<engine::SceneObject> go, bool isIgnore) {
  PageHost::Current().SetZevTouchIgnore(go, isIgnore);
}
void BaseReactHostSDK::SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font) {
  PageHost::Current().SetGameFont(fontName, std::move(font));
}
void BaseReactHostSDK::SetGameData(const Value& gameData) { PageHost::Current().SetGameData(gameData); }
void BaseReactHostSDK::OpenDebugPage(const std::string& ip, const std::string& port,
                                     engine::Handle<engine::SceneObject> parentGo) {
  PageHost::Current().DebugPage(ip, port, parentGo);
}
void BaseReactHostSDK::OpenDebugPage(const std::string& debugUrl, engine::Handle<engine::SceneObject> parentGo) {
  PageHost::Current().DebugPage(debugUrl, parentGo);
}

// RXReactHostMgr

std::string RXReactHostMgr::SKELDA_ONLINE_KEY() { return engine::Environment::Current().Text("skeldaOnlineKey"); }
std::string RXReactHostMgr::SKELDA_SANDBOX_KEY() { return engine::Environment::Current().Text("skeldaSandboxKey"); }

RXReactHostMgr::RXReactHostMgr() {
  if (m_sdk) return;
  m_sdk = engine::New<BaseReactHostSDK>();
  GetKVConfig();
}

void RXReactHostMgr::GetKVConfig() {
  m_sdk->getKVConfig(engine::WhileAlive(this, [this](const Ref<RHGetKVConfigResult>& reply) { OnKVConfig(reply); }));
}

void RXReactHostMgr::OnKVConfig(const Ref<RHGetKVConfigResult>& reply) {
  if (reply->code != 0) return;
  _kvconfig = reply->config;
  if (!preBundlePath_.empty()) return;
  const bool sandbox = RXSDKMgr::instance().SDK->SdkIsSandboxEnable();
  const std::optional<std::string> key =
      sandbox ? AccessKey("skeldaSandboxKey", SKELDA_SANDBOX_KEY()) : AccessKey("skeldaOnlineKey", SKELDA_ONLINE_KEY());
  if (!key) return;
  preBundlePath_ = reply->bundlePrePath.value_or("") + "/" + *key + "/";
}

Ref<RHKVConfig> RXReactHostMgr::config() {
  if (_kvconfig) return _kvconfig;
  GetKVConfig();
  if (_kvconfig) return _kvconfig;
  return engine::New<RHKVConfig>();
}

void RXReactHostMgr::Reflect(engine::Class<RXReactHostMgr>& type) {
  type.NotConstructible()
      .StaticProperty("instance", [] { return engine::Ref<RXReactHostMgr>(&RXReactHostMgr::instance()); })
      .Property("SDK", &RXReactHostMgr::SDK)
      .Property("config", [](RXReactHostMgr& manager) { return manager.config(); })
      .Property(
          "preBundlePath", [](RXReactHostMgr& manager) { return manager.preBundlePath(); },
          [](RXReactHostMgr& manager, const std::string& path) { manager.preBundlePath(path); })
      .Method("GetKVConfig", &RXReactHostMgr::GetKVConfig);
}

void RegisterReactHostTypes() {
  using engine::Register;
  Register<SDKReactHostDefines>("RXSDK.SDKReactHostDefines")
      .Constant("RHGetKVConfig", D::RHGetKVConfig)
      .Constant("RHRequest", D::RHRequest)
      .Constant("RHOpenUrl", D::RHOpenUrl)
      .Constant("RHGetUserInfo", D::RHGetUserInfo)
      .Constant("RHGetCommonParams", D::RHGetCommonParams)
      .Constant("RHMonitorEvent", D::RHMonitorEvent)
      .Constant("RHLinkingCanOpenUrl", D::RHLinkingCanOpenUrl)
      .Constant("RHLinkingOpenUrl", D::RHLinkingOpenUrl)
      .Constant("RHSyncSkelda", D::RHSyncSkelda)
      .Constant("RHSetBundleRunning", D::RHSetBundleRunning);
  Register<RHKVConfig, engine::Record>("RXSDK.RHKVConfig")
      .Field("rhDisable", &RHKVConfig::rhDisable)
      .Field("preloadUrl", &RHKVConfig::preloadUrl);
  Register<RHGetKVConfigResult, CallbackResult>("RXSDK.RHGetKVConfigResult")
      .Field("config", &RHGetKVConfigResult::config)
      .Field("bundlePrePath", &RHGetKVConfigResult::bundlePrePath);
  Register<RHRequestResult, CallbackResult>("RXSDK.RHRequestResult").Field("data", &RHRequestResult::data);
  Register<RHOpenUrlResult, CallbackResult>("RXSDK.RHOpenUrlResult");
  Register<RHGetUserInfoResult, CallbackResult>("RXSDK.RHGetUserInfoResult").Field("data", &RHGetUserInfoResult::data);
  Register<RHGetCommonParamsResult, CallbackResult>("RXSDK.RHGetCommonParamsResult")
      .Field("data", &RHGetCommonParamsResult::data);
  Register<RHMonitorEventResult, CallbackResult>("RXSDK.RHMonitorEventResult");
  Register<RHLinkingCanOpenUrlResult, CallbackResult>("RXSDK.RHLinkingCanOpenUrlResult")
      .Field("canOpen", &RHLinkingCanOpenUrlResult::canOpen);
  Register<BaseReactHostSDK>("RXSDK.BaseReactHostSDK").NotConstructible();
  Register<RXReactHostMgr>("RXSDK.RXReactHostMgr");
}

}  // namespace RXSDK
