/*
 * Declares the monitoring and event-tracking services and the entry object that owns one of each.
 * Callers reach them through ReportService, which returns them as interfaces, so the concrete
 * classes can change without touching callers. Both services work on the SDK reference they took
 * when constructed and keep no record of the calls they pass on.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/client/MainSDK.h"
#include "sdk/services/IReportService.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

class MonitorService final : public IMonitorService {
 public:
  // Needed because this class adds a reflected field to those of its interface; ETService adds
  // none and declares no Reflect.
  static void Reflect(engine::Class<MonitorService>& type);

  MonitorService();

  void ReportException(const Ref<ExceptionInfo>& info) override;
  void AddTags(const std::map<std::string, std::string>& tags) override;
  void AddTagsByJson(const Text& json) override;
  void AddCustomInfo(const std::map<std::string, std::string>& info) override;
  void AddCustomInfoByJson(const Text& json) override;
  void Log(MonitorLogLevel level, const Text& content) override;
  void LogEvent(const Text& eventName, const Text& metric, const Text& category, const Text& extraValue) override;
  void UploadFile(const Ref<UploadFileInfo>& info, const std::map<std::string, std::string>& extraInfo,
                  UploadFileDelegate callback) override;
  void ReportPatchVersion(const Text& version) override;
  void ReportLogByUsers(int64_t startTime, int64_t endTime, const Text& scene,
                        ReportALogByUsersEventHandler handler) override;
  void StartTrace() override;
  void StopTrace(const Text& launchTag, int64_t maxTimeMs, const Text& endActivityName) override;
  void CancelTrace() override;
  void StartSpan(const Text& moduleName, const Text& taskName) override;
  void StopSpan(const Text& moduleName, const Text& taskName) override;
  void ReportThreadCount(const Text& scene) override;
  void StartReportCurrent(const Text& scene) override;
  void StopReportCurrent(const Text& scene) override;

  /// Handlers of system log uploads; nothing raises it.
  engine::Event<bool, int32_t> SystemLogUploadEvent;

 private:
  // ReportException copies this reference into its queued task, so the task has its own hold on
  // the SDK.
  Ref<RXSDK::MainSDK> _mainSDK;
};

// Both operations run inside a profiler sample of their own, which the monitor's operations do
// not.
class ETService final : public IETService {
 public:
  ETService();

  void ReportLaunchEvent() override;
  void ReportTrackEvent(const Text& eventName, const Text& jsonParams) override;

 private:
  Ref<RXSDK::MainSDK> _mainSDK;
};

/// The entry to the monitor and the event tracking, which it makes and keeps.
class ReportService final : public IReportService {
 public:
  // Returns the kept instance, so repeated calls give the same object.
  Ref<IETService> ET() override { return _etService; }
  Ref<IMonitorService> Monitor() override { return _monitorService; }

 private:
  // Both services are made while the ReportService is constructed, and their constructors read the
  // SDK from RXSDKMgr. The manager must therefore have its SDK before a ReportService is made.
  Ref<ETService> _etService = engine::New<ETService>();
  Ref<MonitorService> _monitorService = engine::New<MonitorService>();
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterReportTypes();

}  // namespace QSDK
