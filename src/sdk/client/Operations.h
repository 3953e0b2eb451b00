#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/reflect/Convert.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/ReplyHandler.h"

// The few ways in which an operation of the client layer reaches the Android side. Each operation is one constant,
// an Operation: its message, its parameter keys in order with their encoders, its debug line and the kind of its
// synchronous answer. Its public method passes the constant and its arguments to Send, Reply, Listen or Sync.

namespace RXSDK {

// An optional text (Text, from the records) is JSON null unless the key's encoder says otherwise.

enum class Form {
  /// No parameter at all: the message carries an empty "param".
  None,
  /// The parameter is {} even without keys.
  Empty,
  Flat,
  /// The keys are wrapped as {"data": {...}}.
  Data,
};

enum class Encode {
  /// By the argument's type: text or null, number, boolean, the JSON value, a list as an array, a record as an
  /// object.
  Plain,
  /// None becomes "".
  TextOrEmpty,
  /// The key is left out for none.
  OmitAbsent,
  /// The key is left out for none or "".
  OmitAbsentOrEmpty,
  /// The key is left out for NaN, which stands for no time-out.
  OmitNaN,
  /// The value written as JSON text, held in a string; "[]" for none.
  JsonTextOrList,
  /// The same with "{}" for none.
  JsonTextOrObject,
  /// The same, with the key left out for none.
  JsonTextOrOmitted,
};

struct Key {
  constexpr Key(const char* name, Encode encode = Encode::Plain) : name(name), encode(encode) {}
  std::string_view name;
  Encode encode;
};

/// How a synchronous answer is read, beyond what its C++ type says.
enum class SyncRead {
  Plain,
  /// Text only: any other kind is an error.
  StrictText,
  /// A record held as JSON text.
  RecordFromText,
};

template <size_t N>
struct Operation {
  std::string_view message;
  std::array<Key, N> keys;
  Form form = N == 0 ? Form::None : Form::Flat;
  /// Written through the bridge's debug log before anything is sent.
  std::string_view debug{};
  /// The profiling sample around the request.
  std::string_view sample{};
  SyncRead read = SyncRead::Plain;
  /// A whole-number synchronous answer when nothing came back.
  int32_t fallback = 0;

  constexpr Operation Debug(std::string_view line) const { return With(&Operation::debug, line); }
  constexpr Operation Sample(std::string_view name) const { return With(&Operation::sample, name); }
  constexpr Operation Named(std::string_view name) const { return With(&Operation::message, name); }
  constexpr Operation AsData() const { return With(&Operation::form, Form::Data); }
  constexpr Operation AsEmpty() const { return With(&Operation::form, Form::Empty); }
  constexpr Operation Strict() const { return With(&Operation::read, SyncRead::StrictText); }
  constexpr Operation FromText() const { return With(&Operation::read, SyncRead::RecordFromText); }
  constexpr Operation Or(int32_t value) const { return With(&Operation::fallback, value); }

 private:
  template <class M, class V>
  constexpr Operation With(M Operation::*member, V value) const {
    Operation copy = *this;
    copy.*member = value;
    return copy;
  }
};

/// An operation's constant: `Message("requestCDKey", "role_id", "server_id", "cdKey").AsData()`.
template <class... K>
constexpr Operation<sizeof...(K)> Message(std::string_view message, K... keys) {
  return {message, {Key(keys)...}};
}

/// Hooks that a profiler may fill; without them samples cost nothing.
struct ProfilerHooks {
  static inline engine::Action<std::string> BeginSample;
  static inline engine::Action<> EndSample;
};

namespace detail {

// The JSON form of an argument, before its key's encoder sees it.
Value Encoded(const Text& text);
Value Encoded(std::string_view text);
inline Value Encoded(const char* text) { return Encoded(std::string_view(text)); }
inline Value Encoded(const std::string& text) { return Encoded(std::string_view(text)); }
Value Encoded(int32_t number);
Value Encoded(int64_t number);
Value Encoded(bool flag);
Value Encoded(double number);
Value Encoded(const Value& value);
Value Encoded(const std::vector<std::string>& texts);
/// A record as an object; one with its own JSON form gives that, and a default one's for none.
template <std::derived_from<engine::Object> T>
Value Encoded(const Ref<T>& record) {
  if constexpr (requires { record->ToJson(); }) {
    return record ? record->ToJson() : engine::New<T>()->ToJson();
  } else {
    return record ? engine::ToTree(record) : Value();
  }
}
template <std::derived_from<engine::Object> T>
Value Encoded(const std::vector<Ref<T>>& records) {
  return engine::ToTree(records);
}
template <class T>
requires requires(const T& value) { value.ToJson(); }
Value Encoded(const T& value) { return value.ToJson(); }

void Put(const Value& object, const Key& key, const Value& value);
Value Wrapped(Form form, const Value& object);
void Announce(std::string_view debug);

/// The sample that an operation runs in, when it has one.
class Sampled {
 public:
  explicit Sampled(std::string_view name);
  ~Sampled();
  Sampled(const Sampled&) = delete;
  Sampled& operator=(const Sampled&) = delete;

