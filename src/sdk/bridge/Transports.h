#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/java/Java.h"
#include "engine/reflect/Class.h"

namespace SparlinkLib {

using engine::Value;

/// The Android side: two static methods of the Java class "com.vornikast.sparlink.Sparlink". A Java exception is a
/// failure of the send, in the caller.
class AndroidUtils {
 public:
  static constexpr std::string_view kJavaClass = "com.vornikast.sparlink.Sparlink";

  static void Init() {}
  static void Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId);
  static void Send(const std::string& text);
  /// The answer's "value"; null when there is none.
  static Value CallSync(int32_t type, std::string_view target, const Value& param);
};

/// iOS has no Java side here: messages are only logged.
class IosUtils {
 public:
  static void Init() {}
  static void Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId);
  static void Send(const std::string& text);
  static Value CallSync(int32_t type, std::string_view target, const Value& param);
};

/// A web page host: messages in their object form, only logged.
class WebGlUtils {
 public:
  static void Init() {}
  static void Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId);
  static void Send(const std::string& text);
  static Value CallSync(int32_t type, std::string_view target, const Value& param);
};

/// The editor's debugging tool: messages are built and dropped.
class OstrelUtils {
 public:
  static void Init() {}
  static void Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId);
  static Value CallNative(const std::string& packet, bool hasRetValue);
  static Value CallSync(int32_t type, std::string_view target, const Value& param);
};

/// The transport of the running platform.
class Transports {
 public:
  static void Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId);
  static Value CallSync(int32_t type, std::string_view target, const Value& param);
  /// Sends an answer to a call of the Android side as it is; `label` names it in the debug line.
  static void SendAnswer(const std::string& text, std::string_view label);
};

/// Java calls by class and method name, with the agent of each class kept: instance calls go to the object that the
/// class's static "getInstance" gave.
class AndroidNativeCall {
 public:
  static void Call(const std::string& className, std::string_view methodName, std::span<const Value> args);
  static void CallStatic(const std::string& className, std::string_view methodName, std::span<const Value> args);
  static Value CallSync(const std::string& className, std::string_view methodName, std::span<const Value> args,
                        engine::JavaType result);
  static Value CallStaticSync(const std::string& className, std::string_view methodName, std::span<const Value> args,
                              engine::JavaType result);
};

}  // namespace SparlinkLib
