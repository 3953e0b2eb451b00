/*
 * Reads the system clocks and converts between ticks and calendar dates. While a ManualClock
 * exists, the readers take their values from the shared `manual` state instead of the system. Its
 * fields are atomic one by one, so that other threads may read them while it moves, but they do
 * not change as a group.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;
// 719162 days, the distance between the first day of year 1 and that of 1970, from which
// std::chrono counts.
constexpr int64_t kDaysToUnixEpoch = DateTime::kUnixEpochTicks / kTicksPerDay;

struct {
  std::atomic<bool> active{false};
  std::atomic<int64_t> steadyNanoseconds{0};
  std::atomic<int64_t> utcTicks{0};
  std::atomic<int> utcOffsetSeconds{0};
} manual;

timespec Read(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now;
}

}  // namespace

DateTime DateTime::FromTicks(int64_t ticks) {
  using namespace std::chrono;
  // The division drops the time of day and expects ticks that are not negative, as it rounds
  // towards zero.
  const year_month_day date{sys_days(days(ticks / kTicksPerDay - kDaysToUnixEpoch))};
  // Anything below a millisecond is lost here, so ToTicks may give back slightly less. 45,296,789
  // milliseconds become 12:34:56.789.
  const auto milliseconds = static_cast<int>(ticks % kTicksPerDay / kTicksPerMillisecond);
  const int seconds = milliseconds / 1000;
  return {int{date.year()},
          static_cast<int>(unsigned{date.month()}),
          static_cast<int>(unsigned{date.day()}),
          seconds / 3600,
          seconds / 60 % 60,
          seconds % 60,
          milliseconds % 1000};
}

int64_t DateTime::ToTicks() const {
  const std::chrono::sys_days date = std::chrono::year(year) / month / day;
  const int64_t seconds = (hour * int64_t{60} + minute) * 60 + second;
  return (date.time_since_epoch().count() + kDaysToUnixEpoch) * kTicksPerDay + seconds * kTicksPerSecond +
         millisecond * kTicksPerMillisecond;
}

double Clock::Steady() {
  if (manual.active) return static_cast<double>(manual.steadyNanoseconds) / 1e9;
  // Unlike CLOCK_MONOTONIC, this clock also runs during suspend.
  const timespec now = Read(CLOCK_BOOTTIME);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

int64_t Clock::UtcTicks() {
  if (manual.active) return manual.utcTicks;
  const timespec now = Read(CLOCK_REALTIME);
  // A tick is 100 ns, hence the division of the nanoseconds.
  return DateTime::kUnixEpochTicks + now.tv_sec * DateTime::kTicksPerSecond + now.tv_nsec / 100;
}

int Clock::UtcOffsetSeconds() {
  if (manual.active) return manual.utcOffsetSeconds;
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

// The month and day default to 1, so this subtracts the ticks at the start of 1601.
int64_t Clock::FileTime() { return UtcTicks() - DateTime{.year = 1601}.ToTicks(); }

bool Clock::IsReplaced() { return manual.active; }

ManualClock::ManualClock() {
  manual.steadyNanoseconds = 1'000'000'000'000;
  SetLocalTime({.year = 2025, .hour = 12});
  // Set last, so that a reader who sees the clock replaced also finds its starting values.
  manual.active = true;
}

ManualClock::~ManualClock() { manual.active = false; }

void ManualClock::Advance(double seconds) {
  // Both clocks move together: half a second adds 5,000,000 ticks and 500,000,000 nanoseconds.
  manual.utcTicks += std::llround(seconds * DateTime::kTicksPerSecond);
  manual.steadyNanoseconds += std::llround(seconds * 1e9);
}

void ManualClock::SetLocalTime(const DateTime& time, int utcOffsetSeconds) {
  manual.utcOffsetSeconds = utcOffsetSeconds;
  // The given time is local, so the offset comes off: noon at an offset of 3600 is stored as 11:00
  // UTC.
  manual.utcTicks = time.ToTicks() - utcOffsetSeconds * DateTime::kTicksPerSecond;
}

}  // namespace engine
