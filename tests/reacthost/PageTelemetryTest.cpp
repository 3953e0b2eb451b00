/*
 * Checks the reports that the page host sends when a page starts, fails or shows images. They
 * leave by three ways: track events and exception reports as messages read with Sent(), log lines
 * and image statistics in sdk.monitors, and page errors in sdk.messages. During a start, events
 * and log lines are collected and go out as one batch and one log report; outside a start, each
 * goes by itself. Sent() empties its list while the sdk lists grow until cleared, so tests reset
 * both before the step they measure.
 */
#include "reacthost/runtime/PageTelemetry.h"

#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "reacthost/SdkPageTest.h"

namespace reacthost {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PageTelemetryTest : public test::SdkPageTest {
 protected:
  /// The track events that went to the Android side since the last look, as name and parameters.
  std::vector<std::pair<std::string, Value>> TrackEvents() {
    // Uses up all waiting messages, not just track events. A test that also wants exception
    // reports must call Sent() itself and pick both out of the one list.
    std::vector<std::pair<std::string, Value>> events;
    for (const test::SentMessage& message : Sent()) {
      if (message.target != "requestTrackEvent") continue;
      const Value param = engine::ParseJson(message.param);
      events.emplace_back(param["eventName"].AsText(), param["eventParams"]);
    }
    return events;
  }
  /// The exception reports that went to the Android side since the last look, as "name: reason".
  std::vector<std::string> Exceptions(const std::vector<test::SentMessage>& sent) {
    std::vector<std::string> reports;
    for (const test::SentMessage& message : sent) {
      if (message.target != "requestRXLogException") continue;
      const Value param = engine::ParseJson(message.param);
      reports.push_back(param["name"].AsText() + ": " + param["reason"].AsText());
    }
    return reports;
  }
  static std::vector<std::string> Keys(const Value& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.AsMap()) keys.push_back(key);
    return keys;
  }
};

// The order of the batch's keys is checked as well as their presence. Anything sent during setup
// is dropped first, or it would be counted with the start.
TEST_F(PageTelemetryTest, APageStartSendsOneBatchOfItsSixEventsAndOneEventOfItsNumberedLogLines) {
  Sent();
  sdk.monitors.clear();
  const std::string url = Url("events");
  Open(url);
  ASSERT_TRUE(IsOpen());
  const auto events = TrackEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "mgame_pv_rh_batch_info");
  const Value batch = events[0].second;
  EXPECT_THAT(Keys(batch),
              ElementsAre("mgame_pv_rh_asset_bundle_info", "mgame_pv_rh_start_loading", "mgame_pv_rh_local_exist",
                          "mgame_pv_rh_loaded_finish", "mgame_pv_rh_open_url", "mgame_pv_rh_time_to_interact"));
  // A successful open still carries the error fields, with a null code and an empty message; the
  // failure test below relies on that null.
  EXPECT_EQ(engine::WriteJson(batch["mgame_pv_rh_open_url"]),
            R"({"status":"1","error_code":null,"error_msg":"","scene":"0","url":")" + url + R"(","isReactHost":"1"})");
  EXPECT_EQ(engine::WriteJson(batch["mgame_pv_rh_local_exist"]),
            R"({"status":"1","scene":"0","url":")" + url + R"(","isReactHost":"1"})");
  EXPECT_THAT(Keys(batch["mgame_pv_rh_time_to_interact"]),
              ElementsAre("duration", "scene", "url", "window_id", "isReactHost"));
  EXPECT_EQ(batch["mgame_pv_rh_start_loading"]["duration"].AsInt(), 0);

  const auto logs = sdk.Monitors("rn_react_host_log");
  ASSERT_EQ(logs.size(), 1u) << "the lines of the start travel in the batch";
  const Value lines = logs[0]["category"];
  ASSERT_GE(lines.AsMap().size(), 3u);
  // The keys must run from key_0 without a gap: three lines mean key_0, key_1 and key_2. The exact
  // number is left open, with at least three required.
  for (size_t n = 0; n < lines.AsMap().size(); ++n) EXPECT_TRUE(lines.Find("key_" + std::to_string(n))) << n;
  EXPECT_EQ(lines["key_0"].AsText(), "OpenPage without init!");
  EXPECT_THAT(engine::WriteJson(lines), HasSubstr("QuickJSExecutor init duration: "));
  EXPECT_EQ(engine::WriteJson(logs[0]["metric"]), "{}");

  // Outside a start, a report goes at once.
  Util::LogAndReport("later line");
  EXPECT_EQ(engine::WriteJson(sdk.monitors.back()["category"]), R"({"message":"later line"})");
  PageTelemetry::Instance().ReportSourceFileExist(false, "u");
  // TrackEvents was last called right after the start, so this list would also show an event that
  // slipped out late. The event goes under its own name, not inside a batch.
  EXPECT_THAT(TrackEvents(), ElementsAre(testing::Pair("mgame_pv_rh_local_exist", testing::_)));
}

