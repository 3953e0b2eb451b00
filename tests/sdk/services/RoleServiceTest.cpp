#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>

#include "engine/base/Json.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IAccountVornikastService.h"
#include "sdk/services/IRoleService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::Result;
using QSDK::ServerInfo;
using testing::ElementsAre;

const double kNoTimeout = std::nan("");

class RoleServiceTest : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    role = QSDK::Role::Service();
    QSDK::Account::Service();
    Sent();
  }

  Ref<QSDK::IRoleService> role;
};

TEST_F(RoleServiceTest, WithoutALoginTheListsAreRefusedAtOnceAndNothingIsSent) {
  int answers = 0;
  role->FetchZonesList(
      "1.0",
      [&](const Ref<Result>& result, const QSDK::ListOrNone<QSDK::ZoneInfo>& zones) {
        ++answers;
        EXPECT_EQ(result->Error, -105901);
        EXPECT_EQ(result->Message, "AccessToken is null or empty in RoleService");
        EXPECT_EQ(result->AddtionalInfo, "");
        EXPECT_FALSE(zones.has_value());
      },
      kNoTimeout, "");
  EXPECT_EQ(answers, 1);
  role->FetchRolesList(
      [&](const Ref<Result>& result, const QSDK::ListOrNone<QSDK::RoleInfo>& roles) {
        ++answers;
        EXPECT_EQ(result->Error, -105901);
        EXPECT_FALSE(roles.has_value());
      },
      kNoTimeout);
  role->FetchZonesAndRolesList(
      "1.0",
      [&](const Ref<Result>& result, const QSDK::ListOrNone<QSDK::ZoneInfo>& zones,
          const QSDK::ListOrNone<QSDK::RoleInfo>& roles) {
        ++answers;
        EXPECT_EQ(result->Error, -139999);
        EXPECT_FALSE(zones.has_value());
        EXPECT_FALSE(roles.has_value());
      },
      kNoTimeout, "");
  EXPECT_EQ(answers, 3);
  // Scripts see a refused list as nil.
  EXPECT_TRUE(Lua<bool>(R"(
    local none
    Host.QSDK.Role.Service:FetchZonesList("1.0", function(result, zones) none = zones == nil end, 0 / 0, "")
    return none
  )"));
  EXPECT_EQ(TakeError("AccessToken is null or empty in RoleService"), 4);
  EXPECT_THAT(Targets(), ElementsAre());
}

TEST_F(RoleServiceTest, APingNeedsNoLoginAndSendsTheServersUnclamped) {
  role->PingServerList(std::nullopt, {}, kNoTimeout);
  EXPECT_EQ(ParamOf(Sent(), "requestPing")["servers"].AsText(), "[]");

  auto server = engine::New<ServerInfo>();
  server->ServerId = 7;
  server->ServerStatus = static_cast<QSDK::ServerStatus>(5);
  server->OnlineLoad = QSDK::ServerOnlineLoad::Busy;
  auto tag = engine::New<QSDK::ServerTag>();
  tag->TagName = "new";
  tag->TagValue = 1;
  server->Tags = {tag};
  role->PingServerList(std::vector{server}, {}, 3000);
  const Value param = ParamOf(Sent(), "requestPingWithTimeout");
  const Value sent = engine::ParseJson(param["servers"].AsText()).AsList().at(0);
  EXPECT_EQ(sent["serverId"].AsInt(), 7);
  EXPECT_EQ(sent["opStatus"].AsInt(), 5);
  EXPECT_EQ(sent["onlineLoad"].AsInt(), 2);
  EXPECT_EQ(sent["tags"].AsList().at(0)["tagName"].AsText(), "new");
  EXPECT_EQ(param["timeout"].AsDouble(), 3000);
}

TEST_F(RoleServiceTest, EachPingAnswersWithItsServerClampedAndAThrowingCallbackHarmsNoLaterAnswer) {
  std::vector<Ref<ServerInfo>> servers;
  std::vector<bool> finished;
  role->PingServerList(
      std::nullopt,
      [&](const Ref<Result>& result, const Ref<ServerInfo>& server, bool isFinished) {
        EXPECT_TRUE(result->IsSuccess());
        servers.push_back(server);
        finished.push_back(isFinished);
        if (servers.size() == 1) throw std::runtime_error("the caller's own fault");
      },
      kNoTimeout);
  Event("requestPingResult",
        R"({"code":0,"server":{"serverId":1,"serverType":5,"opStatus":0,"onlineLoad":0},"finish":false})");
  Event("requestPingResult",
        R"({"code":0,"server":{"serverId":2,"serverType":3,"opStatus":2,"onlineLoad":9,
            "tags":[{"tagName":"hot","tagValue":3}],"extraKV":{"a":"b"}},"finish":true})");
  EXPECT_EQ(TakeError("the caller's own fault"), 1);
  ASSERT_EQ(servers.size(), 2u);
  EXPECT_EQ(servers[0]->ServerId, 1);
  EXPECT_EQ(servers[0]->ServerType, QSDK::ServerType::None);
  EXPECT_EQ(servers[0]->ServerStatus, QSDK::ServerStatus::None);
  EXPECT_EQ(servers[0]->OnlineLoad, QSDK::ServerOnlineLoad::Auto);
  EXPECT_EQ(servers[1]->ServerType, QSDK::ServerType::Audit);
  EXPECT_EQ(servers[1]->ServerStatus, QSDK::ServerStatus::InMaintenance);
  EXPECT_EQ(servers[1]->OnlineLoad, QSDK::ServerOnlineLoad::Auto);
  ASSERT_EQ(servers[1]->Tags.size(), 1u);
  EXPECT_EQ(servers[1]->Tags[0]->TagName, "hot");
  EXPECT_EQ(servers[1]->Tags[0]->TagValue, 3);
  EXPECT_EQ(servers[1]->ExtraKV.at("a"), "b");
  EXPECT_THAT(finished, ElementsAre(false, true));
}

