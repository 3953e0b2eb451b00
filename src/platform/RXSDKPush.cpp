/*
 * Builds notification contents, times and dates for the scripts and schedules them through the
 * push service. A script first makes its parts with the setPush functions, then passes them to one
 * of the Push functions, which wraps them in a notification of the right kind and hands it to
 * Send. The service's answer ends in setError, which writes failures to the log.
 */
#include "platform/RXSDKPush.h"

#include "engine/base/Log.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IPushService.h"

namespace {

using engine::Ref;
using QSDK::RepeatNotification;

void Send(const Ref<QSDK::Notification>& notification) {
  const Ref<QSDK::IPushService> push = QSDK::Push::Service();
  // Without a push service the notification is dropped and nothing is logged.
  if (!push) return;
  // The callback's second argument is ignored; the result alone decides what is logged.
  push->SendNotification(notification,
                         [](const Ref<QSDK::Result>& result, const QSDK::Text&) { RXSDKPush::setError(result); });
}

}  // namespace

RXSDKPush::Content RXSDKPush::setPushContent(const QSDK::Text& title, const QSDK::Text& content,
                                             const QSDK::Text& identifier, const QSDK::Text& subTitle,
                                             const QSDK::Text& userInfo) {
  // The constructor takes just the title and body; the other three texts are set one by one, so
  // their order here does not matter, while a caller must pass the identifier before the subtitle.
  auto made = engine::New<QSDK::PushContent>(title, content);
  made->Identifier = identifier;
  made->UserInfo = userInfo;
  made->SubTitle = subTitle;
  return made;
}

RXSDKPush::Time RXSDKPush::setPushTime(int32_t hout, int32_t minute, int32_t second) {
  return engine::New<QSDK::PushTime>(hout, minute, second);
}

RXSDKPush::Date RXSDKPush::setPushData(int32_t year, int32_t month, int32_t day) {
  return engine::New<QSDK::PushDate>(year, month, day);
}

void RXSDKPush::PushIntervalRepeat(const Content& content, int64_t time, bool isRepeat) {
  Send(RepeatNotification::CreateIntervalRepeat(content, time, isRepeat));
}

void RXSDKPush::PushOneTime(const Content& content, const Date& date, const Time& time) {
  Send(QSDK::OneTimeNotification::CreateOncePush(content, date, time));
}

void RXSDKPush::PushDailyRepeat(const Content& content, const Time& time) {
  Send(RepeatNotification::CreateDailyRepeat(content, time));
}

void RXSDKPush::PushWeeklyRepeat(const Content& content, int32_t weekday, const Time& time) {
  Send(RepeatNotification::CreateWeeklyRepeat(content, weekday, time));
}

// The number of integers picks the overload: (content, 2, 3, time) means week 2 and weekday 3,
// while (content, 15, time) means day 15.
void RXSDKPush::PushMonthlyRepeat(const Content& content, int32_t week, int32_t weekday, const Time& time) {
  Send(RepeatNotification::CreateMonthlyRepeat(content, week, weekday, time));
}

void RXSDKPush::PushMonthlyRepeat(const Content& content, int32_t day, const Time& time) {
  Send(RepeatNotification::CreateMonthlyRepeat(content, day, time));
}

void RXSDKPush::RemoveToIdentifier(const QSDK::Text& identifier) {
  // The identifier is the one given to setPushContent, so a notification made without one cannot
  // be singled out here by a name of its own.
  if (const Ref<QSDK::IPushService> push = QSDK::Push::Service()) push->RemoveNotification(identifier);
}

void RXSDKPush::RemoveAll() {
  if (const Ref<QSDK::IPushService> push = QSDK::Push::Service()) push->RemoveAllNotification();
}

void RXSDKPush::setError(const Ref<QSDK::Result>& result) {
  // A missing result counts as nothing to report, the same as a success.
  if (!result || result->IsSuccess()) return;
  switch (result->Error) {
    case -159901:
      engine::Log::Error("json转换问题，请检查UserInfo是否为正确的json格式");
      break;
    case -150002:
      engine::Log::Error("接入通知数量已达上限");
      break;
    case -151001:
      engine::Log::Error("iOS循环设置时间不能小于60s，需要开发者注意");
      break;
    default:
      // A code without a case of its own is logged as a bare number, so an error of 7 gives the
      // line "7".
      engine::Log::Error(std::to_string(result->Error));
  }
}

void RXSDKPush::Reflect(engine::Class<RXSDKPush>& type) {
  // PushMonthlyRepeat is bound twice under one name; engine::Overload names the parameter types
  // because the bare function address would be ambiguous.
  type.Static("setPushContent", &setPushContent)
      .Static("setPushTime", &setPushTime)
      .Static("setPushData", &setPushData)
      .Static("PushIntervalRepeat", &PushIntervalRepeat)
      .Static("PushOneTime", &PushOneTime)
      .Static("PushDailyRepeat", &PushDailyRepeat)
      .Static("PushWeeklyRepeat", &PushWeeklyRepeat)
      .Static("PushMonthlyRepeat", engine::Overload<const Content&, int32_t, int32_t, const Time&>(&PushMonthlyRepeat))
      .Static("PushMonthlyRepeat", engine::Overload<const Content&, int32_t, const Time&>(&PushMonthlyRepeat))
      .Static("RemoveToIdentifier", &RemoveToIdentifier)
      .Static("RemoveAll", &RemoveAll)
      .Static("setError", &setError);
}
