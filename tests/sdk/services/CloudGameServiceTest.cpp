/*
 * Checks the cloud game service's direct questions and its event listeners over the test bridge.
 * The questions are answered within the call, while messages, send results and configurations come
 * back as events. A listener works with the handlers its event had when the listener was set up,
 * so handlers are added first and the setting-up call follows.
 */
#include <gmock/gmock.h>

#include "sdk/services/Facades.h"
#include "sdk/services/ICloudGameService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using QSDK::Result;
using QSDK::Text;
using testing::ElementsAre;

class CloudGameServiceTest : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    cloud = QSDK::CloudGame::Service();
  }

  Ref<QSDK::ICloudGameService> cloud;
};

TEST_F(CloudGameServiceTest, RegistersWhenMadeAndAsksItsQuestionsSynchronously) {
  // SetUp does not empty the record here, because the making itself is under test: the service
  // registers first and its making is reported second.
  EXPECT_THAT(Targets(), ElementsAre("registerCloudGame", "requestSdkMonitorEvent"));
  EXPECT_FALSE(cloud->IsCloudRuntime());
  // Without a prepared answer the text question gives an empty text, as the yes-or-no question
  // gives false.
  EXPECT_EQ(cloud->GetCloudGameClientType(), "");
  Answers("isCloudGameRuntime", "true");
  Answers("getCloudGameClientType", R"("tv")");
  EXPECT_TRUE(cloud->IsCloudRuntime());
  EXPECT_EQ(cloud->GetCloudGameClientType(), "tv");
  cloud->SendCloudGameMessage("hello");
  EXPECT_EQ(ParamOf(Sent(), "sendCloudGameMessage")["message"].AsText(), "hello");
}

TEST_F(CloudGameServiceTest, ListenersKeepTheHandlersTheirEventsHadWhenTheyWereSetUp) {
  std::vector<std::string> heard;
  const engine::Action<Text, Text> early = [&](const Text& message, const Text& id) {
    heard.push_back("early " + message.value_or("") + " " + id.value_or(""));
  };
  const engine::Action<Text, Text> late = [&](const Text& message, const Text&) {
    heard.push_back("late " + message.value_or(""));
  };
  cloud->MessageReceiveEvent().Add(early);
  cloud->SetCloudGameMessageListener();
  cloud->MessageReceiveEvent().Add(late);
  cloud->MessageReceiveEvent().Remove(early);
  // By now early is removed and late is added, but the listener still holds the earlier set, so
  // early alone hears m1. The number 7 is handed on as the text "7".
  Event("requestCloudMsgRevEvent", R"({"message":"m1","messageId":7})");
  EXPECT_THAT(heard, ElementsAre("early m1 7"));

  // Setting the listener again takes over the present handlers and replaces the old listener: m2
  // reaches late once and early not at all.
  cloud->SetCloudGameMessageListener();
  Event("requestCloudMsgRevEvent", R"({"message":"m2","messageId":"8"})");
  EXPECT_THAT(heard, ElementsAre("early m1 7", "late m2"));
}

TEST_F(CloudGameServiceTest, ASendResultIsASuccessOnlyForCodeZero) {
  std::vector<std::pair<int, std::string>> results;
  cloud->MessageSendEvent().Add(
      [&](const Ref<Result>& result, const Text& id) { results.emplace_back(result->Error, id.value_or("none")); });
  cloud->SetCloudGameMessageListener();
  Event("requestCloudMsgSendEvent", R"({"code":0,"messageId":"a"})");
  Event("requestCloudMsgSendEvent", R"({"code":7,"messageId":"b"})");
  // A code sent as the text "0" counts as zero, and a missing messageId reaches the handler as
  // null. The code 7 above and the missing code below both turn into -489999, so the code that was
  // sent is not passed on.
  Event("requestCloudMsgSendEvent", R"({"code":"0"})");
  Event("requestCloudMsgSendEvent", R"({"messageId":"c"})");
  EXPECT_THAT(results, ElementsAre(std::pair{0, std::string("a")}, std::pair{-489999, std::string("b")},
                                   std::pair{0, std::string("none")}, std::pair{-489999, std::string("c")}));
}

TEST_F(CloudGameServiceTest, AConfigurationWithoutDataGivesEmptyText) {
  std::vector<std::string> configs;
  cloud->GetConfigEvent().Add([&](const Text& json) { configs.push_back(json.value_or("none")); });
  cloud->GetCloudGameConfigInfo();
  // A null parameter gives an empty text and not a null one, which the handler would have shown as
  // "none".
  Event("requestCloudConfigEvent", "null");
  Event("requestCloudConfigEvent", R"({"fps":60})");
  EXPECT_THAT(configs, ElementsAre("", R"({"fps":60})"));
}

}  // namespace
