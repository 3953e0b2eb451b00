#include "sdk/client/ReactNativeSDK.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/GLog.h"
#include "sdk/client/ReactHostSDK.h"
#include "sdk/client/RecordField.h"

namespace RXSDK {
namespace {

using M = ReactNativeMethodName;
using H = ReactNativeCallbackHandler;
using SparlinkLib::Sparlink;

constexpr auto kRegister = Message(M::Init);
constexpr auto kUpdateGameConfig = Message(M::updateGameConfig, "roleId", "roleName", "serverId");
constexpr auto kSyncSkelda = Message(M::syncSkelda).AsEmpty();
constexpr auto kGetSceneData = Message(M::getSceneData, "type");
constexpr auto kNotifyDataByType = Message(M::queryActivityNotifyDataByType, "type");
constexpr auto kNotifyDataById = Message(M::queryActivityNotifyDataById, "id");
constexpr auto kNotifyByType = Message(M::queryActivityNotifyByType, "type");
constexpr auto kNotifyById = Message(M::queryActivityNotifyById, "id");
constexpr auto kOpenPage = Message(M::openPage, "url", "inGameId", "params");
constexpr auto kOpenFaceVerify = Message(M::openFaceVerify, "type");
constexpr auto kQueryConfigValue = Message(M::QueryConfigValueByKey, "key");
constexpr auto kQueryActivityNotify = Message(M::QueryActivityNotify).AsEmpty();
constexpr auto kShowPage = Message(M::showPage, "windowId");
constexpr auto kHidePage = Message(M::hidePage, "windowId");
constexpr auto kClosePage = Message(M::closePage, "windowId");
constexpr auto kSendMessageToPage = Message(M::sendMessageToPage, "windowId", "event", "message");
constexpr auto kGetRNDebug = Message(M::getRNDebug).AsEmpty();
constexpr auto kStartBindPage = Message(M::startBindPage).AsEmpty();
constexpr auto kInitBundlePackages = Message(M::initBundlePackages).AsEmpty();
constexpr auto kInvitationPreBind = Message(M::invitationPreBind).AsEmpty();
constexpr auto kOpenUrl = Message(M::OpenUrl, "url");
constexpr auto kHomeDidLoad = Message(M::GameHomeDidLoadWithRoleId, "roleId", "roleName", "serverId");
constexpr auto kWarDidEnd = Message(M::WarDidFinish).AsEmpty();
constexpr auto kNotifyIconClick = Message(M::notifyIconClickSceneDid).AsEmpty();
constexpr auto kShowTestPage = Message(M::showTestPage).AsEmpty();
constexpr auto kFetchActivityUrl = Message(M::FetchActivityUrlWithId, "activityId");
constexpr auto kGetSenceUrl = Message(M::getSenceUrl, "type");
constexpr auto kSetRNDebug = Message(M::setRNDebug, "rnDebug");
constexpr auto kGetRNPages = Message(M::getRNPages);
constexpr auto kCloseAllPages = Message(M::closeAllPages);

/// The in-game host's page kind and window, as its pages are known to callers.
constexpr int32_t kInGamePageType = 3;
constexpr std::string_view kInGameWindow = "RHPage";
constexpr std::string_view kInGamePageMarker = "://rhpage";

/// The text under `key`, when the object has one that is text.
std::optional<std::string> TextAt(const Value& object, std::string_view key) {
  const Value* value = object.IsMap() ? object.Find(key) : nullptr;
  if (!value || !value->IsText()) return std::nullopt;
  return value->AsText();
}

/// The whole number under `key`; none when it is absent; an error when it is not a whole number.
std::optional<int32_t> IntegerAt(const Value& object, std::string_view key) {
  const Value* value = object.IsMap() ? object.Find(key) : nullptr;
  if (!value || value->IsNull()) return std::nullopt;
  if (!value->IsInteger()) engine::Fail("{} is not a whole number", key);
  return value->AsInt();
}

engine::Handle<engine::SceneObject> ParentNamed(const std::string& name) {
  return name.empty() ? engine::Handle<engine::SceneObject>() : engine::SceneObject::Find(name);
}

}  // namespace

bool IsReactHostEnabled() { return !RXReactHostMgr::instance().config()->rhDisable; }

BaseReactNativeSDK::BaseReactNativeSDK() {
  Send(kRegister);
  Listen(For<Value>(ReactNativeResultName::RXPelvraEngineNotification, H::ListenNativeNotificationCallback,
                    engine::WhileAlive(this, [this](const Value& notice) { OnPelvraEngineNotification(notice); })));
}

void BaseReactNativeSDK::updateGameConfig(const Text& roleId, const Text& roleName, const Text& serverId,
                                          On<updateGameConfigRet> callback) {
  Reply(kUpdateGameConfig, H::OnUpdateGameConfigCallback, std::move(callback), roleId, roleName, serverId);
  if (!IsReactHostEnabled()) return;
  // One action for every call: whatever the answer, the host starts with the data it carries, or with none.
  if (!commonParamsCallback) {
    commonParamsCallback = [](const Ref<RHGetCommonParamsResult>& reply) {
      const Value& data = reply->data;
      PageHost::Current().Init(data.IsMap() ? std::optional<engine::ValueMap>(data.AsMap()) : std::nullopt);
    };
  }
  RXReactHostMgr::instance().SDK()->RHGetCommonParams(commonParamsCallback);
}

void BaseReactNativeSDK::syncSkelda(On<CallbackResult> callback) {
  Reply(kSyncSkelda, H::OnSyncSkeldaCallback, std::move(callback));
}
void BaseReactNativeSDK::getSceneData(const Text& type, On<getSceneDataRet> callback) {
  Reply(kGetSceneData, H::OnGetSceneDataCallback, std::move(callback), type);
}
void BaseReactNativeSDK::queryActivityNotifyDataByType(const Text& type, On<queryActivityNotifyDataRet> callback) {
  Reply(kNotifyDataByType, H::OnQueryActivityNotifyDataCallback, std::move(callback), type);
}
void BaseReactNativeSDK::queryActivityNotifyDataById(const Text& id, On<queryActivityNotifyDataRet> callback) {
  Reply(kNotifyDataById, H::OnQueryActivityNotifyDataCallback, std::move(callback), id);
}
void BaseReactNativeSDK::queryActivityNotifyByType(const Text& type, On<queryActivityNotifyByTypeRet> callback) {
  Reply(kNotifyByType, H::OnQueryActivityNotifyByTypeCallback, std::move(callback), type);
}
void BaseReactNativeSDK::queryActivityNotifyById(const Text& id, On<queryActivityNotifyByIdRet> callback) {
  Reply(kNotifyById, H::OnQueryActivityNotifyByIdCallback, std::move(callback), id);
}
void BaseReactNativeSDK::openFaceVerify(const Text& type, On<openFaceVerifyRet> callback) {
  Reply(kOpenFaceVerify, H::OnopenFaceVerifyCallback, std::move(callback), type);
}
void BaseReactNativeSDK::QueryConfigValueByKey(const Text& key, On<QueryConfigValueResultRet> callback) {
  Reply(kQueryConfigValue, H::OnQueryConfigValueCallback, std::move(callback), key);
}
void BaseReactNativeSDK::QueryActivityNotify(On<QueryActivityNotifyRet> callback) {
  Reply(kQueryActivityNotify, H::OnQueryActivityNotifyCallback, std::move(callback));
}
void BaseReactNativeSDK::showPage(const Text& windowId, On<OperatePageRet> callback) {
  Reply(kShowPage, H::OnOperatePageCallback, std::move(callback), windowId);
}
void BaseReactNativeSDK::hidePage(const Text& windowId, On<OperatePageRet> callback) {
  Reply(kHidePage, H::OnOperatePageCallback, std::move(callback), windowId);
}
void BaseReactNativeSDK::closePage(const Text& windowId, On<OperatePageRet> callback) {
  Reply(kClosePage, H::OnOperatePageCallback, std::move(callback), windowId);
}
void BaseReactNativeSDK::sendMessageToPage(const Text& windowId, const Text& event, const Text& message,
                                           On<CallbackResult> callback) {
  Reply(kSendMessageToPage, H::OnSendMessageToPageCallback, std::move(callback), windowId, event, message);
}
void BaseReactNativeSDK::getRNDebug(On<GetRNDebugRet> callback) {
  Reply(kGetRNDebug, H::OnGetRNDebugCallback, std::move(callback));
}
void BaseReactNativeSDK::startBindPage(On<openPageRet> callback) {
  Reply(kStartBindPage, H::OnopenPageCallback, std::move(callback));
}
void BaseReactNativeSDK::initBundlePackages(On<initBundlePackagesRet> callback) {
  Reply(kInitBundlePackages, H::OnInitBundlePackagesCallback, std::move(callback));
}
void BaseReactNativeSDK::invitationPreBind(On<invitationPreBindRet> callback) {
  Reply(kInvitationPreBind, H::OnInvitationPreBindCallback, std::move(callback));
}
void BaseReactNativeSDK::OpenUrl(const Text& url, On<OpenUrlResultRet> callback) {
  Reply(kOpenUrl, H::OnOpenUrlCallback, std::move(callback), url);
}
void BaseReactNativeSDK::HomeDidLoad(const Text& roleId, const Text& roleName, const Text& serverId,
                                     On<HomeDidLoadResultRet> callback) {
  Reply(kHomeDidLoad, H::OnHomeDidLoadCallback, std::move(callback), roleId, roleName, serverId);
}
void BaseReactNativeSDK::WarDidEnd(On<WarDidEndResultRet> callback) {
  Reply(kWarDidEnd, H::OnWarDidEndCallback, std::move(callback));
}
void BaseReactNativeSDK::notifyIconClickSceneDid(On<notifyIconClickSceneDidRet> callback) {
  Reply(kNotifyIconClick, H::OnNotifyIconClickSceneDidCallback, std::move(callback));
}
void BaseReactNativeSDK::showTestPage(On<ShowTestPageRet> callback) {
  Reply(kShowTestPage, H::OnShowTestPageCallback, std::move(callback));
}
void BaseReactNativeSDK::FetchActivityUrlWithId(const Text& activityId, On<FetchActivityUrlWithIdResultRet> callback) {
  Reply(kFetchActivityUrl, H::OnFetchActivityUrlWithIdCallback, std::move(callback), activityId);
}
void BaseReactNativeSDK::getSenceUrl(const Text& type, On<getSenceUrlRet> callback) {
  Reply(kGetSenceUrl, H::OnGetSenceUrlCallback, std::move(callback), type);
}

void BaseReactNativeSDK::openPage(const Text& url, Parent parentGo, const Text& inGameId, const Value& parameters,
                                  On<openPageRet> callback, On<PageCloseResult> closeCallback) {
  const std::string params = parameters.IsNull() ? std::string("{}") : engine::WriteJson(parameters);
  const bool inGame = IsReactHostEnabled() && url && url->find(kInGamePageMarker) != std::string::npos;
  if (!inGame) {
    const auto opened = [this, alive = engine::HandleBase(this), closeCallback,
                         callback](const Ref<openPageRet>& reply) {
      if (reply->code == 0 && closeCallback && engine::RefBase(alive.GetObject())) {
        if (reply->type == 2) {
          pageCloseDic.insert_or_assign(std::string(PelvraEngineWebViewCloseCallBackKey), closeCallback);
        } else if (reply->windowId && !reply->windowId->empty()) {
          pageCloseDic.insert_or_assign(*reply->windowId, closeCallback);
        }
      }
      SdkUtil::InvokeAction<Ref<openPageRet>>(callback, reply);
    };
    return Reply(kOpenPage, H::OnopenPageCallback, opened, url, inGameId, params);
  }
  auto answer = engine::New<openPageRet>();
  answer->type = kInGamePageType;
  answer->windowId = kInGameWindow;
  SdkUtil::InvokeAction<Ref<openPageRet>>(callback, answer);
  engine::Action<> closed;
  if (closeCallback) {
    closed = [closeCallback, id = inGameId.value_or("")] {
      auto result = engine::New<PageCloseResult>();
      result->windowId = kInGameWindow;
      result->pageType = 2;
      result->inGameId = id;
      SdkUtil::InvokeAction<Ref<PageCloseResult>>(closeCallback, result);
    };
  }
  PageHost::Current().OpenPage(*url, inGameId.value_or(""), parentGo, std::move(closed));
}

void BaseReactNativeSDK::openPage(const Text& url, const Text& inGameId, const Value& parameters,
                                  On<openPageRet> callback) {
  openPage(url, Parent(), inGameId, parameters, std::move(callback), {});
}
void BaseReactNativeSDK::openPage(const Text& url, Parent parentGo, const Text& inGameId, const Value& parameters,
                                  On<openPageRet> callback) {
  openPage(url, parentGo, inGameId, parameters, std::move(callback), {});
}
void BaseReactNativeSDK::openPage(const Text& url, const Text& inGameId, const Value& parameters,
                                  On<openPageRet> callback, On<PageCloseResult> closeCallback) {
  openPage(url, Parent(), inGameId, parameters, std::move(callback), std::move(closeCallback));
}
void BaseReactNativeSDK::openPage(const Text& url, const std::string& parentName, const Text& inGameId,
                                  const Value& parameters, On<openPageRet> callback) {
  openPage(url, ParentNamed(parentName), inGameId, parameters, std::move(callback), {});
}
void BaseReactNativeSDK::openPage(const Text& url, const std::string& parentName, const Text& inGameId,
                                  const Value& parameters, On<openPageRet> callback,
                                  On<PageCloseResult> closeCallback) {
  openPage(url, ParentNamed(parentName), inGameId, parameters, std::move(callback), std::move(closeCallback));
}

void BaseReactNativeSDK::OnPelvraEngineNotification(const Value& notice) {
  if (TextAt(notice, "action") != "window_status_change") return;
  const Value* found = notice.Find("params");
  const Value params = found ? *found : Value();
  try {
    const int32_t type = IntegerAt(params, "type").value_or(0);
    if (type == 2) return;
    const std::string windowId = TextAt(params, "window_id").value_or("");
    const std::string key = type == 1 ? std::string(PelvraEngineWebViewCloseCallBackKey) : windowId;
    const auto entry = pageCloseDic.find(key);
    if (entry == pageCloseDic.end()) return;
    const std::optional<std::string> inGameId = TextAt(params, "ingame_id");
    const std::optional<int32_t> pageType = IntegerAt(params, "page_type");
    if (!inGameId || !pageType) engine::Fail("the close notice lacks ingame_id or page_type");
    auto result = engine::New<PageCloseResult>();
    result->windowId = windowId;
    result->inGameId = *inGameId;
    result->pageType = *pageType;
    // The entry leaves first: the callback hears its page once, even when the notice comes again inside it, and a
    // callback that opens the same window again keeps its new callback.
    const On<PageCloseResult> callback = entry->second;
    pageCloseDic.erase(entry);
    SdkUtil::InvokeAction<Ref<PageCloseResult>>(callback, result);
  } catch (const std::exception& error) {
    GLog::LogException(error);
  }
}

void BaseReactNativeSDK::setRNDebug(bool isEnabled) { Send(kSetRNDebug, isEnabled); }

std::vector<Ref<RNPage>> BaseReactNativeSDK::getRNPages() {
  const Value answer = Sparlink::CallSync(kGetRNPages.message, Parameters(kGetRNPages));
  if (answer.IsNull()) return {};
  const std::string text = answer.IsText() ? answer.AsText() : engine::WriteJson(answer);
  return SdkUtil::ToValue<std::vector<Ref<RNPage>>>(text);
}

void BaseReactNativeSDK::closeAllPages() {
  if (IsReactHostEnabled()) PageHost::Current().Close();
  Send(kCloseAllPages);
}

void BaseReactNativeSDK::listenNativeNotification(engine::Action<std::string> callback) {
  RXReactHostMgr::instance().SDK()->sendToHostMessageAction = callback;
  Listen(For<Value>(ReactNativeResultName::RXRNHostNotification, H::ListenNativeNotificationCallback,
                    engine::WhileAlive(this, [this, callback](const Value& notification) {
                      OnHostNotification(callback, notification);
                    })));
}

void BaseReactNativeSDK::OnHostNotification(const engine::Action<std::string>& callback, const Value& notification) {
  if (IsReactHostEnabled() && TextAt(notification, "messageType").value_or("") == "rh_message") {
    const std::string action = TextAt(notification, "action").value_or("");
    if (action == "init") {
      PageHost::Current().Init(std::nullopt);
    } else if (action == "openurl") {
      const Value* params = notification.Find("params");
      if (params && params->IsMap() && params->Find("url")) {
        const Value& url = (*params)["url"];
        PageHost::Current().OpenPage(url.IsText() ? url.AsText() : engine::WriteJson(url), "", {}, {});
      }
    }
    return;
  }
  SdkUtil::InvokeAction(callback, engine::WriteJson(notification));
}

void BaseReactNativeSDK::SetPelvraPanelActive(bool isActive) { PageHost::Current().SetPelvraPanelActive(isActive); }
void BaseReactNativeSDK::sendMessageToPelvra(const std::string& message) {
  PageHost::Current().SendMessageToRh(message);
}
void BaseReactNativeSDK::SetGameGoParent(const std::string& parentGoName) {
  RXReactHostMgr::instance().SDK()->SetGameGoParent(parentGoName);
}
void BaseReactNativeSDK::SetGameGoParent(Parent parentGo) {
  RXReactHostMgr::instance().SDK()->SetGameGoParent(parentGo);
}
void BaseReactNativeSDK::SetGameAdvancedInjection(std::shared_ptr<reacthost::IRhGameAdvancedInjection> injection) {
  RXReactHostMgr::instance().SDK()->SetGameAdvancedInjection(std::move(injection));
}
void BaseReactNativeSDK::SetGameLoadFromFileFunc(PageHost::GameLoadFromFile func) {
  RXReactHostMgr::instance().SDK()->SetGameLoadFromFileFunc(std::move(func));
}
void BaseReactNativeSDK::SetZevTouchIgnore(Parent go, bool isIgnore) {
  RXReactHostMgr::instance().SDK()->SetZevTouchIgnore(go, isIgnore);
}
void BaseReactNativeSDK::SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font) {
  RXReactHostMgr::instance().SDK()->SetGameFont(fontName, std::move(font));
}
void BaseReactNativeSDK::SetGameData(const Value& gameData) { RXReactHostMgr::instance().SDK()->SetGameData(gameData); }
void BaseReactNativeSDK::OpenDebugPage(const std::string& ip, const std::string& port, Parent parentGo) {
  RXReactHostMgr::instance().SDK()->OpenDebugPage(ip, port, parentGo);
}
void BaseReactNativeSDK::OpenDebugPage(const std::string& debugUrl, Parent parentGo) {
  RXReactHostMgr::instance().SDK()->OpenDebugPage(debugUrl, parentGo);
}

