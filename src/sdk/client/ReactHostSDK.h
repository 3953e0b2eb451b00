#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Operations.h"
#include "sdk/client/PageHost.h"
#include "sdk/client/Records.h"
#include "sdk/client/ReplyHandler.h"
#include "sdk/client/ServiceSingleton.h"

// The client layer's side of the in-game page host: its configuration from the Android side, the requests that pages
// make of the Android side, and the game's settings for the host.

namespace RXSDK {

struct SDKReactHostDefines {
  static constexpr std::string_view RHGetKVConfig = "RHGetKVConfig";
  static constexpr std::string_view RHRequest = "RHRequest";
  static constexpr std::string_view RHOpenUrl = "RHOpenUrl";
  static constexpr std::string_view RHGetUserInfo = "RHGetUserInfo";
  static constexpr std::string_view RHGetCommonParams = "RHGetCommonParams";
  static constexpr std::string_view RHMonitorEvent = "RHMonitorEvent";
  static constexpr std::string_view RHLinkingCanOpenUrl = "RHLinkingCanOpenUrl";
  static constexpr std::string_view RHLinkingOpenUrl = "RHLinkingOpenUrl";
  static constexpr std::string_view RHSyncSkelda = "syncSkelda";
  static constexpr std::string_view RHSetBundleRunning = "RHSetBundleRunning";
};

/// The host's key-value configuration.
class RHKVConfig : public engine::Record {
 public:
  /// True switches the in-game host off: pages then always open on the Android side.
  bool rhDisable = false;
  Text preloadUrl;
};

class RHGetKVConfigResult : public CallbackResult {
 public:
  Ref<RHKVConfig> config;
  /// The base folder of page packages on the device.
  Text bundlePrePath;
};

class RHRequestResult : public CallbackResult {
 public:
  /// The answer's body as text.
  Text data;
};

class RHOpenUrlResult : public CallbackResult {};

class RHGetUserInfoResult : public CallbackResult {
 public:
  /// A map, or null when the reply had none.
  Value data;
};

class RHGetCommonParamsResult : public CallbackResult {
 public:
  /// A map, or null when the reply had none.
  Value data;
};

class RHMonitorEventResult : public CallbackResult {};

class RHLinkingCanOpenUrlResult : public CallbackResult {
 public:
  bool canOpen = false;
};

/// The reply methods of the host's requests. A failure reply is only logged; a time-out is -1 "RN - request time
/// out" in the request's own record.
struct ReactHostCallbackHandler {
  static constexpr ReplyMethod<RHGetKVConfigResult> GetKVConfigCallback{{},      Trace::None, {},           false,
                                                                        nullptr, nullptr,     &kPageHandler};
  static constexpr ReplyMethod<RHRequestResult> OnRequestCallback{{},      Trace::None, {},           false,
                                                                  nullptr, nullptr,     &kPageHandler};
  static constexpr ReplyMethod<RHGetUserInfoResult> GetUserInfoCallback{{},      Trace::None, {},           false,
                                                                        nullptr, nullptr,     &kPageHandler};
  static constexpr ReplyMethod<RHGetCommonParamsResult> GetCommonParamsCallback{
      {}, Trace::None, {}, false, nullptr, nullptr, &kPageHandler};
  static constexpr ReplyMethod<RHMonitorEventResult> MonitorEventCallback{{},      Trace::None, {},           false,
                                                                          nullptr, nullptr,     &kPageHandler};
  static constexpr ReplyMethod<RHLinkingCanOpenUrlResult> onLinkingCanOpenUrlCallback{
      {}, Trace::None, {}, false, nullptr, nullptr, &kPageHandler};
  static constexpr ReplyMethod<CallbackResult> OnSuccessCallback{{},      Trace::None, {},           false,
                                                                 nullptr, nullptr,     &kPageHandler};
  static constexpr ReplyMethod<CallbackResult> OnSyncSkeldaCallback{{},      Trace::None, {},           false,
                                                                    nullptr, nullptr,     &kPageHandler};
};

/// The requests of the in-game page host. They skip the bridge's enable check: the Android side never answers them
/// with "method invalid", and nothing asks whether they are enabled.
class BaseReactHostSDK : public engine::Object {
 public:
  static void Reflect(engine::Class<BaseReactHostSDK>& type);

