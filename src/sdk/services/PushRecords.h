#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"
#include "sdk/services/Result.h"

namespace QSDK {

using engine::Ref;

enum class RepeatType : int32_t { Once = 0, Daily = 1, Weekly = 2, WeekDayOfMonth = 3, DayOfMonth = 4 };

/// What a notification shows; a text left out is none. `UserInfo`, when neither none nor empty, is JSON text.
class PushContent : public engine::Record {
 public:
  static void Reflect(engine::Class<PushContent>& type);

  PushContent() = default;
  PushContent(Text title, Text content) : Title(std::move(title)), Content(std::move(content)) {}

  Text Title;
  Text Content;
  Text SubTitle;
  Text Identifier;
  Text UserInfo;
};

class PushTime : public engine::Record {
 public:
  static void Reflect(engine::Class<PushTime>& type);

  PushTime() = default;
  PushTime(int32_t hour, int32_t minute, int32_t second) : Hour(hour), Minute(minute), Second(second) {}

  int32_t Hour = 0;
  int32_t Minute = 0;
  int32_t Second = 0;
};

class PushDate : public engine::Record {
 public:
  static void Reflect(engine::Class<PushDate>& type);

  PushDate() = default;
  explicit PushDate(int32_t day) : Day(day) {}
  PushDate(int32_t year, int32_t month, int32_t day) : Year(year), Month(month), Day(day) {}

  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
};

/// When a timed notification fires; the fields that its kind does not use stay 0.
class PushClock : public engine::Record {
 public:
  static void Reflect(engine::Class<PushClock>& type);

  RepeatType Type = RepeatType::Once;
  Ref<PushTime> Time;
  Ref<PushDate> Date;
  int32_t Weekday = 0;
  int32_t Week = 0;
};

/// A local notification: after a countdown when it has no clock, else at the clock's times.
class Notification : public engine::Record {
 public:
  static void Reflect(engine::Class<Notification>& type);

  Notification() = default;
  /// A null content is logged and not kept.
  explicit Notification(const Ref<PushContent>& content);
  Notification(const Ref<PushContent>& content, const Ref<PushTime>& time);

  Ref<PushClock> Clock;
  Ref<PushContent> Content;
  int64_t TimeInterval = 0;
  bool IsRepeat = false;
};

class OneTimeNotification : public Notification {
 public:
  static void Reflect(engine::Class<OneTimeNotification>& type);

  OneTimeNotification() = default;
  OneTimeNotification(const Ref<PushContent>& content, const Ref<PushTime>& time) : Notification(content, time) {}

  static Ref<OneTimeNotification> CreateOncePush(const Ref<PushContent>& content, const Ref<PushDate>& date,
                                                 const Ref<PushTime>& time);
};

class RepeatNotification : public Notification {
 public:
  static void Reflect(engine::Class<RepeatNotification>& type);

  RepeatNotification() = default;
  explicit RepeatNotification(const Ref<PushContent>& content) : Notification(content) {}
  RepeatNotification(const Ref<PushContent>& content, const Ref<PushTime>& time) : Notification(content, time) {}

  /// A countdown notification, without a clock.
  static Ref<RepeatNotification> CreateIntervalRepeat(const Ref<PushContent>& content, int64_t timeInterval,
                                                      bool isRepeat);
  static Ref<RepeatNotification> CreateDailyRepeat(const Ref<PushContent>& content, const Ref<PushTime>& time);
  static Ref<RepeatNotification> CreateWeeklyRepeat(const Ref<PushContent>& content, int32_t weekday,
                                                    const Ref<PushTime>& time);
  /// On a weekday of a given week of each month.
  static Ref<RepeatNotification> CreateMonthlyRepeat(const Ref<PushContent>& content, int32_t week, int32_t weekday,
                                                     const Ref<PushTime>& time);
  /// On a day of each month.
  static Ref<RepeatNotification> CreateMonthlyRepeat(const Ref<PushContent>& content, int32_t day,
                                                     const Ref<PushTime>& time);
};

}  // namespace QSDK
