#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/client/PageHost.h"
#include "sdk/client/ReactHostSDK.h"
#include "sdk/client/ReactNativeSDK.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using RXSDK::BaseReactNativeSDK;
using RXSDK::RXReactHostMgr;
using RXSDK::RXReactNativeMgr;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view kOnlineKey = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kSandboxKey = "fedcba9876543210fedcba9876543210";
constexpr std::string_view kInGameUrl = "vornik10042://rhpage?rctModule=events";

/// The page host, as far as the SDK reaches it: each call is written down.
struct RecordingHost final : RXSDK::PageHost {
  void Init(const std::optional<engine::ValueMap>& initParams) override {
    calls.push_back(initParams ? "init " + engine::WriteJson(Value(*initParams)) : "init");
  }
  void OpenPage(const std::string& url, const std::string& inGameId, engine::Handle<engine::SceneObject>,
                engine::Action<> closeCallback) override {
    calls.push_back("open " + url + " " + inGameId);
    close = std::move(closeCallback);
  }
  void Close() override { calls.push_back("close"); }
  std::vector<std::string> calls;
  engine::Action<> close;
};

class PageSdk : public test::ServiceTest {
 protected:
  PageSdk() {
    environment.settings.Set("skeldaOnlineKey", std::string(kOnlineKey));
    environment.settings.Set("skeldaSandboxKey", std::string(kSandboxKey));
  }
  void SetUp() override {
    ServiceTest::SetUp();
    RXSDK::PageHost::Use(&host);
  }
  void TearDown() override { RXSDK::PageHost::Use(nullptr); }

  /// Makes the page SDK and answers the configuration request with `config`, or leaves it unanswered.
  BaseReactNativeSDK& Sdk(std::optional<std::string_view> config = R"({"code":0,"config":{"rhDisable":false}})") {
    if (config) Replies("RHGetKVConfig", *config);
    BaseReactNativeSDK& sdk = *RXReactNativeMgr::instance().SDK();
    Step(2);
    Sent();
    return sdk;
  }
  void TimeOut() {
    clock.Advance(61);
    SparlinkLib::BridgeCore::Sweep();
    Step(2);
  }
  static int Count(const std::vector<std::string>& targets, std::string_view target) {
    return static_cast<int>(std::ranges::count(targets, target));
  }

  RecordingHost host;
};

TEST_F(PageSdk, MakingItRegistersTheModuleListensForCloseNoticesAndAsksTheHostManagerForTheConfiguration) {
  BaseReactNativeSDK& sdk = *RXReactNativeMgr::instance().SDK();
  // The host manager, made by this very access, asks once itself.
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"registerReactNative", ""},
                                  test::SentMessage{"listen:RXPelvraEngineNotification", ""},
                                  test::SentMessage{"RHGetKVConfig", "{}"}, test::SentMessage{"RHGetKVConfig", "{}"}));
  sdk.listenNativeNotification([](const std::string&) {});
  EXPECT_THAT(Targets(), ElementsAre("listen:RXRNHostNotification"));
}

TEST_F(PageSdk, TheConfigurationIsAskedForAtOnceAndAgainAtEachReadUntilAReplyBringsIt) {
  RXReactHostMgr& manager = RXReactHostMgr::instance();
  EXPECT_THAT(Targets(), ElementsAre("RHGetKVConfig")) << "no enable check for the host's requests";
  EXPECT_FALSE(manager.config()->rhDisable);
  EXPECT_FALSE(manager.config()->rhDisable);
  EXPECT_EQ(Count(Targets(), "RHGetKVConfig"), 2);
  EXPECT_EQ(manager.preBundlePath(), "");

  Replies("RHGetKVConfig", R"({"code":-1,"message":"RN - request time out"})");
  manager.GetKVConfig();
  Step(2);
  EXPECT_EQ(manager.preBundlePath(), "") << "a failed reply changes nothing";

  Replies("RHGetKVConfig", R"({"code":0,"config":{"rhDisable":true},"bundlePrePath":"/sdcard/packs"})");
  manager.GetKVConfig();
  Step(2);
  Sent();
  EXPECT_TRUE(manager.config()->rhDisable);
  EXPECT_THAT(Targets(), Not(Contains("RHGetKVConfig"))) << "a present configuration is read without asking";
  EXPECT_EQ(manager.preBundlePath(), "/sdcard/packs/" + std::string(kOnlineKey) + "/");

  Replies("RHGetKVConfig", R"({"code":0,"config":{"rhDisable":false},"bundlePrePath":"/elsewhere"})");
  manager.GetKVConfig();
  Step(2);
  EXPECT_FALSE(manager.config()->rhDisable) << "a later reply replaces the record";
  EXPECT_EQ(manager.preBundlePath(), "/sdcard/packs/" + std::string(kOnlineKey) + "/") << "but never the prefix";
}

