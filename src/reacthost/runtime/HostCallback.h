#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Class.h"

namespace reacthost {

/// A JavaScript callback, by the id that the page passed as a trailing argument of a native-module call. It answers
/// at most once, through the page host, which drops answers after the page has closed. Main thread only.
class Callback : public engine::Object {
 public:
  static void Reflect(engine::Class<Callback>& type);

  explicit Callback(int32_t id = 0) : callbackId(id) {}

  /// The first call answers; later ones do nothing. With QuickJSExecutor and forceAsync, the answer goes one frame
  /// later, so that it never enters JavaScript inside the running call.
  void Invoke(const engine::ValueList& args);
  bool WasInvoked() const { return invoked; }

  /// Delay answers by a frame on QuickJSExecutor; the page can change it.
  static inline bool forceAsync = true;

  const int32_t callbackId;

 private:
  bool invoked = false;
};

/// A JavaScript promise, settled at most once: resolve gets [value], reject [{"code": -1, "message": text}].
class Promise : public engine::Object {
 public:
  static void Reflect(engine::Class<Promise>& type);

  static constexpr const char* ERROR_MAP_KEY_CODE = "code";
  static constexpr const char* ERROR_MAP_KEY_MESSAGE = "message";

  Promise(engine::Ref<Callback> resolve, engine::Ref<Callback> reject)
      : resolveCallback(std::move(resolve)), rejectCallback(std::move(reject)) {}

  void Resolve(const engine::Value& value);
  void Reject(const std::string& errorMessage);
  bool IsSettled() const { return !resolveCallback && !rejectCallback; }

 private:
  engine::Ref<Callback> resolveCallback;
  engine::Ref<Callback> rejectCallback;
};

}  // namespace reacthost
