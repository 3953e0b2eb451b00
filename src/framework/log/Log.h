#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// The framework's log. A message alone, text or any other value, is written as it is; with arguments it is a format
/// in which "{0}", "{1}"... stand for them.
class Log {
 public:
  static void Reflect(engine::Class<Log>& type);

  static void LogInfo(const engine::Value& message);
  static void LogInfo(std::string_view format, const engine::ValueList& arguments);
  static void LogWarn(const engine::Value& message);
  static void LogWarn(std::string_view format, const engine::ValueList& arguments);
  static void LogError(const engine::Value& message);
  static void LogException(const engine::Value& error);
  /// Two error entries.
  static void LogException(const engine::Value& message, const engine::Value& stack);

  // Debug lines, shown in the editor only and whatever Enable says.
  static void DrawLine(float x1, float y1, float z1, float x2, float y2, float z2,
                       engine::Color color = engine::Color::White(), float duration = 0);
  /// A square outline around (x, y) in the plane z = 0.
  static void DrawPoint(float x, float y, float z, float radius = kPointRadius,
                        engine::Color color = engine::Color::Magenta());

  /// The local time as "2025/1/1  09:05:03".
  static std::string GetTime();

  static inline bool Enable = true;
  /// Kept for scripts; nothing reads it.
  static inline bool useHostLog = true;

 private:
  static constexpr float kPointRadius = 0.005f;
};

}  // namespace pz::framework
