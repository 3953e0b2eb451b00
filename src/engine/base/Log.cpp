#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/base/Error.h"
#include "engine/base/MainThread.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

struct Console {
  std::mutex mutex;
  Action<const LogEntry&> sink;
  Event<const std::string&, const std::string&, LogType> received;
  bool notifying = false;
};

/// Never destroyed: whatever is torn down last may still write.
Console& TheConsole() {
  static auto* console = new Console;
  return *console;
}

/// Further lines of one entry are indented, so that every line at the margin starts with a level.
void Print(const LogEntry& entry) {
  constexpr const char* kLevels[] = {"error", "error", "warning", "info", "error"};
  const std::string text = entry.stack.empty() ? entry.message : entry.message + "\n" + entry.stack;
  const std::string line =
      fmt::format("{}: {}\n", At(kLevels, static_cast<int>(entry.type)), ReplaceAll(text, "\n", "\n  "));
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void Notify(const LogEntry& entry) {
  Console& console = TheConsole();
  if (std::exchange(console.notifying, true)) return;
  const ScopeExit done([&] { console.notifying = false; });
  LogFailures([&] { console.received(entry.message, entry.stack, entry.type); });
}

}  // namespace

void Log::Write(LogType type, std::string message, std::string stack) {
  if (message.size() > kLongestText) message = Excerpt(message, kLongestText);
  if (stack.size() > kLongestText) stack = Excerpt(stack, kLongestText);
  LogEntry entry{type, std::move(message), std::move(stack)};
  Console& console = TheConsole();
  {
    const std::lock_guard lock(console.mutex);
    // Not through Callback's own call, which may refuse for lack of stack: that very failure must be logged.
    void* const argument = &entry;
    console.sink ? console.sink.Target()->Invoke(&argument, nullptr) : Print(entry);
  }
  if (console.received.IsEmpty()) return;
  if (MainThread::IsCurrent()) {
    Notify(entry);
  } else {
    MainThread::Post([entry = std::move(entry)] { Notify(entry); });
  }
}

void Log::Exception(const std::exception& error) { Write(LogType::Exception, error.what(), StackOf(error)); }

void Log::SetSink(Action<const LogEntry&> sink) {
  const std::lock_guard lock(TheConsole().mutex);
  TheConsole().sink = std::move(sink);
}

Event<const std::string&, const std::string&, LogType>& Log::MessageReceived() { return TheConsole().received; }

}  // namespace engine