// Every failure must give one error message, one batch and one close, with an exception report for
// all codes but 1010. A normal page is then opened after each, to show that the failure left
// nothing behind that blocks it.
TEST_F(PageTelemetryTest, EachErrorCodeSendsItsReportsItsMessageAndOneCloseAndTheNextPageOpens) {
  WritePage("nobundle", "1", false);
  WritePage("nocode", std::nullopt);
  // WritePage returns the package's folder, so the unusable text can be written straight to the
  // code file.
  engine::WriteFile(WritePage("garbage", std::nullopt) + "/code", "not code at all");
  WritePage("throws", "throw new Error('broken page')");
  struct Case {
    std::string url, code;
    // The open event's status and code, and the other events that the start's batch holds besides the always-sent
    // start-loading one, as "name status-or-code".
    std::string open;
    std::vector<std::string> batch;
    std::string exception;
  };
  // The first five cases fail during the start and have open status 0. The last two open normally,
  // so their batch looks like a success, and the page fails afterwards; their code appears in the
  // error message but not in the batch.
  const std::vector<Case> cases = {
      {Url("nobundle"), "1010", "0 1010", {"asset_bundle_info 0"}, ""},
      {Url("nocode"),
       "1001",
       "0 1001",
       {"asset_bundle_info 1", "local_exist 0", "load_failed 1001"},
       "ReactHostError: CodeFileLoadException"},
      {Url("garbage"),
       "1011",
       "0 1011",
       {"asset_bundle_info 1", "load_failed 1011"},
       "ReactHostError: CodeFileFormatException"},
      {Url("throws"),
       "1002",
       "0 1002",
       {"asset_bundle_info 1", "load_failed 1002"},
       "ReactHostError: CodeFileEvalException"},
      {"ab:cd", "9999", "0 9999", {}, "ReactHostError: the page URL ab:cd has no app id"},
      {Url("events", "fatal"),
       "2001",
       "1 ",
       {"asset_bundle_info 1", "local_exist 1", "loaded_finish", "time_to_interact"},
       "ReactHostError: JSCallError: boom"},
      {Url("events", "badcall"),
       "1005",
       "1 ",
       {"asset_bundle_info 1", "local_exist 1", "loaded_finish", "time_to_interact"},
       "ReactHostError: NativeModuleCallError moduleId:2 methodId:0"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.url);
    // Reset for each case: the failed page must bring the count to 1, and closing the normal page
    // below to 2.
    closes = 0;
    sdk.messages.clear();
    Sent();
    Open(each.url);
    Step(2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ZevMainCore::Instance());
    // The SDK gets the code with a minus sign, so 1010 arrives as "-1010". The list must hold this
    // one message and no other.
    EXPECT_THAT(sdk.messages,
                ElementsAre(R"({"action":"error_message","params":{"error_code":"-)" + each.code +
                            R"(","ingame_id":"-1","error_msg":"","scene_type":"0","type":2},"message":""})"));

    const std::vector<test::SentMessage> sent = Sent();
    const std::vector<std::string> exceptions =
        each.exception.empty() ? std::vector<std::string>() : std::vector<std::string>{each.exception};
    EXPECT_EQ(Exceptions(sent), exceptions);
    std::vector<Value> batches;
    for (const test::SentMessage& message : sent) {
      if (message.target == "requestTrackEvent") batches.push_back(engine::ParseJson(message.param));
    }
    // Fatal, because batches[0] is read next. An event sent outside the batch would appear here as
    // a second entry.
    ASSERT_EQ(batches.size(), 1u) << "one batch, and no track event outside it";
    const Value batch = batches[0]["eventParams"];
    const Value open = batch["mgame_pv_rh_open_url"];
    // A null error code turns into empty text, so a successful open reads "1 " with a trailing
    // space, while a failed one reads, for example, "0 1010".
    EXPECT_EQ(open["status"].AsText() + " " + open["error_code"].ToString(), each.open);
    std::vector<std::string> others;
    for (const auto& [name, params] : batch.AsMap()) {
      if (name == "mgame_pv_rh_open_url" || name == "mgame_pv_rh_start_loading") continue;
      // Cuts the common prefix and adds the status and error code where present:
      // "mgame_pv_rh_local_exist" with status "1" becomes "local_exist 1", and an event with
      // neither stays a bare "loaded_finish".
      std::string row = name.substr(std::string("mgame_pv_rh_").size());
      if (const Value* status = params.Find("status")) row += " " + status->AsText();
      if (const Value* code = params.Find("error_code")) row += " " + code->AsText();
      others.push_back(row);
    }
    EXPECT_THAT(others, testing::UnorderedElementsAreArray(each.batch));

    Open(Url("events"));
    ASSERT_TRUE(IsOpen());
    ZevMain::Close();
    EXPECT_EQ(closes, 2);
  }
}

