#include "reacthost/runtime/PublisherSdk.h"

#include "engine/base/Environment.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "sdk/client/PageHost.h"
#include "sdk/client/ReactHostSDK.h"

namespace reacthost {
namespace {

using RXSDK::RXReactHostMgr;

/// What the page host asks of the SDK.
class SdkServices final : public PageServices {
 public:
  /// A folder that the Android side names relative to nothing lies in the installed data.
  std::string PreBundlePath() override {
    const std::string& path = RXReactHostMgr::instance().preBundlePath();
    if (path.empty() || path.front() == '/') return path;
    return engine::Environment::Current().readOnlyFolder + "/" + path;
  }
  void SetBundleRunning(bool running) override { RXReactHostMgr::instance().SDK()->SetBundleRunning(running); }
  void SyncSkelda() override {
    RXReactHostMgr::instance().SDK()->SyncSkelda([](const engine::Ref<RXSDK::CallbackResult>&) {});
  }

  void RhRequest(const std::string& url, const std::string& method, const engine::Value& parameters,
                 const engine::Value& headers, int32_t isJson, PageReply reply) override {
    SDK().RhRequest(
        url, method, parameters, headers, isJson,
        Answer<RXSDK::RHRequestResult>(reply, [](const auto& result) { return engine::Value(result.data); }));
  }
  void RHSendMessageToHost(const std::string& message) override { SDK().RHSendMessageToHost(message); }
  void RHOpenUrl(const std::string& url, PageReply reply) override {
    SDK().RHOpenUrl(url, Answer<RXSDK::RHOpenUrlResult>(reply));
  }
  void RHGetUserInfo(PageReply reply) override {
    SDK().RHGetUserInfo(Answer<RXSDK::RHGetUserInfoResult>(reply, [](const auto& result) { return result.data; }));
  }
  void RHGetCommonParams(PageReply reply) override {
    SDK().RHGetCommonParams(
        Answer<RXSDK::RHGetCommonParamsResult>(reply, [](const auto& result) { return result.data; }));
  }
  void RHMonitorEvent(const std::string& eventName, const engine::Value& category, const engine::Value& metric,
                      const engine::Value& extra, PageReply reply) override {
    SDK().RHMonitorEvent(eventName, category, metric, extra, Answer<RXSDK::RHMonitorEventResult>(reply));
  }
  void RHLinkingCanOpenUrl(const std::string& url, PageReply reply) override {
    SDK().RHLinkingCanOpenUrl(url, Answer<RXSDK::RHLinkingCanOpenUrlResult>(
                                       reply, [](const auto& result) { return engine::Value(result.canOpen); }));
  }
  void RHLinkingOpenUrl(const std::string& url, PageReply reply) override {
    SDK().RHLinkingOpenUrl(url, Answer<RXSDK::CallbackResult>(reply));
  }

 private:
  static RXSDK::BaseReactHostSDK& SDK() { return *RXReactHostMgr::instance().SDK(); }

  /// The SDK's record as the page host's answer; `data` picks what it carries besides the code and message.
  template <class R, class Data = engine::Value (*)(const R&)>
  static RXSDK::ResultAction<R> Answer(
      PageReply reply, Data data = [](const R&) { return engine::Value(); }) {
    if (!reply) return {};
    return [reply = std::move(reply), data](const engine::Ref<R>& result) {
      reply(PageAnswer{result->code, result->message.value_or(""), data(*result)});
    };
  }
};

/// The page host as the SDK reaches it.
class HostForSdk final : public RXSDK::PageHost {
 public:
  void Init(const std::optional<engine::ValueMap>& initParams) override {
    if (initParams) {
      ZevMain::Init(*initParams);
    } else {
      ZevMain::Init();
    }
  }
  void OpenPage(const std::string& url, const std::string& inGameId, engine::Handle<engine::SceneObject> parentGo,
                engine::Action<> closeCallback) override {
    ZevMain::OpenPage(url, inGameId, parentGo, std::move(closeCallback));
  }
  void Close() override { ZevMain::Close(); }
  void SetPelvraPanelActive(bool isActive) override { ZevMain::SetPelvraPanelActive(isActive); }
  void SendMessageToRh(const std::string& message) override { ZevMain::SendMessageToRh(message); }
  void SetRhGameAdvancedInjection(std::shared_ptr<IRhGameAdvancedInjection> injection) override {
    ZevMain::SetRhGameAdvancedInjection(std::move(injection));
  }
  void SetRhGameLoadFromFileFunc(GameLoadFromFile gameLoadAsset) override {
    ZevMain::SetRhGameLoadFromFileFunc(std::move(gameLoadAsset));
  }
  void SetGameGoParent(const std::string& parentGoName) override { ZevMain::SetGameGoParent(parentGoName); }
  void SetGameGoParent(engine::Handle<engine::SceneObject> parentGo) override { ZevMain::SetGameGoParent(parentGo); }
  void SetZevTouchIgnore(engine::Handle<engine::SceneObject> go, bool isIgnore) override {
    ZevMain::SetZevTouchIgnore(go, isIgnore);
  }
  void SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font) override {
    ZevMain::SetGameFont(fontName, std::move(font));
  }
  void SetGameData(const engine::Value& gameData) override { ZevMain::SetGameData(gameData); }
  void DebugPage(const std::string& ip, const std::string& port,
                 engine::Handle<engine::SceneObject> parentGo) override {
    ZevMain::DebugPage(ip, port, parentGo);
  }
  void DebugPage(const std::string& debugUrl, engine::Handle<engine::SceneObject> parentGo) override {
    ZevMain::DebugPage(debugUrl, parentGo);
  }
};

}  // namespace

void UsePublisherSdk() {
  static SdkServices services;
  static HostForSdk host;
  PageServices::Use(&services);
  RXSDK::PageHost::Use(&host);
}

}  // namespace reacthost
