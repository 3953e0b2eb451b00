#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"
#include "engine/reflect/Type.h"
#include "sdk/client/GLog.h"
#include "sdk/client/Records.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// What a guarded callback captured, so that a failure can say which of them was missing. Each capture is a name,
/// the declared type and the value.
class Closure : public engine::Object {
 public:
  struct Capture {
    std::string name;
    const engine::Type* type;
    engine::Value value;
    /// None, or a callback that calls nothing.
    bool isNull;
  };

  template <class T>
  Closure& With(std::string name, const T& value) {
    bool isNull = false;
    if constexpr (std::is_base_of_v<engine::CallbackBase, T> || std::is_base_of_v<engine::RefBase, T>) {
      isNull = !value;
    } else if constexpr (requires { value.has_value(); }) {
      isNull = !value.has_value();
    }
    captures.push_back(
        {std::move(name), &engine::TypeOf<T>(), isNull ? engine::Value() : engine::ToValue(value), isNull});
    return *this;
  }

  std::vector<Capture> captures;
};

/// The helpers that every service uses: client-layer results and bridge JSON as Result, code names, guarded
/// callbacks with their diagnostic dump, and the SDK's monitoring event.
class InnerTools {
 public:
  static void Reflect(engine::Class<InnerTools>& type);

  /// All five fields of the record.
  static Ref<Result> ConvertToResult(const RXSDK::CallbackResult& result);
  /// As Result::ResultFromJson, but a code that does not read gives none with a warning.
  static Ref<Result> ConvertJsonToResult(const Value& json);
  /// The name of the code in ErrorCode; none when it has none.
  static std::optional<std::string> ConvertErrorCode(int32_t code);

  /// Calls the action; a failure is logged with a dump of what the closure captured, and goes no further. None
  /// does nothing.
  static void SafeInvoke(const engine::Action<>& action, bool forceAnalyze = false,
                         const Ref<engine::Object>& closure = nullptr);
  /// Logs "A null delegate exists in this callback." when the closure holds a callback that is none.
  static void AnalyzeDelegate(const Ref<engine::Object>& closure);
  /// Dumps the fields of the object, of the objects and results it holds, and says whether a callback among them is
  /// none. Nothing is dumped while the SDK's log is off.
  static bool Analyze(const Ref<engine::Object>& object);

  /// The client layer's monitoring event, marked as coming from this layer.
  static void SdkMonitorEvent(std::string_view eventName, const Value& category);

  /// Runs `call`; a failure is logged through the SDK's log and goes no further.
  template <class F>
  static void Guard(F&& call) {
    try {
      call();
    } catch (const std::exception& error) {
      RXSDK::GLog::LogException(error);
    }
  }
  /// Raises the event inside Guard when it has handlers: a failing handler is logged and ends the raising.
  template <class... Args, class... Given>
  static void Raise(const engine::Event<Args...>& event, const Given&... arguments) {
    if (event.IsEmpty()) return;
    Guard([&] { event(arguments...); });
  }

  /// The service class of that name: "QSDK.RoleService" or "RoleService"; null when there is none.
  static const engine::ClassInfo* GetQSDKType(std::string_view typeName);
};

}  // namespace QSDK
