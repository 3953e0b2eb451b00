#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

/// A date and a time of day. Ticks count 100 ns from the start of year 1 in the same zone.
struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  static DateTime FromTicks(int64_t ticks);
  int64_t ToTicks() const;

  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

/// The clocks of the outside world, for any thread. Game time is engine::Time.
class Clock {
 public:
  /// Seconds from an arbitrary start. Never jumps, and counts while the device sleeps: use it for time-outs.
  static double Steady();

  static int64_t UtcTicks();
  static int64_t LocalTicks() { return UtcTicks() + UtcOffsetSeconds() * DateTime::kTicksPerSecond; }
  static int UtcOffsetSeconds();
  static int64_t UnixMilliseconds() {
    return (UtcTicks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
  }
  /// Ticks since the start of 1601, UTC.
  static int64_t FileTime();
  static DateTime LocalNow() { return DateTime::FromTicks(LocalTicks()); }

  static bool IsReplaced();
};

/// Replaces every Clock for as long as it exists, and moves only when told. One at a time.
class ManualClock {
 public:
  /// Starts at noon on 1 January 2025, UTC.
  ManualClock();
  ManualClock(const ManualClock&) = delete;
  ~ManualClock();

  void Advance(double seconds);
  /// Sets the wall clock, as its user might; the steady clock does not notice.
  void SetLocalTime(const DateTime& time, int utcOffsetSeconds = 0);
};

}  // namespace engine
