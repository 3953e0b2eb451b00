/*
 * Lets scripts index, iterate and change host containers and events in place. Each entry point
 * wraps argument 1 in a Container, which checks the kind of self, converts the other arguments to
 * host types and reaches the contents through the type's table of operations. Arguments are
 * converted before positions are checked or elements addressed, because conversion and pushing may
 * change the container. The metatables built at the end, one for each set of methods, tie the
 * functions to Lua; list and map handlers find their methods in a table kept as an upvalue.
 */
#include "engine/base/Error.h"
#include "engine/lua/Marshal.h"

// The proxies of host lists, maps and events. An address is never kept across anything that may run other code.

namespace engine::lua {
namespace {

/// The container in argument 1.
class Container {
 public:
  Container(lua_State* thread, TypeKind kind) : thread_(thread), box_(BoxAt(thread, kind)), type(box_.ContentType()) {}

  // Asked for again at each use, so that a resize or other code moving the contents leaves no
  // stale pointer behind.
  void* Address() const { return box_.Contents(); }
  // Only for lists and maps: what has no list operations is taken to be a map.
  size_t Count() const { return type.list ? type.list->size(Address()) : type.map->size(Address()); }
  void* Element(size_t position) const { return type.list->at(Address(), position); }

  /// Argument `index` as a value of `as` that lives as long as this.
  void* Argument(int index, const Type& as) {
    // A type with a signature is refused once the container's owner is destroyed, before Read is
    // handed that owner.
    if (box_.Owner() && box_.Owner()->IsDestroyed() && as.signature) detail::FailOnNone(true);
    void* value = storage_.Make(as);
    Read(thread_, index, as, value, box_.Owner());
    return value;
  }

  /// Argument 2 as a position in the list, or up to `beyond` past its last.
  size_t Position(size_t beyond = 0) {
    // Positions count from 0, unlike Lua's own tables. With 3 elements, 0 to 2 pass; with `beyond`
    // 1, as for an insertion, 3 passes too. The count is taken after the argument is converted.
    const int64_t position = detail::As<int64_t>(Argument(2, TypeOf<int64_t>()));
    if (position < 0 || static_cast<size_t>(position) >= Count() + beyond)
      Fail("index {} is out of range (count {})", position, Count());
    return static_cast<size_t>(position);
  }

  /// Pushes a copy, since pushing may run finalisers that change the container.
  void PushCopy(const Type& of, const void* value) const {
    // The copy is complete before Push starts and lives in this local storage until Push returns,
    // so `value` need only be valid on entry.
    CallStorage storage;
    void* copy = storage.Make(of);
    of.assign(copy, value);
    Push(thread_, of, copy);
  }

  Object* Owner() const { return box_.Owner(); }

 private:
  static Box& BoxAt(lua_State* thread, TypeKind kind) {
    const Cell* cell = Cell::At(thread, 1);
    Box* box = cell ? cell->AsBox() : nullptr;
    // A method can be taken from one proxy and called on another, so the kind is checked on each
    // call: a list's Add given a map as self fails here.
    if (!box || box->ContentType().kind != kind)
      Fail("wrong self: {}; call methods with a colon", DescribeAt(thread, 1));
    return *box;
  }

  lua_State* thread_;
  Box& box_;
  CallStorage storage_;

