#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/Object.h"

namespace engine {

/// What a Callback calls: a C++ function, a method, or a function of a script.
class Callable : public Object {
 public:
  /// `arguments` points to one value per parameter (for an object passed by reference, to an `Object*`), and
  /// `result` to a default-made value to assign to, or is null.
  virtual void Invoke(void* const* arguments, void* result) = 0;
  virtual bool SameTarget(const Callable& other) const { return this == &other; }
  /// False once the target is gone; calling it then does nothing.
  virtual bool IsLive() const { return true; }
  /// Lets go of a script function for good.
  virtual void Drop() {}
};

namespace detail {

template <class P>
concept ObjectParameter = std::is_reference_v<P> && std::is_base_of_v<Object, std::remove_cvref_t<P>>;

/// Reads a parameter of type P from an untyped argument.
template <class P>
decltype(auto) Unpack(void* argument) {
  using Plain = std::remove_cvref_t<P>;
  if constexpr (ObjectParameter<P>) {
    return static_cast<Plain&>(**static_cast<Object**>(argument));
  } else {
    return *static_cast<Plain*>(argument);
  }
}

/// Holds a parameter of type P in the form that Unpack reads.
template <class P>
struct Packed {
  const std::remove_reference_t<P>& value;
  void* Address() { return const_cast<void*>(static_cast<const void*>(&value)); }
};

template <ObjectParameter P>
struct Packed<P> {
  explicit Packed(const Object& object) : value(&object) {}
  void* Address() { return &value; }
  const Object* value;
};

template <class F, class R, class... Args>
class FunctionCallable : public Callable {
 public:
  explicit FunctionCallable(F function) : function_(std::move(function)) {}

  void Invoke(void* const* arguments, void* result) override {
    Call(arguments, result, std::index_sequence_for<Args...>());
  }

 protected:
  F function_;

 private:
  template <size_t... I>
  void Call([[maybe_unused]] void* const* arguments, [[maybe_unused]] void* result, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      function_(Unpack<Args>(arguments[I])...);
    } else {
      *static_cast<R*>(result) = function_(Unpack<Args>(arguments[I])...);
    }
  }
};

template <class T, class Method>
struct BoundMethod {
  Handle<T> object;
  Method method;

  template <class... Args>
  decltype(auto) operator()(Args&... arguments) const {
    const Ref<T> alive = *object;
    return (alive.Get()->*method)(arguments...);
  }
};

template <class F, class R, class... Args>
class MethodCallable final : public FunctionCallable<F, R, Args...> {
 public:
  using FunctionCallable<F, R, Args...>::FunctionCallable;

  bool IsLive() const override { return static_cast<bool>(this->function_.object); }
  bool SameTarget(const Callable& other) const override {
    // The class is final, so this is what dynamic_cast would answer, without its walk of the other's class tree: an
    // event's list is searched this way for each listener that leaves.
    if (typeid(other) != typeid(MethodCallable)) return false;
    const auto& same = static_cast<const MethodCallable&>(other);
    return same.function_.object == this->function_.object && same.function_.method == this->function_.method;
  }
};

}  // namespace detail

/// The part of Callback that does not depend on the signature.
class CallbackBase {
 public:
  CallbackBase() = default;
  explicit CallbackBase(Ref<Callable> target) : target_(std::move(target)) {}

  /// False for none, and once the target's object or script state is gone.
  explicit operator bool() const { return target_.Get() && target_.Get()->IsLive(); }
  const Ref<Callable>& Target() const { return target_; }

  /// Calls with untyped arguments; see Callable::Invoke.
  void Invoke(void* const* arguments, void* result) const;

  /// Copies are equal, as are two callbacks of one script function or of one (object, method).
  friend bool operator==(const CallbackBase& a, const CallbackBase& b);

 private:
  Ref<Callable> target_;
};

template <class Signature>
class Callback;

/// A shared, comparable function that scripts can supply too. Calling none throws; calling one whose target is gone
/// does nothing. It may be replaced or dropped while it runs.
template <class R, class... Args>
class Callback<R(Args...)> : public CallbackBase {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  explicit Callback(const CallbackBase& untyped) : CallbackBase(untyped) {}

  template <class F>
  requires(!std::is_same_v<F, Callback> && std::is_invocable_r_v<R, F&, Args&...>) Callback(F function) {
    if constexpr (std::is_base_of_v<CallbackBase, F>) {
      if (!function.Target()) return;
    }
    CallbackBase::operator=(CallbackBase(New<detail::FunctionCallable<F, R, Args...>>(std::move(function))));
  }

  /// Calls `method` for as long as `object` exists: `{this, &Panel::OnClick}`. Prefer it to capturing `this`.
  template <class T, class Method>
  requires std::is_member_function_pointer_v<Method> Callback(T* object, Method method)
      : CallbackBase(New<detail::MethodCallable<detail::BoundMethod<T, Method>, R, Args...>>(
            detail::BoundMethod<T, Method>{object, method})) {}

  R operator()(Args... arguments) const { return Call(detail::Packed<Args>{arguments}...); }

 private:
  template <class... Packed>
  R Call(Packed... packed) const {
    void* const arguments[] = {packed.Address()..., nullptr};
    if constexpr (std::is_void_v<R>) {
      Invoke(arguments, nullptr);
    } else {
      R result{};
      Invoke(arguments, &result);
      return result;
    }
  }
};

template <class... Args>
using Action = Callback<void(Args...)>;

/// Wraps a lambda that uses `owner` so that it does nothing once the owner is gone.
template <class F>
auto WhileAlive(const Object* owner, F function) {
  return [handle = HandleBase(owner), function = std::move(function)](auto&... arguments) mutable {
    const RefBase alive(handle.GetObject());
    if (alive) function(arguments...);
  };
}

}  // namespace engine
