#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Callback.h"
#include "engine/base/Event.h"
#include "engine/base/Value.h"

namespace engine {

struct Type;

/// As the last parameter of a registered method, takes all remaining arguments.
struct Rest {
  ValueList values;
};

enum class TypeKind : uint8_t {
  Void,
  Bool,
  Integer,
  Float,
  Double,
  Text,      ///< std::string, which also carries bytes.
  TextView,  ///< std::string_view.
  Enum,
  Struct,  ///< A registered class that is copied, such as Vector3.
  Object,  ///< `T&` for an Object, never none. Stored as an `Object*`.
  Handle,
  Ref,
  Nullable,  ///< std::optional or std::shared_ptr.
  List,      ///< std::vector or std::deque.
  Map,       ///< SlotMap, std::map or std::unordered_map.
  Callback,
  Event,
  Any,  ///< Value.
  Rest,
};

struct Parameter {
  enum Passing : uint8_t {
    In,
    /// A mutable reference: scripts do not pass it, and get its value after the result.
    Out,
    /// A mutable reference to a list or map: a script's host list is changed in place.
    InPlace,
  };

  const Type* type;
  Passing passing;
};

struct Signature {
  const Type* result;
  std::span<const Parameter> parameters;
};

struct NullableOperations {
  /// The held value, or null.
  void* (*get)(void* nullable);
  /// Holds a new default value and returns it.
  void* (*emplace)(void* nullable);
  void (*reset)(void* nullable);
};

struct ListOperations {
  size_t (*size)(const void* list);
  void* (*at)(void* list, size_t index);
  void (*resize)(void* list, size_t size);
};

struct MapOperations {
  size_t (*size)(const void* map);
  void* (*find)(void* map, const void* key);
  /// The value under the key, made when missing.
  void* (*insert)(void* map, const void* key);
  bool (*erase)(void* map, const void* key);
  /// The visitor must not change the map.
  void (*each)(void* map, void* context, void (*visit)(void* context, const void* key, void* value));
};

/// Describes one C++ type well enough to make, copy and convert its values without knowing it. The Lua binding,
/// calls by name, templates and JSON records all work from these descriptions, so a registered member costs only
/// one small typed thunk. There is one per type: compare them by address.
struct Type {
  TypeKind kind = TypeKind::Void;
  /// For Integer and Enum.
  bool isSigned = false;
  uint32_t size = 0;

  void (*construct)(void* place) = nullptr;
  /// Null when there is nothing to do.
  void (*destroy)(void* value) = nullptr;
  void (*assign)(void* target, const void* source) = nullptr;

  ClassInfo* const* classSlot = nullptr;
  /// What a Nullable, List or Map holds.
  const Type* element = nullptr;
  const Type* key = nullptr;
  const NullableOperations* nullable = nullptr;
  const ListOperations* list = nullptr;
  const MapOperations* map = nullptr;
  /// For Callback and Event.
  const Signature* signature = nullptr;

  /// The class of an Enum, Struct, Object, Handle or Ref. Throws when it has not been registered.
  const ClassInfo& GetClass() const {
    if (!*classSlot) FailUnregistered();
    return **classSlot;
  }
  bool RefersToObject() const { return kind == TypeKind::Object || kind == TypeKind::Handle || kind == TypeKind::Ref; }
  bool AcceptsNone() const;
  /// For messages and the scripting reference: "int", "list of engine.Vector3".
  std::string Name() const;

  /// An Integer or Enum as 64 bits.
  int64_t LoadInteger(const void* value) const;
  bool FitsInteger(int64_t number) const;
  /// Throws when the number does not fit.
  void StoreInteger(void* value, int64_t number) const;

  /// The object of an Object, Handle or Ref; null for none.
  Object* LoadObject(const void* value) const;
  /// Throws when the object is of another class, or when an Object would be none or destroyed.
  void StoreObject(void* value, Object* object) const;

  /// Makes the value a default one again.
  void Reset(void* value) const;

  template <class Visit>
  void ForEachEntry(void* value, Visit visit) const {
    map->each(value, &visit, [](void* context, const void* k, void* v) { (*static_cast<Visit*>(context))(k, v); });
  }

