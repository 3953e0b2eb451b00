#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Clock.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// A duration in milliseconds, with its totals in whole seconds, minutes and hours: 90 minutes are 1 hour.
class TimeClip {
 public:
  static void Reflect(engine::Class<TimeClip>& type);

  TimeClip() = default;
  explicit TimeClip(int64_t ms) { SetMillisecond(ms); }

  int64_t Millisecond() const { return millisecond_; }
  void SetMillisecond(int64_t ms);
  int64_t Second() const { return second_; }
  int64_t Minute() const { return minute_; }
  int64_t Hour() const { return hour_; }

  std::string ToHMS() const;
  std::string ToYMD_HMS() const;

  friend TimeClip operator+(const TimeClip& a, const TimeClip& b) { return TimeClip(a.millisecond_ + b.millisecond_); }
  friend TimeClip operator-(const TimeClip& a, const TimeClip& b) { return TimeClip(a.millisecond_ - b.millisecond_); }

 private:
  int64_t millisecond_ = 0;
  int64_t second_ = 0;
  int64_t minute_ = 0;
  int64_t hour_ = 0;
};

/// The local wall clock in milliseconds from 1970-01-01 00:00 of that same clock, so the zone's offset is part of
/// the value. Also keeps the last login time.
class PhoneLocalTime {
 public:
  static void Reflect(engine::Class<PhoneLocalTime>& type);

  static constexpr int64_t Millisecond_To_Day = 86400000;
  static constexpr int64_t Millisecond_To_Hour = 3600000;
  static constexpr int64_t Millisecond_To_Minute = 60000;
  static constexpr int64_t Millisecond_To_Second = 1000;

  static int64_t CurMillisecond();
  static int64_t CurSecond() { return CurMillisecond() / Millisecond_To_Second; }
  /// Calendar ticks of 100 ns from the year 1.
  static int64_t GetTicks(int64_t ms);
  static int32_t GetMonthMaxDay();
  static int32_t GetMonthCurDay();
  static int32_t GetCurMonth();
  static void UpdateTime();
  /// Records a login time and how long ago it was.
  static void SetLocalTime(int64_t ms);

  /// As "2024年3月5日09:07:03".
  static std::string GetCurTimeStr_YMDHMS() { return GetStr_YMDHMS(CurMillisecond()); }
  static std::string GetStr_YMDHMS(int64_t ms);
  static std::string GetCurTimeStr_HMS();
  /// A duration as "01:02:03"; the hours may have more digits.
  static std::string GetTimeStr_HMS(int64_t ms);
  /// A duration as total minutes and seconds: "62:03".
  static std::string GetTimeStr_MS(int64_t ms);

  /// The last login as a calendar date and time.
  static engine::DateTime LastDateTime();

  static inline TimeClip LastLocalTimeClip;
  static inline TimeClip CurTimeClip;
  static inline TimeClip PassTimeClip;
};

/// A monotonic counter of arbitrary origin.
class Win32Time {
 public:
  static void Reflect(engine::Class<Win32Time>& type);

  static int64_t Ticks();
  /// The counter in milliseconds.
  static int64_t CurTime();

  /// Counts per second; 0 until first read.
  static inline int64_t freq = 0;
};

/// The local clock, or the counter once reading the clock has failed.
class PCLocalTime {
 public:
  static void Reflect(engine::Class<PCLocalTime>& type);

  static int64_t CurMillisecond();

  static inline bool ExceptionOccured = false;
};

}  // namespace pz::framework
