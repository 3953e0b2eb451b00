/*
 * Calls the SDK facades from Lua and compares what they send to the service side and what comes
 * back to the script. Answers prepares the result of a synchronous request, Replies that of a
 * request with a callback, and Event raises a message from the service. Sent and Targets return
 * the outgoing messages and empty the record, as Heard does for the lines the script collected, so
 * each check sees what happened since the last one. The last test sends the same kind of calls
 * through the built client as a separate process and reads the messages from its printed output.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "sdk/services/ServiceFixture.h"
#include "support/Folders.h"
#include "support/Process.h"

namespace {

using engine::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The scripts' own view: every call below is Lua, as a game's scripts would write it.
class SdkFacades : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // select('#') counts trailing nils, which the length of a table would lose, and the extra
    // parentheses cut select down to a single value. So hear(nil, "Body", nil) is kept as the line
    // "nil Body nil".
    Lua("heard = {}; function hear(...) local line = {} "
        "for i = 1, select('#', ...) do line[#line + 1] = tostring((select(i, ...))) end "
        "heard[#heard + 1] = table.concat(line, ' ') end");
    // Drops the messages that the set-up itself caused, so a test can compare complete lists.
    Sent();
  }
  std::vector<std::string> Heard() {
    // The global is replaced, not cleared, and hear looks it up at each call, so later lines go to
    // the new table while the copy stays as it was.
    return Lua<std::vector<std::string>>("local copy = heard; heard = {}; return copy");
  }
};

TEST_F(SdkFacades, ExperimentsAreRegisteredInTheServicesOrderAndNotBoundToTheUser) {
  // Prepared answers are JSON text: a boolean is written bare, while a string needs its own quotes
  // inside the raw literal, as with "blue" below.
  Answers("requestRegisterExperiment", "true");
  EXPECT_TRUE(Lua<bool>("return Host.RXSDKDeviceInfo():RegisterExperiment('k', 'owner', 'about', 'default')"));
  // The script passes the owner before the description, and the message carries them the other way
  // round. Comparing the written text also fixes the order of the keys.
  EXPECT_EQ(
      engine::WriteJson(ParamOf(Sent(), "sync:requestRegisterExperiment")),
      R"({"data":{"key":"k","description":"about","owner":"owner","defaultValue":"default","isBindUser":false}})");
  Answers("requestGetExperiment", R"("blue")");
  EXPECT_EQ(Lua<std::string>("return Host.RXSDKDeviceInfo():GetExperimentValue('k', true)"), "blue");
  EXPECT_EQ(ParamOf(Sent(), "sync:requestGetExperiment")["withExposure"].AsBool(), true);
}

TEST_F(SdkFacades, DeviceStateReadsAsTheScriptsLabels) {
  // A new answer for the same request replaces the former one, so the loop can walk through the
  // states. The service's number is streamed into the check to name the case that fails.
  for (const auto& [state, label] : std::initializer_list<std::pair<const char*, const char*>>{
           {"5", "5G"}, {"7", "其他"}, {"-1", "未知"}, {"0", "未连接"}, {"1", "wifi"}, {"2", "2G"}}) {
    Answers("requestCurrentNetState", state);
    EXPECT_EQ(Lua<std::string>("return Host.RXSDKDeviceInfo():getNetworkState()"), label) << state;
  }
  for (const auto& [type, label] : std::initializer_list<std::pair<const char*, const char*>>{
           {"-1", "未知"}, {"0", "非异形屏"}, {"1", "异形屏"}, {"2", "其他"}}) {
    Answers("getScreenIsAnomalous", type);
    EXPECT_EQ(Lua<std::string>("return Host.RXSDKDeviceInfo():getScreenType()"), label) << type;
  }
  Answers("isCharging", "true");
  Answers("getBatteryLevel", "0.5");
  EXPECT_TRUE(Lua<bool>("return Host.RXSDKDeviceInfo():IsCharging()"));
  EXPECT_EQ(Lua<double>("return Host.RXSDKDeviceInfo():getElectricity()"), 0.5);
  // The synchronous queries above are recorded too; they must be gone before the list can be
  // expected to be empty.
  Sent();
  // A value above the range is logged and not sent, while 0.25 below goes through as one message.
  Lua("Host.RXSDKDeviceInfo():setScreenBrughtness(1.5)");
  EXPECT_THAT(Targets(), IsEmpty());
  EXPECT_EQ(Logged("setScreenBrughtness"), 1);
  Lua("Host.RXSDKDeviceInfo():setScreenBrughtness(0.25)");
  EXPECT_THAT(Targets(), ElementsAre("setScreenBrightness"));
}

TEST_F(SdkFacades, TheDeviceFacadeFollowsChargingAndTheHeadsetUntilItUnregisters) {
  Lua("device = Host.RXSDKDeviceInfo(); device:InitDeviceInfo()");
  const auto targets = Targets();
  // Looks for the two receivers among whatever else the call sends, so further messages and their
  // order do not matter here.
  EXPECT_THAT(targets, testing::Contains("batteryRegisterReceiver"));
  EXPECT_THAT(targets, testing::Contains("headsetRegisterReceiver"));
  Lua("device:UnregisterDeviceInfo()");
  const auto after = Targets();
  EXPECT_THAT(after, testing::Contains("batteryUnregisterReciver"));
  EXPECT_THAT(after, testing::Contains("headsetUnregisterReciver"));
}

TEST_F(SdkFacades, ClipboardLinksAskForAClipboardCheckAndOthersForAttribution) {
  Lua("link = Host.RXSDKDeepLink(); service = Host.QSDK.DeepLink.Service");
  Sent();
  Lua("link:InitDeepLink()");
  EXPECT_EQ(Lua<std::string>("return link.invitationCode"), "");
  // Both listeners are in place before the registration goes out, so a link reported in response
  // to it finds a receiver.
  EXPECT_THAT(Targets(), ElementsAre("listen:requestDPOpenResult", "listen:requestDPCustomResult", "registerDeeplink"));
  // Type 4 leads to the clipboard check. Type 3 and the text x, which is no number, both lead to
  // attribution, so a malformed type still gets an answer.
  Event("requestDPOpenResult", R"({"scheme":"vesk://a","type":"4"})");
  Event("requestDPOpenResult", R"({"scheme":"vesk://b","type":"3"})");
  Event("requestDPOpenResult", R"({"scheme":"vesk://c","type":"x"})");
  EXPECT_THAT(Targets(), ElementsAre("deeplinkPasteboard", "deeplinkDoAttribution", "deeplinkDoAttribution"));

  // Initialising the service again lets events arrive while the facade has withdrawn its handler.
  // The event then ends as one log line and sends nothing.
  Lua("link:UnregisterDeepLinkObserver(); Host.QSDK.DeepLink.Service:Initialize()");
  Sent();
  Event("requestDPOpenResult", R"({"scheme":"vesk://d","type":"4"})");
  EXPECT_THAT(Targets(), IsEmpty());
  EXPECT_EQ(Logged("OpenResultEvent is null"), 1);
}

TEST_F(SdkFacades, TheWebViewTellsTheScriptOnlyOfTheExit) {
  // The reply carries a failure code. It shows up as one error in the log, and the script's
  // function does not hear of it.
  Replies("requestShowWebViewWithCallbackController", R"({"code":-149902,"message":"no url"})");
  Lua("Host.RXSDKWeb.openWeb('https://game/notice', hear)");
  EXPECT_EQ(ParamOf(Sent(), "requestShowWebViewWithCallbackController")["data"]["url"].AsText(), "https://game/notice");
  Step(2);
  EXPECT_EQ(TakeError("缺少必传参数，请检查调用"), 1);
  Event("requestCustomCallbackResult", R"({"code":0,"data":"x"})");
  Event("requestExitResult", R"({"code":0})");
  EXPECT_THAT(Heard(), ElementsAre("Webview exit."));
  // Both events must have met a handler: the custom result is taken and dropped without a word to
  // the script, not lost for want of a receiver.
  EXPECT_EQ(Logged("is null."), 0);
}

TEST_F(SdkFacades, TheRatingDialogReportsTheCodeBeforeItLogsIt) {
  // The callback prints, so its line lands in the same log as the facade's own line and the order
  // of the two can be compared.
  Lua(R"(Host.AppRatingController.OnShowDefaultBtnClick('Like it?', 'Tell us', 'Yes', 'No', function(code)
           print('script heard ' .. code)
         end))");
  const Value config = ParamOf(Sent(), "requestShowRatingView")["configInfo"];
  EXPECT_EQ(config["title"].AsText(), "Like it?");
  EXPECT_EQ(config["serverJudge"].AsBool(), false);
  ClearLog();
  Event("requestFeedbackBtnClickResult", R"({"code":0,"message":"thanks"})");
  std::vector<std::string> lines;
  for (const engine::LogEntry& entry : LogEntries()) {
    // Other log lines are left out, so the check depends on the relative order of these two alone.
    if (entry.message.find("heard") != std::string::npos || entry.message.find("callback result") != std::string::npos)
      lines.push_back(entry.message);
  }
  EXPECT_THAT(lines, ElementsAre("script heard 0", "callback result: code = 0 message = thanks"));
}

TEST_F(SdkFacades, RoleReportsAndQuestionsGoToTheClientLayer) {
  Lua(R"(local info = Host.RXSDK.CpUploadInfo()
         info.roleid = "r1"
         Host.RXSDKOrlun.RoleExitUpload(info)
         Host.RXSDKOrlun.RoleLevelUpload(info))");
  EXPECT_THAT(Targets(), ElementsAre("requestRoleExitUp", "requestRoleLevelUp"));
  EXPECT_FALSE(Lua<bool>("return Host.RXSDKOrlun.SDKIsAvailable('pay')"));
  // No device id has been prepared yet, which gives an empty text. The second call finds the new
  // answer, so the empty result was not remembered.
  EXPECT_EQ(Lua<std::string>("return Host.RXSDKGameData.GetDid()"), "");
  Answers("requestDeviceId", R"("d-9")");
  EXPECT_EQ(Lua<std::string>("return Host.RXSDKGameData.GetDid()"), "d-9");
}

// Where the script leaves a text out, nothing raises: the record keeps none, the script reads nil back, and the
// Android side gets null (or the stand-in that its message names).
TEST_F(SdkFacades, ATextTheScriptLeavesOutIsNoneFromLuaToTheWire) {
  // The calls share one chunk, so the first one to raise would end the rest; the empty error text
  // shows that it ran to its end. In Lua 0 / 0 gives NaN, not an error.
  EXPECT_EQ(LuaError(R"(
    local info = Host.RXSDK.CpUploadInfo()
    info.roleid = "r1"
    info.rolename = ""
    info.coins = {"5"}
    info.costs = nil
    hear(info.type, info.rolename, info.roleid, info.nums)
    Host.RXSDKOrlun.RoleLevelUpload(info)
    Host.RXSDKOrlun.EnterGameUpload(nil)

    local push = Host.RXSDKPush
    local content = push.setPushContent(nil, "Body", nil, nil, nil)
    hear(content.Title, content.Content, content.Identifier, content.UserInfo)
    push.PushIntervalRepeat(content, 60, false)
    push.RemoveToIdentifier(nil)

    Host.RXSDKRole.getFetchZonesList(nil, function(zones) hear("zones", zones.Count) end, 0 / 0)
    Host.RXSDKRole.SaveRolesInfo(nil, nil)
    Host.RXSDKWeb.openWeb(nil, hear)
    local helper = Host.SDKHelper.Instance
    hear(helper:onGameEvent(nil, nil), Host.SDKHelper.fromJson(nil) ~= nil)
  )"),
            "");
  // The two spaces in the first line enclose the empty rolename, which stays distinct from nil.
  // The zones line comes before the last one although no frame has run, so that callback is called
  // inside the request, with an empty list.
  EXPECT_THAT(Heard(), ElementsAre("nil  r1 nil", "nil Body nil nil", "zones 0", "false true"));
  TakeError("AccessToken is null or empty in RoleService");

  // Reading empties the record, so the messages are held in a variable for the several lookups
  // below.
  const auto sent = Sent();
  const Value level = ParamOf(sent, "requestRoleLevelUp")["cpUploadInfo"];
  EXPECT_EQ(level["roleid"], Value("r1"));
  EXPECT_EQ(level["rolename"], Value(""));
  EXPECT_EQ(level["type"], Value());
  // Lists travel as JSON text inside a string field, not as JSON arrays. One that is set to nil or
  // left alone still arrives as the text of an empty list, unlike a text field, which becomes
  // null.
  EXPECT_EQ(level["coins"], Value(R"(["5"])"));
  EXPECT_EQ(level["costs"], Value("[]"));
  // The script passed nil for the whole record, and the message still carries a full one with null
  // texts and empty lists.
  const Value entered = ParamOf(sent, "requestEnterGameUpload")["cpUploadInfo"];
  EXPECT_EQ(entered["roleid"], Value());
  EXPECT_EQ(entered["serverName"], Value());
  EXPECT_EQ(entered["balanceids"], Value("[]"));

  // The false given for repetition selects this target. The absent identifier becomes an empty
  // text here but null in the removal message, so the two must not share one default.
  EXPECT_EQ(engine::WriteJson(ParamOf(sent, "localPushCountdownOnce")),
            R"({"title":null,"subTitle":null,"body":"Body","timeInterval":60,"identifier":""})");
  EXPECT_EQ(engine::WriteJson(ParamOf(sent, "localPushRemoveIdentifier")), R"({"identifier":null})");
  const Value page = ParamOf(sent, "requestShowWebViewWithCallbackController")["data"];
  EXPECT_EQ(page["url"], Value());
  // The script's call has no arguments for these two fields; they are filled with an empty text,
  // while the address it passed as nil stays null.
  EXPECT_EQ(page["title"], Value(""));
  EXPECT_EQ(page["fromSource"], Value(""));
}

TEST_F(SdkFacades, ChannelAccountEventsReachTheScriptWithTheirNamesAndAreLogged) {
  // The listener receives a name of its own for each event, not the name of the service's message.
  Lua("Host.RXSDKOrlun.RegisterAccountStatusChangedListener(function(name, result) hear(name, result.code) end)");
  EXPECT_THAT(Targets(), ElementsAre("listen:requestChannelLogoutResult", "listen:requestChannelSwitchAccountResult",
                                     "listen:requestChannelExitResult", "requestRegisterAccountStatusChangedListener"));
  Event("requestChannelLogoutResult", R"({"code":0,"message":"bye"})");
  Event("requestChannelSwitchAccountResult", R"({"code":0,"token":"t2"})");
  Event("requestChannelExitResult", R"({"code":0,"isExit":true})");
  EXPECT_THAT(Heard(), ElementsAre("logoutChannel 0", "switchAccount 0", "onExitChannel 0"));
  // Each of the three events leaves one error line. Counting a line also takes it out, so the
  // checks go through them one after another.
  EXPECT_EQ(TakeError("message = bye"), 1);
  EXPECT_EQ(TakeError("isExit"), 1);
  EXPECT_EQ(TakeError(""), 1);

  // A nil listener replaces the former one, and a later event must neither raise nor reach the old
  // function.
  Lua("Host.RXSDKOrlun.RegisterAccountStatusChangedListener(nil)");
  Event("requestChannelLogoutResult", R"({"code":0,"message":"bye"})");
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(SdkFacades, TheChannelsGeneralCallbackIsSentStraightBack) {
  Lua("Host.RXSDKOrlun():SdkChannelGeneral()");
  EXPECT_THAT(Targets(), ElementsAre("listen:channelGeneralCallbackResult", "registerChannelGeneralCallback"));
  Event("channelGeneralCallbackResult", R"({"code":0,"extraData":{"coupon":7}})");
  // The event's extraData is wrapped as generalData and sent back first; then the listener is
  // removed. One registration thus serves one event.
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"channelGeneralAction", R"({"generalData":{"coupon":7}})"},
                                  test::SentMessage{"unlisten:channelGeneralCallbackResult", ""}));
  EXPECT_THAT(Heard(), IsEmpty());
}

// The same road in the executable: a game's script against the client, whose Java side prints what reaches it.
TEST(SdkFacadesInTheExecutable, ATextTheScriptLeavesOutReachesTheAndroidSideAsNull) {
  // The folders are declared before the process, so they are destroyed after it and their files
  // exist as long as the client runs.
  const test::TemporaryFolder data;
  const test::TemporaryFolder persistent;
  // Both entry points belong to the class the client sends its messages to. The first prints each
  // message behind a marker word, which is how the test process gets to see it; the second gives
  // every synchronous request the same successful answer.
  data.Write("android.lua", R"(
    return {
      classes = {
        ["com.vornikast.sparlink.Sparlink"] = {
          handleMsgFromHost = function(text) print("wire " .. text) end,
          handleMsgFromHostSync = function() return '{"code":0,"failMsg":"","value":true}' end,
        },
      },
    }
  )");
  // The script runs straight through to its own quit, so the word done is printed only if none of
  // the calls before it raised.
  data.Write("LuaScripts/Main.lua", R"(
    GameMain = {onApplicationQuit = function() end}
    local push = Host.RXSDKPush
    local content = push.setPushContent(nil, "Body", nil, nil, nil)
    print("content", content.Title, content.Content, content.Identifier)
    push.PushIntervalRepeat(content, 60, false)
    push.RemoveToIdentifier(nil)
    local info = Host.RXSDK.CpUploadInfo()
    info.roleid = "r1"
    Host.RXSDKOrlun.EnterGameUpload(info)
    Host.RXSDKRole.getFetchZonesList(nil, function(zones) print("zones", zones.Count) end, 0 / 0)
    print("done")
    Host.engine.Application.Quit(0)
  )");
  // At most 40 frames of 0.1 seconds, or 4 seconds of game time, so the run ends even if the
  // script does not get to its quit.
  test::Process client({test::BuildFolder() + "/vesk", "--no-render", "--data", data.Path(), "--persistent",
                        persistent.Path(), "--android", data / "android.lua", "--step", "0.1", "--frames", "40"});
  ASSERT_EQ(client.Wait(), 0) << client.Output();
  const std::string& output = client.Output();
  // Lua's print separates its arguments by tabs, and an absent text is printed as nil.
  EXPECT_THAT(output, HasSubstr("info: content\tnil\tBody\tnil\n"));
  EXPECT_THAT(output, HasSubstr("info: zones\t0\n"));
  EXPECT_THAT(output, HasSubstr("info: done\n"));
  EXPECT_THAT(output, testing::Not(HasSubstr("Lua exception")));

  std::map<std::string, Value> params;
  for (const std::string& line : engine::SplitLines(output)) {
    if (!line.starts_with("info: wire ")) continue;
    // The prefix "info: wire " is 11 characters long. The param field is JSON text inside the JSON
    // message, so it is parsed a second time; an empty one stands for no parameters. A later
    // message with the same target replaces the earlier one in the map.
    const Value message = engine::ParseJson(line.substr(11));
    const std::string param = message["param"].AsText();
    params[message["target"].AsText()] = param.empty() ? Value() : engine::ParseJson(param);
  }
  // The same texts as in the test inside the process, so both roads have to agree on what is null
  // and what is empty.
  EXPECT_EQ(engine::WriteJson(params["localPushCountdownOnce"]),
            R"({"title":null,"subTitle":null,"body":"Body","timeInterval":60,"identifier":""})");
  EXPECT_EQ(engine::WriteJson(params["localPushRemoveIdentifier"]), R"({"identifier":null})");
  const Value role = params["requestEnterGameUpload"]["cpUploadInfo"];
  EXPECT_EQ(role["roleid"], Value("r1"));
  EXPECT_EQ(role["type"], Value());
  EXPECT_EQ(role["serverName"], Value());
  EXPECT_EQ(role["costs"], Value("[]"));
}

}  // namespace
