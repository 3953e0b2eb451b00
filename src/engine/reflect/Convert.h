#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/ClassInfo.h"

namespace engine {

/// A function of a script, as a value. It becomes a callback once the signature is known.
class ScriptFunction : public Object {
 public:
  virtual CallbackBase AsCallback(const Signature& signature) = 0;
};

/// How Assign reads a value. The defaults are those of JSON records.
struct AssignRules {
  /// A key that names no writable field is an error instead of being skipped.
  bool refuseUnknownKeys = false;
  /// Turns what stands where an object is wanted, and is neither null nor an object nor a Record's map, into the
  /// object. Templates resolve their references here.
  Callback<Ref<Object>(const Value& reference, const ClassInfo& wanted)> resolve;
};

/// Sets `target`, a value of `type`, from a dynamic value, or throws an error that names the key at fault.
///
/// Integers serve for floats and enumerations, names for enumerations and classes, and a map of fields for a struct or
/// a new object; a struct also takes a list of its stored fields in order. An Event takes a list of bindings
/// {"target": object, "method": name, "argument": optional value}. Null serves only where none is possible.
void Assign(const Type& type, void* target, const Value& source, const AssignRules& rules = {});

/// Sets the fields and properties that the map `source` names, in its order; the others keep their values.
void AssignFields(Object& object, const Value& source, const AssignRules& rules = {});

/// The dynamic form of a typed value. Objects stay objects; structs, callbacks and events come in a Box.
Value ToValue(const Type& type, const void* value);

/// The JSON form of a typed value: objects and structs become maps of all their stored fields, in order and nulls
/// included, and enumerations become numbers.
Value ToTree(const Type& type, const void* value);

/// The explicit conversion to a number, boolean or text: fractions round half to even, and text is parsed.
Value ConvertTo(const Type& type, const Value& value);

/// What a value shows as in a message: an object's registered ToString or its class name, else the plain text.
std::string DisplayText(const Value& value);

template <class T>
T FromValue(const Value& source, const AssignRules& rules = {}) {
  T target{};
  Assign(TypeOf<T>(), &target, source, rules);
  return target;
}

template <class T>
Value ToValue(const T& value) {
  detail::Packed<const T&> packed{value};
  return ToValue(TypeOf<T>(), packed.Address());
}

template <class T>
Value ToTree(const T& value) {
  detail::Packed<const T&> packed{value};
  return ToTree(TypeOf<T>(), packed.Address());
}

}  // namespace engine
