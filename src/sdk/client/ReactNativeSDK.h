#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Operations.h"
#include "sdk/client/PageHost.h"
#include "sdk/client/ReactHostSDK.h"
#include "sdk/client/Records.h"
#include "sdk/client/ReplyHandler.h"
#include "sdk/client/ServiceSingleton.h"

// The publisher's panels as pages: most run in the Android side's container, and those whose URL names the in-game
// page scheme run in the in-game page host.

namespace RXSDK {

struct ReactNativeMethodName {
  static constexpr std::string_view Init = "registerReactNative";
  static constexpr std::string_view FetchActivityUrlWithId = "fetchActivityUrlWithId";
  static constexpr std::string_view OpenUrl = "openUrl";
  static constexpr std::string_view GameHomeDidLoadWithRoleId = "gameHomeDidLoadWithRoleId";
  static constexpr std::string_view WarDidFinish = "warDidFinish";
  static constexpr std::string_view SetUpOrientation = "setUpOrientation";
  static constexpr std::string_view ListenNativeNotification = "ListenNativeNotification";
  static constexpr std::string_view QueryConfigValueByKey = "queryConfigValueByKey";
  static constexpr std::string_view QueryActivityNotify = "queryActivityNotify";
  static constexpr std::string_view invitationPreBind = "invitationPreBind";
  static constexpr std::string_view getSenceUrl = "getSenceUrl";
  static constexpr std::string_view updateGameConfig = "updateGameConfig";
  static constexpr std::string_view notifyIconClickSceneDid = "notifyIconClickSceneDid";
  static constexpr std::string_view initBundlePackages = "initBundlePackages";
  static constexpr std::string_view getSceneData = "getSceneData";
  static constexpr std::string_view queryActivityNotifyByType = "queryActivityNotifyByType";
  static constexpr std::string_view queryActivityNotifyById = "queryActivityNotifyById";
  static constexpr std::string_view openPage = "openPage";
  static constexpr std::string_view openFaceVerify = "openFaceVerify";
  static constexpr std::string_view queryActivityNotifyDataByType = "queryActivityNotifyDataByType";
  static constexpr std::string_view queryActivityNotifyDataById = "queryActivityNotifyDataById";
  static constexpr std::string_view showPage = "showPage";
  static constexpr std::string_view hidePage = "hidePage";
  static constexpr std::string_view closePage = "closePage";
  static constexpr std::string_view sendMessageToPage = "sendMessageToPage";
  static constexpr std::string_view startBindPage = "startBindPage";
  static constexpr std::string_view setRNDebug = "setRNDebug";
  static constexpr std::string_view getRNDebug = "getRNDebug";
  static constexpr std::string_view getRNPages = "getRNPages";
  static constexpr std::string_view closeAllPages = "closeAllPages";
  static constexpr std::string_view showTestPage = "showTestPage";
  static constexpr std::string_view syncSkelda = "syncSkelda";
};

/// The two notice streams of the Android side.
struct ReactNativeResultName {
  static constexpr std::string_view RXRNHostNotification = "RXRNHostNotification";
  static constexpr std::string_view RXPelvraEngineNotification = "RXPelvraEngineNotification";
};

// Items of the replies.

class SceneData : public engine::Record {
 public:
  Text activityUrl, activityId, inGameId, type, count, custom;
};

class openFaceData : public engine::Record {
 public:
  Text activityUrl, activityId, inGameId;
};

class Notify : public engine::Record {
 public:
  Text type, count, custom;
};

class NotifyData : public engine::Record {
 public:
  Text id, inGameId;
  Ref<Notify> notify;
};

/// A badge's notice, with numbers where Notify has texts.
class NotifyBean : public engine::Record {
 public:
  int32_t type = 0;
  int32_t count = 0;
  Text custom;
};

class NotifyDataBean : public engine::Record {
 public:
  Text id, inGameId;
  Ref<NotifyBean> notify;
};

/// One open page as the Android side lists it.
class RNPage : public engine::Record {
 public:
  bool isShowing = false;
  Text inGameId;
  Text url;
  int32_t type = 0;
  Text windowId;
};

// Replies.

class openPageRet : public CallbackResult {
 public:
  /// The kind of page: 2 the web activity engine, 3 the in-game host; the others are the Android side's.
  int32_t type = 0;
  Text windowId;
};

class OperatePageRet : public CallbackResult {
 public:
  /// Whether the operation took effect.
  bool status = false;
};

/// What a page's close callback hears.
class PageCloseResult : public CallbackResult {
 public:
  int32_t type = 0;
  Text windowId;
  Text inGameId;
  int32_t pageType = 0;
};

class GetRNDebugRet : public CallbackResult {
 public:
  bool status = false;
};

class getSceneDataRet : public CallbackResult {
 public:
  std::vector<Ref<SceneData>> list;
};

class openFaceVerifyRet : public CallbackResult {
 public:
  std::vector<Ref<openFaceData>> list;
};

class queryActivityNotifyByTypeRet : public CallbackResult {
 public:
  std::vector<Ref<NotifyData>> list;
};

class queryActivityNotifyByIdRet : public CallbackResult {
 public:
  std::vector<Ref<NotifyData>> list;
};

class queryActivityNotifyDataRet : public CallbackResult {
 public:
  std::vector<Ref<NotifyDataBean>> data;
};

class QueryActivityNotifyRet : public CallbackResult {
 public:
  Text count, type, custom;
};

class FetchActivityUrlWithIdResultRet : public CallbackResult {
 public:
  Text activityUrl;
};

class getSenceUrlRet : public CallbackResult {
 public:
  Text url;
};

class updateGameConfigRet : public CallbackResult {};
class initBundlePackagesRet : public CallbackResult {};
class HomeDidLoadResultRet : public CallbackResult {};
class WarDidEndResultRet : public CallbackResult {};
class notifyIconClickSceneDidRet : public CallbackResult {};
class ShowTestPageRet : public CallbackResult {};

/// The reply methods of the page operations. A failure reply is only logged; a time-out is -1 "RN - request time
/// out" in the operation's own record, lists empty.
struct ReactNativeCallbackHandler {
  template <class R>
  static constexpr ReplyMethod<R> Page{{}, Trace::None, {}, false, nullptr, nullptr, &kPageHandler};

