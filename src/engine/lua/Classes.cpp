#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/Error.h"
#include "engine/lua/Marshal.h"
#include "engine/reflect/Registry.h"

// A class reaches Lua on first use, and each of its members on the first use of that name: the `__index` of a class
// has a cache of members as its upvalue, where a method is a function and a field a light userdata.
//
// A method call would cost two C calls, the `__index` and the method, were it not for a proxy's own methods: once a
// script has looked up a few methods of an object, its proxy gets a metatable of its own, whose `__index` is a table
// of the methods that the object has been called by, read by the virtual machine itself. What that table lacks goes
// to its fallback, the class's `__index` again. Lua hands that fallback the table and not the object, so the table is
// the proxy's own and holds it; a shared method table could not serve properties. Since property reads pass one more
// table that way, many of them in a row rest the table, until methods are looked up again.

namespace engine::lua {
namespace {

constexpr const char* kClassTables = "host.classes";
constexpr const char* kPropertyNames = "host.propertyNames";
constexpr int kMembers = lua_upvalueindex(1);
constexpr int kClass = lua_upvalueindex(2);
/// The method lookups after which a proxy gets methods of its own: an object that a script calls once keeps the
/// shared metatable and its memory.
constexpr uint8_t kLookupsBeforeOwnMethods = 3;
/// The reads of properties and fields in a row after which a proxy's own methods rest.
constexpr uint8_t kFieldReadsBeforeResting = 32;

template <class T>
const T& PointerAt(lua_State* thread, int index) {
  return *static_cast<const T*>(lua_touserdata(thread, index));
}

void PushPointer(lua_State* thread, const void* pointer) { lua_pushlightuserdata(thread, const_cast<void*>(pointer)); }

[[noreturn]] void FailSelf(lua_State* thread, const ClassInfo& owner) {
  const Cell* cell = Cell::At(thread, 1);
  if (cell && cell->info && cell->info->IsA(owner)) Fail("the object has been destroyed");
  Fail("expected {} as self, got {}; call methods with a colon", owner.name, DescribeAt(thread, 1));
}

[[gnu::always_inline]] inline Cell* SelfOf(lua_State* thread, const ClassInfo& owner, bool mayBeDestroyed = false) {
  Cell* cell = Cell::At(thread, 1);
  if (!cell || !cell->info || (cell->info != &owner && !cell->info->IsA(owner)) ||
      (cell->object && cell->object->IsDestroyed() && !mayBeDestroyed)) {
    FailSelf(thread, owner);
  }
  return cell;
}

/// Runs `action` and raises what it throws as a Lua error that names the member.
template <class Action>
int AsMember(lua_State* thread, const MemberInfo& member, Action action) {
  try {
    return action();
  } catch (const std::exception& error) {
    PushError(thread, error, &member);
  }
  return lua_error(thread);
}

/// By the scripts' rules, with the arguments from `first` on; null when no overload takes them.
const MethodInfo* Choose(lua_State* thread, const Overloads& overloads, int first) {
  return ChooseOverload(overloads.methods, StackArguments(thread, first), kScriptOverloads);
}

[[noreturn]] void FailOverloads(lua_State* thread, int first) {
  std::string given;
  for (int i = first; i <= lua_gettop(thread); ++i) given += (i > first ? ", " : "") + DescribeAt(thread, i);
  Fail("no overload takes the arguments ({})", given);
}

int Invoke(lua_State* thread, const MethodInfo& method, int first) {
  return CallHost(thread, *method.signature, method.thunk, &method,
                  method.isStatic ? nullptr : SelfOf(thread, *method.owner), first);
}

int InvokeBest(lua_State* thread, const Overloads& overloads, int first) {
  const MethodInfo* method = overloads.methods.size() == 1 ? overloads.methods[0] : Choose(thread, overloads, first);
  if (method) return Invoke(thread, *method, first);
  if (!overloads.methods[0]->isStatic) SelfOf(thread, *overloads.owner);
  FailOverloads(thread, first);
}

int CallMethod(lua_State* thread) {
  const auto& method = PointerAt<MethodInfo>(thread, lua_upvalueindex(1));
  return AsMember(thread, method, [&] { return Invoke(thread, method, method.isStatic ? 1 : 2); });
}

/// The method of a float caller. Fetching an upvalue takes the Lua API's longest path, a fifth of what such a call
/// costs beyond Lua's own work, so the callers of a state's first methods of each shape find theirs in a slot of the
/// state, whose number the caller is made with. Those bound later, with `kSlot` negative, use the upvalue, which every
/// caller also has for the general way.
template <int kShape, int kSlot>
[[gnu::always_inline]] inline const MethodInfo& FloatMethod(lua_State* thread) {
  if constexpr (kSlot < 0) {
    return PointerAt<MethodInfo>(thread, lua_upvalueindex(1));
  } else {
    return *Runtime::Of(thread).floatMethods[kShape][kSlot];
  }
}

/// Reads the number at `index` as a float, and says whether it was one; a string is not, as for any float argument.
[[gnu::always_inline]] inline bool ReadFloat(lua_State* thread, int index, float& value) {
  if (lua_type(thread, index) != LUA_TNUMBER) return false;
  value = static_cast<float>(lua_tonumberx(thread, index, nullptr));
  return true;
}

/// CallMethod for an instance method that takes only floats and gives nothing, as the setters that scripts call most
/// in a frame do. Anything unusual about the arguments goes the general way.
///
/// This and the other functions of a script's member access are marked hot, which keeps them together: otherwise
/// their cost moved by a tenth with whatever else the executable held.
template <int kCount, int kSlot>
[[gnu::hot]] int CallFloatSetter(lua_State* thread) {
  if (lua_gettop(thread) != kCount + 1) return CallMethod(thread);
  float floats[kCount];
  const bool allFloats = [&]<size_t... I>(std::index_sequence<I...>) {
    return (ReadFloat(thread, static_cast<int>(I) + 2, floats[I]) && ...);
  }
  (std::make_index_sequence<kCount>());
  if (!allFloats) return CallMethod(thread);
  const MethodInfo& method = FloatMethod<kCount - 1, kSlot>(thread);
  return AsMember(thread, method, [&] {
    return method.floatCall(method.thunk.target, SelfOf(thread, *method.owner)->Self(), floats), 0;
  });
}

/// CallMethod for an instance method that takes nothing and gives only float out values, as GetPosition does.
template <int kCount, int kSlot>
[[gnu::hot]] int CallFloatGetter(lua_State* thread) {
  if (lua_gettop(thread) != 1) return CallMethod(thread);
  const MethodInfo& method = FloatMethod<kCount + 3, kSlot>(thread);
  float floats[kCount] = {};
  AsMember(thread, method,
           [&] { return method.floatCall(method.thunk.target, SelfOf(thread, *method.owner)->Self(), floats), 0; });
  for (const float value : floats) lua_pushnumber(thread, value);
  return kCount;
}

/// The float callers of one shape, those with a slot first and then the one without.
template <template <int, int> class Caller, int kCount, size_t... kSlots>
constexpr std::array<lua_CFunction, sizeof...(kSlots) + 1> FloatCallers(std::index_sequence<kSlots...>) {
  return {Caller<kCount, static_cast<int>(kSlots)>::kFunction..., Caller<kCount, -1>::kFunction};
}

template <int kCount, int kSlot>
struct Setter {
  static constexpr lua_CFunction kFunction = CallFloatSetter<kCount, kSlot>;
};
template <int kCount, int kSlot>
struct Getter {
  static constexpr lua_CFunction kFunction = CallFloatGetter<kCount, kSlot>;
};

template <template <int, int> class Caller, size_t... kCounts>
constexpr auto FloatCallersByCount(std::index_sequence<kCounts...>) {
  return std::array{
      FloatCallers<Caller, static_cast<int>(kCounts) + 1>(std::make_index_sequence<Runtime::kFloatSlots>())...};
}

/// The caller of the method: a float caller when it has a shape of those, else CallMethod.
lua_CFunction CallerOf(lua_State* thread, const MethodInfo& method) {
  constexpr int kMostFloats = Runtime::kFloatShapes / 2;
  static constexpr auto kSetters = FloatCallersByCount<Setter>(std::make_index_sequence<kMostFloats>());
  static constexpr auto kGetters = FloatCallersByCount<Getter>(std::make_index_sequence<kMostFloats>());
  const auto isFloat = [](Parameter::Passing passing) {
    return [passing](const Parameter& p) { return p.type->kind == TypeKind::Float && p.passing == passing; };
  };
  const std::span<const Parameter> parameters = method.signature->parameters;
  const int count = static_cast<int>(parameters.size());
  if (!method.floatCall || count > kMostFloats) return CallMethod;
  const bool isSetter = std::ranges::all_of(parameters, isFloat(Parameter::In));
  if (!isSetter && !std::ranges::all_of(parameters, isFloat(Parameter::Out))) return CallMethod;

  const int shape = isSetter ? count - 1 : count + kMostFloats - 1;
  Runtime& runtime = Runtime::Of(thread);
  // A method of a base class is bound once for each class that scripts reach it through, and keeps one slot.
  int& used = runtime.floatMethodCounts[shape];
  const auto* slots = runtime.floatMethods[shape].data();
  int slot = static_cast<int>(std::find(slots, slots + used, &method) - slots);
  if (slot == used && used < Runtime::kFloatSlots) runtime.floatMethods[shape][used++] = &method;
  return (isSetter ? kSetters : kGetters)[count - 1][slot];
}

int CallOverloads(lua_State* thread) {
  const auto& overloads = PointerAt<Overloads>(thread, lua_upvalueindex(1));
  const MethodInfo& any = *overloads.methods[0];
  return AsMember(thread, any, [&] { return InvokeBest(thread, overloads, any.isStatic ? 1 : 2); });
}

/// Pushes the function for the methods of that name, and says whether there are any.
bool PushMethods(lua_State* thread, const ClassInfo& info, std::string_view name, bool isStatic) {
  std::vector<const MethodInfo*> methods = info.FindMethods(name);
  std::erase_if(methods, [&](const MethodInfo* method) { return method->isStatic != isStatic || method->isPrivate; });
  if (methods.empty()) return false;
  if (methods.size() == 1) {
    PushPointer(thread, methods[0]);
    lua_pushcclosure(thread, CallerOf(thread, *methods[0]), 1);
  } else {
    PushPointer(thread, &Runtime::Of(thread).overloads.emplace_back(&info, std::move(methods)));
    lua_pushcclosure(thread, CallOverloads, 1);
  }
  return true;
}

/// Pushes the member named at index 2 in the form of the cache, or nil, and returns its Lua type; for a name that the
/// cache lacks, whose nil is on top of the stack.
int BindMember(lua_State* thread, bool isStatic) {
  if (lua_type(thread, 2) != LUA_TSTRING) return LUA_TNIL;
  const auto& info = PointerAt<ClassInfo>(thread, kClass);
  const std::string_view name = TextAt(thread, 2);
  if (const FieldInfo* field = info.FindField(name); field && field->isStatic == isStatic && !field->isPrivate) {
    PushPointer(thread, field);
  } else if (!PushMethods(thread, info, name, isStatic)) {
    return LUA_TNIL;
  }
  lua_pushvalue(thread, 2);
  lua_pushvalue(thread, -2);
  lua_rawset(thread, kMembers);
  return lua_type(thread, -1);
}

/// Pushes the member named at index 2 in the form of the cache, or nil, and returns its Lua type.
[[gnu::hot, gnu::always_inline]] inline int PushMember(lua_State* thread, bool isStatic) {
  lua_pushvalue(thread, 2);
  const int cached = lua_rawget(thread, kMembers);
  return cached == LUA_TNIL ? BindMember(thread, isStatic) : cached;
}

/// Whether the field is a float property that PushFloatProperty reads for the object, which is of that class.
bool IsFastFloatProperty(const FieldInfo& field, const Cell* cell) {
  return field.getter && field.type->kind == TypeKind::Float && !field.isStatic && cell && cell->object &&
         cell->info == field.owner;
}

/// Pushes the value of a float property of the live object whose cell is at index 1, of the property's own class, as
/// scripts read most, without the general path; says whether it did.
[[gnu::hot, gnu::always_inline]] inline bool PushFloatProperty(lua_State* thread, const FieldInfo& field,
                                                               const Cell* cell) {
  if (!cell->object || cell->object->IsDestroyed()) return false;
  try {
    float value;
    field.getter(cell->object, nullptr, &value);
    lua_pushnumber(thread, value);
    return true;
  } catch (const std::exception& error) {
    PushError(thread, error, &field);
  }
  return lua_error(thread), true;
}

/// The slot of the state's cache of float properties for a name's text and a class.
size_t PropertySlot(const char* name, const ClassInfo* owner) {
  const auto bits = reinterpret_cast<uintptr_t>(name) ^ reinterpret_cast<uintptr_t>(owner) >> 3;
  return (bits >> 4 ^ bits >> 11) % Runtime::kCachedProperties;
}

/// The cache of float properties spares a property read the table of members, which the Lua API reaches through an
/// upvalue by its longest path. Its slots are found and matched by the address of the name's text, that of a string
/// that the registry keeps for it: another string at that address is that string.
void RememberProperty(lua_State* thread, const FieldInfo& field, const Cell* cell) {
  if (!IsFastFloatProperty(field, cell)) return;
  luaL_getsubtable(thread, LUA_REGISTRYINDEX, kPropertyNames);
  lua_pushvalue(thread, 2);
  if (lua_rawget(thread, -2) == LUA_TNIL) {
    lua_pop(thread, 1);
    lua_pushvalue(thread, 2);
    lua_pushvalue(thread, 2);
    lua_rawset(thread, -3);
    lua_pushvalue(thread, 2);
  }
  const char* name = lua_tostring(thread, -1);
  lua_pop(thread, 2);
  Runtime::Of(thread).floatProperties[PropertySlot(name, cell->info)] = {name, cell->info, &field};
}

/// The property named by the string at index 2 for the object whose cell is at index 1, when the cache has it.
[[gnu::hot, gnu::always_inline]] inline const FieldInfo* CachedProperty(lua_State* thread, const Cell* cell) {
  const char* name = lua_tostring(thread, 2);
  const auto& slot = Runtime::Of(thread).floatProperties[PropertySlot(name, cell->info)];
  return slot.name == name && slot.owner == cell->info ? slot.field : nullptr;
}

int GetField(lua_State* thread, const FieldInfo& field) {
  return AsMember(thread, field, [&] {
    Cell* cell = field.isStatic ? nullptr : SelfOf(thread, *field.owner, field.isPlain);
    void* self = cell ? cell->Self() : nullptr;
    const Type& type = *field.type;
    if (type.kind == TypeKind::Float && field.getter) {
      float value;
      field.getter(self, nullptr, &value);
      lua_pushnumber(thread, value);
    } else if (field.getter) {
      CallStorage storage;
      void* value = storage.Make(type);
      field.getter(self, nullptr, value);
      Push(thread, type, value);
    } else if ((type.element || type.kind == TypeKind::Event) && !field.isReadOnly && (!cell || cell->object)) {
      PushBox(thread, *Box::View(field, cell ? cell->object : nullptr));
    } else {
      Push(thread, type, field.Address(self));
    }
    return 1;
  });
}

int SetField(lua_State* thread, const FieldInfo& field) {
  return AsMember(thread, field, [&] {
    if (!field.CanWrite()) Fail("the member is read-only");
    Cell* cell = field.isStatic ? nullptr : SelfOf(thread, *field.owner);
    CallStorage storage;
    void* value = storage.Make(*field.type);
    Read(thread, 3, *field.type, value, cell ? cell->object : nullptr);
    field.Write(cell ? cell->Self() : nullptr, value);
    return 0;
  });
}

/// `Add` or `Remove` of an accessor event. Its upvalues are the method and the event's owner.
int CallAccessor(lua_State* thread) {
  lua_settop(thread, 2);
  lua_copy(thread, lua_upvalueindex(2), 1);
  const auto& method = PointerAt<MethodInfo>(thread, lua_upvalueindex(1));
  return AsMember(thread, method, [&] { return Invoke(thread, method, 2); });
}

bool PushAccessorEvent(lua_State* thread, const ClassInfo& info, std::string_view name, bool isStatic) {
  const AccessorEventInfo* event = info.FindAccessorEvent(name);
  if (!event || event->isStatic != isStatic) return false;
  lua_createtable(thread, 0, 2);
  for (const auto& [key, method] : {std::pair("Add", event->add), std::pair("Remove", event->remove)}) {
    PushPointer(thread, method);
    lua_pushvalue(thread, 1);
    lua_pushcclosure(thread, CallAccessor, 2);
    lua_setfield(thread, -2, key);
  }
  return true;
}

/// Hands an index or an assignment to the class's "get_Item" or "set_Item", when it has one that fits.
bool TryIndexer(lua_State* thread, const ClassInfo& info, std::string_view name, int argumentCount) {
  lua_settop(thread, argumentCount);
  const MethodInfo* method = Choose(thread, {&info, info.FindMethods(name)}, 2);
  if (method) AsMember(thread, *method, [&] { return Invoke(thread, *method, 2); });
  return method != nullptr;
}

/// Pushes the class or namespace of that name, or nil.
void PushNamed(lua_State* thread, const std::string& name);

int IndexOwnMethods(lua_State* thread);

/// Keys of a proxy's own metatable: its table of methods, and the class's `__index`; of a table of methods: its proxy;
/// of a class's metatable: the metatable that the tables of methods of its proxies share.
const char kOwnMethodsKey = 0;
const char kClassIndexKey = 0;
const char kProxyKey = 0;
const char kMethodsMetatableKey = 0;

/// Pushes the metatable of the tables of methods of the class whose metatable is at `shared`, whose `__index` is the
/// fallback. Made on first use.
void PushMethodsMetatable(lua_State* thread, int shared) {
  if (lua_rawgetp(thread, shared, &kMethodsMetatableKey) == LUA_TTABLE) return;
  lua_pop(thread, 1);
  lua_createtable(thread, 0, 1);
  lua_getfield(thread, shared, "__index");
  lua_getupvalue(thread, -1, 1);
  lua_getupvalue(thread, -2, 2);
  lua_pushcclosure(thread, Guarded<IndexOwnMethods>, 2);
  lua_setfield(thread, -3, "__index");
  lua_pop(thread, 1);
  lua_pushvalue(thread, -1);
  lua_rawsetp(thread, shared, &kMethodsMetatableKey);
}

/// Gives the proxy at index 1, whose class's metatable is at `shared`, a metatable of its own, and pushes its table of
/// methods. That table holds the proxy, for its fallback, and shares its metatable with the other proxies of the class:
/// the fewer and smaller a proxy's own tables, the faster a loop over many objects reads them.
void GiveOwnMethods(lua_State* thread, int shared) {
  luaL_checkstack(thread, 8, nullptr);
  lua_createtable(thread, 0, 8);
  const int own = lua_gettop(thread);
  // The key that every method call reads goes in first, so that no other takes its place.
  lua_pushboolean(thread, true);
  lua_setfield(thread, own, "__index");
  for (lua_pushnil(thread); lua_next(thread, shared); lua_pop(thread, 1)) {
    if (lua_type(thread, -2) == LUA_TLIGHTUSERDATA) continue;
    lua_pushvalue(thread, -2);
    lua_pushvalue(thread, -2);
    lua_rawset(thread, own);
  }
  lua_getfield(thread, shared, "__index");
  lua_rawsetp(thread, own, &kClassIndexKey);
  lua_createtable(thread, 0, 2);
  lua_pushvalue(thread, 1);
  lua_rawsetp(thread, own + 1, &kProxyKey);
  PushMethodsMetatable(thread, shared);
  lua_setmetatable(thread, own + 1);
  lua_pushvalue(thread, own + 1);
  lua_setfield(thread, own, "__index");
  lua_pushvalue(thread, own + 1);
  lua_rawsetp(thread, own, &kOwnMethodsKey);
  lua_insert(thread, own);
  lua_setmetatable(thread, 1);
}

/// Keeps the method on top of the stack in the table of methods of the proxy at index 1; when it has none yet, makes
/// one once the object has been looked up often enough, and when its methods rest, serves them again as often.
void KeepMethod(lua_State* thread) {
  const int method = lua_gettop(thread);
  Cell* cell = Cell::At(thread, 1);
  if (!cell || !cell->info || !cell->object) return;
  cell->fieldReads = 0;
  if (!cell->hasOwnMethods) {
    if (++cell->methodLookups < kLookupsBeforeOwnMethods || !lua_getmetatable(thread, 1)) return;
    GiveOwnMethods(thread, method + 1);
    cell->hasOwnMethods = true;
  } else {
    if (!lua_getmetatable(thread, 1) || lua_rawgetp(thread, -1, &kOwnMethodsKey) != LUA_TTABLE)
      return lua_settop(thread, method);
    lua_getfield(thread, -2, "__index");
    if (!lua_rawequal(thread, -1, -2) && ++cell->methodLookups >= kLookupsBeforeOwnMethods) {
      cell->methodLookups = 0;
      lua_pushvalue(thread, -2);
      lua_setfield(thread, -4, "__index");
    }
    lua_pop(thread, 1);
  }
  lua_pushvalue(thread, 2);
  lua_pushvalue(thread, method);
  lua_rawset(thread, -3);
  lua_settop(thread, method);
}

/// Counts a property or field read through the fallback of the own methods of the proxy at index 1. After many in a
/// row, which pass one more table than through the class's `__index`, its methods rest: the class's `__index` serves
/// the proxy again until methods have been looked up a few times more.
void CountFieldRead(lua_State* thread) {
  Cell* cell = Cell::At(thread, 1);
  if (!cell || ++cell->fieldReads < kFieldReadsBeforeResting || !lua_getmetatable(thread, 1)) return;
  cell->fieldReads = 0;
  cell->methodLookups = 0;
  lua_rawgetp(thread, -1, &kClassIndexKey);
  lua_setfield(thread, -2, "__index");
  lua_pop(thread, 1);
}

enum Receiver : bool { kSharedMetatable, kOwnMethods };

/// IndexMember for what is neither a method nor a field or property.
template <bool kStatic>
int IndexOther(lua_State* thread) {
  const auto& info = PointerAt<ClassInfo>(thread, kClass);
  const bool isNamed = lua_type(thread, 2) == LUA_TSTRING;
  if (isNamed && PushAccessorEvent(thread, info, TextAt(thread, 2), kStatic)) return 1;
  if (!kStatic) return TryIndexer(thread, info, "get_Item", 2);
  if (!isNamed) return 0;
  for (const ClassInfo* level = &info; level; level = level->Base()) {
    if (const Value* constant = level->constants.Find(TextAt(thread, 2))) return PushValue(thread, *constant), 1;
  }
  PushNamed(thread, info.name + "." + std::string(TextAt(thread, 2)));
  return 1;
}

template <bool kStatic>
[[gnu::hot, gnu::always_inline]] inline int IndexMember(lua_State* thread, Receiver receiver) {
  const Cell* cell = kStatic ? nullptr : Cell::At(thread, 1);
  if (!kStatic && cell && lua_type(thread, 2) == LUA_TSTRING) {
    if (const FieldInfo* field = CachedProperty(thread, cell); field && PushFloatProperty(thread, *field, cell)) {
      if (receiver == kOwnMethods) CountFieldRead(thread);
      return 1;
    }
  }
  const int kind = PushMember(thread, kStatic);
  if (kind == LUA_TFUNCTION) {
    if (!kStatic) KeepMethod(thread);
    return 1;
  }
  if (kind == LUA_TLIGHTUSERDATA) {
    const auto& field = PointerAt<FieldInfo>(thread, -1);
    if (receiver == kOwnMethods) CountFieldRead(thread);
    if (kStatic || !IsFastFloatProperty(field, cell)) return GetField(thread, field);
    RememberProperty(thread, field, cell);
    return PushFloatProperty(thread, field, cell) ? 1 : GetField(thread, field);
  }
  return IndexOther<kStatic>(thread);
}

template <bool kStatic>
[[gnu::hot]] int Index(lua_State* thread) {
  return IndexMember<kStatic>(thread, kSharedMetatable);
}

/// The fallback of a proxy's own methods, called with the table and the key. The proxy that the table holds takes the
/// table's place.
[[gnu::hot]] int IndexOwnMethods(lua_State* thread) {
  lua_rawgetp(thread, 1, &kProxyKey);
  lua_replace(thread, 1);
  return IndexMember<false>(thread, kOwnMethods);
}

template <bool kStatic>
int NewIndex(lua_State* thread) {
  if (PushMember(thread, kStatic) == LUA_TLIGHTUSERDATA) return SetField(thread, PointerAt<FieldInfo>(thread, -1));
  const auto& info = PointerAt<ClassInfo>(thread, kClass);
  if (!kStatic && TryIndexer(thread, info, "set_Item", 3)) return 0;
  Fail("{} has no {}field or property {}", info.name, kStatic ? "static " : "", luaL_tolstring(thread, 2, nullptr));
}

int Construct(lua_State* thread) {
  const auto& overloads = PointerAt<Overloads>(thread, lua_upvalueindex(1));
  const ClassInfo& info = *overloads.owner;
  const bool hasDefault = info.isConstructible && (info.IsObject() ? info.create != nullptr : !info.IsEnum());
  if (lua_gettop(thread) == 1 && hasDefault && !Choose(thread, overloads, 2)) {
    PushValue(thread, info.IsObject() ? Value(info.Create()) : Value(Box::Make(*info.type)));
    return 1;
  }
  if (overloads.methods.empty()) Fail("{} has no constructor{}", info.name, hasDefault ? " with arguments" : "");
  return AsMember(thread, *overloads.methods[0], [&] { return InvokeBest(thread, overloads, 2); });
}

int ToString(lua_State* thread) {
  PushText(thread, DisplayText(ReadValue(thread, 1)));
  return 1;
}

int Equals(lua_State* thread) {
  const Cell* cell = Cell::At(thread, 1);
  const auto& overloads = PointerAt<Overloads>(thread, lua_upvalueindex(1));
  const bool usable =
      cell && cell->info && cell->info->IsA(*overloads.owner) && !(cell->object && cell->object->IsDestroyed());
  const MethodInfo* method = usable ? Choose(thread, overloads, 2) : nullptr;
  return method ? Invoke(thread, *method, 2) : 0;
}

/// Lua passes the operand of a negation twice.
int Negate(lua_State* thread) {
  lua_pushvalue(thread, lua_upvalueindex(1));
  lua_pushvalue(thread, 1);
  lua_call(thread, 1, 1);
  return 1;
}

int ClassToString(lua_State* thread) {
  lua_pushvalue(thread, lua_upvalueindex(1));
  return 1;
}

void SetClosure(lua_State* thread, const char* name, lua_CFunction function, int upvalues) {
  lua_pushcclosure(thread, function, upvalues);
  lua_setfield(thread, -2, name);
}

template <bool kStatic>
void NewMetatable(lua_State* thread, const ClassInfo& info) {
  luaL_checkstack(thread, LUA_MINSTACK, nullptr);
  lua_createtable(thread, 0, 8);
  for (const auto& [name, function] :
       {luaL_Reg{"__index", Guarded<Index<kStatic>>}, luaL_Reg{"__newindex", Guarded<NewIndex<kStatic>>}}) {
    lua_newtable(thread);
    PushPointer(thread, &info);
    SetClosure(thread, name, function, 2);
  }
  PushText(thread, info.name);
  lua_setfield(thread, -2, "__metatable");
}

int IndexNamespace(lua_State* thread) {
  if (lua_type(thread, 2) != LUA_TSTRING) return 0;
  lua_settop(thread, 2);
  PushNamed(thread, std::string(TextAt(thread, lua_upvalueindex(1))).append(TextAt(thread, 2)));
  lua_pushvalue(thread, 2);
  lua_pushvalue(thread, -2);
  if (lua_istable(thread, 1)) lua_rawset(thread, 1);
  lua_settop(thread, 3);
  return 1;
}

void PushNamespace(lua_State* thread, const std::string& prefix) {
  lua_newtable(thread);
  lua_createtable(thread, 0, 1);
  PushText(thread, prefix);
  SetClosure(thread, "__index", Guarded<IndexNamespace>, 1);
  lua_setmetatable(thread, -2);
}

void PushNamed(lua_State* thread, const std::string& name) {
  if (const ClassInfo* info = Registry::Find(name)) return PushClass(thread, *info);
  Registry::IsNamespace(name) ? PushNamespace(thread, name + ".") : lua_pushnil(thread);
}

}  // namespace

void PushMetatable(lua_State* thread, const ClassInfo& info) {
  if (lua_rawgetp(thread, LUA_REGISTRYINDEX, &info) != LUA_TNIL) return;
  lua_pop(thread, 1);
  NewMetatable<false>(thread, info);
  // Without a finaliser, plain structs are much cheaper to collect.
  if (info.IsObject() || info.type->destroy) SetClosure(thread, "__gc", Guarded<FinaliseCell>, 0);
  SetClosure(thread, "__tostring", Guarded<ToString>, 0);
  for (const auto& [event, name] : {std::pair("__add", "operator+"), std::pair("__sub", "operator-"),
                                    std::pair("__mul", "operator*"), std::pair("__div", "operator/")}) {
    if (PushMethods(thread, info, name, true)) lua_setfield(thread, -2, event);
  }
  if (PushMethods(thread, info, "negate", true)) SetClosure(thread, "__unm", Negate, 1);
  if (std::vector<const MethodInfo*> methods = info.FindMethods("Equals"); !methods.empty()) {
    PushPointer(thread, &Runtime::Of(thread).overloads.emplace_back(&info, std::move(methods)));
    SetClosure(thread, "__eq", Guarded<Equals>, 1);
  }
  lua_pushvalue(thread, -1);
  lua_rawsetp(thread, LUA_REGISTRYINDEX, &info);
}

// One table maps each class to its Lua table and each such table back to its class.
void PushClass(lua_State* thread, const ClassInfo& info) {
  luaL_getsubtable(thread, LUA_REGISTRYINDEX, kClassTables);
  if (lua_rawgetp(thread, -1, &info) == LUA_TNIL) {
    lua_pop(thread, 1);
    lua_newtable(thread);
    NewMetatable<true>(thread, info);
    Overloads& constructors = Runtime::Of(thread).overloads.emplace_back(&info);
    for (const auto& constructor : info.constructors) constructors.methods.push_back(constructor.get());
    PushPointer(thread, &constructors);
    SetClosure(thread, "__call", Guarded<Construct>, 1);
    PushText(thread, info.name);
    SetClosure(thread, "__tostring", ClassToString, 1);
    lua_setmetatable(thread, -2);

    lua_pushvalue(thread, -1);
    lua_rawsetp(thread, -3, &info);
    lua_pushvalue(thread, -1);
    PushPointer(thread, &info);
    lua_rawset(thread, -4);
  }
  lua_replace(thread, -2);
}

const ClassInfo* ClassAt(lua_State* thread, int index) {
  index = lua_absindex(thread, index);
  luaL_getsubtable(thread, LUA_REGISTRYINDEX, kClassTables);
  lua_pushvalue(thread, index);
  lua_rawget(thread, -2);
  const auto* info = static_cast<const ClassInfo*>(lua_touserdata(thread, -1));
  lua_pop(thread, 2);
  return info;
}

void OpenHost(lua_State* thread) {
  PushNamespace(thread, "");
  lua_setglobal(thread, "Host");
}

}  // namespace engine::lua
