/*
 * Builds local notifications of each kind and describes the push records to reflection. The
 * factory methods choose between two shapes: a countdown, which has no clock, and a timed
 * notification, whose clock tells by its Type which other fields count. Timed ones are made with
 * the constructor that takes a time, since it creates the clock that the factories then fill.
 * Values are stored as given, and only a null content is noticed and logged.
 */
#include "sdk/services/PushRecords.h"

#include "sdk/client/GLog.h"

namespace QSDK {
namespace {

/// A repeating notification at the time, of the kind given.
Ref<RepeatNotification> Timed(const Ref<PushContent>& content, const Ref<PushTime>& time, RepeatType kind) {
  // The two-argument constructor always creates the clock, even for a null time, so the next line
  // can set its type without a check.
  auto notification = engine::New<RepeatNotification>(content, time);
  notification->Clock->Type = kind;
  return notification;
}

}  // namespace

// A null content does not stop the construction: the error is logged, and the notification exists
// with Content left null.
Notification::Notification(const Ref<PushContent>& content) {
  if (content) {
    Content = content;
  } else {
    RXSDK::GLog::LogError("PushContent is null.");
  }
}

// Delegates to the constructor above, so the content is checked in one place. The clock's Type is
// still its default, Once, until a factory sets it.
Notification::Notification(const Ref<PushContent>& content, const Ref<PushTime>& time) : Notification(content) {
  Clock = engine::New<PushClock>();
  Clock->Time = time;
}

Ref<OneTimeNotification> OneTimeNotification::CreateOncePush(const Ref<PushContent>& content, const Ref<PushDate>& date,
                                                             const Ref<PushTime>& time) {
  auto notification = engine::New<OneTimeNotification>(content, time);
  // Once is already the default of a new clock; setting it keeps the kind explicit if that default
  // changes.
  notification->Clock->Type = RepeatType::Once;
  notification->Clock->Date = date;
  return notification;
}

// Uses the constructor without a time, so Clock stays null, and that is what marks a countdown.
// TimeInterval and IsRepeat are set by this factory alone.
Ref<RepeatNotification> RepeatNotification::CreateIntervalRepeat(const Ref<PushContent>& content, int64_t timeInterval,
                                                                 bool isRepeat) {
  auto notification = engine::New<RepeatNotification>(content);
  notification->TimeInterval = timeInterval;
  notification->IsRepeat = isRepeat;
  return notification;
}

// Needs nothing but the time, so the weekday, week and date of the clock keep their defaults.
Ref<RepeatNotification> RepeatNotification::CreateDailyRepeat(const Ref<PushContent>& content,
                                                              const Ref<PushTime>& time) {
  return Timed(content, time, RepeatType::Daily);
}

// Adds the weekday to a timed notification; the number is stored as given, with no range check.
Ref<RepeatNotification> RepeatNotification::CreateWeeklyRepeat(const Ref<PushContent>& content, int32_t weekday,
                                                               const Ref<PushTime>& time) {
  auto notification = Timed(content, time, RepeatType::Weekly);
  notification->Clock->Weekday = weekday;
  return notification;
}

// Told apart from the other overload by its number of arguments. With week 2 and weekday 3, the
// clock gets Type WeekDayOfMonth, Week 2 and Weekday 3, and its Date stays null.
Ref<RepeatNotification> RepeatNotification::CreateMonthlyRepeat(const Ref<PushContent>& content, int32_t week,
                                                                int32_t weekday, const Ref<PushTime>& time) {
  auto notification = Timed(content, time, RepeatType::WeekDayOfMonth);
  notification->Clock->Week = week;
  notification->Clock->Weekday = weekday;
  return notification;
}

Ref<RepeatNotification> RepeatNotification::CreateMonthlyRepeat(const Ref<PushContent>& content, int32_t day,
                                                                const Ref<PushTime>& time) {
  auto notification = Timed(content, time, RepeatType::DayOfMonth);
  // Only the day matters for this kind, so for day 15 the date holds Year 0, Month 0 and Day 15.
  // It is not a full calendar date.
  notification->Clock->Date = engine::New<PushDate>(day);
  return notification;
}

void PushContent::Reflect(engine::Class<PushContent>& type) {
  // Declared with plain strings although the constructor takes optional texts; each string
  // converts into a present text.
  type.Constructor<std::string, std::string>()
      .Field("Title", &PushContent::Title)
      .Field("Content", &PushContent::Content)
      .Field("SubTitle", &PushContent::SubTitle)
      .Field("Identifier", &PushContent::Identifier)
      .Field("UserInfo", &PushContent::UserInfo);
}

void PushTime::Reflect(engine::Class<PushTime>& type) {
  type.Constructor<int32_t, int32_t, int32_t>()
      .Field("Hour", &PushTime::Hour)
      .Field("Minute", &PushTime::Minute)
      .Field("Second", &PushTime::Second);
}

void PushDate::Reflect(engine::Class<PushDate>& type) {
  // The one-argument form serves the monthly kind, where year and month stay 0.
  type.Constructor<int32_t>()
      .Constructor<int32_t, int32_t, int32_t>()
      .Field("Year", &PushDate::Year)
      .Field("Month", &PushDate::Month)
      .Field("Day", &PushDate::Day);
}

void PushClock::Reflect(engine::Class<PushClock>& type) {
  type.Field("Type", &PushClock::Type)
      .Field("Time", &PushClock::Time)
      .Field("Date", &PushClock::Date)
      .Field("Weekday", &PushClock::Weekday)
      .Field("Week", &PushClock::Week);
}

void Notification::Reflect(engine::Class<Notification>& type) {
  type.Constructor<const Ref<PushContent>&>()
      .Constructor<const Ref<PushContent>&, const Ref<PushTime>&>()
      .Field("Clock", &Notification::Clock)
      .Field("Content", &Notification::Content)
      .Field("TimeInterval", &Notification::TimeInterval)
      .Field("IsRepeat", &Notification::IsRepeat);
}

void OneTimeNotification::Reflect(engine::Class<OneTimeNotification>& type) {
  type.Constructor<const Ref<PushContent>&, const Ref<PushTime>&>().Static("CreateOncePush", &CreateOncePush);
}

void RepeatNotification::Reflect(engine::Class<RepeatNotification>& type) {
  using Content = const Ref<PushContent>&;
  using Time = const Ref<PushTime>&;
  // CreateMonthlyRepeat has two overloads, so its bare address would be ambiguous; Overload picks
  // each by its parameter types. Both are registered under one name and differ by their argument
  // count.
  type.Constructor<Content>()
      .Constructor<Content, Time>()
      .Static("CreateIntervalRepeat", &CreateIntervalRepeat)
      .Static("CreateDailyRepeat", &CreateDailyRepeat)
      .Static("CreateWeeklyRepeat", &CreateWeeklyRepeat)
      .Static("CreateMonthlyRepeat", engine::Overload<Content, int32_t, int32_t, Time>(&CreateMonthlyRepeat))
      .Static("CreateMonthlyRepeat", engine::Overload<Content, int32_t, Time>(&CreateMonthlyRepeat));
}

}  // namespace QSDK
