#pragma once

#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"

namespace SparlinkLib {

using SparlinkLogDelegate = engine::Action<std::string>;

/// The bridge's own logger. Verbose and debug lines are written only while DEBUG is on, which nothing in the game
/// turns on; warnings and errors are written by default.
class LogUtils {
 public:
  static void Reflect(engine::Class<LogUtils>& type);

  static constexpr int LV = 1;
  static constexpr int LD = 2;
  static constexpr int LW = 3;
  static constexpr int LE = 4;

  static inline bool DEBUG = false;
  static inline int LogLevel = LD;
  static inline const std::string prefix = "[Sparlink]:";
  static inline SparlinkLogDelegate LogDelegate;

  /// Whether V and D would write: test it before building a costly line.
  static bool IsVerbose() { return DEBUG && LogLevel <= LV; }
  static bool IsDebug() { return DEBUG && LogLevel <= LD; }

  static void V(std::string_view text);
  static void D(std::string_view text);
  static void D(std::string_view tag, std::string_view message);
  static void W(std::string_view text);
  static void E(std::string_view text);
};

}  // namespace SparlinkLib
