#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/content/BundleFile.h"
#include "engine/js/CodeFile.h"
#include "reacthost/RecordingHost.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "sdk/client/ReactHostSDK.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IReactNativeService.h"
#include "sdk/services/ServiceFixture.h"

namespace reacthost {
namespace {

using testing::ElementsAre;

constexpr std::string_view kOnlineKey = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kSandboxKey = "fedcba9876543210fedcba9876543210";

// The page host and the SDK's page service in one client, with the stand-in for the Android side; the page logs each
// call into it.
class PageServiceTest : public test::ServiceTest {
 protected:
  PageServiceTest() {
    environment.settings.Set("skeldaOnlineKey", std::string(kOnlineKey));
    environment.settings.Set("skeldaSandboxKey", std::string(kSandboxKey));
  }

  void SetUp() override {
    ServiceTest::SetUp();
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
  void TearDown() override { Util::logFlag() = false; }

  void WritePage(const std::string& key, const std::string& name) {
    const std::string folder = data.Path() + "/packages/" + key + "/" + name;
    engine::CreateFolder(folder);
    engine::WriteFile(folder + "/zevbundles", engine::BundleFile::Write("zevbundles", {}));
    engine::WriteFile(folder + "/code",
                      engine::CodeFile::Compile(std::string(test::RecordingHost::kLoggingBridge), "page.js"));
  }

  /// The "running" flags that the host sent to the SDK, in order.
  static std::vector<bool> RunningFlags(const std::vector<test::SentMessage>& sent) {
    std::vector<bool> flags;
    for (const auto& message : sent) {
      if (message.target == "RHSetBundleRunning") flags.push_back(engine::ParseJson(message.param)["running"].AsBool());
    }
    return flags;
  }
};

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

}  // namespace
}  // namespace reacthost