TEST_F(PageTelemetryTest, ImageStatisticsAreValidJsonWithOrWithoutImages) {
  // Opened with an in-game ID of its own, since "77" has to appear in the report's category.
  ZevMain::OpenPage(Url("events"), "77", nullptr, nullptr);
  ASSERT_TRUE(IsOpen());
  sdk.monitors.clear();
  PageTelemetry::Instance().ReportNetTextures({});
  ASSERT_EQ(sdk.Monitors("pelvra_preload").size(), 1u);
  const Value none = sdk.Monitors("pelvra_preload")[0];
  EXPECT_EQ(engine::WriteJson(none["category"]),
            R"({"app_id":"10042","engine_type":"RH","channel_name":"events","in_game_id":"77"})");
  // With no images there is nothing to divide by, so the hit rate is fixed at 1.0 and the average
  // at 0.0.
  EXPECT_EQ(engine::WriteJson(none["metric"]), R"({"hit_rate":1.0,"max_fetch_span":0,"avg_fetch_span":0.0})");
  EXPECT_EQ(engine::WriteJson(none["extra"]),
            R"({"max_fetch_span_img":"","hit_count":0,"not_hit_count":0,"not_hit_imgs":""})");

  // The quote and the backslash must survive two layers of JSON, because not_hit_imgs is a text
  // field that itself holds a JSON list.
  const std::string odd = R"(https://cdn.test/a"b\c.png)";
  PageTelemetry::Instance().ReportNetTextures(
      {{"https://cdn.test/hit.png", {0, true}}, {odd, {30, false}}, {"https://cdn.test/z.png", {30, false}}});
  // The report without images is still in the list, so the new one is read from the end.
  const Value some = sdk.Monitors("pelvra_preload").back();
  EXPECT_FLOAT_EQ(some["metric"]["hit_rate"].AsFloat(), 1.0f / 3);
  EXPECT_EQ(some["metric"]["max_fetch_span"].AsInt(), 30);
  // The hit counts in the average with its span of 0: (0 + 30 + 30) / 3 = 20.
  EXPECT_FLOAT_EQ(some["metric"]["avg_fetch_span"].AsFloat(), 20);
  EXPECT_EQ(some["extra"]["max_fetch_span_img"].AsText(), odd) << "the first of equal longest wins";
  const Value missed = engine::ParseJson(some["extra"]["not_hit_imgs"].AsText());
  EXPECT_EQ(missed, Value::List({odd, "https://cdn.test/z.png"}));
  EXPECT_EQ(some["extra"]["hit_count"].AsInt(), 1);
  ZevMain::Close();

  sdk.monitors.clear();
  // Without an open page there is no app or channel to report for, so nothing is sent and one
  // error is logged.
  PageTelemetry::Instance().ReportNetTextures({});
  EXPECT_THAT(sdk.Monitors("pelvra_preload"), IsEmpty());
  EXPECT_EQ(Logged("Report Net Info To Server error: no page is open"), 1);
}

}  // namespace
}  // namespace reacthost
