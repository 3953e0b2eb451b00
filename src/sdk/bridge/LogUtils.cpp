/*
 * Filters the bridge's log lines by level, puts the prefix in front, and hands them to LogDelegate
 * and then to the engine's log.
 */
#include "sdk/bridge/LogUtils.h"

#include "engine/base/Log.h"

namespace SparlinkLib {
namespace {

void Write(engine::LogType type, std::string_view text) {
  std::string line = LogUtils::prefix;
  line += text;
  // The delegate comes first because the engine's log takes the line by move. It runs on the
  // logging thread, which for Sweep may be the timer's.
  if (LogUtils::LogDelegate) LogUtils::LogDelegate(line);
  engine::Log::Write(type, std::move(line));
}

}  // namespace

void LogUtils::Reflect(engine::Class<LogUtils>& type) {
  type.Constant("LV", LV)
      .Constant("LD", LD)
      .Constant("LW", LW)
      .Constant("LE", LE)
      .StaticField("DEBUG", &DEBUG)
      .StaticField("LogLevel", &LogLevel)
      .StaticField("prefix", &prefix)
      .StaticField("LogDelegate", &LogDelegate)
      .Static("V", &V)
      .Static("D", static_cast<void (*)(std::string_view)>(&D))
      .Static("D", static_cast<void (*)(std::string_view, std::string_view)>(&D))
      .Static("W", &W)
      .Static("E", &E);
}

void LogUtils::V(std::string_view text) {
  if (IsVerbose()) Write(engine::LogType::Info, text);
}

void LogUtils::D(std::string_view text) {
  if (IsDebug()) Write(engine::LogType::Info, text);
}

// Joins the two parts without a separator, so the tag must bring its own.
void LogUtils::D(std::string_view tag, std::string_view message) {
  if (!IsDebug()) return;
  std::string line(tag);
  line += message;
  Write(engine::LogType::Info, line);
}

// Does not look at DEBUG: at the default LogLevel of 2, warnings (3) and errors (4) pass.
void LogUtils::W(std::string_view text) {
  if (LogLevel <= LW) Write(engine::LogType::Warning, text);
}

void LogUtils::E(std::string_view text) {
  if (LogLevel <= LE) Write(engine::LogType::Error, text);
}

}  // namespace SparlinkLib
