/*
 * Drives the page host through the SDK's page service, from C++ and from Lua, and checks three
 * records side by side: what the caller's delegates hear, which messages go to the Android side,
 * and which errors are logged. SetUp points the host at a folder of page packages and puts a
 * working "events" page there; tests add broken packages with WritePage and open them with Open,
 * whose delegates write to `heard`. Sent() hands over the messages since the previous call, so a
 * test that needs them twice keeps the result. TearDown closes a page that a test leaves open.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "engine/ui/Font.h"
#include "reacthost/RecordingHost.h"
#include "reacthost/runtime/GameInteraction.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "sdk/client/ReactHostSDK.h"
#include "sdk/services/Facades.h"
#include "sdk/services/ReactNativeService.h"
#include "sdk/services/ServiceFixture.h"
#include "support/PageCode.h"
#include "ui/MaterialComponents.h"

namespace reacthost {
namespace {

using engine::Ref;
using testing::ElementsAre;
using testing::HasSubstr;

// The two keys differ, so a package path with the online key in it proves which folder the host
// chose. WritePage is called with the online key throughout.
constexpr std::string_view kOnlineKey = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kSandboxKey = "fedcba9876543210fedcba9876543210";

// The page host and the SDK's page service in one client, with the stand-in for the Android side; the page logs each
// call into it.
class PageServiceTest : public test::ServiceTest {
 protected:
  // googletest constructs the fixture before it calls SetUp, so both keys are set by the time
  // ServiceTest::SetUp runs.
  PageServiceTest() {
    environment.settings.Set("skeldaOnlineKey", std::string(kOnlineKey));
    environment.settings.Set("skeldaSandboxKey", std::string(kSandboxKey));
  }

  // The reply and the "events" package are in place before the service is first asked for, so a
  // host that starts then finds both. A fatal failure here skips the test body, but TearDown still
  // runs.
  void SetUp() override {
    ServiceTest::SetUp();
    // The flag lives outside the fixture, so TearDown has to set it back or later tests would run
    // with it on.
    Util::logFlag() = true;
    // The Android side keeps the page packages under a base folder, one folder per access key.
    Replies("RHGetKVConfig",
            engine::WriteJson(engine::Value::Map({{"code", 0},
                                                  {"config", engine::Value::Map({{"rhDisable", false}})},
                                                  {"bundlePrePath", data.Path() + "/packages"}})));
    WritePage(std::string(kOnlineKey), "events");
    ASSERT_TRUE(QSDK::ReactNative::Service());
    Step(2);
  }
  // Runs after a failed ASSERT too. Closing here calls the close delegates while `heard`, which
  // they write to, still exists.
  void TearDown() override {
    if (ZevMainCore::Instance()) ZevMainCore::Close();
    Util::logFlag() = false;
  }

  static std::string Url(std::string_view module, std::string_view props = "") {
    std::string url = "vornik10042://rhpage?rctModule=" + std::string(module);
    if (!props.empty()) url += "&rctModuleParams=" + std::string(props);
    return url;
  }
  /// Opens through the service; the delegates note "NAME open CODE" and "NAME closed CODE", the second after
  /// `onClose`.
  void Open(const std::string& name, const std::string& url, std::function<void()> onClose = {}) {
    const Ref<QSDK::ReactNativeService> service(
        dynamic_cast<QSDK::ReactNativeService*>(QSDK::ReactNative::Service().Get()));
    // `name` doubles as the page's in-game ID, which is how tests recognise the current page by
    // its gameId. The delegates capture `this`, so they must not be called after the fixture is
    // gone.
    service->OpenPage(
        QSDK::ReactNativePage::Custom(1, url, name), engine::Value(),
        [this, name](const Ref<QSDK::Result>& result, const Ref<QSDK::ReactNativeWindow>&) {
          heard.push_back(name + " open " + std::to_string(result->Error));
        },
        [this, name, onClose](const Ref<QSDK::Result>& result, const Ref<QSDK::ReactNativeWindow>& window) {
          // Because this runs before the entry is added, a page opened from `onClose` notes its
          // "open" ahead of this page's "closed".
          if (onClose) onClose();
          // The entry ends with the window's in-game ID, or "nil" if it has none, so a page opened
          // as "first" leaves "first closed 0 first".
          heard.push_back(name + " closed " + std::to_string(result->Error) + " " + window->InGameID().value_or("nil"));
        });
  }

  std::vector<std::string> heard;

  /// A package with the logging page, or with `code` as its code file; none when `code` is empty.
  void WritePage(const std::string& key, const std::string& name, std::optional<std::string> code = std::nullopt) {
    const std::string folder = data.Path() + "/packages/" + key + "/" + name;
    engine::CreateFolder(folder);
    // The bundle file is written even when there is to be no code file, so such a package fails on
    // its code and not on its bundle.
    engine::WriteFile(folder + "/zevbundles", engine::BundleFile::Write("zevbundles", {}));
    // Only a missing argument selects the logging page. An empty string survives to the next line
    // and leaves the code file out; other text is written unchanged, so a caller that wants
    // runnable code passes it through test::PageCode first.
    if (!code) code = test::PageCode(std::string(test::RecordingHost::kLoggingBridge), "page.js");
    if (!code->empty()) engine::WriteFile(folder + "/code", *code);
  }

  /// The "running" flags that the host sent to the SDK, in order.
  static std::vector<bool> RunningFlags(const std::vector<test::SentMessage>& sent) {
    // Works on messages already fetched, so the caller can search the same list for other targets.
    std::vector<bool> flags;
    for (const auto& message : sent) {
      if (message.target == "RHSetBundleRunning") flags.push_back(engine::ParseJson(message.param)["running"].AsBool());
    }
    return flags;
  }
};

// The script's "hi" must arrive in the page's initial props, and its "77" must come back as the
// window's InGameID on closing. The host sends "running" true for the open and false for the
// close.
TEST_F(PageServiceTest, AScriptOpensAnInGamePageThroughThePageServiceAndHearsItClose) {
  Lua(R"(
    seen = {}
    local page = Host.QSDK.ReactNativePage.Custom(5, "vornik10042://rhpage?rctModule=events&rctModuleParams=hi", "77")
    page:Open(nil, function(result, window) seen[#seen + 1] = "open " .. result.Error .. " " .. window.ID end,
              function(result, window) seen[#seen + 1] = "close " .. result.Error .. " " .. window.InGameID end)
  )");
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  EXPECT_EQ(ZevMainCore::GetCurrentBundleInfo()->FilePathPrefix,
            data.Path() + "/packages/" + std::string(kOnlineKey) + "/events");
  EXPECT_EQ(Logged(R"(AppRegistry.runApplication ["WexApp",{"initialProps":{"props":"hi"},"rootTag":1}])"), 1);
  ZevMain::Close();
  EXPECT_EQ(Lua<std::string>("return table.concat(seen, ', ')"), "open 0 RHPage, close 0 77");
  EXPECT_THAT(RunningFlags(Sent()), ElementsAre(true, false));
}

TEST_F(PageServiceTest, ASecondOpenClosesTheFirstPageAndAFailedOpenStillEndsOnce) {
  Open("first", Url("events"));
  Open("second", Url("events"));
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  EXPECT_EQ(ZevMainCore::GetCurrentBundleInfo()->gameId, "second");
  Open("missing", Url("missing"));
  EXPECT_EQ(ZevMainCore::Instance(), nullptr);
  // Kept in a variable because two checks below read it and a second call to Sent() would not
  // return these messages again.
  const auto sent = Sent();
  // Each open is answered before the host is asked, so before it closes the page that was open.
  EXPECT_THAT(heard, ElementsAre("first open 0", "second open 0", "first closed 0 first", "missing open 0",
                                 "second closed 0 second", "missing closed 0 missing"));
  // Three true/false pairs, one for each open: the second and third opens first end the page
  // before them, and the missing package is still marked running and then not running.
  EXPECT_THAT(RunningFlags(sent), ElementsAre(true, false, true, false, true, false));
  EXPECT_EQ(std::ranges::count(sent, test::SentMessage{"syncSkelda", "{}"}), 1)
      << "a missing package asks the SDK to bring its packages up to date";
  // The host's error reaches the service as a page's error message, with a code that the SDK does not know.
  EXPECT_EQ(TakeError("未知的错误: -1010"), 1);
  EXPECT_EQ(TakeError("[Tavrin] Error! -329999[ReactNativeUnknownError]"), 1);
}

TEST_F(PageServiceTest, APageWhoseCodeFailsClosesBeforeTheReportOfItsOpenGoes) {
  WritePage(std::string(kOnlineKey), "nocode", "");
  WritePage(std::string(kOnlineKey), "garbage", "not code at all");
  WritePage(std::string(kOnlineKey), "throws", test::PageCode("throw new Error('broken page')", "page.js"));
  struct Case {
    std::string name, url;
    // The page was built far enough to be closed; a URL that names no package gives none.
    bool built;
  };
  for (const Case& each : std::vector<Case>{{"nocode", Url("nocode"), true},
                                            {"garbage", Url("garbage"), true},
                                            {"throws", Url("throws"), true},
                                            {"outside", Url("../events"), false}}) {
    const std::string& name = each.name;
    SCOPED_TRACE(name);
    // Drops what the setup or the previous case sent, so that the timeline holds this case's
    // messages alone.
    Sent();
    // What the Android side heard, and when the caller heard of the close.
    std::vector<std::string> timeline;
    // Moves the waiting messages into the timeline. It runs once inside the close callback, before
    // "closed" is added, and once after Open returns, so the place of "closed" shows which
    // messages went out before the caller heard and which after.
    const auto look = [&] {
      for (const test::SentMessage& message : Sent()) {
        const engine::Value param = engine::ParseJson(message.param);
        if (message.target == "RHSetBundleRunning") {
          timeline.push_back(param["running"].AsBool() ? "running" : "not running");
        } else if (message.target == "requestTrackEvent") {
          timeline.push_back(param["eventName"].AsText());
        } else if (message.target == "RHMonitorEvent" && param["eventName"].AsText() == "rn_react_host_log") {
          timeline.push_back(param["eventName"].AsText() + " " + engine::WriteJson(param["category"]));
        }
      }
    };
    // Each page loads its bundle, which its teardown unloads.
    const size_t bundles = engine::Bundle::AllLoaded().size();
    bool tornDown = false;
    // The callback holds this iteration's locals by reference, so the close must arrive before the
    // iteration ends. `tornDown` stays false if the callback is never called, which fails the
    // check below.
    Open(name, each.url, [&] {
      look();
      tornDown = ZevMainCore::Instance() == nullptr && engine::Bundle::AllLoaded().size() == bundles;
      timeline.push_back("closed");
    });
    look();
    EXPECT_TRUE(tornDown) << "the page was gone when its caller heard of the close";
    // Fatal, because the checks below index up to timeline[4].
    ASSERT_EQ(timeline.size(), 5u) << testing::PrintToString(timeline);
    EXPECT_EQ(timeline[0], "running");
    EXPECT_EQ(timeline[1], "closed");
    EXPECT_EQ(timeline[2], "not running");
    EXPECT_EQ(timeline[3], "mgame_pv_rh_batch_info");
    EXPECT_THAT(timeline[4], testing::StartsWith("rn_react_host_log "));
    if (each.built) {
      EXPECT_THAT(timeline[4], HasSubstr("ZevMain close!")) << "the close's lines travel in the open's report";
    }
    EXPECT_EQ(ZevMainCore::Instance(), nullptr);
  }
  // `heard` gathers all four cases in table order. Both delegates get error 0 even for a page that
  // fails; the failure shows up only in the logged errors checked next.
  EXPECT_THAT(heard,
              ElementsAre("nocode open 0", "nocode closed 0 nocode", "garbage open 0", "garbage closed 0 garbage",
                          "throws open 0", "throws closed 0 throws", "outside open 0", "outside closed 0 outside"));
  // The service hears each failure as a page's error message; a code that it does not know is logged as such.
  EXPECT_EQ(TakeError("[Tavrin] Error! -320100[ReactNativeJSBundleNotFound]"), 1);
  EXPECT_EQ(TakeError("未知的错误: -1011"), 1);
  EXPECT_EQ(TakeError("[Tavrin] Error! -320101[ReactNativeLoadJSBundleFailed]"), 1);
  EXPECT_EQ(TakeError("[Tavrin] Error! -329999[ReactNativeUnknownError]"), 2) << "the unknown 1011, and 9999";

  // A caller that opens the next page when it hears of the close gets it once the failed open has been reported.
  heard.clear();
  Sent();
  // "next" is requested while "retry" is still closing. The service answers it at once, but the
  // host starts it only after the report for "retry" has gone.
  Open("retry", Url("nocode"), [this] { Open("next", Url("events")); });
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  EXPECT_EQ(ZevMainCore::GetCurrentBundleInfo()->gameId, "next");
  std::vector<std::string> order;
  for (const test::SentMessage& message : Sent()) {
    if (message.target == "RHSetBundleRunning" || message.target == "requestTrackEvent")
      order.push_back(message.target);
  }
  // In turn: "retry" running, "retry" not running, the report for "retry", "next" running, the
  // report for "next".
  EXPECT_THAT(order, ElementsAre("RHSetBundleRunning", "RHSetBundleRunning", "requestTrackEvent", "RHSetBundleRunning",
                                 "requestTrackEvent"))
      << "each open sends its own report";
  ZevMain::Close();
  EXPECT_THAT(heard, ElementsAre("retry open 0", "next open 0", "retry closed 0 retry", "next closed 0 next"));
  // The same text was counted once before the retry; TakeError removes what it counts, so this 1
  // belongs to "retry" alone.
  EXPECT_EQ(TakeError("[Tavrin] Error! -320100[ReactNativeJSBundleNotFound]"), 1);
}

// Opens one page by a notification from the Android side and one by a script. Both must get "lang"
// from the RHGetCommonParams reply merged with their own props; the first test, which registers no
// such reply, sees only "props".
TEST_F(PageServiceTest, PagesOpenedByTheAndroidSideAndByScriptsRunWithTheGamesCommonParameters) {
  Replies("updateGameConfig", R"({"code":0})");
  Replies("RHGetCommonParams", R"({"code":0,"data":{"lang":"en"}})");
  Lua(R"(Host.QSDK.ReactNative.Service:Initialize("r1", "Ann", "s1", function(result) started = result.Error end))");
  Step(2);
  EXPECT_EQ(Lua<int>("return started"), 0);

  Event("RXRNHostNotification",
        R"({"messageType":"rh_message","action":"openurl","params":{"url":")" + Url("events", "a") + R"("}})");
  EXPECT_EQ(Logged(R"(AppRegistry.runApplication ["WexApp",{"initialProps":{"lang":"en","props":"a"},"rootTag":1}])"),
            1);
  // The page from the notification is still open here, so this open also replaces it. The new page
  // gets rootTag 1 again.
  Lua(R"(
    local QSDK = Host.QSDK
    QSDK.ReactNative.Service:OpenPage(QSDK.ReactNativePage.Custom(2, ")" +
      Url("events", "b") + R"(", ""), nil,
                                      function(result, window) opened = window.ID end)
  )");
  EXPECT_EQ(Lua<std::string>("return opened"), "RHPage");
  EXPECT_EQ(Logged(R"(AppRegistry.runApplication ["WexApp",{"initialProps":{"lang":"en","props":"b"},"rootTag":1}])"),
            1);
  Lua("Host.QSDK.ReactNative.Service:CloseAllRNWindows()");
  EXPECT_EQ(ZevMainCore::Instance(), nullptr);
  EXPECT_THAT(Targets(), testing::Contains("closeAllPages"));
}

TEST_F(PageServiceTest, TheServicesSettingsForPagesReachTheHost) {
  const Ref<QSDK::ReactNativeService> service(
      dynamic_cast<QSDK::ReactNativeService*>(QSDK::ReactNative::Service().Get()));
  engine::SceneObject& parent = engine::SceneObject::Create("GameParent");
  const engine::Ref<engine::Font> font(engine::Font::BuiltIn());
  service->SetGameData(engine::Value::Map({{"gold", 3}}));
  service->SetGameFont("title", font);
  service->SetZevTouchIgnore(&parent, true);
  // The script passes only a name, which has to lead to the object created above under that name.
  Lua(R"(Host.QSDK.ReactNative.Service:SetGameGoParent("GameParent"))");
  EXPECT_EQ(GameInteraction::GetGameData("gold").AsInt(), 3);
  EXPECT_EQ(GameInteraction::GetGameFont("title"), font);
  EXPECT_TRUE(parent.GetComponent<pz::framework::UITouchIgnore>());
  EXPECT_EQ(GameInteraction::GetGameGoParent(), engine::Handle<engine::SceneObject>(&parent));
  Lua(R"(Host.QSDK.ReactNative.Service:SetGameGoParent(nil))");
  EXPECT_FALSE(GameInteraction::GetGameGoParent());

  std::vector<std::string> loaded;
  // The loader writes to the local `loaded`, so it must be removed before the test returns;
  // TearDown closes the page only after that. The single path expected shows that the bundle goes
  // through the loader and the code file does not.
  service->SetGameLoadFromFileFunc([&](const std::string& path) {
    loaded.push_back(path);
    return engine::Bundle::LoadFromFile(path);
  });
  Open("p", Url("events"));
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  EXPECT_THAT(loaded, ElementsAre(data.Path() + "/packages/" + std::string(kOnlineKey) + "/events/zevbundles"));
  RXSDK::RXReactNativeMgr::instance().SDK()->sendMessageToPelvra("hello page");
  EXPECT_EQ(Logged(R"(RCTDeviceEventEmitter.emit ["GameMessage","hello page"])"), 1);
  service->SetGameLoadFromFileFunc(nullptr);
}

// The overload with a full URL rejects this address, logs one error and creates no page; the one
// with host and port enters debug mode although nothing answers.
TEST_F(PageServiceTest, TheServiceOpensDeveloperPagesInThePageHost) {
  const Ref<QSDK::ReactNativeService> service(
      dynamic_cast<QSDK::ReactNativeService*>(QSDK::ReactNative::Service().Get()));
  service->OpenDebugPage("http://127.0.0.1:80?x=1", nullptr);
  EXPECT_EQ(ZevMainCore::Instance(), nullptr);
  EXPECT_EQ(TakeError("Parse DebugUrl error"), 1);
  // Nobody listens on port 1: the page host opens the developer page and shows the failure on its panel.
  service->OpenDebugPage("127.0.0.1", "1", nullptr);
  ASSERT_TRUE(ZevMainCore::IsDebugMode());
  ZevMainCore::Close();
  // Gives work left over from the failed connection a chance to run; the closed page must not come
  // back.
  Step(3);
  EXPECT_EQ(ZevMainCore::Instance(), nullptr);
}

}  // namespace
}  // namespace reacthost
