/*
 * Turns local clock readings and millisecond counts into dates, totals and text. TimeClip stores a
 * count with its totals and leaves formatting to PhoneLocalTime, whose static clips hold the last
 * login, the current time and the time between them. Dates go through GetTicks to a DateTime,
 * while durations are split by plain division. PCLocalTime reads the same local clock and changes
 * over to Win32Time's steady counter after an exception.
 */
#include "framework/timer/PhoneLocalTime.h"

#include <fmt/format.h>

#include "engine/base/CheckedMath.h"
#include "engine/reflect/Class.h"
#include "framework/log/Log.h"

namespace pz::framework {
namespace {

using engine::DateTime;

std::string TwoDigits(int64_t value) { return fmt::format("{:02}", value); }

// The value must count from 1970 on the local clock, as CurMillisecond does: no zone offset is
// added here.
DateTime LocalDate(int64_t ms) { return DateTime::FromTicks(PhoneLocalTime::GetTicks(ms)); }

// 2000 and 2024 are leap years, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

void TimeClip::Reflect(engine::Class<TimeClip>& type) {
  type.Constructor<int64_t>()
      .Property("Millisecond", &TimeClip::Millisecond, &TimeClip::SetMillisecond)
      .Property("Second", &TimeClip::Second)
      .Property("Minute", &TimeClip::Minute)
      .Property("Hour", &TimeClip::Hour)
      .Method("ToHMS", &TimeClip::ToHMS)
      .Method("ToString", &TimeClip::ToHMS)
      .Method("ToYMD_HMS", &TimeClip::ToYMD_HMS)
      .Static("operator+",
              [](const TimeClip& a, const TimeClip& b) {
                // Script sums use the checked helpers, whereas the C++ operators in the header use
                // plain arithmetic.
                return TimeClip(engine::CheckedAdd(a.Millisecond(), b.Millisecond()));
              })
      .Static("operator-", [](const TimeClip& a, const TimeClip& b) {
        return TimeClip(engine::CheckedSubtract(a.Millisecond(), b.Millisecond()));
      });
}

// The totals are derived here alone, so they can't drift from the milliseconds. Each is the whole
// duration in its unit, not a clock digit: 5,400,000 ms give 5400 seconds, 90 minutes and 1 hour.
// Division drops the fraction towards zero.
void TimeClip::SetMillisecond(int64_t ms) {
  millisecond_ = ms;
  second_ = ms / PhoneLocalTime::Millisecond_To_Second;
  minute_ = ms / PhoneLocalTime::Millisecond_To_Minute;
  hour_ = ms / PhoneLocalTime::Millisecond_To_Hour;
}

std::string TimeClip::ToHMS() const { return PhoneLocalTime::GetTimeStr_HMS(millisecond_); }
// Here the count is read as a moment since 1970, whereas ToHMS reads it as a duration.
std::string TimeClip::ToYMD_HMS() const { return PhoneLocalTime::GetStr_YMDHMS(millisecond_); }

void PhoneLocalTime::Reflect(engine::Class<PhoneLocalTime>& type) {
  type.Constant("Millisecond_To_Day", Millisecond_To_Day)
      .Constant("Millisecond_To_Hour", Millisecond_To_Hour)
      .Constant("Millisecond_To_Minute", Millisecond_To_Minute)
      .Constant("Millisecond_To_Second", Millisecond_To_Second)
      .StaticProperty("CurMillisecond", &PhoneLocalTime::CurMillisecond)
      .StaticProperty("CurSecond", &PhoneLocalTime::CurSecond)
      .StaticField("LastLocalTimeClip", &LastLocalTimeClip)
      .StaticField("CurTimeClip", &CurTimeClip)
      .StaticField("PassTimeClip", &PassTimeClip)
      .Static("GetTicks", &PhoneLocalTime::GetTicks)
      .Static("GetMonthMaxDay", &PhoneLocalTime::GetMonthMaxDay)
      .Static("GetMonthCurDay", &PhoneLocalTime::GetMonthCurDay)
      .Static("GetCurMonth", &PhoneLocalTime::GetCurMonth)
      .Static("UpdateTime", &PhoneLocalTime::UpdateTime)
      .Static("SetLocalTime", &PhoneLocalTime::SetLocalTime)
      .Static("GetCurTimeStr_YMDHMS", &PhoneLocalTime::GetCurTimeStr_YMDHMS)
      .Static("GetStr_YMDHMS", &PhoneLocalTime::GetStr_YMDHMS)
      .Static("GetCurTimeStr_HMS", &PhoneLocalTime::GetCurTimeStr_HMS)
      .Static("GetTimeStr_HMS", &PhoneLocalTime::GetTimeStr_HMS)
      .Static("GetTimeStr_MS", &PhoneLocalTime::GetTimeStr_MS);
}

int64_t PhoneLocalTime::CurMillisecond() {
  return (engine::Clock::LocalTicks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
}

int64_t PhoneLocalTime::GetTicks(int64_t ms) {
  // A tick is 100 ns, so 1 ms becomes 10,000 ticks, and 0 ms gives the epoch itself. Both steps
  // are checked because a large script value could overflow either.
  return engine::CheckedAdd(engine::CheckedMultiply(ms, DateTime::kTicksPerMillisecond), DateTime::kUnixEpochTicks);
}

int32_t PhoneLocalTime::GetMonthMaxDay() {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // One reading serves both the month and the year, so they can't come from different sides of
  // midnight at New Year.
  const DateTime now = engine::Clock::LocalNow();
  return now.month == 2 && IsLeap(now.year) ? 29 : kDays[now.month - 1];
}

int32_t PhoneLocalTime::GetMonthCurDay() { return engine::Clock::LocalNow().day; }
int32_t PhoneLocalTime::GetCurMonth() { return engine::Clock::LocalNow().month; }

// Before any login is recorded the clip is 0, which reads as 1970-01-01 00:00.
engine::DateTime PhoneLocalTime::LastDateTime() { return LocalDate(LastLocalTimeClip.Millisecond()); }

void PhoneLocalTime::UpdateTime() { CurTimeClip = TimeClip(CurMillisecond()); }

void PhoneLocalTime::SetLocalTime(int64_t ms) {
  // A time beyond the range of dates changes nothing.
  const TimeClip passed(engine::CheckedSubtract(CurMillisecond(), ms));
  // The text is made before the first assignment because a date out of range fails here; made
  // later, it would leave the three clips disagreeing.
  const std::string text = GetStr_YMDHMS(ms);
  LastLocalTimeClip = TimeClip(ms);
  CurTimeClip = TimeClip(CurMillisecond());
  PassTimeClip = passed;
  Log::LogInfo(" 上一次登录时间 " + text);
}

std::string PhoneLocalTime::GetStr_YMDHMS(int64_t ms) {
  const DateTime date = LocalDate(ms);
  return fmt::format("{}年{}月{}日{}:{}:{}", date.year, date.month, date.day, TwoDigits(date.hour),
                     TwoDigits(date.minute), TwoDigits(date.second));
}

std::string PhoneLocalTime::GetCurTimeStr_HMS() {
  const DateTime now = engine::Clock::LocalNow();
  return TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

std::string PhoneLocalTime::GetTimeStr_HMS(int64_t ms) {
  // For 3,723,000 ms the hours are 1, the remaining 123,000 ms hold 2 minutes and the last 3,000
  // ms are 3 seconds: "01:02:03".
  return TwoDigits(ms / Millisecond_To_Hour) + ":" + TwoDigits(ms % Millisecond_To_Hour / Millisecond_To_Minute) + ":" +
         TwoDigits(ms % Millisecond_To_Minute / Millisecond_To_Second);
}

std::string PhoneLocalTime::GetTimeStr_MS(int64_t ms) {
  return TwoDigits(ms / Millisecond_To_Minute) + ":" + TwoDigits(ms % Millisecond_To_Minute / Millisecond_To_Second);
}

void Win32Time::Reflect(engine::Class<Win32Time>& type) {
  type.StaticField("freq", &freq)
      .StaticProperty("Ticks", &Win32Time::Ticks)
      .StaticProperty("CurTime", &Win32Time::CurTime);
}

int64_t Win32Time::Ticks() {
  // The steady clock in nanoseconds: it never jumps, and tests replace it.
  return static_cast<int64_t>(engine::Clock::Steady() * 1e9);
}

int64_t Win32Time::CurTime() {
  // Ticks counts nanoseconds, hence a thousand million per second. A value already set, by a
  // script for instance, is kept.
  if (freq == 0) freq = 1'000'000'000;
  // At the default frequency the divisor is 1,000,000 ticks per millisecond, so 2,500,000,000
  // ticks give 2500.
  return static_cast<int64_t>(static_cast<double>(Ticks()) / (static_cast<double>(freq) * 0.001));
}

void PCLocalTime::Reflect(engine::Class<PCLocalTime>& type) {
  type.StaticField("ExceptionOccured", &ExceptionOccured)
      .StaticProperty("CurMillisecond", &PCLocalTime::CurMillisecond);
}

int64_t PCLocalTime::CurMillisecond() {
  if (!ExceptionOccured) {
    try {
      return PhoneLocalTime::CurMillisecond();
    } catch (const std::exception&) {
      // The flag stays set, so later calls skip the clock. The counter has another origin, so
      // times taken before and after the change can't be subtracted from each other.
      ExceptionOccured = true;
    }
  }
  return Win32Time::CurTime();
}

}  // namespace pz::framework