 public:
  // Must stay declared after `box_`: members are initialised in the order of declaration, and this
  // one is read from the box.
  const Type& type;
};

template <TypeKind kKind>
int Count(lua_State* thread) {
  lua_pushinteger(thread, static_cast<lua_Integer>(Container(thread, kKind).Count()));
  return 1;
}

// Assigns a newly made value of the container's own type over its contents, so one body serves
// lists, maps and events.
template <TypeKind kKind>
int Clear(lua_State* thread) {
  const Container container(thread, kKind);
  CallStorage storage;
  container.type.assign(container.Address(), storage.Make(container.type));
  return 0;
}

/// Pushes `Count` or a method, whose table is the upvalue, and says whether the key named one.
template <TypeKind kKind>
bool PushMember(lua_State* thread) {
  if (lua_type(thread, 2) != LUA_TSTRING) return false;
  // Count is a property, computed here instead of being found in the method table, and so wins
  // over anything else of that name.
  if (TextAt(thread, 2) == "Count") return Count<kKind>(thread);
  lua_pushvalue(thread, 2);
  return lua_rawget(thread, lua_upvalueindex(1)) != LUA_TNIL;
}

int ListIndex(lua_State* thread) {
  // Any string is taken as a member name, so "1" is not a position, and an unknown name gives the
  // nil that the lookup left on the stack.
  if (lua_type(thread, 2) == LUA_TSTRING) return PushMember<TypeKind::List>(thread), 1;
  Container list(thread, TypeKind::List);
  list.PushCopy(*list.type.element, list.Element(list.Position()));
  return 1;
}

int ListNewIndex(lua_State* thread) {
  Container list(thread, TypeKind::List);
  // The new value is converted first, so the position is checked against the list as it stands
  // after that conversion.
  const void* value = list.Argument(3, *list.type.element);
  list.type.element->assign(list.Element(list.Position()), value);
  return 0;
}

// Opens a gap from the back. With 3 elements and position 1, the list grows to 4, then 2 is copied
// to 3 and 1 to 2 before the value lands in 1. Going forwards would overwrite elements not yet
// moved. At position 3 nothing moves, which is how ListAdd appends. Elements are addressed anew
// after the resize.
void InsertAt(Container& list, size_t position, const void* value) {
  const size_t count = list.Count();
  list.type.list->resize(list.Address(), count + 1);
  for (size_t i = count; i > position; --i) list.type.element->assign(list.Element(i), list.Element(i - 1));
  list.type.element->assign(list.Element(position), value);
}

// Needs a position below the count, which Position or Search gives; an empty list would make
// `count - 1` wrap. With 4 elements and position 1, 2 is copied to 1 and 3 to 2, then the last is
// dropped.
void EraseAt(Container& list, size_t position) {
  const size_t count = list.Count();
  for (size_t i = position; i + 1 < count; ++i) list.type.element->assign(list.Element(i), list.Element(i + 1));
  list.type.list->resize(list.Address(), count - 1);
}

/// Where argument 2 first is, or -1.
lua_Integer Search(Container& list) {
  // Both sides go through the same conversion, structs to trees and the rest to values, and are
  // compared in that form.
  const Type& element = *list.type.element;
  const auto comparable = [&](const void* value) {
    return element.kind == TypeKind::Struct ? ToTree(element, value) : ToValue(element, value);
  };
  const Value wanted = comparable(list.Argument(2, element));
  for (size_t i = 0; i < list.Count(); ++i) {
    if (comparable(list.Element(i)) == wanted) return static_cast<lua_Integer>(i);
  }
  return -1;
}

int ListAdd(lua_State* thread) {
  Container list(thread, TypeKind::List);
  const void* value = list.Argument(2, *list.type.element);
  InsertAt(list, list.Count(), value);
  return 0;
}

int ListInsert(lua_State* thread) {
  Container list(thread, TypeKind::List);
  const void* value = list.Argument(3, *list.type.element);
  InsertAt(list, list.Position(1), value);
  return 0;
}

int ListRemoveAt(lua_State* thread) {
  Container list(thread, TypeKind::List);
  EraseAt(list, list.Position());
  return 0;
}

// Removes the first match only, and returns whether there was one.
int ListRemove(lua_State* thread) {
  Container list(thread, TypeKind::List);
  const lua_Integer position = Search(list);
  if (position >= 0) EraseAt(list, static_cast<size_t>(position));
  lua_pushboolean(thread, position >= 0);
  return 1;
}

int ListIndexOf(lua_State* thread) {
  Container list(thread, TypeKind::List);
  lua_pushinteger(thread, Search(list));
  return 1;
}

int ListContains(lua_State* thread) {
  Container list(thread, TypeKind::List);
  lua_pushboolean(thread, Search(list) >= 0);
  return 1;
}

int ListToTable(lua_State* thread) {
  const Container list(thread, TypeKind::List);
  lua_newtable(thread);
  // The count is read on every turn, since pushing an element may shrink the list. Host position 0
  // becomes table index 1.
  for (size_t i = 0; i < list.Count(); ++i) {
    list.PushCopy(*list.type.element, list.Element(i));
    lua_rawseti(thread, -2, static_cast<lua_Integer>(i + 1));
  }
  return 1;
}

int ListNext(lua_State* thread) {
  const Container list(thread, TypeKind::List);
  // The control value starts at -1, whose cast to size_t wraps, so adding 1 gives 0. The count is
  // checked on each step, so a list that shrinks ends the loop early. Removing the element at 1
  // during its turn moves the next one into 1, and the loop goes on with 2.
  const size_t position = static_cast<size_t>(lua_tointeger(thread, 2)) + 1;
  if (position >= list.Count()) return 0;
  lua_pushinteger(thread, static_cast<lua_Integer>(position));
  list.PushCopy(*list.type.element, list.Element(position));
  return 2;
}

int ListPairs(lua_State* thread) {
  lua_pushcfunction(thread, Guarded<ListNext>);
  lua_pushvalue(thread, 1);
  lua_pushinteger(thread, -1);
  return 3;
}

int MapGet(lua_State* thread) {
  Container map(thread, TypeKind::Map);
  const void* key = map.Argument(2, *map.type.key);
  // The found address goes straight to PushCopy with nothing run in between. A missing key gives
  // nil, not an error.
  const void* found = map.type.map->find(map.Address(), key);
  found ? map.PushCopy(*map.type.element, found) : lua_pushnil(thread);
  return 1;
}

// Member names come before keys, so an entry with the key "Count" or "Add" is reached through Get.
// When no member matches, MapGet still finds the key at index 2, whatever the lookup pushed above
// it.
int MapIndex(lua_State* thread) { return PushMember<TypeKind::Map>(thread) ? 1 : MapGet(thread); }

// Key and value are both converted before `insert`, whose address is written to at once. Assigning
// nil does not erase: nil is read as a value of the element type.
int MapSet(lua_State* thread) {
  Container map(thread, TypeKind::Map);
  const void* key = map.Argument(2, *map.type.key);
  const void* value = map.Argument(3, *map.type.element);
  map.type.element->assign(map.type.map->insert(map.Address(), key), value);
  return 0;
}

int MapContainsKey(lua_State* thread) {
  Container map(thread, TypeKind::Map);
  const void* key = map.Argument(2, *map.type.key);
  lua_pushboolean(thread, map.type.map->find(map.Address(), key) != nullptr);
  return 1;
}

int MapAdd(lua_State* thread) {
  // Fixes the value at index 3. Without this, `map:Add(key)` would have the boolean from
  // MapContainsKey land at index 3 and be stored as the value.
  lua_settop(thread, 3);
  MapContainsKey(thread);
  if (lua_toboolean(thread, -1)) Fail("the map already has this key");
  return MapSet(thread);
}

int MapRemove(lua_State* thread) {
  Container map(thread, TypeKind::Map);
  const void* key = map.Argument(2, *map.type.key);
  lua_pushboolean(thread, map.type.map->erase(map.Address(), key));
  return 1;
}

int MapKeys(lua_State* thread) {
  const Container map(thread, TypeKind::Map);
  // The keys are collected in host memory first, since pushing them during the walk could run code
  // that changes the map.
  ValueList keys;
  map.type.ForEachEntry(map.Address(), [&](const void* key, void*) { keys.push_back(ToValue(*map.type.key, key)); });
  lua_createtable(thread, static_cast<int>(keys.size()), 0);
  for (lua_Integer position = 0; const Value& key : keys) {
    PushValue(thread, key);
    lua_rawseti(thread, -2, ++position);
  }
  return 1;
}

/// Walks a snapshot of the keys; its upvalues are that and the position.
int MapNext(lua_State* thread) {
  const lua_Integer position = lua_tointeger(thread, lua_upvalueindex(2)) + 1;
  lua_pushinteger(thread, position);
  lua_replace(thread, lua_upvalueindex(2));
  // Drops the previous key, so that the next one lands at index 2, where MapGet expects it. MapGet
  // adds the value and returns 1, hence 2 results. A key removed since the snapshot comes with
  // nil, and the loop goes on; keys added since are not visited.
  lua_settop(thread, 1);
  if (lua_rawgeti(thread, lua_upvalueindex(1), position) == LUA_TNIL) return 0;
  return MapGet(thread) + 1;
}

int MapPairs(lua_State* thread) {
  MapKeys(thread);
  // MapNext adds 1 before it reads, so 0 starts it at the first key.
  lua_pushinteger(thread, 0);
  lua_pushcclosure(thread, Guarded<MapNext>, 2);
  lua_pushvalue(thread, 1);
  return 2;
}

template <void (EventBase::*Change)(const CallbackBase&)>
int EventChange(lua_State* thread) {
  const Container event(thread, TypeKind::Event);
  if (!lua_isfunction(thread, 2)) Fail("an event takes a function, not {}", DescribeAt(thread, 2));
  // With a destroyed owner, Add reports it through FailOnNone, while Remove returns quietly.
  if (event.Owner() && event.Owner()->IsDestroyed()) {
    if (Change == &EventBase::AddUntyped) detail::FailOnNone(true);
    return 0;
  }
  const CallbackBase handler = ReadCallback(thread, 2, *event.type.signature, event.Owner());
  (detail::As<EventBase>(event.Address()).*Change)(handler);
  return 0;
}

int EventIsEmpty(lua_State* thread) {
  lua_pushboolean(thread, detail::As<EventBase>(Container(thread, TypeKind::Event).Address()).IsEmpty());
  return 1;
}

int EventInvoke(lua_State* thread) {
  const Container event(thread, TypeKind::Event);
  // A copy, so handlers that add or remove others do not disturb this run.
  const std::vector<CallbackBase> handlers = detail::As<EventBase>(event.Address()).Handlers();
  Thunk thunk{[](const void* target, void*, void* const* arguments, void*) {
    for (const CallbackBase& handler : *detail::As<const std::vector<CallbackBase>*>(target))
      handler.Invoke(arguments, nullptr);
  }};
  // The thunk's target holds only a pointer to the local vector, which has to outlive the call.
  // CallHost gets no method and no self, and reads the arguments from index 2.
  new (thunk.target) const void*(&handlers);
  return CallHost(thread, *event.type.signature, thunk, nullptr, nullptr, 2);
}

int Describe(lua_State* thread) {
  PushText(thread, DescribeAt(thread, 1));
  return 1;
}

constexpr luaL_Reg kListMethods[] = {{"Add", Guarded<ListAdd>},
                                     {"Insert", Guarded<ListInsert>},
                                     {"RemoveAt", Guarded<ListRemoveAt>},
                                     {"Remove", Guarded<ListRemove>},
                                     {"IndexOf", Guarded<ListIndexOf>},
                                     {"Contains", Guarded<ListContains>},
                                     {"Clear", Guarded<Clear<TypeKind::List>>},
                                     {"ToTable", Guarded<ListToTable>},
                                     {}};
// ListPairs checks nothing itself; ListNext checks self on every step.
constexpr luaL_Reg kListEvents[] = {{"__index", Guarded<ListIndex>},
                                    {"__newindex", Guarded<ListNewIndex>},
                                    {"__len", Guarded<Count<TypeKind::List>>},
                                    {"__pairs", ListPairs},
                                    {}};
constexpr luaL_Reg kMapMethods[] = {{"Get", Guarded<MapGet>},
                                    {"Add", Guarded<MapAdd>},
                                    {"ContainsKey", Guarded<MapContainsKey>},
                                    {"Remove", Guarded<MapRemove>},
                                    {"Keys", Guarded<MapKeys>},
                                    {"Clear", Guarded<Clear<TypeKind::Map>>},
                                    {}};
constexpr luaL_Reg kMapEvents[] = {{"__index", Guarded<MapIndex>},
                                   {"__newindex", Guarded<MapSet>},
                                   {"__len", Guarded<Count<TypeKind::Map>>},
                                   {"__pairs", Guarded<MapPairs>},
                                   {}};
constexpr luaL_Reg kEventMethods[] = {{"Add", Guarded<EventChange<&EventBase::AddUntyped>>},
                                      {"Remove", Guarded<EventChange<&EventBase::RemoveUntyped>>},
                                      {"Clear", Guarded<Clear<TypeKind::Event>>},
                                      {"IsEmpty", Guarded<EventIsEmpty>},
                                      {"Invoke", Guarded<EventInvoke>},
                                      {}};
constexpr luaL_Reg kCommonEvents[] = {{"__gc", Guarded<FinaliseCell>}, {"__tostring", Guarded<Describe>}, {}};
// Its address still serves as a registry key, so all kinds without methods share one metatable.
constexpr luaL_Reg kNothing[] = {{}};

}  // namespace

void PushContainerMetatable(lua_State* thread, TypeKind kind) {
  const luaL_Reg* methods = kind == TypeKind::List    ? kListMethods
                            : kind == TypeKind::Map   ? kMapMethods
                            : kind == TypeKind::Event ? kEventMethods
                                                      : kNothing;
  // The address of the method array is the key, so each metatable is built once for each Lua
  // state.
  if (lua_rawgetp(thread, LUA_REGISTRYINDEX, methods) != LUA_TNIL) return;
  lua_pop(thread, 1);
  lua_newtable(thread);
  luaL_setfuncs(thread, kCommonEvents, 0);
  // Makes getmetatable return false to scripts and setmetatable fail.
  lua_pushboolean(thread, false);
  lua_setfield(thread, -2, "__metatable");

  lua_newtable(thread);
  luaL_setfuncs(thread, methods, 0);
  if (kind == TypeKind::List || kind == TypeKind::Map) {
    // Pops the method table and gives it to every handler as upvalue 1, where PushMember looks.
    // The other kinds need no handler and use the table itself as `__index`.
    luaL_setfuncs(thread, kind == TypeKind::List ? kListEvents : kMapEvents, 1);
  } else {
    lua_setfield(thread, -2, "__index");
  }
  lua_pushvalue(thread, -1);
  lua_rawsetp(thread, LUA_REGISTRYINDEX, methods);
}

}  // namespace engine::lua
