#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"

namespace RXSDK {

using engine::Value;

/// A failure that the client layer caught, for the receiver that RXSDKMgr may hold.
class RXExeption : public engine::Object {
 public:
  explicit RXExeption(std::string text) : exception(std::move(text)) {}
  /// The failure's text.
  std::string exception;
};

class RXExeptionInterface : public engine::Object {
 public:
  virtual void onRXExceptionCallback(const RXExeption& failure) = 0;
};

/// The texts that an exception report carries.
struct ErrorReport {
  std::optional<std::string> name;
  std::string reason;
  std::optional<std::string> stack;
};

/// The client layer's helpers: replies into records, guarded callbacks, and the SDK's own monitoring events.
class SdkUtil {
 public:
  static void Reflect(engine::Class<SdkUtil>& type);

  /// The code that a reply which does not map is given, when it carries no failure code of its own: a failure, and
  /// neither a time-out nor a disabled message.
  static constexpr int32_t kUnreadableCode = -322;

  static inline const std::string HostTag = "RXSDK Host";
  static inline bool IsFromHost3 = false;

  /// The reply's JSON as a T. One that does not map is reported to the exception receiver and gives a default T;
  /// a record with a `code` then carries the reply's own non-zero code and message, or kUnreadableCode.
  template <std::derived_from<engine::Object> T>
  static engine::Ref<T> ToObject(std::string_view json) {
    const std::optional<Value> reply = TryParse(json);
    return reply ? ReadRecord<T>(*reply) : Unreadable<T>(Value());
  }
  /// The same for a reply that is parsed already.
  template <std::derived_from<engine::Object> T>
  static engine::Ref<T> ReadRecord(const Value& reply) {
    auto record = engine::New<T>();
    if (FillRecord(*record, reply)) return record;
    return Unreadable<T>(reply);
  }
  /// The same for a list or map of values, which keeps its default when the reply does not map.
  template <class T>
  static T ToValue(std::string_view json) {
    const std::optional<Value> reply = TryParse(json);
    return reply ? ReadValue<T>(*reply) : T{};
  }
  template <class T>
  static T ReadValue(const Value& reply) {
    try {
      return engine::FromValue<T>(reply);
    } catch (const std::exception& error) {
      Report(error);
      return T{};
    }
  }

  /// Calls the action with the result; a failure goes to the exception receiver, never to the caller.
  template <class T>
  static void InvokeAction(const engine::Action<T>& action, const T& result) {
    if (!action) return;
    try {
      action(result);
    } catch (const std::exception& error) {
      Report(error);
    }
  }

  /// Hands the failure to RXSDKMgr's exception receiver, when it has one.
  static void Report(const std::exception& failure);

  static void SdkMonitorEvent(std::string_view eventName, const Value& category, const Value& metric,
                              const Value& extra);
  static void SdkMonitorEvent(std::string_view eventName, const Value& category);
  static void SdkMonitorEvent(std::string_view eventName, const Value& category, bool isFromHost3);
  static void SdkTrackSDKEvent(std::string_view eventName, const Value& eventParams);

  static std::optional<std::string> StacktraceFormat(std::string_view stackTrace);
  static ErrorReport ExceptionReportFormat(std::string_view condition, std::string_view stackTrace);
  static ErrorReport ErrorReportFormat(std::string_view condition, std::string_view stackTrace);
  static ErrorReport SystemExceptionFormat(const std::exception* failure);

 private:
  template <class T>
  static engine::Ref<T> Unreadable(const Value& reply) {
    auto record = engine::New<T>();
    MarkUnreadable(*record, reply);
    return record;
  }
  /// The parsed reply; none, reported, when it is no JSON.
  static std::optional<Value> TryParse(std::string_view json);
  static bool FillRecord(engine::Object& record, const Value& reply);
  static void MarkUnreadable(engine::Object& record, const Value& reply);
};

}  // namespace RXSDK
