/*
 * Holds the benchmark runner and its measuring tools. Entry objects register the benchmarks before
 * main starts; main then runs the matching ones in order of name, each in a forked child, and
 * turns a crash or a nonzero exit into a failed run. A missed goal is only printed and doesn't
 * change the exit code. The global operator new is replaced here, so that allocations can be
 * counted per thread.
 */
#include "support/Bench.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

#include <sys/wait.h>
#include <unistd.h>

#include "app/Client.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace {

// One counter per thread: what other threads allocate during the work doesn't show in Allocations.
thread_local int64_t allocations = 0;

}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
  ++allocations;
  // malloc may return null for zero bytes, which would look like a lack of memory, so at least one
  // byte is requested.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

// Memory from the operator new above comes from malloc, so it has to go back through free.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace bench {
namespace {

// The map is made on first use, because entries register during static initialisation, whose order
// across source files isn't fixed.
std::map<std::string, void (*)()>& Entries() {
  static std::map<std::string, void (*)()> entries;
  return entries;
}

std::string Quantity(double value, std::string_view unit) {
  if (unit != "s") return fmt::format("{:.4g} {}", value, unit);
  for (const auto& [scale, name] : {std::pair(1.0, "s"), std::pair(1e-3, "ms"), std::pair(1e-6, "us")}) {
    // Passes "sec" on instead of "s", as "s" would be scaled again without end. For example,
    // 0.0025 s fails the first scale, passes 1e-3 and prints as 2.5 ms.
    if (value >= scale) return Quantity(value / scale, scale == 1 ? "sec" : name);
  }
  return Quantity(value * 1e9, "ns");
}

}  // namespace

Entry::Entry(const char* name, void (*run)()) { Entries()[name] = run; }

double Time(const std::function<void()>& work, int runs) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Takes the minimum of each side on its own, so the two figures may come from different rounds.
Pair TimeBoth(const std::function<void()>& figure, const std::function<void()>& baseline, int runs) {
  Pair best{1e300, 1e300};
  for (int run = 0; run < runs; ++run)
    best = {std::min(best.figure, Time(figure, 1)), std::min(best.baseline, Time(baseline, 1))};
  return best;
}

int64_t Allocations(const std::function<void()>& work) {
  const int64_t before = allocations;
  work();
  return allocations - before;
}

void Report(std::string_view what, Pair values, std::string_view unit, std::string_view baselineName, Goal goal) {
  // The goal's bounds choose its wording: AtMost(1.2) has a lowest of 0 and prints "at most 1.2",
  // while a highest of 1e300 means there is no upper bound. If both values are 0, the ratio is not
  // a number, fails both comparisons and counts as missed.
  const double ratio = values.figure / values.baseline;
  fmt::print("  {}: {}; {}: {}; ratio {:.3g} (goal: {}){}\n", what, Quantity(values.figure, unit), baselineName,
             Quantity(values.baseline, unit), ratio,
             goal.lowest <= 0       ? fmt::format("at most {}", goal.highest)
             : goal.highest < 1e300 ? fmt::format("{} to {}", goal.lowest, goal.highest)
                                    : fmt::format("at least {}", goal.lowest),
             ratio >= goal.lowest && ratio <= goal.highest ? "" : "  MISSED");
}

void Show(std::string_view what, Pair values, std::string_view unit, std::string_view baselineName) {
  fmt::print("  {}: {}; {}: {}; ratio {:.3g}\n", what, Quantity(values.figure, unit), baselineName,
             Quantity(values.baseline, unit), values.figure / values.baseline);
}

void ReportCount(std::string_view what, int64_t count, int64_t allowed) {
  fmt::print("  {}: {} (goal: at most {}){}\n", what, count, allowed, count <= allowed ? "" : "  MISSED");
}

Client::Client(const std::function<void(engine::Environment&)>& configure) {
  engine::Log::SetSink([](const engine::LogEntry& entry) {
    if (entry.type != engine::LogType::Info && entry.type != engine::LogType::Warning)
      fmt::print("  error: {}\n", entry.message);
  });
  engine::Environment environment{.readOnlyFolder = data.Path(), .persistentFolder = persistent.Path()};
  // The caller changes the environment before the client is made from it, so settings such as the
  // platform are there from the start.
  if (configure) configure(environment);
  client_ = std::make_unique<app::Client>(std::move(environment));
}

// Defined here because the header only declares app::Client, and destroying the unique_ptr needs
// the full type. The client goes before the folders, which are declared ahead of it.
Client::~Client() = default;

}  // namespace bench

// Each benchmark runs in a process of its own, forked before any has run: a figure would otherwise depend on the
// heap that the benchmarks before it left, which scatters the objects of the next one (a sync of views after the
// game's other benchmarks took more than twice as long as the same sync alone; its plain baseline, a quarter longer).
int main(int argumentCount, char** arguments) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int count = 0;
  bool failed = false;
  for (const auto& [name, run] : bench::Entries()) {
    if (argumentCount > 1 && !engine::Contains(name, arguments[1])) continue;
    fmt::print("{}\n", name);
    ++count;
    // Text still in the buffer would be copied into the child by fork and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
      fmt::print(stderr, "cannot start {}: {}\n", name, std::strerror(errno));
      return 1;
    }
    if (child == 0) {
      run();
      // _exit doesn't flush the streams, so the child's results must be written out first.
      std::fflush(nullptr);
      // Threads that a benchmark leaves behind have nothing left to do: the process ends without its destructors.
      _exit(0);
    }
    int status = 0;
    pid_t waited = 0;
    // A signal can interrupt the wait; only then is it repeated.
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
    failed = true;
    if (waited != child) {
      fmt::print("  FAILED: {}\n", std::strerror(errno));
    } else if (WIFSIGNALED(status)) {
      fmt::print("  FAILED: {}\n", strsignal(WTERMSIG(status)));
    } else {
      fmt::print("  FAILED: exit code {}\n", WEXITSTATUS(status));
    }
  }
  if (count == 0) fmt::print(stderr, "no benchmark matches\n");
  // A filter that matches nothing also counts as failure.
  return count == 0 || failed;
}
