/*
 * Passes monitoring and event-tracking calls on to the MainSDK that RXSDKMgr holds, reshaping
 * arguments where the SDK takes another form: JSON text becomes a parsed Value, a string map
 * becomes a JSON map, and an upload reply becomes a Result. ReportException queues its SDK call on
 * the main thread; the other methods hand over directly on the caller's thread.
 * RegisterReportTypes publishes the types by name, while the Reflect functions supply their
 * members.
 */
#include "sdk/services/ReportService.h"

#include "engine/base/Json.h"
#include "engine/base/ScopeExit.h"
#include "sdk/bridge/Loom.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/ExceptionInfo.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/QSDKProfilerTools.h"

namespace QSDK {
namespace {

using RXSDK::GLog;

// An absent text and an empty one count the same here; code that must tell them apart tests the
// optional itself.
bool IsEmpty(const Text& text) { return !text || text->empty(); }

/// The text parsed, when there is one; JSON null when not. Text that is no JSON throws.
Value ParsedOrNull(const Text& text) { return text ? engine::ParseJson(*text) : Value(); }
// Differs from ParsedOrNull for a text that is present but empty: this gives JSON null, while
// ParsedOrNull hands the empty text to the parser.
Value ParsedUnlessEmpty(const Text& text) { return IsEmpty(text) ? Value() : engine::ParseJson(*text); }

}  // namespace

void UploadFileInfo::Reflect(engine::Class<UploadFileInfo>& type) {
  type.Constructor<Text, Text, Text>()
      .Field("Path", &UploadFileInfo::Path)
      .Field("Type", &UploadFileInfo::Type)
      .Field("Scene", &UploadFileInfo::Scene);
}

// The reference is taken once, so an SDK that the manager is given later does not reach a service
// that already exists.
MonitorService::MonitorService() : _mainSDK(RXSDK::RXSDKMgr::instance().SDK) {}

void IMonitorService::Reflect(engine::Class<IMonitorService>& type) {
  // The pointers name the interface's virtual methods, so a call by name on a MonitorService runs
  // its override. The strings are what callers by name look up; renaming one breaks them even
  // though the C++ still compiles.
  type.Method("ReportException", &IMonitorService::ReportException)
      .Method("AddTags", &IMonitorService::AddTags)
      .Method("AddTagsByJson", &IMonitorService::AddTagsByJson)
      .Method("AddCustomInfo", &IMonitorService::AddCustomInfo)
      .Method("AddCustomInfoByJson", &IMonitorService::AddCustomInfoByJson)
      .Method("Log", &IMonitorService::Log)
      .Method("LogEvent", &IMonitorService::LogEvent)
      .Method("UploadFile", &IMonitorService::UploadFile)
      .Method("ReportPatchVersion", &IMonitorService::ReportPatchVersion)
      .Method("ReportLogByUsers", &IMonitorService::ReportLogByUsers)
      .Method("StartTrace", &IMonitorService::StartTrace)
      .Method("StopTrace", &IMonitorService::StopTrace)
      .Method("CancelTrace", &IMonitorService::CancelTrace)
      .Method("StartSpan", &IMonitorService::StartSpan)
      .Method("StopSpan", &IMonitorService::StopSpan)
      .Method("ReportThreadCount", &IMonitorService::ReportThreadCount)
      .Method("StartReportCurrent", &IMonitorService::StartReportCurrent)
      .Method("StopReportCurrent", &IMonitorService::StopReportCurrent);
}

void MonitorService::Reflect(engine::Class<MonitorService>& type) {
  // The methods are described on IMonitorService, which the registration names as the base, so
  // just the event field is added here.
  type.Field("SystemLogUploadEvent", &MonitorService::SystemLogUploadEvent);
}

// The info must not be null, as its fields are read at once. Either JSON text may be absent or
// empty and then goes out as JSON null.
void MonitorService::ReportException(const Ref<ExceptionInfo>& info) {
  // Parsed here, so that bad JSON reaches the caller; sent from the main thread.
  const Value filters = ParsedUnlessEmpty(info->FilterJson);
  const Value params = ParsedUnlessEmpty(info->ExtraParamsJson);
  // The task captures the SDK reference and the fields, not `info` or `this`, so it doesn't depend
  // on the service or the record still existing when the main thread gets to it.
  SparlinkLib::Loom::QueueOnMainThread([sdk = _mainSDK, name = info->Name, reason = info->Reason, stack = info->Stack,
                                        filters,
                                        params] { sdk->SdkLogException(name, reason, stack, filters, params); });
}

void MonitorService::AddTags(const std::map<std::string, std::string>& tags) { _mainSDK->SdkAddTags(tags); }
// The text goes on unparsed, so malformed JSON is not noticed at this layer, unlike in LogEvent.
void MonitorService::AddTagsByJson(const Text& json) { _mainSDK->SdkAddTagsByJson(json); }
void MonitorService::AddCustomInfo(const std::map<std::string, std::string>& info) { _mainSDK->SdkAddCustomInfo(info); }
void MonitorService::AddCustomInfoByJson(const Text& json) { _mainSDK->SdkAddCustomInfoByJson(json); }

void MonitorService::Log(MonitorLogLevel level, const Text& content) {
  // The level travels as its number, so renumbering MonitorLogLevel changes what the SDK receives.
  _mainSDK->SdkLog(static_cast<int32_t>(level), content);
}

// Metric and category are parsed, but the extra value is wrapped as it stands: {"ms":12} given as
// metric becomes an object with one key, given as extraValue it stays a string of nine characters.
// Absent texts become JSON null. The parsing comes before the SDK call, so text that is no JSON
// throws and no event is sent.
void MonitorService::LogEvent(const Text& eventName, const Text& metric, const Text& category, const Text& extraValue) {
  _mainSDK->SdkLogEvent(eventName, ParsedOrNull(metric), ParsedOrNull(category),
                        extraValue ? Value(*extraValue) : Value());
}

void MonitorService::UploadFile(const Ref<UploadFileInfo>& info, const std::map<std::string, std::string>& extraInfo,
                                UploadFileDelegate callback) {
  // With no extra info this stays a map without entries; it does not become JSON null.
  const Value params = Value::Map();
  for (const auto& [key, text] : extraInfo) params.Set(key, text);
  // The closure keeps its own copy of the callback, since the reply may come after this method has
  // returned. The client layer's CallbackResult is converted first, so callers deal with Result
  // alone.
  _mainSDK->SdkUploadFile(
      info->Path, info->Type, info->Scene, params,
      [callback](const Ref<RXSDK::CallbackResult>& reply) { callback(InnerTools::ConvertToResult(*reply)); });
}

// An absent or empty version is logged and dropped, so it cannot replace one set earlier. The log
// line says SetPatchVersion, which is the name to search for.
void MonitorService::ReportPatchVersion(const Text& version) {
  if (IsEmpty(version)) {
    GLog::LogError("version is null at SetPatchVersion.");
    return;
  }
  _mainSDK->SetRXPatchVersion(version);
}

void MonitorService::ReportLogByUsers(int64_t startTime, int64_t endTime, const Text& scene,
                                      ReportALogByUsersEventHandler handler) {
  // The handler goes to the SDK as it is, without the reply conversion that UploadFile puts in
  // between.
  _mainSDK->SdkReportLogByUser(startTime, endTime, scene, std::move(handler));
}

void MonitorService::StartTrace() { _mainSDK->SDKStartTrace(); }
// The last two arguments change places on the way: StopTrace("boot", 5000, "Main") becomes
// SDKEndTrace("boot", "Main", 5000).
void MonitorService::StopTrace(const Text& launchTag, int64_t maxTimeMs, const Text& endActivityName) {
  _mainSDK->SDKEndTrace(launchTag, endActivityName, maxTimeMs);
}
void MonitorService::CancelTrace() { _mainSDK->SDKCancelTrace(); }
void MonitorService::StartSpan(const Text& moduleName, const Text& taskName) {
  _mainSDK->SDKStartSpan(moduleName, taskName);
}
void MonitorService::StopSpan(const Text& moduleName, const Text& taskName) {
  _mainSDK->SDKEndSpan(moduleName, taskName);
}
void MonitorService::ReportThreadCount(const Text& scene) { _mainSDK->SDKReportTrace(scene); }
void MonitorService::StartReportCurrent(const Text& scene) { _mainSDK->SDKStartCollectCurrent(scene); }
void MonitorService::StopReportCurrent(const Text& scene) { _mainSDK->SDKStopCollectCurrent(scene); }

ETService::ETService() : _mainSDK(RXSDK::RXSDKMgr::instance().SDK) {}

void IETService::Reflect(engine::Class<IETService>& type) {
  type.Method("ReportLaunchEvent", &IETService::ReportLaunchEvent)
      .Method("ReportTrackEvent", &IETService::ReportTrackEvent);
}

void ETService::ReportLaunchEvent() {
  QSDKProfilerTools::BeginSample("ET ReportLaunchEvent");
  _mainSDK->SDKLaunchEvent();
  QSDKProfilerTools::EndSample();
}

void ETService::ReportTrackEvent(const Text& eventName, const Text& jsonParams) {
  QSDKProfilerTools::BeginSample("ET ReportTrackEvent");
  // Closes the sample on every way out, including the exception that malformed parameters raise in
  // the parser below.
  const engine::ScopeExit ended([] { QSDKProfilerTools::EndSample(); });
  // The error is logged but the call goes on, in contrast to ReportPatchVersion, which returns.
  if (IsEmpty(eventName) || IsEmpty(jsonParams)) GLog::LogError("eventName or jsonParams is null in ReportTrackEvent.");
  // Without parameters the event still goes out, without "eventParams".
  _mainSDK->SdkTrackEvent(eventName, ParsedUnlessEmpty(jsonParams));
}

void IReportService::Reflect(engine::Class<IReportService>& type) {
  type.Property("ET", &IReportService::ET).Property("Monitor", &IReportService::Monitor);
}

void RegisterReportTypes() {
  using engine::Register;
  engine::RegisterEnum<MonitorLogLevel>("QSDK.MonitorLogLevel", {{"Warn", MonitorLogLevel::Warn},
                                                                 {"Error", MonitorLogLevel::Error},
                                                                 {"Exception", MonitorLogLevel::Exception},
                                                                 {"Assert", MonitorLogLevel::Assert},
                                                                 {"ProcessInfo", MonitorLogLevel::ProcessInfo}});
  Register<UploadFileInfo, engine::Record>("QSDK.UploadFileInfo");
  Register<IMonitorService>("QSDK.IMonitorService").Interface();
  Register<IETService>("QSDK.IETService").Interface();
  // Not constructible by name: scripts get the monitor and the event tracking from a
  // ReportService, which makes both.
  Register<MonitorService, IMonitorService>("QSDK.MonitorService").NotConstructible();
  Register<ETService, IETService>("QSDK.ETService").NotConstructible();
  Register<IReportService, IService>("QSDK.IReportService").Interface();
  Register<ReportService, IReportService>("QSDK.ReportService");
}

}  // namespace QSDK
