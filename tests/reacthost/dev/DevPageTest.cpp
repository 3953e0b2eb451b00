#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/content/BundleFile.h"
#include "engine/content/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/ui/Selectable.h"
#include "reacthost/runtime/CSReflection.h"
#include "reacthost/runtime/ModuleManager.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/runtime/dev/DebugPanel.h"
#include "reacthost/runtime/dev/DevModules.h"
#include "support/ClientTest.h"
#include "support/Process.h"

namespace reacthost {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The SDK's side of pages, which developer pages only tell that they have ended.
struct Services final : PageServices {
  std::string PreBundlePath() override { return ""; }
  void SetBundleRunning(bool running) override { this->running.push_back(running); }
  void SyncSkelda() override {}
  std::vector<bool> running;
};

/// Developer pages against the sample's server: its relay, and the debugger that runs the page in Node.js.
class DevPageTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    ASSERT_TRUE(server.WaitForLine("ready")) << Told();
    const engine::Value settings = engine::ParseJson(persistent.Read("settings.json"));
    const std::string url = settings["serverUrl"].AsText();
    port = url.substr(url.rfind(':') + 1);
    PageServices::Use(&services);
    Util::logFlag() = true;
  }
  void TearDown() override {
    if (ZevMainCore::Instance()) ZevMainCore::Close();
    PageServices::Use(nullptr);
    Util::logFlag() = false;
  }

  /// Frames of 20 ms until `condition` holds, while the server and its debugger work; false after 30 real seconds.
  bool Await(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  /// The server's output and the client's log, for a failure.
  std::string Told() {
    std::string told = server.Output() + "\n";
    for (const engine::LogEntry& entry : LogEntries()) told += entry.message.substr(0, 300) + "\n";
    return told;
  }
  static std::string Noted(const std::string& key) { return engine::Preferences::GetString("dev." + key); }
  static DebugPanel& Panel() { return *ZevMainCore::Instance()->GetDebugPanel(); }

  /// The page's asset bundle as the server offers it; read anew for each request, so a test may write it late.
  const std::string baseBundle = persistent / "base.ab";
  test::Process server{{"node", test::SourceFolder() + "/sample/server/main.js", "--dev-page", VESK_DEV_PAGE,
                        "--dev-assets", baseBundle, "--write-settings", persistent / "settings.json"}};
  std::string port;
  Services services;
};

