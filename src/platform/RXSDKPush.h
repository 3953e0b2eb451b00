#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Class.h"
#include "sdk/services/PushRecords.h"
#include "sdk/services/Result.h"

/// How the scripts schedule local notifications. Nothing comes back to the script: a failure is logged.
class RXSDKPush {
 public:
  static void Reflect(engine::Class<RXSDKPush>& type);

  using Content = engine::Ref<QSDK::PushContent>;
  using Time = engine::Ref<QSDK::PushTime>;
  using Date = engine::Ref<QSDK::PushDate>;

  /// Each text may be nil, which the content keeps as none.
  static Content setPushContent(const QSDK::Text& title, const QSDK::Text& content, const QSDK::Text& identifier,
                                const QSDK::Text& subTitle, const QSDK::Text& userInfo);
  static Time setPushTime(int32_t hout, int32_t minute, int32_t second);
  static Date setPushData(int32_t year, int32_t month, int32_t day);

  static void PushIntervalRepeat(const Content& content, int64_t time, bool isRepeat);
  static void PushOneTime(const Content& content, const Date& date, const Time& time);
  static void PushDailyRepeat(const Content& content, const Time& time);
  static void PushWeeklyRepeat(const Content& content, int32_t weekday, const Time& time);
  /// On a weekday of a given week of each month.
  static void PushMonthlyRepeat(const Content& content, int32_t week, int32_t weekday, const Time& time);
  /// On a day of each month.
  static void PushMonthlyRepeat(const Content& content, int32_t day, const Time& time);
  static void RemoveToIdentifier(const QSDK::Text& identifier);
  static void RemoveAll();
  /// Logs a failed result: a known code by its meaning, any other by its number.
  static void setError(const engine::Ref<QSDK::Result>& result);
};
