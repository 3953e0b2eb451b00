#pragma once

#include <initializer_list>
#include <string_view>
#include <typeinfo>

#include "engine/reflect/Type.h"

namespace engine {

struct MemberInfo;

/// Picks one overload by its parameters: `Overload<float, float>(&Mover::MoveTo)`.
template <class... Args>
struct OverloadOf {
  template <class R, class C>
  constexpr auto operator()(R (C::*method)(Args...)) const {
    return method;
  }
  template <class R, class C>
  constexpr auto operator()(R (C::*method)(Args...) const) const {
    return method;
  }
  template <class R>
  constexpr auto operator()(R (*function)(Args...)) const {
    return function;
  }
};

template <class... Args>
inline constexpr OverloadOf<Args...> Overload;

namespace detail {

/// A typed function on its way into the registry.
struct Declared {
  const Signature* signature = nullptr;
  void (*call)(const void* target, void* self, void* const* arguments, void* result) = nullptr;
  const void* target = nullptr;
  size_t targetSize = 0;
  /// As MethodInfo::floatCall.
  void (*floatCall)(const void* target, void* self, float* values) = nullptr;
};

enum MemberFlags : unsigned { kInstance = 0, kStatic = 1, kPlain = 2, kConst = 4, kLocates = 8 };

/// The untyped half of Class<T>.
class ClassBuilder {
 protected:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  void AddField(std::string_view name, const Type& type, unsigned flags, const Declared& reader,
                const Declared& setter);
  void AddMethod(std::string_view name, unsigned flags, const Declared& function);
  void AddConstructor(const Declared& function);
  void AddAccessorEvent(std::string_view name, unsigned flags, const Declared& add, const Declared& remove);
  void AddConstant(std::string_view name, Value value);
  void SetStored(bool stored);
  void SetReadOnly();
  void SetPrivate();
  void SetDefaults(std::initializer_list<Value> defaults);
  void SetAttribute(std::string_view name, Value value);
  void SetInterface();
  void SetNotConstructible();

 private:
  ClassInfo& info_;
  MemberInfo* last_ = nullptr;
};

struct ClassDeclaration {
  const Type* type;
  const std::type_info* id;
  ClassInfo* const* base;
  Object* (*create)();
  bool (*isInstance)(const Object*);
};

ClassInfo& AddClass(std::string_view name, const ClassDeclaration& declaration);
void AddEnumMember(ClassInfo& info, std::string_view name, int64_t value);

template <class T>
T& Self(void* self) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<T&>(*static_cast<Object*>(self));
  } else {
    return *static_cast<T*>(self);
  }
}

template <class R, class... Args>
struct Shape {
  using Result = R;
};

template <class R, class... Args, bool N>
Shape<R, Args...> FreeShape(R (*)(Args...) noexcept(N));
template <class R, class C, class... Args, bool N>
Shape<R, Args...> MemberShape(R (C::*)(Args...) noexcept(N));
template <class R, class C, class... Args, bool N>
Shape<R, Args...> MemberShape(R (C::*)(Args...) const noexcept(N));
template <class F>
auto FreeShape(const F&) -> decltype(MemberShape(&F::operator()));
template <class R, class S, class... Args>
Shape<R, Args...> WithoutSelf(Shape<R, S, Args...>);

/// The result and parameters of `F` as a member of T, or as a static one when T is void.
template <class T, class F>
auto ShapeOf() {
  if constexpr (std::is_member_function_pointer_v<F>) {
    return decltype(MemberShape(std::declval<F>()))();
  } else if constexpr (std::is_void_v<T>) {
    return decltype(FreeShape(std::declval<F>()))();
  } else {
    return decltype(WithoutSelf(FreeShape(std::declval<F>())))();
  }
}

/// With `Locates`, the result is the address that the function's reference has.
template <class T, class F, bool Locates, class R, class... Args, size_t... I>
constexpr auto MakeCall(Shape<R, Args...>, std::index_sequence<I...>) {
  return +[](const void* target, [[maybe_unused]] void* self, [[maybe_unused]] void* const* arguments,
             [[maybe_unused]] void* result) {
    const auto call = [&]() -> R {
      const F& function = *static_cast<const F*>(target);
      if constexpr (std::is_void_v<T>) {
        return function(Unpack<Args>(arguments[I])...);
      } else if constexpr (std::is_member_function_pointer_v<F>) {
        return (Self<T>(self).*function)(Unpack<Args>(arguments[I])...);
      } else {
        return function(Self<T>(self), Unpack<Args>(arguments[I])...);
      }
    };
    if constexpr (std::is_void_v<R>) {
      call();
    } else if constexpr (ObjectParameter<R>) {
      *static_cast<const Object**>(result) = &call();
    } else if constexpr (Locates) {
      *static_cast<const void**>(result) = &call();
    } else {
      static_assert(!std::is_base_of_v<Object, R>, "return an object as T&, Handle<T> or Ref<T>");
      R value = call();
      if (result) *static_cast<std::remove_cvref_t<R>*>(result) = std::forward<R>(value);
    }
  };
}