TEST_F(DevPageTest, APagePreparesRunsAndUsesHttpAndAWebSocketThroughTheClient) {
  engine::WriteFile(
      baseBundle,
      engine::BundleFile::Write("zevbundles", {{{"page/dev/lantern.png", engine::Texture(8, 4).EncodeToPNG(), {}}}}));
  ZevMain::DebugPage("127.0.0.1", port, nullptr);
  ASSERT_TRUE(ZevMainCore::IsDebugMode());
  std::vector<std::string> names;
  for (const ModuleHolder& holder : ZevMainCore::GetModuleManager()->GetAllModules()) names.push_back(holder.GetName());
  EXPECT_THAT(std::vector(names.begin() + 8, names.end()),
              ElementsAre("WebSocketModule", "LogBox", "Networking", "SourceCode", "DevSettings"));
  EXPECT_TRUE(Panel().IsProgressShown());

  ASSERT_TRUE(Await([] { return Noted("runs") == "1"; })) << Told();
  EXPECT_EQ(Noted("props"), "{}");
  ASSERT_TRUE(Await([] { return static_cast<bool>(ZevMainCore::LoadTexture2DAsset("page/dev/lantern.png")); }))
      << "the page's asset bundle came from the server";
  EXPECT_EQ(ZevMainCore::LoadTexture2DAsset("page/dev/lantern.png")->Width(), 8);
  ASSERT_TRUE(Await([] { return !Panel().IsProgressShown(); }));
  EXPECT_EQ(Panel().TipText(), "Downloading: 100%") << "the bundling stream was read to its end";
  EXPECT_FALSE(Panel().BlocksInput());

  ASSERT_TRUE(Await([] { return !Noted("http").empty(); })) << Told();
  const engine::Value http = engine::ParseJson(Noted("http"));
  // Event `j` of request `i`, and its argument `k`.
  const auto event = [&](size_t i, size_t j) { return http.AsList().at(i).AsList().at(j); };
  const auto argument = [&](size_t i, size_t j, size_t k) { return event(i, j).AsList().at(k); };
  const auto names_of = [](const engine::Value& events) {
    std::vector<std::string> kinds;
    for (const engine::Value& event : events.AsList()) kinds.push_back(engine::WriteJson(event.AsList()[0]));
    return kinds;
  };
  // GET: sent, answered with the server's headers, its text, done.
  EXPECT_EQ(engine::WriteJson(event(0, 0)), R"(["didSendNetworkData",1,1])");
  EXPECT_EQ(engine::WriteJson(event(0, 1)), R"(["didReceiveNetworkResponse",200,"yes"])");
  const engine::Value get = engine::ParseJson(argument(0, 2, 1).AsText());
  EXPECT_EQ(get["query"]["x"].AsText(), "1");
  EXPECT_EQ(get["probe"].AsText(), "yes") << "the page's header went out; its empty pair was skipped";
  EXPECT_EQ(engine::WriteJson(event(0, 3)), R"(["didCompleteNetworkResponse"])");
  // POST: the body's three bytes, with the page's content type.
  EXPECT_EQ(engine::WriteJson(event(1, 0)), R"(["didSendNetworkData",3,3])");
  const engine::Value post = engine::ParseJson(argument(1, 2, 1).AsText());
  EXPECT_EQ(post["body"].AsText(), "abc");
  EXPECT_EQ(post["contentType"].AsText(), "application/json");
  // 404: the answer, then the end with an error, and no data.
  EXPECT_THAT(names_of(http.AsList().at(2)),
              ElementsAre("\"didSendNetworkData\"", "\"didReceiveNetworkResponse\"", "\"didCompleteNetworkResponse\""));
  EXPECT_EQ(argument(2, 1, 1).AsInt(), 404);
  EXPECT_FALSE(argument(2, 2, 1).AsText().empty());
  // A local file is not fetched.
  EXPECT_THAT(argument(3, 2, 1).AsText(), HasSubstr("only http and https"));

  // Text both ways through the relay's WebSocket library: fragments with pings between them, a 64-bit length,
  // and a message past the client's limit, which closes the connection.
  ASSERT_TRUE(Await([] { return !Noted("socket").empty(); })) << Told();
  EXPECT_EQ(Noted("socket"), R"(["open","hello","yyx300","adx400","xxx70000","closed -1 TODO"])");

  // The log box is a second root of the page, shown one frame after it is asked for and kept when hidden.
  auto& logBox = dynamic_cast<LogBoxModule&>(*ZevMainCore::GetModuleManager()->FindModule("LogBox"));
  logBox.hide();
  logBox.show();
  ASSERT_TRUE(Await([] { return static_cast<bool>(engine::SceneObject::Find("LogBox")); })) << Told();
  logBox.hide();
  EXPECT_FALSE(static_cast<bool>(engine::SceneObject::Find("LogBox")));
  logBox.show();
  EXPECT_TRUE(static_cast<bool>(engine::SceneObject::Find("LogBox")));
}

TEST_F(DevPageTest, TheRedScreenShowsAFailedCallAndReloadRunsThePageAgain) {
  ZevMain::DebugPage("http://127.0.0.1:" + port + "?rctModuleParams=fail&other=1", nullptr);
  ASSERT_TRUE(ZevMainCore::IsDebugMode());
  ASSERT_TRUE(Await([] { return Panel().IsErrorShown(); })) << Told();
  EXPECT_EQ(Logged("LoadBaseAb Error"), 1) << "the server has no asset bundle for the page";
  EXPECT_THAT(Panel().ErrorText(), HasSubstr(DebugPanel::ErrorHeading));
  EXPECT_THAT(Panel().ErrorText(), HasSubstr("CallNativeModule Error : Timing.createTimer"));
  EXPECT_TRUE(Panel().BlocksInput());
  EXPECT_TRUE(ZevMainCore::Instance()->HasOpened()) << "a developer page stays open";
  EXPECT_EQ(Noted("props"), "fail");
  ASSERT_TRUE(Await([] { return Noted("runs") == "1"; }));

  // "Hot" off tells the page's hot-reload client at once, and the next run sets it up without.
  const std::string setup = "setup android index.bundle 127.0.0.1 " + port;
  ASSERT_TRUE(Await([&] { return Noted("hmr") == R"([")" + setup + R"( true"])"; })) << Noted("hmr");
  Panel().hotToggle->GetComponent<engine::Toggle>()->SetIsOn(false);
  ASSERT_TRUE(Await([&] { return Noted("hmr") == R"([")" + setup + R"( true","disable"])"; })) << Noted("hmr");

  Panel().ReloadHandle();
  EXPECT_FALSE(Panel().IsErrorShown());
  EXPECT_EQ(Panel().TipText(), DebugPanel::DefaultTip);
  ASSERT_TRUE(Await([] { return Noted("runs") == "2"; })) << Told();
  ASSERT_TRUE(Await([&] { return Noted("hmr") == R"([")" + setup + R"( false"])"; })) << Noted("hmr");
  ASSERT_TRUE(Await([] { return Panel().IsErrorShown(); })) << "the same page fails the same way";
}

