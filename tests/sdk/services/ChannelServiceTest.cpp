/*
 * Drives the channel service against the test bridge: calls are judged by the messages they leave,
 * and made-up events are fed back to see which handlers hear them. SetUp fetches the service from
 * its facade and empties the record of sent messages, so the tests see their own traffic. The
 * channel's events are heard once RegisterAccountStatusChangedListener has set up the listening,
 * while the general callback and the exit question take a callback with the call. Parts of this
 * are repeated from Lua, where a list or text left out is nil.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/base/Json.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IChannelService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::Result;
using testing::ElementsAre;

class ChannelServiceTest : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    channel = QSDK::Channel::Service();
    // Reading the record also empties it, so whatever fetching the service sent does not disturb
    // the exact target lists below.
    Sent();
  }

  Ref<QSDK::IChannelService> channel;
};

TEST_F(ChannelServiceTest, RoleReportsSendTheRoleDataAndNoneSendsAnEmptyRole) {
  auto info = engine::New<QSDK::GameUploadInfo>();
  info->RoleId = "r1";
  info->ServerName = "North";
  info->Coins = {"5", "6"};
  channel->RoleLevelUpload(info);
  channel->EnterGameUpload(nullptr);
  // Both requests are looked up in one copy, since a second Sent() would return just what came
  // after the first.
  const auto sent = Sent();
  const Value level = ParamOf(sent, "requestRoleLevelUp")["cpUploadInfo"];
  EXPECT_EQ(level["roleid"].AsText(), "r1");
  EXPECT_EQ(level["serverName"].AsText(), "North");
  // Lists travel as JSON text inside the record, not as JSON arrays, which is why the field is
  // compared as a string.
  EXPECT_EQ(level["coins"].AsText(), R"(["5","6"])");
  // A text the game left out is null; a null record is sent with every text null.
  EXPECT_TRUE(level["rolename"].IsNull());
  const Value empty = ParamOf(sent, "requestEnterGameUpload")["cpUploadInfo"];
  EXPECT_TRUE(empty["roleid"].IsNull());
  EXPECT_TRUE(empty["type"].IsNull());
  // A null record has no list to read, yet the text of an empty list is sent and not a null.
  EXPECT_EQ(empty["coins"].AsText(), "[]");
  EXPECT_EQ(Logged("RoleLevelUpload"), 1);

  // A script may leave a list out as it may a text: the list reads nil and goes as an empty one.
  Lua(R"(
    local info = Host.QSDK.GameUploadInfo()
    info.Coins = {"7"}
    info.Coins = nil
    info.Costs = {}
    info.RoleId = nil
    seen = tostring(info.Coins) .. " " .. tostring(info.Nums)
    Host.QSDK.Channel.Service:RoleExitUpload(info)
  )");
  // Coins was set and then cleared, Nums was left alone; both read nil, so clearing a list looks
  // the same as not setting it.
  EXPECT_EQ(Lua<std::string>("return seen"), "nil nil");
  const Value exit = ParamOf(Sent(), "requestRoleExitUp")["cpUploadInfo"];
  EXPECT_EQ(exit["coins"], Value("[]"));
  EXPECT_EQ(exit["costs"], Value("[]"));
  EXPECT_EQ(exit["roleid"], Value());
}

TEST_F(ChannelServiceTest, ChannelEventsRaiseTheServicesEventsAndAFailingHandlerEndsTheRaising) {
  std::vector<std::string> heard;
  channel->LogoutChannelEvent().Add(
      [&](const Ref<Result>& result) { heard.push_back("logout " + result->ToString()); });
  // This handler is added first and throws, so the one added after it is not reached and "second
  // exit" is missing from what is heard.
  channel->ExitChannelEvent().Add([&](const Ref<QSDK::ExitResult>&) {
    heard.push_back("first exit");
    throw std::runtime_error("exit handler broke");
  });
  channel->ExitChannelEvent().Add([&](const Ref<QSDK::ExitResult>&) { heard.push_back("second exit"); });
  channel->SwitchAccountChannelEvent().Add(
      [&](const Ref<QSDK::LoginResult>& login) { heard.push_back("switch " + login->Token.value_or("")); });
  channel->RegisterAccountStatusChangedListener();
  // The three listeners are in place before the request goes out, so an event that follows it at
  // once finds its listener.
  EXPECT_THAT(Targets(), ElementsAre("listen:requestChannelLogoutResult", "listen:requestChannelSwitchAccountResult",
                                     "listen:requestChannelExitResult", "requestRegisterAccountStatusChangedListener"));

  Event("requestChannelLogoutResult", R"({"code":0,"message":"bye"})");
  EXPECT_EQ(Logged("LogoutChannel in IChannelExtraCallbackCenter, result: True, code:0, message:bye"), 1);
  Event("requestChannelExitResult", R"({"code":0,"isExit":true})");
  // The exception does not come out of Event. It ends up as one logged error, and the switch event
  // after it is still handled.
  EXPECT_EQ(TakeError("exit handler broke"), 1);
  // A failing code does not hold the event back: -5 is logged as False and the handler still gets
  // the token T9.
  Event("requestChannelSwitchAccountResult", R"({"code":-5,"token":"T9"})");
  EXPECT_EQ(Logged("SwitchAccountChannel in IChannelExtraCallbackCenter, result: False, code:-5"), 1);
  EXPECT_THAT(heard, ElementsAre("logout ErrorCode:0, Message:bye, ExtraCode:0, ExtraMessage:, AddtionalInfo:",
                                 "first exit", "switch T9"));
}

TEST_F(ChannelServiceTest, ScriptsHearTheChannelsEventsToo) {
  Lua(R"(
    local channel = Host.QSDK.Channel.Service
    channel.ExitChannelEvent:Add(function(result) exited = result.IsExit end)
    channel:RegisterAccountStatusChangedListener()
  )");
  Event("requestChannelExitResult", R"({"code":0,"isExit":true})");
  EXPECT_TRUE(Lua<bool>("return exited"));
}

TEST_F(ChannelServiceTest, TheGeneralCallbackAnswersOnlyTheFirstEvent) {
  std::vector<std::string> extra;
  channel->ChannelGeneralCallback([&](const Ref<Result>& result, const Ref<QSDK::GeneralResult>& general) {
    EXPECT_TRUE(result->IsSuccess());
    extra.push_back(general->ExtraData);
  });
  Event("channelGeneralCallbackResult", R"({"code":0,"extraData":"first"})");
  // The first event used up the callback, so "second" is dropped; hearing another event takes
  // another ChannelGeneralCallback.
  Event("channelGeneralCallbackResult", R"({"code":0,"extraData":"second"})");
  channel->ChannelGeneralCallback(
      [&](const Ref<Result>&, const Ref<QSDK::GeneralResult>& general) { extra.push_back(general->ExtraData); });
  // ExtraData is text, so the JSON number 12 arrives as "12".
  Event("channelGeneralCallbackResult", R"({"code":0,"extraData":12})");
  EXPECT_THAT(extra, ElementsAre("first", "12"));
}

TEST_F(ChannelServiceTest, ExitGameTellsWhetherTheChannelHasItsOwnDialog) {
  Replies("requestOnExit", R"({"code":0,"hasDialog":true})");
  bool dialog = false;
  channel->ExitGame([&](const Ref<Result>& result, const Ref<QSDK::ExitGameInfo>& info) {
    EXPECT_TRUE(result->IsSuccess());
    dialog = info->HasDialog;
  });
  // The prepared reply reaches the callback in the course of these steps, so dialog is checked
  // after them.
  Step(2);
  EXPECT_TRUE(dialog);
  // With no answer prepared the query reads as false; the same call after Answers shows that the
  // value comes from the bridge.
  EXPECT_FALSE(channel->IsApiAvailable("qsdk_api_switch_login"));
  Answers("requestiIsAvailable", "true");
  EXPECT_TRUE(channel->IsApiAvailable("qsdk_api_switch_login"));
}

}  // namespace
