#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Error.h"
#include "engine/base/Value.h"

namespace engine {

/// The kind of a value that crosses to Java: a result or a field.
enum class JavaType : uint8_t { Void, Boolean, Int, Long, Double, String, Object };

/// A Java exception, or a class, method or field that the Java side lacks. Its message is the exception's text.
class JavaException : public Error {
 public:
  using Error::Error;
};

class JavaObject;

/// The other side of every Java call: a virtual machine, or a script that stands in for one. Objects are named by
/// numbers that only the backend understands. Everything here is for the main thread.
///
/// Arguments are null (a null string), booleans, 32- and 64-bit integers, doubles, texts and JavaObjects. A call
/// whose class, method or field is missing, and one that throws on the Java side, throws a JavaException.
class JavaBackend : public Object {
 public:
  using ObjectId = uint64_t;

  virtual bool HasClass(std::string_view className) = 0;
  virtual Value CallStatic(std::string_view className, std::string_view method, std::span<const Value> arguments,
                           JavaType result) = 0;
  virtual Value GetStatic(std::string_view className, std::string_view field, JavaType type) = 0;
  virtual Value Call(ObjectId object, std::string_view method, std::span<const Value> arguments, JavaType result) = 0;
  /// A static field of the object's own class.
  virtual Value GetClassStatic(ObjectId object, std::string_view field, JavaType type) = 0;
  virtual std::string ClassName(ObjectId object) = 0;
  /// The running activity; 0 when there is none.
  virtual ObjectId CurrentActivity() = 0;
  virtual void Release(ObjectId object) = 0;
};

namespace detail {

template <class R>
constexpr JavaType JavaTypeOf() {
  if constexpr (std::is_void_v<R>) {
    return JavaType::Void;
  } else if constexpr (std::is_same_v<R, bool>) {
    return JavaType::Boolean;
  } else if constexpr (std::is_same_v<R, int32_t>) {
    return JavaType::Int;
  } else if constexpr (std::is_same_v<R, int64_t>) {
    return JavaType::Long;
  } else if constexpr (std::is_same_v<R, double>) {
    return JavaType::Double;
  } else if constexpr (std::is_same_v<R, std::string> || std::is_same_v<R, std::optional<std::string>>) {
    return JavaType::String;
  } else if constexpr (std::is_same_v<R, Value>) {
    return JavaType::Object;
  } else {
    static_assert(std::is_same_v<R, Ref<JavaObject>>, "not a type that Java calls return");
    return JavaType::Object;
  }
}

Ref<JavaObject> ObjectOf(const Value& value);
/// Throws a JavaException on any thread but the main one.
void CheckThread();

/// The result of a call as R; a null string reads as empty text.
template <class R>
R FromJava(const Value& value) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_same_v<R, bool>) {
    return value.AsBool();
  } else if constexpr (std::is_same_v<R, int32_t>) {
    return value.AsInt();
  } else if constexpr (std::is_same_v<R, int64_t>) {
    return value.AsInt64();
  } else if constexpr (std::is_same_v<R, double>) {
    return value.AsDouble();
  } else if constexpr (std::is_same_v<R, std::string>) {
    return value.IsNull() ? std::string() : value.AsText();
  } else if constexpr (std::is_same_v<R, std::optional<std::string>>) {
    return value.IsNull() ? std::nullopt : std::optional<std::string>(value.AsText());
  } else if constexpr (std::is_same_v<R, Value>) {
    return value;
  } else {
    return ObjectOf(value);
  }
}

}  // namespace detail

/// A Java object that the client holds, such as the activity. Letting go of the last Ref releases it on the Java side,
/// from whichever thread; it is used from the main thread only.
class JavaObject final : public Object {
 public:
  JavaObject(Ref<JavaBackend> backend, JavaBackend::ObjectId id) : backend_(std::move(backend)), id_(id) {}
  ~JavaObject() override;

  /// `object.method(arguments...)`, with a result of type R.
  template <class R = void, class... Args>
  R Call(std::string_view method, const Args&... arguments) const {
    detail::CheckThread();
    const Value values[] = {Value(arguments)..., Value()};
    return detail::FromJava<R>(backend_->Call(id_, method, {values, sizeof...(Args)}, detail::JavaTypeOf<R>()));
  }
  Value Apply(std::string_view method, std::span<const Value> arguments, JavaType result) const {
    detail::CheckThread();
    return backend_->Call(id_, method, arguments, result);
  }
  /// A static field of this object's class.
  template <class R>
  R GetStatic(std::string_view field) const {
    detail::CheckThread();
    return detail::FromJava<R>(backend_->GetClassStatic(id_, field, detail::JavaTypeOf<R>()));
  }
  std::string ClassName() const {
    detail::CheckThread();
    return backend_->ClassName(id_);
  }

  JavaBackend::ObjectId Id() const { return id_; }
  const Ref<JavaBackend>& Backend() const { return backend_; }

 private:
  Ref<JavaBackend> backend_;
  JavaBackend::ObjectId id_;
};

/// A Java class, by its full name with dots ("java.lang.String"). Making one throws a JavaException when the class
/// is missing, or when there is no Java side.
class JavaClass final : public Object {
 public:
  explicit JavaClass(std::string name);

  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... arguments) const {
    detail::CheckThread();
    const Value values[] = {Value(arguments)..., Value()};
    return detail::FromJava<R>(backend_->CallStatic(name_, method, {values, sizeof...(Args)}, detail::JavaTypeOf<R>()));
  }
  Value ApplyStatic(std::string_view method, std::span<const Value> arguments, JavaType result) const {
    detail::CheckThread();
    return backend_->CallStatic(name_, method, arguments, result);
  }
  template <class R>
  R GetStatic(std::string_view field) const {
    detail::CheckThread();
    return detail::FromJava<R>(backend_->GetStatic(name_, field, detail::JavaTypeOf<R>()));
  }
  const std::string& Name() const { return name_; }

 private:
  Ref<JavaBackend> backend_;
  std::string name_;
};

/// The Java side of the running client: none, a virtual machine, or a script (see Module.h).
class Java {
 public:
  static bool IsPresent();
  /// Throws a JavaException when there is none.
  static JavaBackend& Backend();
  /// Replaces the Java side; null leaves none.
  static void Use(Ref<JavaBackend> backend);

  /// The running activity, or null when there is none or no Java side.
  static Ref<JavaObject> CurrentActivity();

  /// How Java talks to the game: calls the method `method` of the scene object `objectName` with `text`. Any thread
  /// may send; the messages arrive on the main thread, at the start of a later frame, in the order sent.
  static void SendMessage(std::string objectName, std::string method, std::string text);
};

}  // namespace engine