template <class A>
constexpr bool kIsFloat = std::is_same_v<std::remove_cvref_t<A>, float> && !std::is_rvalue_reference_v<A>;

/// The float call of an instance method that takes or gives only floats and returns nothing, else null.
template <class T, class F, class R, class... Args, size_t... I>
constexpr auto MakeFloatCall(Shape<R, Args...>, std::index_sequence<I...>) {
  using Call = void (*)(const void* target, void* self, float* values);
  if constexpr (std::is_void_v<T> || !std::is_void_v<R> || sizeof...(Args) == 0 || !(kIsFloat<Args> && ...)) {
    return Call(nullptr);
  } else {
    return Call(+[](const void* target, void* self, float* values) {
      const F& function = *static_cast<const F*>(target);
      if constexpr (std::is_member_function_pointer_v<F>) {
        (Self<T>(self).*function)(values[I]...);
      } else {
        function(Self<T>(self), values[I]...);
      }
    });
  }
}

template <class T, bool Locates, class F, class R, class... Args>
Declared Declare(const F& function, Shape<R, Args...> shape) {
  static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= 32, "a registered lambda captures at most four words");
  static_assert(sizeof...(Args) <= 24);
  return {&kSignature<R, Args...>, MakeCall<T, F, Locates>(shape, std::index_sequence_for<Args...>()), &function,
          std::is_empty_v<F> ? 0 : sizeof(F), MakeFloatCall<T, F>(shape, std::index_sequence_for<Args...>())};
}

template <class T, bool Locates = false, class F>
Declared Declare(const F& function) {
  if constexpr (std::is_null_pointer_v<F>) {
    return {};
  } else {
    return Declare<T, Locates>(function, ShapeOf<T, F>());
  }
}

}  // namespace detail

/// Declares the members of T, one line each, in T's `static void Reflect(engine::Class<T>& type)`.
///
/// A member may use: numbers, bool, enumerations, std::string (text or bytes), std::string_view parameters, Value,
/// registered structs, objects as `T&` (never none), Handle<T> or Ref<T>, `const ClassInfo&`, Callback, Event,
/// std::optional, std::shared_ptr, lists and maps of these, and a last Rest. A mutable reference is an out value.
///
/// Wherever a method is asked for, a lambda whose first parameter is the object does as well.
template <class T>
class Class : detail::ClassBuilder {
 public:
  explicit Class(ClassInfo& info) : ClassBuilder(info) {}

  /// A data member. It is stored (see Stored), and a list, map or event is live in scripts.
  template <class M, class C>
  Class& Field(std::string_view name, M C::*member) {
    static_assert(!std::is_base_of_v<Object, M>, "hold an object by Handle<T> or Ref<T>");
    const auto locate = [](const void* target, void* self, void* const*, void* result) {
      *static_cast<const void**>(result) = &(detail::Self<T>(self).*detail::As<M C::*>(target));
    };
    AddField(name, TypeOf<std::remove_const_t<M>>(),
             detail::kPlain | detail::kLocates | (std::is_const_v<M> ? detail::kConst : 0u),
             {nullptr, locate, &member, sizeof member}, {});
    return *this;
  }

  /// A static variable. It gets the value that it has now again whenever a client is torn down.
  template <class M>
  Class& StaticField(std::string_view name, M* variable) {
    const auto locate = [](const void* target, void*, void* const*, void* result) {
      *static_cast<const void**>(result) = detail::As<const void*>(target);
    };
    const void* address = variable;
    AddField(name, TypeOf<std::remove_const_t<M>>(),
             detail::kStatic | detail::kPlain | detail::kLocates | (std::is_const_v<M> ? detail::kConst : 0u),
             {nullptr, locate, &address, sizeof address}, {});
    return *this;
  }

  /// Read-only without a setter. A getter that returns a mutable reference makes it live and writable like a field.
  template <class Getter, class Setter = std::nullptr_t>
  Class& Property(std::string_view name, Getter getter, Setter setter = nullptr) {
    return AddProperty<T>(name, getter, setter);
  }

  template <class Getter, class Setter = std::nullptr_t>
  Class& StaticProperty(std::string_view name, Getter getter, Setter setter = nullptr) {
    return AddProperty<void>(name, getter, setter);
  }

