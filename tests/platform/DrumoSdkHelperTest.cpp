#include <gmock/gmock.h>

#include "analytics/DrumoSDK.h"
#include "analytics/HttpUtil.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"
#include "support/ClientTest.h"
#include "support/Process.h"

namespace {

using engine::Value;
using testing::ElementsAre;

std::vector<std::string> Keys(const Value& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map.AsMap()) keys.push_back(key);
  return keys;
}

/// The scripts report a short session to the sample's collector, which checks and opens every batch.
class AnalyticsFromLua : public test::ClientTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.WaitForLine("ready")) << server.Output();
    const Value published = engine::ParseJson(persistent.Read("settings.json"));
    environment.settings = published;
    ClientTest::SetUp();
    Boot();
  }

  /// What the collector has taken, once it holds `count` messages.
  std::vector<Value> Received(size_t count) {
    std::vector<Value> messages;
    // Small steps: the posts' time-out is on this clock too, and a post on its way must not run out of it.
    EXPECT_TRUE(WaitUntil([&] {
      clock.Advance(0.25);
      const auto request = engine::WebRequest::Get(environment.Text("analyticsUrl") + "/bisdk/received");
      request->Wait();
      messages.clear();
      const Value batches = engine::ParseJson(request->Body());
      for (const Value& batch : batches.AsList()) {
        for (const Value& message : batch["content"].AsList()) messages.push_back(message);
      }
      return messages.size() >= count;
    }));
    return messages;
  }

  const std::string sample = test::SourceFolder() + "/sample";
  test::Process server{{"node", sample + "/server/main.js", "--write-settings", persistent / "settings.json"}};
};

TEST_F(AnalyticsFromLua, APlayThroughReachesTheCollectorWithItsKeysInOrder) {
  Lua(R"(local analytics = Host.DrumoSdkHelper.Instance
         analytics:InitSDK("vesk-sample", "1.0.0", "desktop")
         analytics:OnAccountLogin("ayla@village")
         analytics:OnRoleLogin("hero-1", "Ayla", "ranger", 7, "s1", "Square", "f")
         analytics:OnMissionBegin("mill", "The old mill", 1, 300)
         analytics:OnMissionSucess("mill", "The old mill", 1, 300)
         analytics:OnMissionSucess("mill", "The old mill", 1, 300)
         analytics:OnMissionFail("cave", "Never begun", 1, 300)
         analytics:OnVirtualCurrencyGainForPurchased(60, "gem", 160, "")
         analytics:OnVirtualCurrencyGain()
         analytics:OnPayFinish("CNY", 6, "trade-1")
         analytics:OnRoleLevelUp(8)
         analytics:OnRoleLogout()
         Host.StatisticsHelper.logToBI("ignored"))");
  const std::vector<Value> messages = Received(8);
  std::vector<std::string> types;
  for (const Value& message : messages) types.push_back(message["msgType"].AsText());
  // The heartbeat beats once at the role's log-in, wherever its thread puts it.
  std::erase(types, "device.heartbeat");
  EXPECT_THAT(types, ElementsAre("device.connect", "account.login", "role.login", "role.mission", "role.mission",
                                 "virtualcurrency.reward", "role.recharge", "role.level"));
  const auto find = [&](std::string_view type) {
    return *std::find_if(messages.begin(), messages.end(),
                         [&](const Value& m) { return m["msgType"].AsText() == type; });
  };
  EXPECT_THAT(Keys(find("role.login")),
              ElementsAre("msgType", "loginFlag", "RoleId", "RoleLevel", "roleType", "RoleName", "serverId",
                          "ServerName", "gender", "msgId", "timestamp", "accountId", "onlineSessionId"));
  EXPECT_THAT(Keys(find("virtualcurrency.reward")),
              ElementsAre("amount", "virtualCurrencyTotal", "virtualCurrencyType", "gainChannel", "gainChannelType",
                          "msgType", "RoleId", "RoleLevel", "roleType", "RoleName", "serverId", "ServerName", "gender",
                          "msgId", "timestamp", "accountId", "onlineSessionId"));
  EXPECT_EQ(find("virtualcurrency.reward")["virtualCurrencyType"].AsText(), "钻石");
  EXPECT_EQ(find("virtualcurrency.reward")["amount"].AsInt(), 25);
  EXPECT_EQ(find("role.level")["RoleLevel"].AsInt(), 8);
  EXPECT_EQ(find("role.login").Find("zoneId"), nullptr);
  EXPECT_TRUE(server.WaitForLine("analytics: "));
}

TEST_F(AnalyticsFromLua, WithoutTheSaltInitialisationSaysSoOnceAndNothingIsSent) {
  environment.settings.Remove("analyticsSalt");
  Restart();
  Boot();
  Lua(R"(Host.DrumoSdkHelper.Instance:InitSDK("vesk-sample", "1.0.0", "desktop")
         Host.DrumoSdkHelper.Instance:OnGameLoadConfig())");
  EXPECT_EQ(TakeError("DSDK.InitDrumoSDK():the setting analyticsSalt is missing"), 1);
  EXPECT_EQ(TakeError("DSDK.OnGameLoadConfig():you must call DrumoSDK.InitDrumoSDK() first"), 1);
}

TEST_F(AnalyticsFromLua, TheCollectorRefusesWhatIsNotSignedAndEncipheredForItsApp) {
  const std::string batch = R"({"head":{"appId":"vesk-sample","batchDataId":"b1"},"content":[]})";
  const std::string key = drumosdk::DrumoSDK::BuildKey("vesk-sample", environment.Text("analyticsSalt"));
  const std::string wrongKey = drumosdk::DrumoSDK::BuildKey("vesk-sample", "ffffffffffffffffffffffffffffffff");
  const auto post = [&](const std::string& appId, const std::string& body, const std::string& signKey) {
    const std::string url = environment.Text("analyticsUrl") + "/bisdk/batchpush?appId=" + appId +
                            "&crypto=1&sign=" + drumosdk::HmacSha1Util::HmacSHA1Encrypt(body, signKey);
    const auto request = engine::WebRequest::Send({.url = url, .method = "POST", .body = body});
    request->Wait();
    return request->Status();
  };
  EXPECT_EQ(post("vesk-sample", drumosdk::EncryptUtil::Encrypt(batch, wrongKey), wrongKey), 403);
  EXPECT_EQ(post("other", drumosdk::EncryptUtil::Encrypt(batch, key), key), 403);
  EXPECT_EQ(post("vesk-sample", "not a cipher text", key), 400);
  EXPECT_EQ(post("vesk-sample", drumosdk::EncryptUtil::Encrypt(batch, key), key), 200);
  EXPECT_EQ(post("vesk-sample", drumosdk::EncryptUtil::Encrypt(batch, key), key), 200);
  const auto received = engine::WebRequest::Get(environment.Text("analyticsUrl") + "/bisdk/received");
  received->Wait();
  // Taken once, however often it is sent.
  EXPECT_EQ(received->Body(), "[" + batch + "]");
}

}  // namespace