 private:
  [[noreturn]] static void FailUnregistered();
};

namespace detail {

template <class T>
inline ClassInfo* classSlot = nullptr;

template <class T>
consteval Type Describe();

template <class T>
inline constexpr Type kType = Describe<T>();

template <class P>
constexpr Parameter DescribeParameter() {
  constexpr const Type* type = &kType<std::remove_cvref_t<P>>;
  if constexpr (!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>> || ObjectParameter<P>) {
    return {type, Parameter::In};
  } else {
    return {type, type->kind == TypeKind::List || type->kind == TypeKind::Map ? Parameter::InPlace : Parameter::Out};
  }
}

template <class... Args>
inline constexpr Parameter kParameters[] = {DescribeParameter<Args>()..., {}};

template <class R, class... Args>
inline constexpr Signature kSignature{&kType<std::remove_cvref_t<R>>, {kParameters<Args...>, sizeof...(Args)}};

template <class R, class... Args>
constexpr const Signature* SignatureOf(const Callback<R(Args...)>*) {
  return &kSignature<R, Args...>;
}

template <class... Args>
constexpr const Signature* SignatureOf(const Event<Args...>*) {
  return &kSignature<void, Args...>;
}

template <class T>
T* Pointee(const Handle<T>*);
template <class T>
T* Pointee(const Ref<T>*);

template <class T>
T& As(void* value) {
  return *static_cast<T*>(value);
}

template <class T>
const T& As(const void* value) {
  return *static_cast<const T*>(value);
}

template <class T>
void* Emplace(std::optional<T>& nullable) {
  return &nullable.emplace();
}

template <class T>
void* Emplace(std::shared_ptr<T>& nullable) {
  return (nullable = std::make_shared<T>()).get();
}

template <class T>
inline constexpr NullableOperations kNullable{
    [](void* nullable) -> void* { return As<T>(nullable) ? &*As<T>(nullable) : nullptr; },
    [](void* nullable) { return Emplace(As<T>(nullable)); },
    [](void* nullable) { As<T>(nullable).reset(); },
};

template <class T>
inline constexpr ListOperations kList{
    [](const void* list) { return As<T>(list).size(); },
    [](void* list, size_t index) -> void* { return &As<T>(list)[index]; },
    [](void* list, size_t size) { As<T>(list).resize(size); },
};

template <class T, class Key = typename T::key_type>
inline constexpr MapOperations kMap{
    [](const void* map) { return As<T>(map).size(); },
    [](void* map, const void* key) -> void* {
      const auto found = As<T>(map).find(As<Key>(key));
      return found == As<T>(map).end() ? nullptr : &found->second;
    },
    [](void* map, const void* key) -> void* { return &As<T>(map)[As<Key>(key)]; },
    [](void* map, const void* key) { return As<T>(map).erase(As<Key>(key)) != 0; },
    [](void* map, void* context, void (*visit)(void*, const void*, void*)) {
      for (auto& entry : As<T>(map)) visit(context, &entry.first, &entry.second);
    },
};

/// The operations that depend only on how a value is stored. All handles share theirs, as do refs and callbacks.
template <class Stored>
consteval Type Storage(TypeKind kind) {
  static_assert(alignof(Stored) <= alignof(int64_t));
  Type type{.kind = kind, .size = sizeof(Stored)};
  if constexpr (std::is_default_constructible_v<Stored>) type.construct = [](void* place) { new (place) Stored(); };
  if constexpr (!std::is_trivially_destructible_v<Stored>)
    type.destroy = [](void* value) { As<Stored>(value).~Stored(); };
  if constexpr (std::is_copy_assignable_v<Stored>) {
    type.assign = [](void* target, const void* source) { As<Stored>(target) = As<Stored>(source); };
  }
  return type;
}

template <class T>
consteval Type Describe() {
  static_assert(!std::is_pointer_v<T>, "use T& for an object that must be there, else Handle<T> or Ref<T>");
  static_assert(!std::is_same_v<T, std::vector<bool>>, "use std::deque<bool>, whose elements have addresses");
  using enum TypeKind;
  Type type;
  if constexpr (std::is_void_v<T>) {
  } else if constexpr (std::is_same_v<T, bool>) {
    type = Storage<T>(Bool);
  } else if constexpr (std::is_integral_v<T>) {
    type = Storage<T>(Integer);
    type.isSigned = std::is_signed_v<T>;
  } else if constexpr (std::is_floating_point_v<T>) {
    type = Storage<T>(sizeof(T) == sizeof(float) ? Float : Double);
  } else if constexpr (std::is_enum_v<T>) {
    type = Storage<std::underlying_type_t<T>>(Enum);
    type.isSigned = std::is_signed_v<std::underlying_type_t<T>>;
    type.classSlot = &classSlot<T>;
  } else if constexpr (std::is_same_v<T, std::string>) {
    type = Storage<T>(Text);
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    type = Storage<T>(TextView);
  } else if constexpr (std::is_same_v<T, Value>) {
    type = Storage<T>(Any);
  } else if constexpr (std::is_same_v<T, engine::Rest>) {
    type = Storage<T>(Rest);
  } else if constexpr (std::is_base_of_v<engine::Object, T>) {
    type = Storage<engine::Object*>(Object);
    type.classSlot = &classSlot<T>;
  } else if constexpr (std::is_base_of_v<HandleBase, T> || std::is_base_of_v<RefBase, T>) {
    type = std::is_base_of_v<HandleBase, T> ? Storage<HandleBase>(Handle) : Storage<RefBase>(Ref);
    type.classSlot = &classSlot<std::remove_cvref_t<decltype(*Pointee(std::declval<T*>()))>>;
  } else if constexpr (std::is_base_of_v<CallbackBase, T> || std::is_base_of_v<EventBase, T>) {
    type = std::is_base_of_v<CallbackBase, T> ? Storage<CallbackBase>(Callback) : Storage<EventBase>(Event);
    type.signature = SignatureOf(static_cast<T*>(nullptr));
  } else if constexpr (requires(T value) { Emplace(value); }) {
    type = Storage<T>(Nullable);
    type.element = &kType<std::remove_cvref_t<decltype(*std::declval<T&>())>>;
    type.nullable = &kNullable<T>;
  } else if constexpr (requires { typename T::mapped_type; }) {
    type = Storage<T>(Map);
    type.key = &kType<typename T::key_type>;
    type.element = &kType<typename T::mapped_type>;
    type.map = &kMap<T>;
  } else if constexpr (requires(T value) { value.resize(0), value[0]; }) {
    type = Storage<T>(List);
    type.element = &kType<typename T::value_type>;
    type.list = &kList<T>;
  } else {
    type = Storage<T>(Struct);
    type.classSlot = &classSlot<T>;
  }
  return type;
}

}  // namespace detail

template <class T>
constexpr const Type& TypeOf() {
  return detail::kType<T>;
}

/// The registered class of T. Throws when there is none.
template <class T>
const ClassInfo& ClassOf() {
  return TypeOf<T>().GetClass();
}

/// The registered class of this very object; null when its class is not registered.
const ClassInfo* ClassOf(const Object& object);

}  // namespace engine