  static constexpr const ReplyMethod<FetchActivityUrlWithIdResultRet>& OnFetchActivityUrlWithIdCallback =
      Page<FetchActivityUrlWithIdResultRet>;
  static constexpr const ReplyMethod<OpenUrlResultRet>& OnOpenUrlCallback = Page<OpenUrlResultRet>;
  static constexpr const ReplyMethod<HomeDidLoadResultRet>& OnHomeDidLoadCallback = Page<HomeDidLoadResultRet>;
  static constexpr const ReplyMethod<WarDidEndResultRet>& OnWarDidEndCallback = Page<WarDidEndResultRet>;
  static constexpr const ReplyMethod<QueryConfigValueResultRet>& OnQueryConfigValueCallback =
      Page<QueryConfigValueResultRet>;
  static constexpr const ReplyMethod<QueryActivityNotifyRet>& OnQueryActivityNotifyCallback =
      Page<QueryActivityNotifyRet>;
  static constexpr const ReplyMethod<initBundlePackagesRet>& OnInitBundlePackagesCallback = Page<initBundlePackagesRet>;
  static constexpr const ReplyMethod<invitationPreBindRet>& OnInvitationPreBindCallback = Page<invitationPreBindRet>;
  static constexpr const ReplyMethod<getSenceUrlRet>& OnGetSenceUrlCallback = Page<getSenceUrlRet>;
  static constexpr const ReplyMethod<updateGameConfigRet>& OnUpdateGameConfigCallback = Page<updateGameConfigRet>;
  static constexpr const ReplyMethod<notifyIconClickSceneDidRet>& OnNotifyIconClickSceneDidCallback =
      Page<notifyIconClickSceneDidRet>;
  static constexpr const ReplyMethod<getSceneDataRet>& OnGetSceneDataCallback = Page<getSceneDataRet>;
  static constexpr const ReplyMethod<queryActivityNotifyByTypeRet>& OnQueryActivityNotifyByTypeCallback =
      Page<queryActivityNotifyByTypeRet>;
  static constexpr const ReplyMethod<queryActivityNotifyByIdRet>& OnQueryActivityNotifyByIdCallback =
      Page<queryActivityNotifyByIdRet>;
  static constexpr const ReplyMethod<queryActivityNotifyDataRet>& OnQueryActivityNotifyDataCallback =
      Page<queryActivityNotifyDataRet>;
  static constexpr const ReplyMethod<openPageRet>& OnopenPageCallback = Page<openPageRet>;
  static constexpr const ReplyMethod<openFaceVerifyRet>& OnopenFaceVerifyCallback = Page<openFaceVerifyRet>;
  static constexpr const ReplyMethod<OperatePageRet>& OnOperatePageCallback = Page<OperatePageRet>;
  static constexpr const ReplyMethod<CallbackResult>& OnSendMessageToPageCallback = Page<CallbackResult>;
  static constexpr const ReplyMethod<GetRNDebugRet>& OnGetRNDebugCallback = Page<GetRNDebugRet>;
  static constexpr const ReplyMethod<ShowTestPageRet>& OnShowTestPageCallback = Page<ShowTestPageRet>;
  static constexpr const ReplyMethod<CallbackResult>& OnSyncSkeldaCallback = Page<CallbackResult>;
  /// The two notice streams, as they came.
  static constexpr const ReplyMethod<Value>& ListenNativeNotificationCallback = Page<Value>;
};

/// The page operations of the publisher SDK. Making it registers the module and starts listening for the close
/// notices of the Android side's pages.
class BaseReactNativeSDK : public engine::Object {
 public:
  static void Reflect(engine::Class<BaseReactNativeSDK>& type);

