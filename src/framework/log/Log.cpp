/*
 * Passes messages to the engine's log and draws debug shapes. Calls with one value go through
 * Write and calls with a format through WriteFormatted; both check Enable, so the switch acts on
 * either path before any text is made. The drawing methods go straight to DebugLines and ignore
 * it. Reflect offers the overloads to scripts under shared names.
 */
#include "framework/log/Log.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"
#include "engine/scene/DebugLines.h"

namespace pz::framework {
namespace {

using engine::LogType;
using engine::Value;

void Write(LogType type, const Value& message) {
  if (Log::Enable) engine::Log::Write(type, engine::DisplayText(message));
}

// Each argument becomes text before the format is filled, so "{0} of {1}" with "a" and "b" gives
// "a of b".
void WriteFormatted(LogType type, std::string_view format, const engine::ValueList& arguments) {
  if (!Log::Enable) return;
  std::vector<std::string> texts;
  for (const Value& argument : arguments) texts.push_back(engine::DisplayText(argument));
  engine::Log::Write(type, engine::FormatComposite(format, texts));
}

}  // namespace

void Log::Reflect(engine::Class<Log>& type) {
  using engine::Overload;
  // The Rest lambdas collect a script's trailing arguments into one list for the format overloads.
  // Defaults repeats for scripts the default arguments that the header declares for C++, white as
  // {1, 1, 1, 1} and magenta as {1, 0, 1, 1}, so a change to one needs the same change in the
  // other.
  type.StaticField("Enable", &Log::Enable)
      .StaticField("useHostLog", &Log::useHostLog)
      .Static("LogInfo", Overload<const Value&>(&Log::LogInfo))
      .Static("LogInfo", [](std::string_view format, const engine::Rest& rest) { LogInfo(format, rest.values); })
      .Static("LogWarn", Overload<const Value&>(&Log::LogWarn))
      .Static("LogWarn", [](std::string_view format, const engine::Rest& rest) { LogWarn(format, rest.values); })
      .Static("LogError", &Log::LogError)
      .Static("LogException", Overload<const Value&>(&Log::LogException))
      .Static("LogException", Overload<const Value&, const Value&>(&Log::LogException))
      .Static("DrawLine", &Log::DrawLine)
      .Defaults({Value::List({1, 1, 1, 1}), 0})
      .Static("DrawPoint", &Log::DrawPoint)
      .Defaults({kPointRadius, Value::List({1, 0, 1, 1})})
      .Static("GetTime", &Log::GetTime);
}

void Log::LogInfo(const Value& message) { Write(LogType::Info, message); }
void Log::LogInfo(std::string_view format, const engine::ValueList& arguments) {
  WriteFormatted(LogType::Info, format, arguments);
}
void Log::LogWarn(const Value& message) { Write(LogType::Warning, message); }
void Log::LogWarn(std::string_view format, const engine::ValueList& arguments) {
  WriteFormatted(LogType::Warning, format, arguments);
}
void Log::LogError(const Value& message) { Write(LogType::Error, message); }
void Log::LogException(const Value& error) { LogError(error); }

void Log::LogException(const Value& message, const Value& stack) {
  LogError(message);
  LogError(stack);
}

void Log::DrawLine(float x1, float y1, float z1, float x2, float y2, float z2, engine::Color color, float duration) {
  engine::DebugLines::Draw({x1, y1, z1}, {x2, y2, z2}, color, duration);
}

// The unnamed z is ignored: the corners give only x and y.
void Log::DrawPoint(float x, float y, float, float radius, engine::Color color) {
  const engine::Vector3 corners[] = {
      {x - radius, y - radius}, {x + radius, y - radius}, {x + radius, y + radius}, {x - radius, y + radius}};
  // The modulo closes the outline: at i = 3 the edge runs from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i) engine::DebugLines::Draw(corners[i], corners[(i + 1) % 4], color);
}

std::string Log::GetTime() {
  const engine::DateTime now = engine::Clock::LocalNow();
  return fmt::format("{}/{}/{}  {:02}:{:02}:{:02}", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

}  // namespace pz::framework
