#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Error.h"
#include "engine/reflect/Type.h"

namespace engine {

class Box;

/// What MethodInfo::Call, FieldInfo::Get and FieldInfo::Set throw when the object acted on, the arguments or the value
/// do not fit the member: the member itself never ran.
class ArgumentError : public Error {
 public:
  using Error::Error;
};

/// A typed function behind an untyped call. `self` is the `Object*` of an object, the address of a struct, or null.
/// The arguments and the result are as for Callable::Invoke.
struct Thunk {
  void operator()(void* self, void* const* arguments, void* result) const { call(target, self, arguments, result); }
  explicit operator bool() const { return call != nullptr; }

  void (*call)(const void* target, void* self, void* const* arguments, void* result) = nullptr;
  /// The function, member pointer or lambda.
  alignas(void*) unsigned char target[32] = {};
};

struct MemberInfo {
  std::string name;
  const ClassInfo* owner = nullptr;
  bool isStatic = false;
  /// Hidden from Lua; templates and calls by name still reach it.
  bool isPrivate = false;
  /// A map of annotations, or null.
  Value attributes;
};

struct MethodInfo : MemberInfo {
  /// Converts the arguments as Assign does and calls. Out parameters take no argument; their values are appended to
  /// `outs`. `self` is null for a static method or a constructor.
  Value Call(const Value& self, std::span<const Value> arguments, ValueList* outs = nullptr) const;

  /// How many arguments a call must and may give.
  size_t FewestArguments() const;
  size_t MostArguments() const;
  /// The default of parameter `index`, or null.
  const Value* DefaultOf(size_t index) const;

  const Signature* signature = nullptr;
  Thunk thunk;
  /// For an instance method that takes only floats, or gives only float out values, and returns nothing: the call of
  /// `thunk.target` with the floats in an array, as the binding calls the setters and getters that scripts use most.
  /// Null for other methods.
  void (*floatCall)(const void* target, void* self, float* values) = nullptr;
  /// For the last parameters.
  ValueList defaults;
};

/// A field or a property.
struct FieldInfo : MemberInfo {
  bool CanWrite() const { return !isReadOnly && (setter || locate); }

  /// The address of the value itself; only when `locate` is set.
  void* Address(void* self) const;
  /// Copies the value into `value`, which is of this field's type.
  void Read(void* self, void* value) const;
  void Write(void* self, void* value) const;

  /// The same with dynamic values; `self` is null for a static member.
  Value Get(const Value& self) const;
  void Set(const Value& self, const Value& value) const;

  const Type* type = nullptr;
  /// Part of the object's data: copied with it and written to JSON.
  bool isStored = false;
  bool isReadOnly = false;
  /// A data member, which stays readable after its object has been destroyed.
  bool isPlain = false;
  Thunk locate;
  Thunk getter;
  Thunk setter;
};

/// An event whose owner wants to know of its handlers.
struct AccessorEventInfo : MemberInfo {
  const MethodInfo* add = nullptr;
  const MethodInfo* remove = nullptr;
};

/// A registered class, struct or enumeration. It is an object itself, so that scripts can pass it as an argument.
class ClassInfo : public Object {
 public:
  bool IsA(const ClassInfo& other) const {
    const size_t depth = other.lineage.size() - 1;
    return depth < lineage.size() && lineage[depth] == &other;
  }
  bool IsInstance(const Object& object) const { return isInstance && isInstance(&object); }
  bool IsObject() const { return type->kind == TypeKind::Object; }
  bool IsEnum() const { return type->kind == TypeKind::Enum; }
  const ClassInfo* Base() const { return lineage.size() > 1 ? lineage[lineage.size() - 2] : nullptr; }
  /// Without its namespace and outer class.
  std::string_view ShortName() const;

  /// A field or property of this class or a base; null when there is none.
  const FieldInfo* FindField(std::string_view fieldName) const;
  /// All overloads, those of this class before those of its bases. One that is declared again hides the base's.
  std::vector<const MethodInfo*> FindMethods(std::string_view methodName) const;
  const AccessorEventInfo* FindAccessorEvent(std::string_view eventName) const;
  /// The methods in declaration order, a base's first.
  std::vector<const MethodInfo*> AllMethods() const;

  /// The first constant with this value, or its decimal digits.
  std::string NameOfValue(int64_t value) const;

  /// A default-made object. Throws when the class has no default constructor.
  Ref<Object> Create() const;
  /// Calls the best constructor. A struct comes in a Box.
  Value Construct(std::span<const Value> arguments) const;

  /// Namespaces are joined by "." and nested classes by "+".
  std::string name;
  const Type* type = nullptr;
  /// The bases from the root down, then this class.
  std::vector<const ClassInfo*> lineage;
  bool isInterface = false;
  /// False for classes that only the host makes, such as components.
  bool isConstructible = true;
  Value attributes;

  /// Inherited ones first, each in declaration order.
  std::vector<const FieldInfo*> fields;
  /// Only those declared by this class, in declaration order.
  std::vector<std::unique_ptr<FieldInfo>> ownFields;
  std::vector<std::unique_ptr<MethodInfo>> ownMethods;
  std::vector<std::unique_ptr<MethodInfo>> constructors;
  std::vector<std::unique_ptr<AccessorEventInfo>> ownAccessorEvents;
  /// Constants, or the members of an enumeration, in declaration order.
  ValueMap constants;

  Object* (*create)() = nullptr;
  bool (*isInstance)(const Object*) = nullptr;
};

/// The registered name of the object's class, for messages.
std::string ClassNameOf(const Object& object);

/// The overload whose parameters take the arguments best, by the rules of calls by name (Overloads.h): exactly, as a
/// base class, as any value or widened. Null when none does; throws on a tie.
const MethodInfo* ChooseOverload(std::span<const MethodInfo* const> overloads, std::span<const Value> arguments);

/// Calls the instance method `name`. Throws when there is none for these arguments.
Value CallByName(Object& object, std::string_view name, std::span<const Value> arguments = {});

/// Calls the instance method `name` with the argument, or without it when the method takes none: how messages,
/// animation events and stored event bindings reach a component. False when there is no such method.
bool TrySend(Object& object, std::string_view name, const std::optional<Value>& argument = std::nullopt);

}  // namespace engine