  template <class R>
  using On = ResultAction<R>;
  using Parent = engine::Handle<engine::SceneObject>;

  /// The key of the close callback of a web activity engine's page.
  static constexpr std::string_view PelvraEngineWebViewCloseCallBackKey = "PelvraEngineWebViewCloseCallBackKey";

  BaseReactNativeSDK();

  /// With the host enabled, also asks for the host's common parameters and initialises it with them.
  void updateGameConfig(const Text& roleId, const Text& roleName, const Text& serverId,
                        On<updateGameConfigRet> callback);
  void syncSkelda(On<CallbackResult> callback);
  void getSceneData(const Text& type, On<getSceneDataRet> callback);
  void queryActivityNotifyDataByType(const Text& type, On<queryActivityNotifyDataRet> callback);
  void queryActivityNotifyDataById(const Text& id, On<queryActivityNotifyDataRet> callback);
  void queryActivityNotifyByType(const Text& type, On<queryActivityNotifyByTypeRet> callback);
  void queryActivityNotifyById(const Text& id, On<queryActivityNotifyByIdRet> callback);
  void openFaceVerify(const Text& type, On<openFaceVerifyRet> callback);
  void QueryConfigValueByKey(const Text& key, On<QueryConfigValueResultRet> callback);
  void QueryActivityNotify(On<QueryActivityNotifyRet> callback);
  void showPage(const Text& windowId, On<OperatePageRet> callback);
  void hidePage(const Text& windowId, On<OperatePageRet> callback);
  void closePage(const Text& windowId, On<OperatePageRet> callback);
  void sendMessageToPage(const Text& windowId, const Text& event, const Text& message, On<CallbackResult> callback);
  void getRNDebug(On<GetRNDebugRet> callback);
  void startBindPage(On<openPageRet> callback);
  void initBundlePackages(On<initBundlePackagesRet> callback);
  void invitationPreBind(On<invitationPreBindRet> callback);
  void OpenUrl(const Text& url, On<OpenUrlResultRet> callback);
  void HomeDidLoad(const Text& roleId, const Text& roleName, const Text& serverId, On<HomeDidLoadResultRet> callback);
  void WarDidEnd(On<WarDidEndResultRet> callback);
  void notifyIconClickSceneDid(On<notifyIconClickSceneDidRet> callback);
  void showTestPage(On<ShowTestPageRet> callback);
  void FetchActivityUrlWithId(const Text& activityId, On<FetchActivityUrlWithIdResultRet> callback);
  void getSenceUrl(const Text& type, On<getSenceUrlRet> callback);

