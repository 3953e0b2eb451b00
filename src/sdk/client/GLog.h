#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"

namespace RXSDK {

using GlogOutpoutDelegate = engine::Action<engine::Value>;

/// The SDK's log: every line starts with "[QSDK]:", then "{tag}" when there is a tag. Level 0 writes everything,
/// 1 (the default) hides debug lines, 2 information, 3 warnings, and 4 writes nothing.
class GLog {
 public:
  static void Reflect(engine::Class<GLog>& type);

  static inline int32_t Level = 1;
  static inline const std::string prefix = "[QSDK]:";
  /// Gets each line of the plain operations before the log does; for LogException, the failure's text.
  static inline GlogOutpoutDelegate OutputDelegate;

  static std::string GenerateExtraTag(std::string_view tag);

  static void LogDebug(std::string_view message, std::string_view extraTag = {});
  /// The function is called only when the line is written.
  static void LogDebug(const engine::Callback<std::string()>& message);
  static void LogInfo(std::string_view message, std::string_view extraTag = {});
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message, std::string_view extraTag = {});
  static void LogException(const std::exception& failure);

  /// The prefix, then the format with "{0}", "{1}"... filled with the values; written to the log only, never to
  /// OutputDelegate.
  static void LogDebugFormat(std::string_view format, const std::vector<std::string>& values);
  static void LogInfoFormat(std::string_view format, const std::vector<std::string>& values);
  static void LogWarningFormat(std::string_view format, const std::vector<std::string>& values);
  static void LogErrorFormat(std::string_view format, const std::vector<std::string>& values);
};

}  // namespace RXSDK
