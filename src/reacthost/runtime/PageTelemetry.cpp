#include "reacthost/runtime/PageTelemetry.h"

#include <fmt/format.h>

#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "sdk/services/ExceptionInfo.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IReportService.h"

namespace reacthost {
namespace {

using engine::Value;

// The batch of the page open under way, for the running client.
struct Batch {
  bool isBatchReport = false;
  Value trackTmpMap = Value::Map();
  Value monitorTmpMap = Value::Map();
};

Batch& State() { return engine::Singleton<Batch>(); }

int64_t TicksSince(double start) { return static_cast<int64_t>((engine::Clock::Steady() - start) * 1e7); }

// A report that cannot be delivered is lost: telemetry never takes the page host down with it.
template <class F>
void Deliver(F&& send) {
  try {
    send();
  } catch (const std::exception& error) {
    Util::Log(std::string("a report was lost: ") + error.what());
  }
}

Value MapOrEmpty(const Value& map) { return map.IsMap() ? map : Value::Map(); }

const char* Status(bool success) { return success ? "1" : "0"; }

}  // namespace

// RawReporter

void RawReporter::TrackEvent(const std::string& eventName, const Value& paramz) {
  Deliver([&] {
    const double start = engine::Clock::Steady();
    const engine::Ref<QSDK::IReportService> report = QSDK::Report::Service();
    if (!report) engine::Fail("there is no report service");
    report->ET()->ReportTrackEvent(eventName, engine::WriteJson(MapOrEmpty(paramz)));
    Util::Log(fmt::format("TrackEvent duration  {}", TicksSince(start)));
  });
}

void RawReporter::MonitorEvent(const std::string& eventName, const Value& category, const Value& metric,
                               const Value& extra) {
  Deliver([&] {
    const double start = engine::Clock::Steady();
    PageServices::Current().RHMonitorEvent(eventName, MapOrEmpty(category), MapOrEmpty(metric), MapOrEmpty(extra),
                                           [](const PageAnswer&) {});
    Util::Log(fmt::format("MonitorEvent duration  {}", TicksSince(start)));
  });
}

void RawReporter::ReportException(const std::string& name, const std::string& reason, const std::string& stack) {
  Deliver([&] {
    const double start = engine::Clock::Steady();
    const engine::Ref<QSDK::IReportService> report = QSDK::Report::Service();
    if (!report) engine::Fail("there is no report service");
    report->Monitor()->ReportException(
        engine::New<QSDK::ExceptionInfo>(name, reason, stack, std::nullopt, std::nullopt));
    Util::Log(fmt::format("MonitorEvent duration  {}", TicksSince(start)));
  });
}

void RawReporter::ReportMessageToHost(const Value& paramz) {
  Deliver([&] { PageServices::Current().RHSendMessageToHost(engine::WriteJson(paramz)); });
}

// NetTextureInfo

void NetTextureInfo::ReportInfoToServer(const std::map<std::string, NetTextureInfo, std::less<>>& infos) {
  try {
    int32_t hits = 0, misses = 0;
    int64_t sum = 0, longest = 0;
    std::string longestUrl;
    Value notHit = Value::List();
    for (const auto& [key, info] : infos) {
      info.hit ? ++hits : ++misses;
      sum += info.duration;
      if (info.duration > longest) {
        longest = info.duration;
        longestUrl = info.url;
      }
      if (!info.hit) notHit.Add(info.url);
    }
    const int32_t count = hits + misses;
    const float hitRate = count == 0 ? 1.0f : static_cast<float>(hits) / static_cast<float>(count);
    // No images means no fetch time: 0, where a division would give no number and no valid JSON.
    const float average = count == 0 ? 0.0f : static_cast<float>(sum) / static_cast<float>(count);
    const BundleInfo* page = ZevMainCore::GetCurrentBundleInfo();
    if (!page) engine::Fail("no page is open");
    const std::string pageName = page->ModuleName.value_or("");
    const Value category = Value::Map({{"app_id", page->appId},
                                       {"engine_type", "RH"},
                                       {"channel_name", pageName},
                                       {"in_game_id", page->gameId.empty() ? pageName : page->gameId}});
    const Value metric = Value::Map({{"hit_rate", hitRate}, {"max_fetch_span", longest}, {"avg_fetch_span", average}});
    const Value extra = Value::Map({{"max_fetch_span_img", longestUrl},
                                    {"hit_count", hits},
                                    {"not_hit_count", misses},
                                    {"not_hit_imgs", misses == 0 ? std::string() : engine::WriteJson(notHit)}});
    RawReporter::MonitorEvent(ReportEventName, category, metric, extra);
  } catch (const std::exception& error) {
    Util::Log(std::string("Report Net Info To Server error: ") + error.what());
  }
}

// PageTelemetry

PageTelemetry& PageTelemetry::Instance() {
  static PageTelemetry telemetry;
  return telemetry;
}

bool PageTelemetry::IsBatchReport() const { return State().isBatchReport; }

void PageTelemetry::StartReport() {
  State().trackTmpMap = Value::Map();
  State().monitorTmpMap = Value::Map();
  State().isBatchReport = true;
}

void PageTelemetry::FlushReport() {
  Batch& batch = State();
  batch.isBatchReport = false;
  const Value track = std::exchange(batch.trackTmpMap, Value::Map());
  const Value lines = std::exchange(batch.monitorTmpMap, Value::Map());
  RawReporter::TrackEvent(BatchEvent, track);
  RawReporter::MonitorEvent(ApplicationLogEvent, lines, Value::Map(), Value::Map());
}

void PageTelemetry::Track(const std::string& eventName, Value paramz) {
  Batch& batch = State();
  if (!batch.isBatchReport) return RawReporter::TrackEvent(eventName, paramz);
  if (batch.trackTmpMap.Find(eventName)) {
    // One of each name in a batch: the first stays.
    engine::Log::Error("{}the event {} was reported twice in one page start", Util::ZevLog, eventName);
    return;
  }
  batch.trackTmpMap.Set(eventName, std::move(paramz));
}

void PageTelemetry::RhLog(std::string_view text) {
  Batch& batch = State();
  if (!batch.isBatchReport) {
    RawReporter::MonitorEvent(ApplicationLogEvent, Value::Map({{"message", text}}), Value::Map(), Value::Map());
    return;
  }
  batch.monitorTmpMap.Set(fmt::format("key_{}", batch.monitorTmpMap.AsMap().size()), Value(text));
}

void PageTelemetry::ReportOpenURL(bool success, const std::string& code, const std::string& url) {
  Track(OpenUrlEvent, Value::Map({{"status", Status(success)},
                                  {"error_code", code.empty() ? Value() : Value(code)},
                                  {"error_msg", ""},
                                  {"scene", "0"},
                                  {"url", url},
                                  {"isReactHost", "1"}}));
}

void PageTelemetry::ReportSourceFileExist(bool exists, const std::string& url) {
  Track(LocalExistEvent, Value::Map({{"status", Status(exists)}, {"scene", "0"}, {"url", url}, {"isReactHost", "1"}}));
}

void PageTelemetry::ReportAssetBundleFileLoadInfo(bool success, const std::string& url) {
  Track(AssetBundleInfoEvent,
        Value::Map({{"status", Status(success)}, {"scene", "0"}, {"url", url}, {"isReactHost", "1"}}));
}

namespace {

Value Timing(int64_t milliseconds, const std::string& url) {
  return Value::Map(
      {{"duration", milliseconds}, {"scene", "0"}, {"url", url}, {"window_id", "0"}, {"isReactHost", "1"}});
}

}  // namespace

void PageTelemetry::ReportSourceFileStartLoad(int64_t milliseconds, const std::string& url) {
  Track(StartLoadingEvent, Timing(milliseconds, url));
}

void PageTelemetry::ReportSourceFileLoadFinish(int64_t milliseconds, const std::string& url) {
  Track(LoadedFinishEvent, Timing(milliseconds, url));
}

void PageTelemetry::ReportTTI(int64_t milliseconds, const std::string& url) {
  Track(TimeToInteractEvent, Timing(milliseconds, url));
}

void PageTelemetry::ReportSourceFileLoadFailure(const std::string& code, const std::string& url) {
  Track(LoadFailedEvent, Value::Map({{"error_code", code},
                                     {"error_msg", ""},
                                     {"scene", "0"},
                                     {"url", url},
                                     {"window_id", "0"},
                                     {"isReactHost", "1"}}));
}

void PageTelemetry::ReportNativeModuleInvokeException(int32_t moduleId, int32_t methodId, const std::exception& error) {
  RawReporter::ReportException(ExceptionName,
                               fmt::format("NativeModuleCallError moduleId:{} methodId:{}", moduleId, methodId),
                               engine::StackOf(error));
}

void PageTelemetry::ReportException(const std::string& name, const std::exception& error) {
  RawReporter::ReportException(ExceptionName, name.empty() ? std::string(error.what()) : name, engine::StackOf(error));
}

void PageTelemetry::ReportJSException(const std::string& message, const std::string& stack) {
  RawReporter::ReportException(ExceptionName, "JSCallError: " + message, stack);
}

void PageTelemetry::ReportMessageToHost(const std::string& code, const std::string& inGameId,
                                        const std::string& sceneType) {
  RawReporter::ReportMessageToHost(Value::Map({{"action", "error_message"},
                                               {"params", Value::Map({{"error_code", "-" + code},
                                                                      {"ingame_id", inGameId},
                                                                      {"error_msg", ""},
                                                                      {"scene_type", sceneType},
                                                                      {"type", 2}})},
                                               {"message", ""}}));
}

void PageTelemetry::ReportNetTextures(const std::map<std::string, std::pair<int64_t, bool>, std::less<>>& textures) {
  std::map<std::string, NetTextureInfo, std::less<>> infos;
  for (const auto& [uri, info] : textures) infos.emplace(uri, NetTextureInfo(info.first, info.second, uri));
  NetTextureInfo::ReportInfoToServer(infos);
}

}  // namespace reacthost
