#include "analytics/Log.h"

#include <fmt/core.h>

#include <cstdio>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

namespace drumosdk {
namespace {

struct LoggerSlot {
  std::mutex mutex;
  std::shared_ptr<ILogger> logger = std::make_shared<HostLogger>();
};

std::string Line(const std::string& log, const std::optional<std::string>& obj) { return obj ? log + ":" + *obj : log; }

using Level = void (ILogger::*)(const std::string&, const std::optional<std::string>&);

void Write(Level level, const char* prefix, const std::string& log, const std::optional<std::string>& obj) {
  const std::shared_ptr<ILogger> logger = Log::Logger();
  if (logger) return ((*logger).*level)(log, obj);
  fmt::print("{}{}{}\n", prefix, log, obj.value_or(""));
  std::fflush(stdout);
}

}  // namespace

void HostLogger::Error(const std::string& log, const std::optional<std::string>& obj) {
  engine::Log::Error(Line(log, obj));
}

void HostLogger::Warn(const std::string& log, const std::optional<std::string>& obj) {
  engine::Log::Warning(Line(log, obj));
}

void HostLogger::Info(const std::string& log, const std::optional<std::string>& obj) {
  engine::Log::Info(Line(log, obj));
}

void HostLogger::Debug(const std::string& log, const std::optional<std::string>& obj) {
  engine::Log::Info(Line(log, obj));
}

std::shared_ptr<ILogger> Log::Logger() {
  LoggerSlot& slot = engine::Singleton<LoggerSlot>();
  const std::lock_guard lock(slot.mutex);
  return slot.logger;
}

void Log::SetLogger(std::shared_ptr<ILogger> logger) {
  LoggerSlot& slot = engine::Singleton<LoggerSlot>();
  const std::lock_guard lock(slot.mutex);
  slot.logger = std::move(logger);
}

void Log::Error(const std::string& log, const std::optional<std::string>& obj) {
  Write(&ILogger::Error, "[Error] ", log, obj);
}

void Log::Warn(const std::string& log, const std::optional<std::string>& obj) {
  Write(&ILogger::Warn, "[Warn] ", log, obj);
}

void Log::Info(const std::string& log, const std::optional<std::string>& obj) {
  Write(&ILogger::Info, "[Info] ", log, obj);
}

void Log::Debug(const std::string& log, const std::optional<std::string>& obj) {
  Write(&ILogger::Debug, "[Debug] ", log, obj);
}

}  // namespace drumosdk
