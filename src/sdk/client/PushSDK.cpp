#include "sdk/client/ModuleNames.h"
#include "sdk/client/Modules.h"

namespace RXSDK {
namespace {

using P = PushMethodName;
using H = PushCallbackHandler;

// Every schedule sends the texts first and the identifier last.
constexpr auto kCountdownOnce = Message(P::LocalPushCountdownOnce, "title", "subTitle", "body", "timeInterval",
                                        Key("identifier", Encode::TextOrEmpty));
constexpr auto kCountdownRepeat = kCountdownOnce.Named(P::LocalPushCountdownRepeat);
constexpr auto kTimingOnce = Message(P::LocalPushTimingOnce, "title", "subTitle", "body", "year", "month", "day",
                                     "hour", "minute", "second", Key("identifier", Encode::TextOrEmpty));
constexpr auto kTimingRepeatDay = Message(P::LocalPushTimingRepeatDay, "title", "subTitle", "body", "hour", "minute",
                                          "second", Key("identifier", Encode::TextOrEmpty));
constexpr auto kTimingRepeatWeek = Message(P::LocalPushTimingRepeatWeek, "title", "subTitle", "body", "weekday", "hour",
                                           "minute", "second", Key("identifier", Encode::TextOrEmpty));
constexpr auto kTimingRepeatMonth =
    Message(P::LocalPushTimingRepeatMonth, "title", "subTitle", "body", "day", "week", "weekday", "hour", "minute",
            "second", "year", "month", Key("identifier", Encode::TextOrEmpty));
constexpr auto kRemove = Message(P::LocalPushRemoveIdentifier, "identifier");
constexpr auto kRemoveAll = Message(P::LocalPushRemoveAllIdentifier);
constexpr auto kAreEnabled = Message(P::AreNotificationEnabled);
constexpr auto kEnable = Message(P::EnableNotification, "showDialog");

/// None schedules a notification with every field at its default.
Ref<LocalPushModel> Of(const Ref<LocalPushModel>& model) { return model ? model : engine::New<LocalPushModel>(); }

}  // namespace

void BasePushSDK::Reflect(engine::Class<BasePushSDK>& type) {
  type.Method("SDKAddLocalPushCountdownOnce", &BasePushSDK::SDKAddLocalPushCountdownOnce)
      .Method("SDKAddLocalPushCountdownRepeat", &BasePushSDK::SDKAddLocalPushCountdownRepeat)
      .Method("SDKAddLocalPushTimingOnce", &BasePushSDK::SDKAddLocalPushTimingOnce)
      .Method("SDKAddLocalPushTimingRepeatDay", &BasePushSDK::SDKAddLocalPushTimingRepeatDay)
      .Method("SDKAddLocalPushTimingRepeatWeek", &BasePushSDK::SDKAddLocalPushTimingRepeatWeek)
      .Method("SDKAddLocalPushTimingRepeatMonth", &BasePushSDK::SDKAddLocalPushTimingRepeatMonth)
      .Method("SDKRemoveLocalPush", &BasePushSDK::SDKRemoveLocalPush)
      .Method("SDKRemoveAllLocalPush", &BasePushSDK::SDKRemoveAllLocalPush)
      .Method("SDKAreNotificationEnabled", &BasePushSDK::SDKAreNotificationEnabled)
      .Method("SDKEnableNotification", &BasePushSDK::SDKEnableNotification);
}

BasePushSDK::BasePushSDK() : SdkModule(P::Init) {}

void BasePushSDK::SDKAddLocalPushCountdownOnce(const Ref<LocalPushModel>& model, On<LocalPushResult> callback) {
  const Ref<LocalPushModel> held = Of(model);
  const LocalPushModel& m = *held;
  Reply(kCountdownOnce, H::OnLocalPushCallBack, std::move(callback), m.title, m.subTitle, m.body, m.timeInterval,
        m.identifier);
}

void BasePushSDK::SDKAddLocalPushCountdownRepeat(const Ref<LocalPushModel>& model, On<LocalPushResult> callback) {
  const Ref<LocalPushModel> held = Of(model);
  const LocalPushModel& m = *held;
  Reply(kCountdownRepeat, H::OnLocalPushCallBack, std::move(callback), m.title, m.subTitle, m.body, m.timeInterval,
        m.identifier);
}

void BasePushSDK::SDKAddLocalPushTimingOnce(const Ref<LocalPushModel>& model, On<LocalPushResult> callback) {
  const Ref<LocalPushModel> held = Of(model);
  const LocalPushModel& m = *held;
  Reply(kTimingOnce, H::OnLocalPushCallBack, std::move(callback), m.title, m.subTitle, m.body, m.year, m.month, m.day,
        m.hour, m.minute, m.second, m.identifier);
}

void BasePushSDK::SDKAddLocalPushTimingRepeatDay(const Ref<LocalPushModel>& model, On<LocalPushResult> callback) {
  const Ref<LocalPushModel> held = Of(model);
  const LocalPushModel& m = *held;
  Reply(kTimingRepeatDay, H::OnLocalPushCallBack, std::move(callback), m.title, m.subTitle, m.body, m.hour, m.minute,
        m.second, m.identifier);
}

void BasePushSDK::SDKAddLocalPushTimingRepeatWeek(const Ref<LocalPushModel>& model, On<LocalPushResult> callback) {
  const Ref<LocalPushModel> held = Of(model);
  const LocalPushModel& m = *held;
  Reply(kTimingRepeatWeek, H::OnLocalPushCallBack, std::move(callback), m.title, m.subTitle, m.body, m.weekday, m.hour,
        m.minute, m.second, m.identifier);
}

void BasePushSDK::SDKAddLocalPushTimingRepeatMonth(const Ref<LocalPushModel>& model, On<LocalPushResult> callback) {
  const Ref<LocalPushModel> held = Of(model);
  const LocalPushModel& m = *held;
  Reply(kTimingRepeatMonth, H::OnLocalPushCallBack, std::move(callback), m.title, m.subTitle, m.body, m.day, m.week,
        m.weekday, m.hour, m.minute, m.second, m.year, m.month, m.identifier);
}

void BasePushSDK::SDKRemoveLocalPush(const Text& identifier) { Send(kRemove, identifier); }
void BasePushSDK::SDKRemoveAllLocalPush() { Send(kRemoveAll); }
bool BasePushSDK::SDKAreNotificationEnabled() { return Sync<bool>(kAreEnabled); }
void BasePushSDK::SDKEnableNotification(bool showDialog) { Send(kEnable, showDialog); }

}  // namespace RXSDK
