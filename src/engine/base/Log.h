#pragma once

#include <fmt/core.h>

#include <exception>
#include <string>

#include "engine/base/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Info = 3, Exception = 4 };

struct LogEntry {
  LogType type = LogType::Info;
  std::string message;
  std::string stack;
};

/// The client's console. Any thread may write. A text alone is written as it is; with arguments it is a format.
///
/// A message or stack longer than `kLongestText` bytes is cut there, with a note of its length, whatever wrote it:
/// an entry that quotes what a peer sent costs no more than that.
class Log {
 public:
  static constexpr size_t kLongestText = 64 << 10;

  static void Write(LogType type, std::string message, std::string stack = {});

  static void Info(std::string message) { Write(LogType::Info, std::move(message)); }
  static void Warning(std::string message) { Write(LogType::Warning, std::move(message)); }
  static void Error(std::string message) { Write(LogType::Error, std::move(message)); }
  static void Exception(const std::exception& error);

  template <class First, class... Rest>
  static void Info(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Info(fmt::vformat(format, fmt::make_format_args(first, rest...)));
  }
  template <class First, class... Rest>
  static void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first,
                      const Rest&... rest) {
    Warning(fmt::vformat(format, fmt::make_format_args(first, rest...)));
  }
  template <class First, class... Rest>
  static void Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Error(fmt::vformat(format, fmt::make_format_args(first, rest...)));
  }

  /// Sends entries to `sink`, one at a time on the writing thread, in place of standard output. None restores that.
  static void SetSink(Action<const LogEntry&> sink);

  /// Raised on the main thread with (message, stack, type): at once for its own entries, in the next frame for those
  /// of other threads. Entries written by a handler are not reported again.
  static Event<const std::string&, const std::string&, LogType>& MessageReceived();
};

/// Runs `function` and logs what it throws. For borders where a failure must not stop what follows.
template <class F>
void LogFailures(F&& function) {
  try {
    function();
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

}  // namespace engine