  template <class R>
  using On = ResultAction<R>;

  void getKVConfig(On<RHGetKVConfigResult> callback);
  void RHGetCommonParams(On<RHGetCommonParamsResult> callback);
  void RHGetUserInfo(On<RHGetUserInfoResult> callback);
  // A text that is none travels as null, and the log lines write it as nothing.
  void RHLinkingCanOpenUrl(const Text& url, On<RHLinkingCanOpenUrlResult> callback);
  void RHLinkingOpenUrl(const Text& url, On<CallbackResult> callback);
  /// The maps travel as JSON text, "{}" for none; the log line names their kind, never their contents, which may
  /// hold a player's tokens.
  void RhRequest(const Text& url, const Text& method, const Value& parameters, const Value& headers, int32_t isJson,
                 On<RHRequestResult> callback);
  void RHMonitorEvent(const Text& eventName, const Value& category, const Value& metric, const Value& extra,
                      On<RHMonitorEventResult> callback);
  void SyncSkelda(On<CallbackResult> callback);
  void SetBundleRunning(bool running);

  /// Hands a page's message to the game's listener.
  void RHSendMessageToHost(const std::string& message);
  /// Opens the URL through the page SDK's "openUrl"; the answer keeps its code and message.
  void RHOpenUrl(const Text& url, On<RHOpenUrlResult> callback);

  void SetGameGoParent(const std::string& parentGoName);
  void SetGameGoParent(engine::Handle<engine::SceneObject> parentGo);
  void SetGameAdvancedInjection(std::shared_ptr<reacthost::IRhGameAdvancedInjection> injection);
  void SetGameLoadFromFileFunc(PageHost::GameLoadFromFile func);
  void SetZevTouchIgnore(engine::Handle<engine::SceneObject> go, bool isIgnore);
  void SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font);
  void SetGameData(const Value& gameData);
  void OpenDebugPage(const std::string& ip, const std::string& port, engine::Handle<engine::SceneObject> parentGo);
  void OpenDebugPage(const std::string& debugUrl, engine::Handle<engine::SceneObject> parentGo);

  /// The receiver of the messages that pages send to the game.
  engine::Action<std::string> sendToHostMessageAction;
};

/// Owns the host's SDK object and its configuration. Making it asks for the configuration.
class RXReactHostMgr : public engine::Object, public ServiceSingleton<RXReactHostMgr> {
 public:
  static void Reflect(engine::Class<RXReactHostMgr>& type);

  /// The access keys of the resource-package service, from the settings "skeldaOnlineKey" and "skeldaSandboxKey".
  /// They name the package folder and are not shown to scripts.
  static std::string SKELDA_ONLINE_KEY();
  static std::string SKELDA_SANDBOX_KEY();

  const engine::Ref<BaseReactHostSDK>& SDK() const { return m_sdk; }
  /// The configuration once a reply has brought it. Until then each read asks again and gives the default, under
  /// which the host is enabled.
  Ref<RHKVConfig> config();
  const std::string& preBundlePath() const { return preBundlePath_; }
  void preBundlePath(std::string path) { preBundlePath_ = std::move(path); }
  void GetKVConfig();

 private:
  friend class ServiceSingleton<RXReactHostMgr>;
  RXReactHostMgr();
  void OnKVConfig(const Ref<RHGetKVConfigResult>& reply);

  engine::Ref<BaseReactHostSDK> m_sdk;
  Ref<RHKVConfig> _kvconfig;
  std::string preBundlePath_;
};

/// Registers the host's records and objects.
void RegisterReactHostTypes();

}  // namespace RXSDK