RXReactNativeMgr::RXReactNativeMgr() {
  if (m_sdk) return;
  m_sdk = engine::New<BaseReactNativeSDK>();
  RXReactHostMgr::instance().GetKVConfig();
}

void BaseReactNativeSDK::Reflect(engine::Class<BaseReactNativeSDK>& type) {
  using Self = BaseReactNativeSDK;
  using Close = On<PageCloseResult>;
  using Open = On<openPageRet>;
  using Name = const std::string&;
  type.Constant("PelvraEngineWebViewCloseCallBackKey", PelvraEngineWebViewCloseCallBackKey)
      .Method("updateGameConfig", &Self::updateGameConfig)
      .Method("syncSkelda", &Self::syncSkelda)
      .Method("getSceneData", &Self::getSceneData)
      .Method("queryActivityNotifyDataByType", &Self::queryActivityNotifyDataByType)
      .Method("queryActivityNotifyDataById", &Self::queryActivityNotifyDataById)
      .Method("queryActivityNotifyByType", &Self::queryActivityNotifyByType)
      .Method("queryActivityNotifyById", &Self::queryActivityNotifyById)
      .Method("openFaceVerify", &Self::openFaceVerify)
      .Method("QueryConfigValueByKey", &Self::QueryConfigValueByKey)
      .Method("QueryActivityNotify", &Self::QueryActivityNotify)
      .Method("showPage", &Self::showPage)
      .Method("hidePage", &Self::hidePage)
      .Method("closePage", &Self::closePage)
      .Method("sendMessageToPage", &Self::sendMessageToPage)
      .Method("getRNDebug", &Self::getRNDebug)
      .Method("startBindPage", &Self::startBindPage)
      .Method("initBundlePackages", &Self::initBundlePackages)
      .Method("invitationPreBind", &Self::invitationPreBind)
      .Method("OpenUrl", &Self::OpenUrl)
      .Method("HomeDidLoad", &Self::HomeDidLoad)
      .Method("WarDidEnd", &Self::WarDidEnd)
      .Method("notifyIconClickSceneDid", &Self::notifyIconClickSceneDid)
      .Method("showTestPage", &Self::showTestPage)
      .Method("FetchActivityUrlWithId", &Self::FetchActivityUrlWithId)
      .Method("getSenceUrl", &Self::getSenceUrl)
      .Method("openPage",
              engine::Overload<const Text&, Parent, const Text&, const Value&, Open, Close>(&Self::openPage))
      .Method("openPage", engine::Overload<const Text&, const Text&, const Value&, Open>(&Self::openPage))
      .Method("openPage", engine::Overload<const Text&, Parent, const Text&, const Value&, Open>(&Self::openPage))
      .Method("openPage", engine::Overload<const Text&, const Text&, const Value&, Open, Close>(&Self::openPage))
      .Method("openPage", engine::Overload<const Text&, Name, const Text&, const Value&, Open>(&Self::openPage))
      .Method("openPage", engine::Overload<const Text&, Name, const Text&, const Value&, Open, Close>(&Self::openPage))
      .Method("setRNDebug", &Self::setRNDebug)
      .Method("getRNPages", &Self::getRNPages)
      .Method("closeAllPages", &Self::closeAllPages)
      .Method("listenNativeNotification", &Self::listenNativeNotification)
      .Method("SetPelvraPanelActive", &Self::SetPelvraPanelActive)
      .Method("sendMessageToPelvra", &Self::sendMessageToPelvra)
      .Method("SetGameGoParent", engine::Overload<Name>(&Self::SetGameGoParent))
      .Method("SetGameGoParent", engine::Overload<Parent>(&Self::SetGameGoParent))
      .Method("SetGameLoadFromFileFunc", &Self::SetGameLoadFromFileFunc)
      .Method("SetZevTouchIgnore", &Self::SetZevTouchIgnore)
      .Method("SetGameFont", &Self::SetGameFont)
      .Method("SetGameData", &Self::SetGameData)
      .Method("OpenDebugPage", engine::Overload<Name, Name, Parent>(&Self::OpenDebugPage))
      .Method("OpenDebugPage", engine::Overload<Name, Parent>(&Self::OpenDebugPage));
}

