#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/Environment.h"
#include "support/Folders.h"

namespace app {
class Client;
}

/// Declares a benchmark; `./bench FILTER` runs those whose name, such as "lua.call", contains the filter.
#define BENCH(area, name)                                                                   \
  static void Bench_##area##_##name();                                                      \
  static const bench::Entry kBench_##area##_##name(#area "." #name, Bench_##area##_##name); \
  static void Bench_##area##_##name()

namespace bench {

struct Entry {
  Entry(const char* name, void (*run)());
};

/// The seconds that the fastest of several runs of `work` takes.
double Time(const std::function<void()>& work, int runs = 7);

struct Pair {
  double figure;
  double baseline;
};

/// Times both in turn, so that a busy machine slows them alike, and gives the fastest run of each in seconds.
Pair TimeBoth(const std::function<void()>& figure, const std::function<void()>& baseline, int runs = 9);

/// How often `work` calls operator new on this thread.
int64_t Allocations(const std::function<void()>& work);

/// What the ratio of figure to baseline should be.
struct Goal {
  double lowest;
  double highest;
};
constexpr Goal AtMost(double ratio) { return {0, ratio}; }
constexpr Goal AtLeast(double ratio) { return {ratio, 1e300}; }

/// Prints a line with both values and their ratio. The unit "s" is scaled to fit.
void Report(std::string_view what, Pair values, std::string_view unit, std::string_view baselineName, Goal goal);
/// Prints a line with both values and their ratio, for a figure that has no goal of its own but explains one.
void Show(std::string_view what, Pair values, std::string_view unit, std::string_view baselineName);
/// Prints a count that should not exceed `allowed`.
void ReportCount(std::string_view what, int64_t count, int64_t allowed = 0);

/// A client on temporary folders and the real clock, whose log shows only errors.
class Client {
 public:
  explicit Client(const std::function<void(engine::Environment&)>& configure = nullptr);
  ~Client();

  app::Client& Get() { return *client_; }

  test::TemporaryFolder data;
  test::TemporaryFolder persistent;

 private:
  std::unique_ptr<app::Client> client_;
};

/// Keeps the compiler from optimising a value away.
template <class T>
void Keep(const T& value) {
  asm volatile("" : : "r,m"(value) : "memory");
}

}  // namespace bench