TEST_F(RoleServiceTest, AfterALoginRepliesBecomeResultsAndListsThatAreNeverNone) {
  Answers("requestSdkOpenId", R"("open-1")");
  QSDK::Account::Service()->LoginWithUI({});
  Event("requestLoginResult", R"({"code":0,"token":"tok-1","userInfo":{"userType":1,"userId":"u1"}})");
  Sent();

  struct Case {
    const char* reply;
    int error;
    int extraCode;
    QSDK::Text additional;
    size_t zones;
  };
  const Case cases[] = {
      // A success keeps only its message.
      {R"({"code":0,"message":"ok","extraErrorCode":7,"additionalInfo":"a","zoneList":[{"zoneName":"N"}]})", 0, 0, "",
       1},
      {R"({"code":0})", 0, 0, "", 0},
      // A failure keeps all five fields.
      {R"({"code":-130003,"message":"none","extraErrorCode":7,"additionalInfo":"a"})", -130003, 7, "a", 0},
  };
  for (const Case& c : cases) {
    Replies("requestZoneList", c.reply);
    Ref<Result> got;
    size_t count = 99;
    role->FetchZonesList(
        "1.0",
        [&](const Ref<Result>& result, const QSDK::ListOrNone<QSDK::ZoneInfo>& zones) {
          got = result;
          count = zones ? zones->size() : 99;
        },
        kNoTimeout, "");
    Step(2);
    ASSERT_TRUE(got) << c.reply;
    EXPECT_EQ(got->Error, c.error) << c.reply;
    EXPECT_EQ(got->ExtraCode, c.extraCode) << c.reply;
    EXPECT_EQ(got->AddtionalInfo, c.additional) << c.reply;
    EXPECT_EQ(count, c.zones) << c.reply;
  }
  EXPECT_EQ(ParamOf(Sent(), "requestZoneList")["accessToken"].AsText(), "tok-1");

  Replies("requestServerAndRole", R"({"code":0})");
  size_t lists = 0;
  role->FetchZonesAndRolesList(
      "1.0",
      [&](const Ref<Result>&, const QSDK::ListOrNone<QSDK::ZoneInfo>& zones,
          const QSDK::ListOrNone<QSDK::RoleInfo>& roles) {
        lists = (zones && zones->empty() ? 1 : 0) + (roles && roles->empty() ? 1 : 0);
      },
      kNoTimeout, "");
  Step(2);
  EXPECT_EQ(lists, 2u);
}

}  // namespace
