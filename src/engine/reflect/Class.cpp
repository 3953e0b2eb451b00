/*
 * Holds the untyped half of registration: AddClass makes the ClassInfo and enters it in the
 * registry, then ClassBuilder adds member records to it. `last_` points at the member declared
 * last, and the qualifiers change that one. A derived class copies its base's field list when it
 * is registered, so fields added to the base later do not reach it.
 */
#include "engine/reflect/Class.h"

#include <cstring>

#include "engine/base/Error.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"

namespace engine::detail {
namespace {

// Copies the callable's bytes, because `target` points at a parameter of the registering call and
// would dangle. Declare admits only trivially copyable callables of at most 32 bytes. An empty
// Declared gives a thunk with a null call, which is how a missing setter is stored.
Thunk MakeThunk(const Declared& declared) {
  Thunk thunk{declared.call};
  if (declared.targetSize > 0) std::memcpy(thunk.target, declared.target, declared.targetSize);
  return thunk;
}

template <class Info>
Info& Append(std::vector<std::unique_ptr<Info>>& members, const ClassInfo& owner, std::string_view name,
             unsigned flags) {
  // Each record has its own allocation, so the pointers kept in `last_`, `fields` and the events
  // stay valid when the vector grows.
  Info& member = *members.emplace_back(std::make_unique<Info>());
  member.name = name;
  member.owner = &owner;
  member.isStatic = flags & kStatic;
  return member;
}

/// The last of `members`, which must also be the member declared last.
template <class Info>
Info& Last(const std::vector<std::unique_ptr<Info>>& members, const MemberInfo* last, const ClassInfo& owner) {
  // Field, then Method, then Stored fails here: the list of fields is not empty, but its last
  // entry is not `last_`.
  if (members.empty() || members.back().get() != last)
    Fail("{}: a qualifier follows the wrong kind of member", owner.name);
  return *members.back();
}

}  // namespace

void ClassBuilder::AddField(std::string_view name, const Type& type, unsigned flags, const Declared& reader,
                            const Declared& setter) {
  // Types are compared by address, so even a setter whose parameter could be converted is refused.
  if (setter.call && (setter.signature->parameters.size() != 1 || setter.signature->parameters[0].type != &type)) {
    Fail("{}.{}: the setter must take the type that the getter returns", info_.name, name);
  }
  FieldInfo& field = Append(info_.ownFields, info_, name, flags);
  field.type = &type;
  field.isPlain = flags & kPlain;
  // By default data members are stored, while properties and statics are not; Stored and Transient
  // change this afterwards.
  field.isStored = field.isPlain && !field.isStatic;
  field.isReadOnly = flags & kConst;
  (flags & kLocates ? field.locate : field.getter) = MakeThunk(reader);
  field.setter = MakeThunk(setter);
  info_.fields.push_back(&field);
  last_ = &field;
  // Comes after the thunks are set, because Address needs them to find the variable. Constants
  // cannot change and static properties have no variable of their own here, so neither is
  // remembered.
  if (field.isPlain && field.isStatic && !field.isReadOnly) Registry::RememberStatic(type, field.Address(nullptr));
}

void ClassBuilder::AddMethod(std::string_view name, unsigned flags, const Declared& function) {
  MethodInfo& method = Append(info_.ownMethods, info_, name, flags);
  method.signature = function.signature;
  method.thunk = MakeThunk(function);
  method.floatCall = function.floatCall;
  last_ = &method;
}

void ClassBuilder::AddConstructor(const Declared& function) {
  // A constructor is kept as a static method named "new" that returns the new value, in a list
  // apart from the other methods.
  MethodInfo& constructor = Append(info_.constructors, info_, "new", kStatic);
  constructor.signature = function.signature;
  constructor.thunk = MakeThunk(function);
  last_ = &constructor;
}

void ClassBuilder::AddAccessorEvent(std::string_view name, unsigned flags, const Declared& add,
                                    const Declared& remove) {
  AccessorEventInfo& event = Append(info_.ownAccessorEvents, info_, name, flags);
  // For an event "changed" this declares "add_changed" and "remove_changed" as ordinary methods,
  // which `ownMethods` owns and the event merely points to.
  AddMethod("add_" + event.name, flags, add);
  event.add = info_.ownMethods.back().get();
  AddMethod("remove_" + event.name, flags, remove);
  event.remove = info_.ownMethods.back().get();
  // AddMethod has moved `last_` to the remove method; setting it back lets a following qualifier
  // reach the event.
  last_ = &event;
}

// Leaves `last_` alone, so a qualifier written after a constant applies to the member before it.
void ClassBuilder::AddConstant(std::string_view name, Value value) { info_.constants[name] = std::move(value); }
void ClassBuilder::SetStored(bool stored) { Last(info_.ownFields, last_, info_).isStored = stored; }
void ClassBuilder::SetReadOnly() { Last(info_.ownFields, last_, info_).isReadOnly = true; }
void ClassBuilder::SetInterface() { info_.isInterface = true; }
void ClassBuilder::SetNotConstructible() { info_.isConstructible = false; }

void ClassBuilder::SetPrivate() {
  if (!last_) Fail("{}: Private follows no member", info_.name);
  last_->isPrivate = true;
}

void ClassBuilder::SetDefaults(std::initializer_list<Value> defaults) {
  // Constructors and methods are in separate lists, so the one that ends with `last_` is looked up
  // first. After a field, neither matches and Last fails.
  const bool ofConstructor = !info_.constructors.empty() && info_.constructors.back().get() == last_;
  MethodInfo& method = Last(ofConstructor ? info_.constructors : info_.ownMethods, last_, info_);
  if (defaults.size() > method.signature->parameters.size()) Fail("{}.{}: too many defaults", info_.name, method.name);
  method.defaults = defaults;
}

void ClassBuilder::SetAttribute(std::string_view name, Value value) {
  // Until a member is declared `last_` is null, and the attribute goes to the class. The map is
  // made with the first attribute.
  Value& attributes = last_ ? last_->attributes : info_.attributes;
  if (attributes.IsNull()) attributes = Value::Map();
  attributes.Set(name, std::move(value));
}

ClassInfo& AddClass(std::string_view name, const ClassDeclaration& declaration) {
  const auto info = New<ClassInfo>();
  info->name = name;
  info->type = declaration.type;
  info->create = declaration.create;
  info->isInstance = declaration.isInstance;
  if (declaration.base) {
    // `base` points to the base's slot rather than its ClassInfo, so it is read now; a null there
    // means the base has not been registered.
    const ClassInfo* base = *declaration.base;
    if (!base) Fail("{} is registered before its base", name);
    // Lineage runs from the root to the class itself: a base with [Object] gives [Object,
    // Derived]. The copied fields are pointers, so inherited records still name the base as owner.
    info->lineage = base->lineage;
    info->fields = base->fields;
    info->isConstructible = base->isConstructible;
  }
  info->lineage.push_back(info.Get());
  Registry::Add(info, *declaration.id);
  // `info` is a local Ref, so the returned reference relies on the registry keeping the class
  // alive.
  return *info;
}

void AddEnumMember(ClassInfo& info, std::string_view name, int64_t value) {
  // Enum members share the map that Constant fills, as plain integers.
  info.constants[name] = Value::Integer(value);
}

}  // namespace engine::detail
