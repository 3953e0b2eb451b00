/*
 * Checks a notification, turns its content into the client layer's local push model, and hands
 * that model to one of the push module's scheduling methods. The clock decides the route: without
 * one the push is a countdown built from TimeInterval and IsRepeat, with one the repeat kind picks
 * the method. Missing parts and unreadable user data are answered through the caller's callback
 * before anything is scheduled, and the module's own reply reaches the same callback as a
 * converted Result. The calls share the module held in _pushSDK, and the removal and permission
 * methods pass straight through to it.
 */
#include "sdk/services/PushService.h"

#include <exception>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "sdk/client/GLog.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/InnerTools.h"

namespace QSDK {
namespace {

using RXSDK::GLog;
using RXSDK::LocalPushModel;
using Schedule = void (RXSDK::BasePushSDK::*)(const Ref<LocalPushModel>&, RXSDK::ResultAction<RXSDK::LocalPushResult>);

Ref<Result> Lacking(std::string_view message) {
  return engine::New<Result>(ErrorCode::PushLackOfParametersError, std::string(message), "");
}

/// The model of the content; none, answered, when its UserInfo is no JSON.
Ref<LocalPushModel> ModelOf(const PushContent& content, const SendNotificationDelegate& callback, bool guarded) {
  // Only the content fields are filled here; SendNotification adds the interval or the clock
  // fields before it schedules the model.
  auto model = engine::New<LocalPushModel>();
  model->title = content.Title;
  model->body = content.Content;
  model->subTitle = content.SubTitle;
  model->identifier = content.Identifier;
  // Absent and empty UserInfo are both accepted: the model goes out with userInfo untouched, and
  // the JSON parser is not called.
  if (!content.UserInfo || content.UserInfo->empty()) return model;
  try {
    model->userInfo = engine::ParseJson(*content.UserInfo);
    return model;
  } catch (const std::exception& failure) {
    GLog::LogError(std::string("Convert to JsonData Error: ") + failure.what());
    const Ref<Result> result = engine::New<Result>(ErrorCode::PushJsonConvertError,
                                                   std::string("userInfo is not json, others: ") + failure.what(), "");
    // guarded is true for notifications with a clock, whose callback runs inside SafeInvoke. For a
    // countdown it runs directly, so an exception it throws leaves SendNotification.
    if (guarded) {
      InnerTools::SafeInvoke([callback, result] { callback(result, ""); });
    } else {
      callback(result, "");
    }
    // Null tells SendNotification that the callback has been answered, so it must return without
    // scheduling or answering again.
    return nullptr;
  }
}

}  // namespace

Ref<Result> PushInnerTools::ConvertPushError(const RXSDK::CallbackResult& result) {
  if (result.code == 0) return engine::New<Result>(0, "Success", 0, "", "");
  return InnerTools::ConvertToResult(result);
}

PushService::PushService() {
  if (!_pushSDK) _pushSDK = engine::New<RXSDK::BasePushSDK>();
}

void PushService::SendNotification(const Ref<Notification>& notification, SendNotificationDelegate callback) {
  if (!notification) {
    callback(Lacking("Notification is null."), "");
    GLog::LogError("Notification is null.");
    return;
  }
  if (!notification->Content) {
    callback(Lacking("PushContent is null."), std::nullopt);
    GLog::LogError("PushContent is null.");
    return;
  }
  const Ref<PushClock>& clock = notification->Clock;
  const bool timed = static_cast<bool>(clock);
  // The user data is converted before the clock's parts are checked, so a notification with bad
  // JSON and no time reports only the JSON error.
  const Ref<LocalPushModel> model = ModelOf(*notification->Content, callback, timed);
  if (!model) return;
  // The callback is captured by value because the reply may come after SendNotification has
  // returned. The module must deliver a result object, as it is dereferenced for both the
  // converted Result and the identifier.
  const RXSDK::ResultAction<RXSDK::LocalPushResult> reply = [callback](const Ref<RXSDK::LocalPushResult>& result) {
    InnerTools::SafeInvoke(
        [callback, result] { callback(PushInnerTools::ConvertPushError(*result), result->identifier); });
  };
  if (!timed) {
    model->timeInterval = notification->TimeInterval;
    const Schedule countdown = notification->IsRepeat ? &RXSDK::BasePushSDK::SDKAddLocalPushCountdownRepeat
                                                      : &RXSDK::BasePushSDK::SDKAddLocalPushCountdownOnce;
    (_pushSDK.Get()->*countdown)(model, reply);
    return;
  }
  // A timed notification needs its time, and its date where its kind reads one.
  const bool needsDate = clock->Type == RepeatType::Once || clock->Type == RepeatType::DayOfMonth;
  // Once reads year, month and day, DayOfMonth only the day; the other kinds do not read Date, so
  // it may be null. This test is what makes the dereferences below valid. With both parts absent,
  // the time is the one reported.
  if (!clock->Time || (needsDate && !clock->Date)) {
    const char* missing = clock->Time ? "PushDate is null." : "PushTime is null.";
    callback(Lacking(missing), "");
    GLog::LogError(missing);
    return;
  }
  model->hour = clock->Time->Hour;
  model->minute = clock->Time->Minute;
  model->second = clock->Time->Second;
  // Stays null when no case matches, for example a Type cast from 7; the test after the switch
  // then stops before the module is called.
  Schedule schedule = nullptr;
  switch (clock->Type) {
    case RepeatType::Once:
      model->year = clock->Date->Year;
      model->month = clock->Date->Month;
      model->day = clock->Date->Day;
      schedule = &RXSDK::BasePushSDK::SDKAddLocalPushTimingOnce;
      break;
    case RepeatType::Daily:
      schedule = &RXSDK::BasePushSDK::SDKAddLocalPushTimingRepeatDay;
      break;
    case RepeatType::Weekly:
      model->weekday = clock->Weekday;
      schedule = &RXSDK::BasePushSDK::SDKAddLocalPushTimingRepeatWeek;
      break;
    // Both monthly kinds end in the same module method and differ only in the fields set: this one
    // gives weekday and week, DayOfMonth gives day.
    case RepeatType::WeekDayOfMonth:
      model->weekday = clock->Weekday;
      model->week = clock->Week;
      schedule = &RXSDK::BasePushSDK::SDKAddLocalPushTimingRepeatMonth;
      break;
    case RepeatType::DayOfMonth:
      model->day = clock->Date->Day;
      schedule = &RXSDK::BasePushSDK::SDKAddLocalPushTimingRepeatMonth;
      break;
  }
  if (!schedule) engine::Fail("Type: the repeat type {} is outside 0 to 4", static_cast<int32_t>(clock->Type));
  (_pushSDK.Get()->*schedule)(model, reply);
}

void PushService::RemoveNotification(const Text& identifier) { _pushSDK->SDKRemoveLocalPush(identifier); }
void PushService::RemoveAllNotification() { _pushSDK->SDKRemoveAllLocalPush(); }
bool PushService::AreNotificationEnabled() { return _pushSDK->SDKAreNotificationEnabled(); }
void PushService::EnableNotification(bool showDialog) { _pushSDK->SDKEnableNotification(showDialog); }

void IPushService::Reflect(engine::Class<IPushService>& type) {
  type.Method("SendNotification", &IPushService::SendNotification)
      .Method("RemoveNotification", &IPushService::RemoveNotification)
      .Method("RemoveAllNotification", &IPushService::RemoveAllNotification)
      .Method("AreNotificationEnabled", &IPushService::AreNotificationEnabled)
      .Method("EnableNotification", &IPushService::EnableNotification);
}

void PushService::Reflect(engine::Class<PushService>& type) { type.Field("_pushSDK", &PushService::_pushSDK); }

void RegisterPushTypes() {
  engine::Register<IPushService, IService>("QSDK.IPushService").Interface();
  // A kind added to this list also needs a case in SendNotification, or its notifications end in
  // the Fail call there.
  engine::RegisterEnum<RepeatType>("QSDK.RepeatType", {{"Once", RepeatType::Once},
                                                       {"Daily", RepeatType::Daily},
                                                       {"Weekly", RepeatType::Weekly},
                                                       {"WeekDayOfMonth", RepeatType::WeekDayOfMonth},
                                                       {"DayOfMonth", RepeatType::DayOfMonth}});
  engine::Register<PushContent, engine::Record>("QSDK.PushContent");
  engine::Register<PushTime, engine::Record>("QSDK.PushTime");
  engine::Register<PushDate, engine::Record>("QSDK.PushDate");
  engine::Register<PushClock, engine::Record>("QSDK.PushClock");
  engine::Register<Notification, engine::Record>("QSDK.Notification");
  engine::Register<OneTimeNotification, Notification>("QSDK.OneTimeNotification");
  engine::Register<RepeatNotification, Notification>("QSDK.RepeatNotification");
  engine::Register<PushInnerTools>("QSDK.PushInnerTools").Static("ConvertPushError", &PushInnerTools::ConvertPushError);
  engine::Register<PushService, IPushService>("QSDK.PushService");
}

}  // namespace QSDK