  /// Declare a name again to overload it. "ToString" and "Equals" also serve Lua's `tostring` and `==`, and
  /// "get_Item" and "set_Item" its indexing.
  template <class F>
  Class& Method(std::string_view name, F method) {
    AddMethod(name, detail::kInstance, detail::Declare<T>(method));
    return *this;
  }

  /// "operator+", "operator-", "operator*", "operator/" and "negate" also serve Lua's operators.
  template <class F>
  Class& Static(std::string_view name, F function) {
    AddMethod(name, detail::kStatic, detail::Declare<void>(function));
    return *this;
  }

  /// The default constructor needs no declaration.
  template <class... Args>
  Class& Constructor() {
    return Constructor([](Args... arguments) {
      if constexpr (std::is_base_of_v<Object, T>) {
        return New<T>(std::forward<Args>(arguments)...);
      } else {
        return T{std::forward<Args>(arguments)...};
      }
    });
  }

  template <class F>
  Class& Constructor(F factory) {
    AddConstructor(detail::Declare<void>(factory));
    return *this;
  }

  /// An event behind two methods that each take a handler. To scripts it looks like an Event field.
  template <class Add, class Remove>
  Class& AccessorEvent(std::string_view name, Add add, Remove remove) {
    AddAccessorEvent(name, detail::kInstance, detail::Declare<T>(add), detail::Declare<T>(remove));
    return *this;
  }

  template <class Add, class Remove>
  Class& StaticAccessorEvent(std::string_view name, Add add, Remove remove) {
    AddAccessorEvent(name, detail::kStatic, detail::Declare<void>(add), detail::Declare<void>(remove));
    return *this;
  }

  Class& Constant(std::string_view name, Value value) { return AddConstant(name, std::move(value)), *this; }

  // These qualify the member declared last.

  /// The property is part of the object's data, as a field is: Instantiate copies it and JSON holds it.
  Class& Stored() { return SetStored(true), *this; }
  /// The field is run-time state: neither copied nor written to JSON.
  Class& Transient() { return SetStored(false), *this; }
  Class& ReadOnly() { return SetReadOnly(), *this; }
  /// Hidden from Lua; templates, pages and calls by name still reach it.
  Class& Private() { return SetPrivate(), *this; }
  /// Values for the method's last parameters.
  Class& Defaults(std::initializer_list<Value> values) { return SetDefaults(values), *this; }
  /// An annotation; before the first member it goes to the class.
  Class& With(std::string_view attribute, Value value = true) {
    return SetAttribute(attribute, std::move(value)), *this;
  }

  // These qualify the class.

  Class& Interface() { return SetInterface(), *this; }
  /// Scripts cannot default-construct it, nor any class derived from it.
  Class& NotConstructible() { return SetNotConstructible(), *this; }

 private:
  template <class Owner, class Getter, class Setter>
  Class& AddProperty(std::string_view name, const Getter& getter, const Setter& setter) {
    using R = typename decltype(detail::ShapeOf<Owner, Getter>())::Result;
    constexpr bool kLocates =
        std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>> && !detail::ObjectParameter<R>;
    AddField(name, TypeOf<std::remove_cvref_t<R>>(),
             (std::is_void_v<Owner> ? detail::kStatic : 0u) | (kLocates ? detail::kLocates : 0u),
             detail::Declare<Owner, kLocates>(getter), detail::Declare<Owner>(setter));
    return *this;
  }
};

/// Registers T under its qualified name ("pz.framework.Log"; "Outer+Inner" for a nested class) and lets its own
/// `Reflect`, if it has one, declare the members. `Base`, the nearest registered base, is registered first.
template <class T,
          class Base = std::conditional_t<std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>, Object, void>>
Class<T> Register(std::string_view name) {
  detail::ClassDeclaration declaration{&TypeOf<T>(), &typeid(T)};
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>);
    declaration.base = &detail::classSlot<Base>;
  }
  if constexpr (std::is_base_of_v<Object, T>) {
    declaration.isInstance = [](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; };
    if constexpr (std::is_default_constructible_v<T>) declaration.create = []() -> Object* { return new T(); };
  }
  Class<T> type(*(detail::classSlot<T> = &detail::AddClass(name, declaration)));
  if constexpr (requires { T::Reflect(type); }) T::Reflect(type);
  return type;
}

/// Scripts see the members as integers; values without a member stay storable.
template <class E>
void RegisterEnum(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> members) {
  ClassInfo& info = *(detail::classSlot<E> = &detail::AddClass(name, {&TypeOf<E>(), &typeid(E)}));
  for (const auto& [memberName, value] : members) detail::AddEnumMember(info, memberName, static_cast<int64_t>(value));
}

}  // namespace engine
