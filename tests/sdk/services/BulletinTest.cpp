#include <gmock/gmock.h>

#include <thread>

#include "engine/base/Json.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IBulletinService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::BulletinConfig;
using QSDK::BulletinInfo;
using QSDK::Result;
using testing::ElementsAre;
using testing::HasSubstr;

class Bulletins : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    service = QSDK::Bulletin::Service();
    Sent();
  }

  struct Answer {
    int calls = 0;
    Ref<Result> result;
    Ref<BulletinInfo> page;
  };

  QSDK::FetchBulletinsDelegate Into(Answer& answer) {
    return [&answer](const Ref<Result>& result, const Ref<BulletinInfo>& page) {
      ++answer.calls;
      answer.result = result;
      answer.page = page;
    };
  }

  Ref<QSDK::IBulletinService> service;
};

TEST_F(Bulletins, AnswersOnALaterPassWithThePageInOrderAndMissingItemsLeftOut) {
  Replies("requestBulletins", R"({"code":0,"message":"ok","bulletin":{
      "bulletinItems":[{"bID":"b1","title":"First","times":2,"frequency":9,"imageList":[null,{"imageLink":"l"}]},
                       null,
                       {"bID":"b3","badgeSwitch":true}],
      "totalPage":4,"currentPage":2,"pageSize":3}})");
  auto config = engine::New<BulletinConfig>(7);
  config->Language = "en";
  Answer answer;
  service->FetchBulletins(config, Into(answer));
  EXPECT_EQ(answer.calls, 0);
  EXPECT_TRUE(Sent().empty());
  Step(2);
  ASSERT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.result->Error, 0);
  EXPECT_EQ(answer.result->Message, "ok");
  ASSERT_TRUE(answer.page);
  ASSERT_EQ(answer.page->BulletinItems.size(), 2u);
  EXPECT_EQ(answer.page->BulletinItems[0]->BID, "b1");
  EXPECT_EQ(answer.page->BulletinItems[0]->Times, 2);
  ASSERT_EQ(answer.page->BulletinItems[0]->ImageList.size(), 1u);
  EXPECT_EQ(answer.page->BulletinItems[0]->ImageList[0]->imageLink, "l");
  EXPECT_EQ(answer.page->BulletinItems[1]->BID, "b3");
  EXPECT_TRUE(answer.page->BulletinItems[1]->BadgeSwitch);
  EXPECT_EQ(answer.page->TotalPage, 4);
  EXPECT_EQ(answer.page->CurrentPage, 2);
  EXPECT_EQ(answer.page->PageSize, 3);
  EXPECT_EQ(answer.page->Filters, std::nullopt);
}

TEST_F(Bulletins, SendsTheExtraInformationOnlyWhenGivenAndTheFiltersComeBackAsText) {
  Replies("requestBulletins", R"({"code":0,"bulletin":{"bulletinItems":[],"filters":{"tab":["news"]}}})");
  Answer plain;
  service->FetchBulletins(engine::New<BulletinConfig>(1), Into(plain));
  Step(2);
  const Value sentPlain = ParamOf(Sent(), "requestBulletins")["data"];
  EXPECT_EQ(sentPlain.Find("extraInfo"), nullptr);
  EXPECT_EQ(sentPlain["scene"].AsInt(), 1);
  ASSERT_TRUE(plain.page);
  EXPECT_EQ(plain.page->Filters, R"({"tab":["news"]})");

  auto config = engine::New<BulletinConfig>(1);
  config->ExtraInfo = R"({"vip": 3})";
  Answer extra;
  service->FetchBulletins(config, Into(extra));
  Step(2);
  // The Android side takes the extra information as JSON text.
  EXPECT_EQ(engine::ParseJson(ParamOf(Sent(), "requestBulletins")["data"]["extraInfo"].AsText())["vip"].AsInt(), 3);
}

TEST_F(Bulletins, ExtraInformationThatIsNoJsonIsRefusedWithoutSending) {
  auto config = engine::New<BulletinConfig>(1);
  config->ExtraInfo = "{vip";
  Answer answer;
  service->FetchBulletins(config, Into(answer));
  Step(2);
  ASSERT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.result->Error, -429001);
  EXPECT_EQ(answer.result->Message, "extraInfo invalid json string");
  EXPECT_EQ(answer.result->AddtionalInfo, "");
  EXPECT_FALSE(answer.page);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Bulletins, AFailureInTheDataAReplyWithoutABulletinAndATimeOutGiveNoPage) {
  Replies("requestBulletins", R"({"code":-423001,"message":"offline","extraErrorCode":5})");
  Answer answer;
  service->FetchBulletins(engine::New<BulletinConfig>(1), Into(answer));
  Step(2);
  ASSERT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.result->Error, -423001);
  EXPECT_EQ(answer.result->ExtraCode, 5);
  EXPECT_FALSE(answer.page);

  Unanswered("requestBulletins");
  Answer late;
  service->FetchBulletins(engine::New<BulletinConfig>(1), Into(late));
  Step(2);
  clock.Advance(61);
  SparlinkLib::BridgeCore::Sweep();
  Step(2);
  ASSERT_EQ(late.calls, 1);
  EXPECT_EQ(late.result->Error, -321);
  EXPECT_FALSE(late.page);
}

TEST_F(Bulletins, ScriptsBuildTheQueryAndReadThePage) {
  Replies("requestBulletins", R"({"code":0,"bulletin":{"bulletinItems":[{"bID":"x"}]}})");
  Lua(R"(
    local config = Host.QSDK.BulletinConfig(3)
    config.RoleId = "r1"
    Host.QSDK.Bulletin.Service:FetchBulletins(config, function(result, page)
      heard = result.Error .. ":" .. page.BulletinItems[0].BID
    end))");
  Step(2);
  EXPECT_EQ(Lua<std::string>("return heard"), "0:x");
  EXPECT_EQ(ParamOf(Sent(), "requestBulletins")["data"]["roleId"].AsText(), "r1");
}

TEST_F(Bulletins, AnotherThreadMayAskAndTheAnswerComesOnTheMainThread) {
  Replies("requestBulletins", R"({"code":0,"bulletin":{"bulletinItems":[]}})");
  Answer answer;
  std::thread::id answeredOn;
  std::thread asking([&] {
    service->FetchBulletins(engine::New<BulletinConfig>(2), [&](const Ref<Result>& result, const Ref<BulletinInfo>&) {
      answeredOn = std::this_thread::get_id();
      answer.result = result;
    });
  });
  asking.join();
  Step(2);
  ASSERT_TRUE(answer.result);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

}  // namespace
