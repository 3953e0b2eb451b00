#include <gmock/gmock.h>

#include <thread>

#include "engine/base/Json.h"
#include "sdk/services/ExceptionInfo.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IReportService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::ExceptionInfo;
using QSDK::Result;
using testing::ElementsAre;
using testing::IsEmpty;

class Reports : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    report = QSDK::Report::Service();
    monitor = report->Monitor();
    Sent();
  }

  Ref<QSDK::IReportService> report;
  Ref<QSDK::IMonitorService> monitor;
};

TEST_F(Reports, TheServiceHandsOutTheSameMonitorAndTracker) {
  EXPECT_EQ(report->Monitor(), monitor);
  EXPECT_EQ(report->ET(), report->ET());
}

TEST_F(Reports, AnExceptionLeavesOnALaterMainThreadPassAndAnEmptyFilterIsLeftOut) {
  monitor->ReportException(engine::New<ExceptionInfo>("Boom", "nil value", "a.lua:3", "", R"({"scene":"battle"})"));
  EXPECT_THAT(Sent(), IsEmpty());
  Step(2);
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{
                          "requestRXLogException",
                          R"({"name":"Boom","reason":"nil value","stack":"a.lua:3","params":{"scene":"battle"}})"}));

  std::thread other([&] { monitor->ReportException(engine::New<ExceptionInfo>("T", "r", "s", R"({"a":1})", "")); });
  other.join();
  Step(2);
  EXPECT_EQ(ParamOf(Sent(), "requestRXLogException")["filters"]["a"].AsInt(), 1);
  EXPECT_FALSE(
      test::ErrorOf([&] { monitor->ReportException(engine::New<ExceptionInfo>("T", "r", "s", "{bad", "")); }).empty());
}

TEST_F(Reports, TheUsersLogUploadAnswersOnceReadingSuccessAsANumberOrAWord) {
  struct Row {
    const char* isSuccess;
    bool expected;
  };
  for (const Row& row : {Row{"1", true}, Row{"0", false}, Row{R"("True")", true}, Row{R"("TRUE")", true},
                         Row{R"("yes")", false}, Row{R"("false")", false}}) {
    std::vector<std::pair<bool, int>> heard;
    monitor->ReportLogByUsers(10, 20, "login",
                              [&](bool success, int32_t files) { heard.emplace_back(success, files); });
    EXPECT_EQ(ParamOf(Sent(), "reportALogByUsers")["data"]["endTime"].AsInt(), 20);
    const std::string event = std::string(R"({"isSuccess":)") + row.isSuccess + R"(,"fileCount":3})";
    Event("onReportALogByUsersEvent", event);
    Event("onReportALogByUsersEvent", event);
    EXPECT_THAT(heard, ElementsAre(std::pair{row.expected, 3})) << row.isSuccess;
  }
}

TEST_F(Reports, EmptyInputsAreRefusedOrLeftOutAsEachOperationSays) {
  monitor->ReportPatchVersion("");
  monitor->ReportPatchVersion(std::nullopt);
  EXPECT_EQ(TakeError("version is null at SetPatchVersion."), 2);
  monitor->AddTags({});
  monitor->AddCustomInfoByJson("");
  EXPECT_THAT(Sent(), IsEmpty());
  monitor->ReportPatchVersion("1.2.3");
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"setRXPatchVersion", R"({"version":"1.2.3"})"}));

  report->ET()->ReportTrackEvent("open_shop", std::nullopt);
  report->ET()->ReportTrackEvent("", R"({"from":"hub"})");
  EXPECT_EQ(TakeError("eventName or jsonParams is null in ReportTrackEvent."), 2);
  EXPECT_THAT(Sent(),
              ElementsAre(test::SentMessage{"requestTrackEvent", R"({"eventName":"open_shop"})"},
                          test::SentMessage{"requestTrackEvent", R"({"eventName":"","eventParams":{"from":"hub"}})"}));
  EXPECT_FALSE(test::ErrorOf([&] { report->ET()->ReportTrackEvent("e", "{no"); }).empty());
}

TEST_F(Reports, MonitorOperationsCarryTheirArgumentsInTheMessagesOrder) {
  monitor->Log(QSDK::MonitorLogLevel::Assert, "x");
  monitor->LogEvent("load", R"({"ms":12})", std::nullopt, "v");
  monitor->StopTrace("cold", 5000, "Main");
  monitor->StartSpan("ui", "open");
  EXPECT_THAT(
      Sent(),
      ElementsAre(test::SentMessage{"requestRXLog", R"({"level":3,"content":"x"})"},
                  test::SentMessage{"requestRXLogEvent",
                                    R"({"data":{"event":"load","metric":{"ms":12},"category":null,"extraValue":"v"}})"},
                  test::SentMessage{"endTrace", R"({"launchTag":"cold","endActivityName":"Main","maxTimeMs":5000})"},
                  test::SentMessage{"startSpan", R"({"moduleName":"ui","taskName":"open"})"}));

  Replies("requestRXUploadFile", R"({"code":-7,"message":"too big"})");
  std::vector<int> codes;
  monitor->UploadFile(engine::New<QSDK::UploadFileInfo>("/log.txt", "log", "crash"), {{"k", "v"}},
                      [&](const Ref<Result>& result) { codes.push_back(result->Error); });
  Step(2);
  EXPECT_THAT(codes, ElementsAre(-7));
}

}  // namespace
