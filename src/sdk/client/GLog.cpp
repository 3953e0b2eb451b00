/*
 * Filters log calls by Level, builds the line and passes it on. The plain operations go through
 * Write, which tells OutputDelegate and then the engine's log; the format operations go through
 * WriteFormat, which skips the delegate. LogException has its own path, with the delegate but
 * without the prefix. Level, prefix and OutputDelegate are static, so a change of level or
 * delegate affects all callers at once.
 */
#include "sdk/client/GLog.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace RXSDK {
namespace {

// Tag "net" and message "up" give "[QSDK]:{net}up". The delegate has to run first, because the log
// call moves the line away.
void Write(engine::LogType type, std::string_view tag, std::string_view message) {
  std::string line = GLog::prefix + GLog::GenerateExtraTag(tag);
  line += message;
  if (GLog::OutputDelegate) GLog::OutputDelegate(engine::Value(line));
  engine::Log::Write(type, std::move(line));
}

// The format operations go to the log alone: the output hook hears only the plain operations.
void WriteFormat(engine::LogType type, std::string_view format, const std::vector<std::string>& values) {
  engine::Log::Write(type, GLog::prefix + engine::FormatComposite(format, values));
}

}  // namespace

void GLog::Reflect(engine::Class<GLog>& type) {
  // LogDebug has two overloads, so a lambda picks the text form; the form that takes a function is
  // not registered.
  type.StaticField("Level", &Level)
      .StaticField("prefix", &prefix)
      .StaticField("OutputDelegate", &OutputDelegate)
      .Static("LogDebug", [](std::string_view message, std::string_view tag) { LogDebug(message, tag); })
      .Defaults({""})
      .Static("LogInfo", &LogInfo)
      .Defaults({""})
      .Static("LogWarning", &LogWarning)
      .Static("LogError", &LogError)
      .Defaults({""})
      .Static("LogDebugFormat", &LogDebugFormat)
      .Static("LogInfoFormat", &LogInfoFormat)
      .Static("LogWarningFormat", &LogWarningFormat)
      .Static("LogErrorFormat", &LogErrorFormat)
      // Assertions are accepted and ignored.
      .Static("Assert", [](const engine::Value&) {})
      .Static("Assert", [](const engine::Value&, std::string_view) {})
      .Static("AssertFormat", [](const engine::Value&, std::string_view, const std::vector<std::string>&) {})
      .Static("LogAssertion", [](const engine::Value&) {})
      .Static("LogAssertionFormat", [](std::string_view, const std::vector<std::string>&) {});
}

std::string GLog::GenerateExtraTag(std::string_view tag) {
  return tag.empty() ? std::string() : "{" + std::string(tag) + "}";
}

void GLog::LogDebug(std::string_view message, std::string_view extraTag) {
  if (Level <= 0) Write(engine::LogType::Info, extraTag, message);
}

// An empty function writes nothing, and this form has no tag.
void GLog::LogDebug(const engine::Callback<std::string()>& message) {
  if (Level <= 0 && message) Write(engine::LogType::Info, {}, message());
}

// A level hides its own kind and those below: at Level 2 this test fails (2 < 2), while LogWarning
// still writes (2 < 3).
void GLog::LogInfo(std::string_view message, std::string_view extraTag) {
  if (Level < 2) Write(engine::LogType::Info, extraTag, message);
}

void GLog::LogWarning(std::string_view message) {
  if (Level < 3) Write(engine::LogType::Warning, {}, message);
}

void GLog::LogError(std::string_view message, std::string_view extraTag) {
  if (Level < 4) Write(engine::LogType::Error, extraTag, message);
}

// Uses the same threshold as LogError. The delegate gets the bare what() text, with neither prefix
// nor tag.
void GLog::LogException(const std::exception& failure) {
  if (Level >= 4) return;
  if (OutputDelegate) OutputDelegate(engine::Value(failure.what()));
  engine::Log::Exception(failure);
}

// The format operations repeat the thresholds of their plain counterparts, so a changed level rule
// has to be changed in both.
void GLog::LogDebugFormat(std::string_view format, const std::vector<std::string>& values) {
  if (Level <= 0) WriteFormat(engine::LogType::Info, format, values);
}

void GLog::LogInfoFormat(std::string_view format, const std::vector<std::string>& values) {
  if (Level < 2) WriteFormat(engine::LogType::Info, format, values);
}

void GLog::LogWarningFormat(std::string_view format, const std::vector<std::string>& values) {
  if (Level < 3) WriteFormat(engine::LogType::Warning, format, values);
}

void GLog::LogErrorFormat(std::string_view format, const std::vector<std::string>& values) {
  if (Level < 4) WriteFormat(engine::LogType::Error, format, values);
}

}  // namespace RXSDK