TEST_F(DevPageTest, DevSettingsReloadsAndClosingAmidLoadsIsClean) {
  // The page reloads itself from every run: a close comes in the middle of requests, downloads and a reload.
  ZevMain::DebugPage("http://127.0.0.1:" + port + "?rctModuleParams=reload", nullptr);
  ASSERT_TRUE(Await([] { return Noted("runs") == "3"; })) << Told();
  ZevMain::Close();
  EXPECT_EQ(ZevMainCore::Instance(), nullptr);

  // A production runtime in between does not take the next developer page's JSON runtime away.
  {
    const engine::Ref<JSExecutor> production = engine::New<ExperimentalQuickJSExecutor>();
    production->Destroy();
    CSReflection::ClearReflectionEnv();
  }
  ZevMain::DebugPage("http://127.0.0.1:" + port + "?rctModuleParams=slow", nullptr);
  ASSERT_TRUE(Await([] {
    const auto* sockets =
        dynamic_cast<WebSocketModule*>(ZevMainCore::GetModuleManager()->FindModule("WebSocketModule"));
    return sockets && sockets->ConnectionCount() == 1;
  })) << Told();
  Step(3);
  ZevMain::Close();
  EXPECT_EQ(ZevMainCore::Instance(), nullptr);
  Step(3);
}

TEST_F(DevPageTest, AServerThatCannotBeReachedShowsOnThePanel) {
  ZevMain::DebugPage("127.0.0.1", "1", nullptr);
  ASSERT_TRUE(ZevMainCore::IsDebugMode());
  EXPECT_TRUE(Panel().IsErrorShown());
  EXPECT_THAT(Panel().ErrorText(), HasSubstr("Connect to 127.0.0.1:1 error\nsocket connect error"));
  Step(5);
  ZevMain::DebugPage("127.0.0.1", "", nullptr);
  EXPECT_EQ(Logged("one page has opened!, could not open page"), 1);
  ZevMain::Close();

  for (const char* url : {"http://127.0.0.1?rctModuleParams=a", "http://127.0.0.1:80?x=1",
                          "https://127.0.0.1:80?rctModuleParams=a", "http://127.0.0.1:80?a=1&a=2"}) {
    ZevMain::DebugPage(url, nullptr);
    EXPECT_EQ(ZevMainCore::Instance(), nullptr) << url;
  }
  EXPECT_EQ(TakeError("Parse DebugUrl error"), 4);
  EXPECT_EQ(ZevMainCore::ParseUrl("http://10.1.2.3:8081?rctModuleParams=p&x&y=1=2").paramsDic,
            (std::map<std::string, std::string>{{"rctModuleParams", "p"}}));
}

TEST(DevLauncher, ReadsPortsAsTheDeveloperGivesThem) {
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"", 8081},
      {"0", 0},
      {"8082", 8082},
      {"65535", 65535},
      {"65536", std::nullopt},
      {"-1", std::nullopt},
      {"80a", std::nullopt},
      {"port", std::nullopt},
  };
  for (const auto& [text, port] : cases) EXPECT_EQ(DevLauncher::ParsePort(text), port) << text;
  // A URL has no default port.
  for (const char* url : {"http://10.0.0.2:?rctModuleParams=a", "http://10.0.0.2:65536?rctModuleParams=a"}) {
    EXPECT_THROW(DevLauncher::ParseUrl(url), std::exception) << url;
  }
  EXPECT_EQ(DevLauncher::ParseUrl("http://10.0.0.2:0?rctModuleParams=a").debugPort, 0);
}

}  // namespace
}  // namespace reacthost
