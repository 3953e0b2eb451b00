#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "engine/scene/Application.h"
#include "platform/RXSDKPoster.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/client/GLog.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using testing::ElementsAre;

class RXSDKFacades : public test::ServiceTest {};

TEST_F(RXSDKFacades, WithoutALoginTheListsReachLuaEmptyAndNoZoneIsLogged) {
  EXPECT_EQ(Lua<std::string>(R"(
    local heard = {}
    Host.RXSDKRole.getFetchZonesList("1.0", function(zones) heard[#heard + 1] = "zones " .. zones.Count end, 0 / 0)
    Host.RXSDKRole.getFetchZonesAndRolesList("1.0", function(zones, roles)
      heard[#heard + 1] = "both " .. zones.Count .. " " .. roles.Count
    end, 0 / 0)
    Host.RXSDKRole.getFetchRolesList(function(roles) heard[#heard + 1] = "roles " .. roles.Count end, 0 / 0)
    Host.RXSDKRole.getPingServerList("1.0", function() heard[#heard + 1] = "ping" end, 1000)
    Host.RXSDKRole.SaveRolesInfo("r1", "s1")
    return table.concat(heard, ", ")
  )"),
            "zones 0, both 0 0, roles 0");
  // The role service's own line for each of the four requests, and the facade's for the two that log failures.
  EXPECT_EQ(TakeError("ErrorCode:-139999, Message:AccessToken is null or empty in RoleService"), 1);
  EXPECT_EQ(TakeError("ErrorCode:-105901, Message:AccessToken is null or empty in RoleService"), 1);
  EXPECT_EQ(TakeError("AccessToken is null or empty in RoleService"), 4);
  // Only the making of the role and account services is reported.
  EXPECT_THAT(Targets(), ElementsAre("requestSdkMonitorEvent", "requestSdkMonitorEvent"));
}

TEST_F(RXSDKFacades, EachPushKindFromLuaSendsItsMessageAndFailuresAreLoggedByMeaning) {
  Lua(R"(
    local push = Host.RXSDKPush
    local content = push.setPushContent("Title", "Body", "n1", "Sub", "")
    local time, date = push.setPushTime(8, 30, 0), push.setPushData(2027, 1, 2)
    push.PushIntervalRepeat(content, 60, true)
    push.PushOneTime(content, date, time)
    push.PushDailyRepeat(content, time)
    push.PushWeeklyRepeat(content, 3, time)
    push.PushMonthlyRepeat(content, 2, 3, time)
    push.PushMonthlyRepeat(content, 15, time)
    push.RemoveToIdentifier("n1")
    push.RemoveAll()
  )");
  std::vector<std::string> targets = Targets();
  EXPECT_THAT(targets,
              ElementsAre("registerPush", "requestSdkMonitorEvent", "localPushCountdownRepeat", "localPushTimingOnce",
                          "localPushTimingRepeatDay", "localPushTimingRepeatWeek", "localPushTimingRepeatMonth",
                          "localPushTimingRepeatMonth", "localPushRemoveIdentifier", "localPushRemoveAllIdentifier"));

  Lua(R"(Host.RXSDKPush.PushDailyRepeat(Host.RXSDKPush.setPushContent("T", "B", "n2", "", "{"),
                                         Host.RXSDKPush.setPushTime(9, 0, 0)))");
  EXPECT_EQ(TakeError("Convert to JsonData Error: "), 1);
  EXPECT_EQ(TakeError("json转换问题，请检查UserInfo是否为正确的json格式"), 1);

  Lua(R"(
    local push = Host.RXSDKPush
    push.setError(Host.QSDK.Result(0))
    push.setError(Host.QSDK.Result(-150002))
    push.setError(Host.QSDK.Result(-151001))
    push.setError(Host.QSDK.Result(-150001))
  )");
  EXPECT_EQ(TakeError("接入通知数量已达上限"), 1);
  EXPECT_EQ(TakeError("iOS循环设置时间不能小于60s，需要开发者注意"), 1);
  EXPECT_EQ(TakeError("-150001"), 1);
}

TEST_F(RXSDKFacades, ACancelQuitsOnlyAfterACheckWithoutUIFoundAForcedUpgrade) {
  Replies("checkUpgrade", R"({"code":0,"needUpgrade":true,"isForceUpgrade":true})");
  const char* check = R"(
    Host.RXSDKPoster.CheckForceUpgrade({}, function(result, info)
      checked = tostring(result.IsSuccess) .. " " .. tostring(info.IsForceUpgrade)
    end)
  )";
  Lua(fmt::format(fmt::runtime(std::string(check)), "true"));
  Step(2);
  EXPECT_EQ(Lua<std::string>("return checked"), "true true");
  EXPECT_EQ(Logged("[QSDK]返回强更result结果：ErrorCode:0"), 1);
  Lua("Host.RXSDKPoster.onCancelBtnClick()");
  EXPECT_FALSE(engine::Application::RequestedExitCode());
  EXPECT_FALSE(RXSDKPoster::ForceUpgrade);

  Lua(fmt::format(fmt::runtime(std::string(check)), "false"));
  Step(2);
  EXPECT_TRUE(RXSDKPoster::ForceUpgrade);
  Sent();
  Lua("Host.RXSDKPoster.onCancelBtnClick()");
  EXPECT_THAT(Targets(), ElementsAre("cancelCustomUpgrade"));
  EXPECT_EQ(engine::Application::RequestedExitCode(), 0);
}

TEST_F(RXSDKFacades, DownloadProgressReachesLuaUnchanged) {
  Lua(R"(
    progress = {}
    Host.RXSDKPoster.StartCustomUpgrade(function(result, info)
      progress[#progress + 1] = result.Error .. ":" .. info.CurBytes .. "/" .. info.TotalBytes
    end)
  )");
  Event("upgradeDownloadResult", R"({"code":0,"downloadStatus":2,"curBytes":10,"totalBytes":40})");
  Event("upgradeDownloadResult", R"({"code":-7,"downloadStatus":4,"curBytes":20,"totalBytes":40})");
  EXPECT_EQ(Lua<std::string>("return table.concat(progress, ' ')"), "0:10/40 -7:20/40");
}

TEST_F(RXSDKFacades, BulletinsReachLuaOnlyOnSuccess) {
  Lua(R"(
    pages = {}
    local function page(info) pages[#pages + 1] = info.BulletinItems[0].Title .. "/" .. info.TotalPage end
    Host.RXSDKBulletin.FetchBulletins(3, page)
    local config = Host.QSDK.BulletinConfig(4)
    config.Language = "en"
    Host.RXSDKBulletin.FetchBulletins(config, page)
  )");
  Replies("requestBulletins", R"({"code":0,"bulletin":{"bulletinItems":[{"title":"Patch"}],"totalPage":2}})");
  Step(3);
  const auto sent = Sent();
  std::vector<int> scenes;
  for (const test::SentMessage& message : sent) {
    if (message.target == "requestBulletins")
      scenes.push_back(engine::ParseJson(message.param)["data"]["scene"].AsInt());
  }
  EXPECT_THAT(scenes, ElementsAre(3, 4));
  EXPECT_EQ(Lua<std::string>("return table.concat(pages, ' ')"), "Patch/2 Patch/2");

  Replies("requestBulletins", R"({"code":-423001,"message":"offline"})");
  Lua(R"(Host.RXSDKBulletin.FetchBulletins(3, function() pages[#pages + 1] = "failure" end))");
  Step(3);
  EXPECT_EQ(Lua<int>("return #pages"), 2);
}

}  // namespace

namespace {

constexpr std::string_view kLogin =
    R"({"code":0,"message":"","token":"tok-1","userInfo":{"userType":1,"isGuest":true,"userId":"u1"}})";

constexpr std::string_view kThreeZones = R"({"code":0,"zoneList":[
  {"zoneName":"North","zoneId":1,"servers":[{"serverId":11,"serverName":"N1"},{"serverId":12,"serverName":"N2"}]},
  {"zoneName":"South","zoneId":2,"servers":[{"serverId":21,"serverName":"S1"}]},
  {"zoneName":"East","zoneId":3}]})";

/// A client in which the player has logged in through the account service, as a script does.
class LoggedIn : public RXSDKFacades {
 protected:
  void SetUp() override {
    RXSDKFacades::SetUp();
    Answers("requestSdkOpenId", R"("open-1")");
    Lua("Host.QSDK.Account.Service:LoginWithUI(nil)");
    Event("requestLoginResult", kLogin);
    Lua("local made = Host.QSDK.Role.Service");
    Sent();
    Lua(R"(
      heard = {}
      function zones(list)
        local names = {}
        for i = 0, list.Count - 1 do names[#names + 1] = list[i].ZoneName end
        heard[#heard + 1] = "[" .. table.concat(names, " ") .. "]"
      end
    )");
  }

  std::string Heard() { return Lua<std::string>("local text = table.concat(heard, ' ') heard = {} return text"); }
};

TEST_F(LoggedIn, TheZoneListRoadWithItsSuccessFailureDisabledAndTimeOutBranches) {
  // Disabled by the Android side, which it says once for each message: answered at once, on the success path.
  Disable("requestZoneListWithTimeout");
  Lua(R"(Host.RXSDKRole.getFetchZonesList("1.0", zones, 5))");
  EXPECT_EQ(Heard(), "[]");
  EXPECT_THAT(Targets(), ElementsAre());

  // Success: the token travels, each zone is logged by its position and name, and the token is never logged, not
  // even with the debug lines on.
  RXSDK::GLog::Level = 0;
  SparlinkLib::LogUtils::DEBUG = true;
  SparlinkLib::LogUtils::LogLevel = SparlinkLib::LogUtils::LV;
  Replies("requestZoneList", kThreeZones);
  Lua(R"(Host.RXSDKRole.getFetchZonesList("1.0", zones, 0 / 0))");
  Step(2);
  EXPECT_EQ(Heard(), "[North South East]");
  const auto sent = Sent();
  EXPECT_EQ(ParamOf(sent, "requestZoneList")["accessToken"].AsText(), "tok-1");
  EXPECT_EQ(ParamOf(sent, "requestZoneList")["gameVersion"].AsText(), "1.0");
  EXPECT_EQ(TakeError("0North"), 1);
  EXPECT_EQ(TakeError("1South"), 1);
  EXPECT_EQ(TakeError("2East"), 1);
  EXPECT_GT(Logged("requestZoneList"), 0);
  EXPECT_EQ(Logged("tok-1"), 0);

  // A code in the data.
  Replies("requestZoneList", R"({"code":-130003,"message":"empty"})");
  Lua(R"(Host.RXSDKRole.getFetchZonesList("1.0", zones, 0 / 0))");
  Step(2);
  EXPECT_EQ(Heard(), "[]");

  // A failure in the reply's header is only logged.
  Replies("requestZoneList", "{}", 3);
  Lua(R"(Host.RXSDKRole.getFetchZonesList("1.0", zones, 0 / 0))");
  Step(2);
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(TakeError("接口访问失败 3"), 1);

  // Unanswered, it times out after 60 s.
  Unanswered("requestZoneList");
  Lua(R"(Host.RXSDKRole.getFetchZonesList("1.0", zones, 0 / 0))");
  clock.Advance(59.5);
  SparlinkLib::BridgeCore::Sweep();
  Step(2);
  EXPECT_EQ(Heard(), "");
  clock.Advance(1);
  SparlinkLib::BridgeCore::Sweep();
  Step(2);
  EXPECT_EQ(Heard(), "[]");
}

TEST_F(LoggedIn, APingPingsOnlyTheFirstZonesServersWithTheCallersTimeOut) {
  Replies("requestZoneList", kThreeZones);
  Lua(R"(
    Host.RXSDKRole.getPingServerList("1.0", function(server, finished)
      heard[#heard + 1] = server.ServerName .. (finished and "." or ",")
    end, 3000)
  )");
  Step(2);
  EXPECT_EQ(TakeError("0North"), 1);
  TakeError("1South");
  TakeError("2East");
  const auto sent = Sent();
  const engine::Value ping = ParamOf(sent, "requestPingWithTimeout");
  EXPECT_EQ(ping["timeout"].AsDouble(), 3000);
  const engine::Value servers = engine::ParseJson(ping["servers"].AsText());
  ASSERT_EQ(servers.AsList().size(), 2u);
  EXPECT_EQ(servers.AsList()[1]["serverName"].AsText(), "N2");
  EXPECT_FALSE(ParamOf(sent, "requestZoneList").Find("timeout"));

  Event("requestPingResult", R"({"code":0,"server":{"serverName":"N1"},"finish":false})");
  Event("requestPingResult", R"({"code":-5,"server":{"serverName":"N2"},"finish":false})");
  Event("requestPingResult", R"({"code":0,"server":{"serverName":"N2"},"finish":true})");
  EXPECT_EQ(Heard(), "N1, N2.");
  EXPECT_EQ(TakeError("ErrorCode:-5"), 1);
}

TEST_F(LoggedIn, ZonesAndRolesThenAPaymentThenALogout) {
  Replies("requestServerAndRole",
          R"({"code":0,"serverAndRole":{"zones":[{"zoneName":"North"}],"roles":[{"roleId":"r1","extra":"x"}]}})");
  Lua(R"(
    Host.RXSDKRole.getFetchZonesAndRolesList("1.0", function(zones, roles)
      heard[#heard + 1] = zones[0].ZoneName .. " " .. roles[0].RoleId .. " " .. roles[0].ExtraInfo
    end, 0 / 0)
  )");
  Step(2);
  EXPECT_EQ(Heard(), "North r1 x");

  Lua(R"(
    local role = Host.QSDK.RoleInfoForPay()
    role.RoleID, role.RoleName, role.RoleLevel, role.RoleVipLevel = "r1", "Hero", "12", 3
    Host.QSDK.Pay.Service:Pay("gem60", Host.QSDK.GoodsType.VirtualCurrencyGoods, "s1", role, "note",
      function(result, order, product) heard[#heard + 1] = result.Error .. " " .. order .. " " .. product end)
  )");
  const engine::Value pay = ParamOf(Sent(), "requestPay")["data"];
  EXPECT_EQ(pay["sdkOpenId"].AsText(), "open-1");
  EXPECT_EQ(pay["productId"].AsText(), "gem60");
  EXPECT_EQ(pay["roleVipLevel"].AsInt(), 3);
  EXPECT_EQ(pay["goodsType"].AsInt(), 2);
  EXPECT_EQ(pay["currency"].AsText(), "");
  Event("requestBuyProductResult", R"({"code":0,"orderId":"o-9","productId":"gem60"})");
  EXPECT_EQ(Heard(), "0 o-9 gem60");

  Replies("requestLogout", R"({"code":0,"message":"bye"})");
  Lua("Host.QSDK.Account.Service:Logout()");
  Step(2);
  Sent();
  Lua(R"(Host.RXSDKRole.getFetchRolesList(function(roles) heard[#heard + 1] = "roles " .. roles.Count end, 0 / 0))");
  EXPECT_EQ(Heard(), "roles 0");
  TakeError("AccessToken is null or empty in RoleService");
  EXPECT_THAT(Targets(), ElementsAre());
}

}  // namespace
