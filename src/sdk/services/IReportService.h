#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/client/MainSDK.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

class ExceptionInfo;

enum class MonitorLogLevel : int32_t { Warn = 0, Error = 1, Exception = 2, Assert = 3, ProcessInfo = 4 };

/// A file for the monitor to upload.
class UploadFileInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<UploadFileInfo>& type);

  UploadFileInfo() = default;
  UploadFileInfo(Text path, Text type, Text scene)
      : Path(std::move(path)), Type(std::move(type)), Scene(std::move(scene)) {}

  Text Path;
  Text Type;
  Text Scene;
};

using UploadFileDelegate = engine::Action<Ref<Result>>;
/// Whether the upload went through, and how many files it took.
using ReportALogByUsersEventHandler = engine::Action<bool, int32_t>;

/// Reports to the publisher's monitoring. Text that should be JSON and is not throws to the caller; maps and texts
/// that are empty send nothing.
class IMonitorService : public engine::Object {
 public:
  static void Reflect(engine::Class<IMonitorService>& type);

  /// Any thread: the report leaves on the main thread's next queue pass.
  virtual void ReportException(const Ref<ExceptionInfo>& info) = 0;
  virtual void AddTags(const std::map<std::string, std::string>& tags) = 0;
  virtual void AddTagsByJson(const Text& json) = 0;
  virtual void AddCustomInfo(const std::map<std::string, std::string>& info) = 0;
  virtual void AddCustomInfoByJson(const Text& json) = 0;
  virtual void Log(MonitorLogLevel level, const Text& content) = 0;
  virtual void LogEvent(const Text& eventName, const Text& metric, const Text& category, const Text& extraValue) = 0;
  /// The delegate hears once.
  virtual void UploadFile(const Ref<UploadFileInfo>& info, const std::map<std::string, std::string>& extraInfo,
                          UploadFileDelegate callback) = 0;
  /// An empty version is refused with an error line.
  virtual void ReportPatchVersion(const Text& version) = 0;
  /// The handler hears once.
  virtual void ReportLogByUsers(int64_t startTime, int64_t endTime, const Text& scene,
                                ReportALogByUsersEventHandler handler) = 0;
  virtual void StartTrace() = 0;
  virtual void StopTrace(const Text& launchTag, int64_t maxTimeMs, const Text& endActivityName) = 0;
  virtual void CancelTrace() = 0;
  virtual void StartSpan(const Text& moduleName, const Text& taskName) = 0;
  virtual void StopSpan(const Text& moduleName, const Text& taskName) = 0;
  virtual void ReportThreadCount(const Text& scene) = 0;
  virtual void StartReportCurrent(const Text& scene) = 0;
  virtual void StopReportCurrent(const Text& scene) = 0;
};

/// Event tracking.
class IETService : public engine::Object {
 public:
  static void Reflect(engine::Class<IETService>& type);

  virtual void ReportLaunchEvent() = 0;
  /// Parameters that are none or empty are logged as an error and left out.
  virtual void ReportTrackEvent(const Text& eventName, const Text& jsonParams) = 0;
};

class IReportService : public IService {
 public:
  static void Reflect(engine::Class<IReportService>& type);

  virtual Ref<IETService> ET() = 0;
  virtual Ref<IMonitorService> Monitor() = 0;
};

}  // namespace QSDK