  /// Pages whose URL contains "://rhpage" open in the in-game host while it is enabled: the open callback hears
  /// code 0, type 3 and window "RHPage" at once, whatever the host then does, and the close callback hears window
  /// "RHPage", page type 2, when the host closes the page. Others open on the Android side, whose successful answer
  /// keeps the close callback until the page's close notice. The parameters map travels as JSON text. A url that is
  /// none goes to the Android side as null.
  void openPage(const Text& url, Parent parentGo, const Text& inGameId, const Value& parameters,
                On<openPageRet> callback, On<PageCloseResult> closeCallback);
  void openPage(const Text& url, const Text& inGameId, const Value& parameters, On<openPageRet> callback);
  void openPage(const Text& url, Parent parentGo, const Text& inGameId, const Value& parameters,
                On<openPageRet> callback);
  void openPage(const Text& url, const Text& inGameId, const Value& parameters, On<openPageRet> callback,
                On<PageCloseResult> closeCallback);
  /// The parent is found by name; none for an empty name.
  void openPage(const Text& url, const std::string& parentName, const Text& inGameId, const Value& parameters,
                On<openPageRet> callback);
  void openPage(const Text& url, const std::string& parentName, const Text& inGameId, const Value& parameters,
                On<openPageRet> callback, On<PageCloseResult> closeCallback);

  void setRNDebug(bool isEnabled);
  /// Blocks for the Android side's list; empty when nothing, or nothing readable, came back.
  std::vector<Ref<RNPage>> getRNPages();
  /// Closes the in-game page too while the host is enabled.
  void closeAllPages();
  /// Every host notification that is not for the in-game host reaches the callback as JSON text, and so does every
  /// message that a page sends to the game. A later call replaces the callback.
  void listenNativeNotification(engine::Action<std::string> callback);

  void SetPelvraPanelActive(bool isActive);
  void sendMessageToPelvra(const std::string& message);
  void SetGameGoParent(const std::string& parentGoName);
  void SetGameGoParent(Parent parentGo);
  void SetGameAdvancedInjection(std::shared_ptr<reacthost::IRhGameAdvancedInjection> injection);
  void SetGameLoadFromFileFunc(PageHost::GameLoadFromFile func);
  void SetZevTouchIgnore(Parent go, bool isIgnore);
  void SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font);
  void SetGameData(const Value& gameData);
  void OpenDebugPage(const std::string& ip, const std::string& port, Parent parentGo);
  void OpenDebugPage(const std::string& debugUrl, Parent parentGo);

  /// Close callbacks of the Android side's open pages, by window id or the web activity engine's key.
  std::map<std::string, On<PageCloseResult>, std::less<>> pageCloseDic;

 private:
  void OnPelvraEngineNotification(const Value& notice);
  /// Made on first use.
  On<RHGetCommonParamsResult> commonParamsCallback;
  void OnHostNotification(const engine::Action<std::string>& callback, const Value& notification);
};

/// Owns the page SDK object. Making it asks the host's manager for the configuration as well.
class RXReactNativeMgr : public engine::Object, public ServiceSingleton<RXReactNativeMgr> {
 public:
  const engine::Ref<BaseReactNativeSDK>& SDK() const { return m_sdk; }

 private:
  friend class ServiceSingleton<RXReactNativeMgr>;
  RXReactNativeMgr();

  engine::Ref<BaseReactNativeSDK> m_sdk;
};

/// Whether pages open in the in-game host: the configuration does not switch it off, or has not arrived.
bool IsReactHostEnabled();

/// Registers the page records and objects.
void RegisterReactNativeTypes();

}  // namespace RXSDK