TEST_F(PageSdk, ThePrefixTakesTheSandboxKeyInSandboxModeAndAnEmptyBaseWithoutOne) {
  Answers("SdkIsSandboxEnable", "true");
  Replies("RHGetKVConfig", R"({"code":0})");
  RXReactHostMgr& manager = RXReactHostMgr::instance();
  Step(2);
  EXPECT_EQ(manager.preBundlePath(), "/" + std::string(kSandboxKey) + "/");
  EXPECT_FALSE(manager.config()->rhDisable) << "a reply without a configuration leaves it absent";
}

TEST_F(PageSdk, AMissingOrMalformedAccessKeyIsAnErrorAndLeavesThePrefixEmpty) {
  environment.settings.Set("skeldaOnlineKey", "../../etc");
  Restart();
  RXSDK::PageHost::Use(&host);
  Replies("RHGetKVConfig", R"({"code":0,"config":{},"bundlePrePath":"/p"})");
  RXReactHostMgr::instance();
  Step(2);
  EXPECT_EQ(RXReactHostMgr::instance().preBundlePath(), "");
  EXPECT_EQ(TakeError("the setting skeldaOnlineKey is missing or is not 32 lower-case hexadecimal characters"), 1);
}

TEST_F(PageSdk, HostRequestsSendTheirMapsAsTextLogNoContentsAndTimeOutWithTheirOwnRecord) {
  Disable("RHRequest");
  RXSDK::BaseReactHostSDK& sdk = *RXReactHostMgr::instance().SDK();
  Sent();
  std::vector<std::string> heard;
  sdk.RhRequest("https://game/api", "POST", Value(), Value::Map({{"token", "secret-7"}}), 1,
                [&](const Ref<RXSDK::RHRequestResult>& reply) { heard.push_back(reply->ToString()); });
  sdk.RHMonitorEvent("open", Value::Map({{"k", "v"}}), Value(), Value(), {});
  const auto sent = Sent();
  EXPECT_EQ(engine::WriteJson(ParamOf(sent, "RHRequest")),
            R"({"url":"https://game/api","type":"POST","params":"{}","headers":"{\"token\":\"secret-7\"}","isJson":1})")
      << "host requests pass by the enable check";
  EXPECT_EQ(engine::WriteJson(ParamOf(sent, "RHMonitorEvent")),
            R"({"eventName":"open","category":"{\"k\":\"v\"}","metric":"{}","extra":"{}"})");
  EXPECT_EQ(Logged("ReactHost RhRequest : https://game/api, POST, null, map, 1"), 1);
  EXPECT_EQ(Logged("secret-7"), 0);
  TimeOut();
  EXPECT_THAT(heard, ElementsAre("QSDKError[ code = -1, message = RN - request time out, extraErrorCode = 0, "
                                 "extraErrorMessage = , addtionalInfo = ]"));

  sdk.SetBundleRunning(true);
  EXPECT_EQ(ParamOf(Sent(), "RHSetBundleRunning")["running"], Value(true));
  TimeOut();  // Nobody hears the time-out of a request without a reply.

  // A page's text that is none travels as null and is logged as nothing.
  sdk.RHLinkingCanOpenUrl(std::nullopt, {});
  sdk.RhRequest(std::nullopt, std::nullopt, Value(), Value(), 0, {});
  const auto unnamed = Sent();
  EXPECT_EQ(engine::WriteJson(ParamOf(unnamed, "RHLinkingCanOpenUrl")), R"({"url":null})");
  EXPECT_EQ(engine::WriteJson(ParamOf(unnamed, "RHRequest")),
            R"({"url":null,"type":null,"params":"{}","headers":"{}","isJson":0})");
  EXPECT_EQ(Logged("ReactHost RhRequest : , , null, null, 0"), 1);
  TimeOut();
}

TEST_F(PageSdk, OpeningAUrlGoesThroughThePageSdkAndKeepsOnlyTheCodeAndMessage) {
  Disable("openUrl");
  std::vector<std::string> heard;
  RXReactHostMgr::instance().SDK()->RHOpenUrl("https://game/notice", [&](const Ref<RXSDK::RHOpenUrlResult>& reply) {
    heard.push_back(std::to_string(reply->code) + " " + reply->message.value_or(""));
  });
  EXPECT_THAT(heard, ElementsAre("-9999 method invalid"));
  EXPECT_EQ(Logged("openWebView https://game/notice"), 1);
}

TEST_F(PageSdk, PageMessagesAndHostNotificationsReachTheOneListener) {
  BaseReactNativeSDK& sdk = Sdk();
  RXSDK::BaseReactHostSDK& host_sdk = *RXReactHostMgr::instance().SDK();
  host_sdk.RHSendMessageToHost("early");
  EXPECT_EQ(Logged("ReactHost SendMessageToHost early"), 1);

  std::vector<std::string> heard;
  sdk.listenNativeNotification([&](const std::string& text) { heard.push_back(text); });
  host_sdk.RHSendMessageToHost("from page");
  Event("RXRNHostNotification", R"({"messageType":"rh_message","action":"openurl","params":{"url":"U"}})");
  Event("RXRNHostNotification", R"({"messageType":"rh_message","action":"init"})");
  Event("RXRNHostNotification", R"({"messageType":"rh_message","action":"other"})");
  Event("RXRNHostNotification", R"({"messageType":"other","action":"openurl"})");
  EXPECT_THAT(host.calls, ElementsAre("open U ", "init"));
  // The stand-in writes its keys in its own order.
  EXPECT_THAT(heard, ElementsAre("from page", R"({"action":"openurl","messageType":"other"})"));

  Replies("RHGetKVConfig", R"({"code":0,"config":{"rhDisable":true}})");
  RXReactHostMgr::instance().GetKVConfig();
  Step(2);
  Event("RXRNHostNotification", R"({"messageType":"rh_message","action":"openurl","params":{"url":"U"}})");
  EXPECT_THAT(heard, Contains(R"({"action":"openurl","messageType":"rh_message","params":{"url":"U"}})"))
      << "with the host off, every notification is the listener's";
  EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(PageSdk, InGamePagesOpenInTheHostAndAnswerAtOnceWhateverTheHostThenDoes) {
  BaseReactNativeSDK& sdk = Sdk(std::nullopt);
  std::vector<std::string> heard;
  sdk.openPage(
      std::string(kInGameUrl), "42", Value::Map({{"a", 1}}),
      [&](const Ref<RXSDK::openPageRet>& reply) {
        heard.push_back("open " + std::to_string(reply->code) + " " + std::to_string(reply->type) + " " +
                        reply->windowId.value_or("") + " before host: " + (host.calls.empty() ? "yes" : "no"));
      },
      [&](const Ref<RXSDK::PageCloseResult>& reply) {
        heard.push_back("close " + reply->windowId.value_or("") + " " + std::to_string(reply->pageType) + " " +
                        reply->inGameId.value_or(""));
      });
  EXPECT_THAT(host.calls, ElementsAre("open " + std::string(kInGameUrl) + " 42"));
  EXPECT_THAT(Targets(), ElementsAre("RHGetKVConfig")) << "no configuration yet: the host counts as enabled";
  ASSERT_TRUE(host.close);
  host.close();
  EXPECT_THAT(heard, ElementsAre("open 0 3 RHPage before host: yes", "close RHPage 2 42"));

  sdk.openPage(std::string(kInGameUrl), std::nullopt, Value(), {});
  EXPECT_THAT(host.calls, ElementsAre(testing::_, "open " + std::string(kInGameUrl) + " "));
  EXPECT_FALSE(host.close) << "no close callback, no close action";
}

TEST_F(PageSdk, OtherPagesOpenOnTheAndroidSide) {
  struct Case {
    std::string_view config;
    RXSDK::Text url;
  };
  for (const Case& routed : {Case{R"({"code":0,"config":{"rhDisable":true}})", std::string(kInGameUrl)},
                             Case{R"({"code":0,"config":{"rhDisable":false}})", ""},
                             Case{R"({"code":0,"config":{"rhDisable":false}})", std::nullopt},
                             Case{R"({"code":0,"config":{"rhDisable":false}})", "https://game/RHPAGE"}}) {
    Restart();
    RXSDK::PageHost::Use(&host);
    BaseReactNativeSDK& sdk = Sdk(routed.config);
    sdk.openPage(routed.url, "7", Value::Map({{"k", "v"}}), {});
    EXPECT_EQ(engine::WriteJson(ParamOf(Sent(), "openPage")),
              R"({"url":)" + engine::WriteJson(Value(routed.url)) + R"(,"inGameId":"7","params":"{\"k\":\"v\"}"})");
    EXPECT_THAT(host.calls, IsEmpty()) << routed.url.value_or("none");
  }
}

TEST_F(PageSdk, AndroidPagesKeepTheirCloseCallbacksUntilTheirNotice) {
  BaseReactNativeSDK& sdk = Sdk();
  std::vector<std::string> heard;
  const auto open = [&](std::string_view reply, const std::string& name) {
    Replies("openPage", reply);
    sdk.openPage(
        "https://game/" + name, "g", Value(),
        [&heard, name](const Ref<RXSDK::openPageRet>& r) {
          heard.push_back(name + " open " + std::to_string(r->code));
        },
        [&heard, name](const Ref<RXSDK::PageCloseResult>& r) {
          heard.push_back(name + " closed " + r->windowId.value_or("") + " " + r->inGameId.value_or("") + " " +
                          std::to_string(r->pageType));
        });
    Step(2);
  };
  open(R"({"code":5,"type":1,"windowId":"w0"})", "refused");
  open(R"({"code":0,"type":1,"windowId":"w1"})", "first");
  open(R"({"code":0,"type":2,"windowId":"e1"})", "web");
  open(R"({"code":0,"type":2,"windowId":"e2"})", "later web");
  EXPECT_EQ(sdk.pageCloseDic.size(), 2u);

  const auto notice = [&](std::string_view params) {
    Event("RXPelvraEngineNotification", R"({"action":"window_status_change","params":)" + std::string(params) + "}");
  };
  notice(R"({"type":2,"window_id":"w1","ingame_id":"g","page_type":1})");
  notice(R"({"type":3,"window_id":"w1","page_type":1})");
  notice(R"({"type":3,"window_id":"w1","ingame_id":"g","page_type":"one"})");
  Event("RXPelvraEngineNotification", R"({"action":"other","params":{"type":3,"window_id":"w1"}})");
  EXPECT_EQ(sdk.pageCloseDic.size(), 2u) << "ignored and malformed notices keep the callbacks";
  EXPECT_EQ(TakeError("the close notice lacks ingame_id or page_type"), 1);
  EXPECT_EQ(TakeError("page_type is not a whole number"), 1);
  notice(R"({"type":1,"window_id":"w1","ingame_id":"x","page_type":4})");
  notice(R"({"type":3,"window_id":"w0","ingame_id":"g","page_type":1})");
  notice(R"({"type":3,"window_id":"w1","ingame_id":"g","page_type":1})");
  notice(R"({"type":3,"window_id":"w1","ingame_id":"g","page_type":1})");
  EXPECT_THAT(heard, ElementsAre("refused open 5", "first open 0", "web open 0", "later web open 0",
                                 "later web closed w1 x 4", "first closed w1 g 1"));
  EXPECT_THAT(sdk.pageCloseDic, IsEmpty());
}

TEST_F(PageSdk, ACloseCallbackHearsItsPageOnceEvenWhenTheNoticeComesAgainInsideIt) {
  BaseReactNativeSDK& sdk = Sdk();
  Replies("openPage", R"({"code":0,"type":1,"windowId":"w1"})");
  const Value notice = engine::ParseJson(
      R"({"action":"window_status_change","params":{"type":3,"window_id":"w1","ingame_id":"g","page_type":1}})");
  int closed = 0;
  sdk.openPage("https://game/a", "g", Value(), {}, [&](const Ref<RXSDK::PageCloseResult>&) {
    // A developer's mock delivers the notice again at once, inside the callback.
    if (++closed == 1) SparlinkLib::BridgeCore::InvokeMockEvent("RXPelvraEngineNotification", notice);
  });
  Step(2);
  SparlinkLib::BridgeCore::InvokeMockEvent("RXPelvraEngineNotification", notice);
  EXPECT_EQ(closed, 1);
  EXPECT_THAT(sdk.pageCloseDic, IsEmpty());
}

TEST_F(PageSdk, TimeOutsReachTheCallerAsItsOwnRecordWithEmptyLists) {
  BaseReactNativeSDK& sdk = Sdk();
  std::vector<std::string> heard;
  sdk.openFaceVerify("home_show", [&](const Ref<RXSDK::openFaceVerifyRet>& reply) {
    heard.push_back(std::to_string(reply->code) + " " + reply->message.value_or("") + " " +
                    std::to_string(reply->list.size()));
  });
  sdk.queryActivityNotifyDataById("3", [&](const Ref<RXSDK::queryActivityNotifyDataRet>& reply) {
    heard.push_back(std::to_string(reply->code) + " " + std::to_string(reply->data.size()));
  });
  TimeOut();
  EXPECT_THAT(heard, testing::UnorderedElementsAre("-1 RN - request time out 0", "-1 0"));
}

TEST_F(PageSdk, TheWindowListIsReadFromTheSynchronousAnswer) {
  BaseReactNativeSDK& sdk = Sdk();
  EXPECT_THAT(sdk.getRNPages(), IsEmpty());
  Answers("getRNPages", R"("not json")");
  EXPECT_THAT(sdk.getRNPages(), IsEmpty());
  Answers("getRNPages", R"("[{\"isShowing\":true,\"inGameId\":\"g\",\"url\":\"u\",\"type\":7,\"windowId\":\"w\"}]")");
  const auto pages = sdk.getRNPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0]->isShowing);
  EXPECT_EQ(pages[0]->windowId, "w");
  EXPECT_EQ(pages[0]->type, 7);
}

TEST_F(PageSdk, TheGameConfigurationStartsTheHostWithItsCommonParametersWhateverTheAnswer) {
  BaseReactNativeSDK& sdk = Sdk();
  Replies("updateGameConfig", R"({"code":0})");
  Replies("RHGetCommonParams", R"({"code":0,"data":{"lang":"en","n":2}})");
  int answered = 0;
  sdk.updateGameConfig("r1", "Ann", "s1", [&](const Ref<RXSDK::updateGameConfigRet>&) { ++answered; });
  const auto sent = Sent();
  EXPECT_EQ(engine::WriteJson(ParamOf(sent, "updateGameConfig")),
            R"({"roleId":"r1","roleName":"Ann","serverId":"s1"})");
  Step(2);
  Unanswered("RHGetCommonParams");
  sdk.updateGameConfig("r1", "Ann", "s1", {});
  TimeOut();
  EXPECT_EQ(answered, 1);
  EXPECT_THAT(host.calls, ElementsAre(R"(init {"lang":"en","n":2})", "init"));

  sdk.closeAllPages();
  EXPECT_THAT(host.calls, Contains("close"));
  EXPECT_THAT(Targets(), Contains("closeAllPages"));
}

}  // namespace