void RegisterReactNativeTypes() {
  using engine::Register;
#define RX_NAME(name) .Constant(#name, M::name)
  Register<ReactNativeMethodName>("RXSDK.ReactNativeMethodName") RX_NAME(Init) RX_NAME(FetchActivityUrlWithId)
      RX_NAME(OpenUrl) RX_NAME(GameHomeDidLoadWithRoleId) RX_NAME(WarDidFinish) RX_NAME(SetUpOrientation)
          RX_NAME(ListenNativeNotification) RX_NAME(QueryConfigValueByKey) RX_NAME(QueryActivityNotify)
              RX_NAME(invitationPreBind) RX_NAME(getSenceUrl) RX_NAME(updateGameConfig) RX_NAME(notifyIconClickSceneDid)
                  RX_NAME(initBundlePackages) RX_NAME(getSceneData) RX_NAME(queryActivityNotifyByType)
                      RX_NAME(queryActivityNotifyById) RX_NAME(openPage) RX_NAME(openFaceVerify)
                          RX_NAME(queryActivityNotifyDataByType) RX_NAME(queryActivityNotifyDataById) RX_NAME(showPage)
                              RX_NAME(hidePage) RX_NAME(closePage) RX_NAME(sendMessageToPage) RX_NAME(startBindPage)
                                  RX_NAME(setRNDebug) RX_NAME(getRNDebug) RX_NAME(getRNPages) RX_NAME(closeAllPages)
                                      RX_NAME(showTestPage) RX_NAME(syncSkelda);
#undef RX_NAME
  Register<ReactNativeResultName>("RXSDK.ReactNativeResultName")
      .Constant("RXRNHostNotification", ReactNativeResultName::RXRNHostNotification)
      .Constant("RXPelvraEngineNotification", ReactNativeResultName::RXPelvraEngineNotification);
  Register<SceneData, engine::Record>("RXSDK.SceneData") RX_FIELD(SceneData, activityUrl)
      RX_FIELD(SceneData, activityId) RX_FIELD(SceneData, inGameId) RX_FIELD(SceneData, type) RX_FIELD(SceneData, count)
          RX_FIELD(SceneData, custom);
  Register<openFaceData, engine::Record>("RXSDK.openFaceData") RX_FIELD(openFaceData, activityUrl)
      RX_FIELD(openFaceData, activityId) RX_FIELD(openFaceData, inGameId);
  Register<Notify, engine::Record>("RXSDK.Notify") RX_FIELD(Notify, type) RX_FIELD(Notify, count)
      RX_FIELD(Notify, custom);
  Register<NotifyData, engine::Record>("RXSDK.NotifyData") RX_FIELD(NotifyData, id) RX_FIELD(NotifyData, inGameId)
      RX_FIELD(NotifyData, notify);
  Register<NotifyBean, engine::Record>("RXSDK.NotifyBean") RX_FIELD(NotifyBean, type) RX_FIELD(NotifyBean, count)
      RX_FIELD(NotifyBean, custom);
  Register<NotifyDataBean, engine::Record>("RXSDK.NotifyDataBean") RX_FIELD(NotifyDataBean, id)
      RX_FIELD(NotifyDataBean, inGameId) RX_FIELD(NotifyDataBean, notify);
  Register<RNPage, engine::Record>("RXSDK.RNPage") RX_FIELD(RNPage, isShowing) RX_FIELD(RNPage, inGameId)
      RX_FIELD(RNPage, url) RX_FIELD(RNPage, type) RX_FIELD(RNPage, windowId);
  Register<openPageRet, CallbackResult>("RXSDK.openPageRet") RX_FIELD(openPageRet, type)
      RX_FIELD(openPageRet, windowId);
  Register<OperatePageRet, CallbackResult>("RXSDK.OperatePageRet") RX_FIELD(OperatePageRet, status);
  Register<PageCloseResult, CallbackResult>("RXSDK.PageCloseResult") RX_FIELD(PageCloseResult, type)
      RX_FIELD(PageCloseResult, windowId) RX_FIELD(PageCloseResult, inGameId) RX_FIELD(PageCloseResult, pageType);
  Register<GetRNDebugRet, CallbackResult>("RXSDK.GetRNDebugRet") RX_FIELD(GetRNDebugRet, status);
  Register<getSceneDataRet, CallbackResult>("RXSDK.getSceneDataRet") RX_FIELD(getSceneDataRet, list);
  Register<openFaceVerifyRet, CallbackResult>("RXSDK.openFaceVerifyRet") RX_FIELD(openFaceVerifyRet, list);
  Register<queryActivityNotifyByTypeRet, CallbackResult>("RXSDK.queryActivityNotifyByTypeRet")
      RX_FIELD(queryActivityNotifyByTypeRet, list);
  Register<queryActivityNotifyByIdRet, CallbackResult>("RXSDK.queryActivityNotifyByIdRet")
      RX_FIELD(queryActivityNotifyByIdRet, list);
  Register<queryActivityNotifyDataRet, CallbackResult>("RXSDK.queryActivityNotifyDataRet")
      RX_FIELD(queryActivityNotifyDataRet, data);
  Register<QueryActivityNotifyRet, CallbackResult>("RXSDK.QueryActivityNotifyRet") RX_FIELD(
      QueryActivityNotifyRet, count) RX_FIELD(QueryActivityNotifyRet, type) RX_FIELD(QueryActivityNotifyRet, custom);
  Register<FetchActivityUrlWithIdResultRet, CallbackResult>("RXSDK.FetchActivityUrlWithIdResultRet")
      RX_FIELD(FetchActivityUrlWithIdResultRet, activityUrl);
  Register<getSenceUrlRet, CallbackResult>("RXSDK.getSenceUrlRet") RX_FIELD(getSenceUrlRet, url);
  Register<updateGameConfigRet, CallbackResult>("RXSDK.updateGameConfigRet");
  Register<initBundlePackagesRet, CallbackResult>("RXSDK.initBundlePackagesRet");
  Register<HomeDidLoadResultRet, CallbackResult>("RXSDK.HomeDidLoadResultRet");
  Register<WarDidEndResultRet, CallbackResult>("RXSDK.WarDidEndResultRet");
  Register<notifyIconClickSceneDidRet, CallbackResult>("RXSDK.notifyIconClickSceneDidRet");
  Register<ShowTestPageRet, CallbackResult>("RXSDK.ShowTestPageRet");
  Register<BaseReactNativeSDK>("RXSDK.BaseReactNativeSDK").NotConstructible();
  Register<RXReactNativeMgr>("RXSDK.RXReactNativeMgr")
      .NotConstructible()
      .StaticProperty("instance", [] { return engine::Ref<RXReactNativeMgr>(&RXReactNativeMgr::instance()); })
      .Property("SDK", &RXReactNativeMgr::SDK);
}

}  // namespace RXSDK