 private:
  bool open_;
};

// Synchronous answers by their type.
void Read(const Value& answer, SyncRead read, int32_t fallback, std::string& out);
void Read(const Value& answer, SyncRead read, int32_t fallback, bool& out);
void Read(const Value& answer, SyncRead read, int32_t fallback, int32_t& out);
void Read(const Value& answer, SyncRead read, int32_t fallback, int16_t& out);
void Read(const Value& answer, SyncRead read, int32_t fallback, double& out);
void Read(const Value& answer, SyncRead read, int32_t fallback, Value& out);
template <std::derived_from<engine::Object> T>
void Read(const Value& answer, SyncRead read, int32_t, Ref<T>& out) {
  if (answer.IsNull()) {
    out = engine::New<T>();
  } else if (read == SyncRead::RecordFromText && answer.IsText()) {
    out = SdkUtil::ToObject<T>(answer.AsText());
  } else {
    out = SdkUtil::ReadRecord<T>(answer);
  }
}

}  // namespace detail

/// The parameter of `operation` for these arguments, one per key.
template <size_t N, class... Args>
Value Parameters(const Operation<N>& operation, const Args&... arguments) {
  static_assert(sizeof...(Args) == N, "one argument per key");
  if (operation.form == Form::None) return {};
  const Value object = Value::Map();
  size_t index = 0;
  (detail::Put(object, operation.keys[index++], detail::Encoded(arguments)), ...);
  return detail::Wrapped(operation.form, object);
}

/// Fire and forget.
template <size_t N, class... Args>
void Send(const Operation<N>& operation, const Args&... arguments) {
  const detail::Sampled sample(operation.sample);
  detail::Announce(operation.debug);
  SparlinkLib::Sparlink::Call(operation.message, Parameters(operation, arguments...));
}

/// A call whose one reply, failure or time-out goes to `method`.
template <class R, size_t N, class... Args>
void Reply(const Operation<N>& operation, const ReplyMethod<R>& method, ResultAction<R> callback,
           const Args&... arguments) {
  const detail::Sampled sample(operation.sample);
  detail::Announce(operation.debug);
  const auto handler = engine::New<ReplyHandler<R>>(method, std::move(callback));
  SparlinkLib::Sparlink::Call(operation.message, Parameters(operation, arguments...), handler);
}

/// A listener for one result message: every event of that name goes to `method` until another listener of the name
/// replaces it.
template <class R>
struct Listener {
  std::string_view result;
  const ReplyMethod<R>* method;
  ResultAction<R> callback;
  ResultAction<R> receiver;
};

template <class R>
Listener<R> For(std::string_view result, const ReplyMethod<R>& method, std::type_identity_t<ResultAction<R>> callback,
                std::type_identity_t<ResultAction<R>> receiver = {}) {
  return {result, &method, std::move(callback), std::move(receiver)};
}

/// Registers the listener with a new handler.
template <class R>
void Listen(const Listener<R>& listener) {
  SparlinkLib::Sparlink::Listen(listener.result,
                                engine::New<ReplyHandler<R>>(*listener.method, listener.callback, listener.receiver));
}

/// Registers the listeners in order, then sends the request without a reply handler.
template <size_t N, class... R, class... Args>
void Listen(const Operation<N>& operation, const std::tuple<Listener<R>...>& listeners, const Args&... arguments) {
  const detail::Sampled sample(operation.sample);
  detail::Announce(operation.debug);
  std::apply([](const auto&... listener) { (Listen(listener), ...); }, listeners);
  SparlinkLib::Sparlink::Call(operation.message, Parameters(operation, arguments...));
}

/// Blocks for the Android side's answer, read as a T; what T is when nothing came back otherwise. An answer of the
/// wrong kind is an error.
template <class T, size_t N, class... Args>
T Sync(const Operation<N>& operation, const Args&... arguments) {
  const detail::Sampled sample(operation.sample);
  detail::Announce(operation.debug);
  T result{};
  detail::Read(SparlinkLib::Sparlink::CallSync(operation.message, Parameters(operation, arguments...)), operation.read,
               operation.fallback, result);
  return result;
}

}  // namespace RXSDK
