/*
 * Converts between JSON text and Lua values by way of the engine's Value. Decoding parses the text
 * into a Value and pushes it recursively; encoding reads a Lua value, makes a tree of it, checks
 * it for functions and writes it out. Metatables named by kArrayMark and kObjectMark tell arrays
 * from objects, and scripts can set the same marks with `array` and `object`.
 */
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/lua/Marshal.h"

namespace engine::lua {
namespace {

// Expects the table on top of the stack and leaves it there. The metatable is made on first use
// and shared by later tables with that mark.
void Mark(lua_State* thread, const char* mark) {
  luaL_newmetatable(thread, mark);
  lua_setmetatable(thread, -2);
}

void PushTree(lua_State* thread, const Value& value) {
  // Recursion keeps a table, and in a map its key too, on the stack at each level, so room is
  // claimed at each level.
  luaL_checkstack(thread, 4, nullptr);
  if (value.IsNull()) {
    // A nil would delete the member or leave a hole in the list, so null is a light userdata,
    // equal to the module's `null`.
    lua_pushlightuserdata(thread, nullptr);
  } else if (value.IsList()) {
    lua_createtable(thread, static_cast<int>(value.AsList().size()), 0);
    for (lua_Integer position = 0; const Value& element : value.AsList()) {
      PushTree(thread, element);
      lua_rawseti(thread, -2, ++position);
    }
    Mark(thread, kArrayMark);
  } else if (value.IsMap()) {
    lua_createtable(thread, 0, static_cast<int>(value.AsMap().size()));
    for (const auto& [key, member] : value.AsMap()) {
      PushText(thread, key);
      PushTree(thread, member);
      lua_rawset(thread, -3);
    }
    Mark(thread, kObjectMark);
  } else {
    PushValue(thread, value);
  }
}

int Decode(lua_State* thread) {
  luaL_checktype(thread, 1, LUA_TSTRING);
  try {
    PushTree(thread, ParseJson(TextAt(thread, 1)));
    return 1;
  } catch (const Error& error) {
    // Malformed text is reported as nil and a message, so a script can test for it without pcall;
    // an argument that is not a string still raises an error.
    lua_pushnil(thread);
    lua_pushstring(thread, error.what());
    return 2;
  }
}

// Has no guard against cycles of its own, so it must run after ToTree.
void RefuseFunctions(const Value& value) {
  if (value.IsObject() && Cast<LuaFunction>(value.AsObject())) Fail("a function cannot be written as JSON");
  if (value.IsList()) {
    for (const Value& element : value.AsList()) RefuseFunctions(element);
  } else if (value.IsMap()) {
    for (const auto& member : value.AsMap()) RefuseFunctions(member.second);
  }
}

int Encode(lua_State* thread) {
  luaL_checkany(thread, 1);
  // Lua truth applies: `pretty = 0` also turns indentation on.
  const bool pretty =
      lua_istable(thread, 2) && lua_getfield(thread, 2, "pretty") != LUA_TNIL && lua_toboolean(thread, -1);
  const Value value = ReadValue(thread, 1);
  // The tree is made first: that refuses a host list that contains itself.
  const Value tree = ToTree(value);
  RefuseFunctions(value);
  PushText(thread, WriteJson(tree, {.indent = pretty ? 2 : 0}));
  return 1;
}

template <const char* const& kMark>
int Marked(lua_State* thread) {
  if (lua_isnoneornil(thread, 1)) {
    lua_newtable(thread);
  } else {
    luaL_argcheck(thread, lua_istable(thread, 1) && !ClassAt(thread, 1), 1, "table expected");
    // Mark works on the top of the stack, so further arguments are dropped first. The caller's own
    // table is marked and returned, and loses any metatable it had.
    lua_settop(thread, 1);
  }
  Mark(thread, kMark);
  return 1;
}

}  // namespace

int OpenJson(lua_State* thread) {
  constexpr luaL_Reg kFunctions[] = {{"decode", Guarded<Decode>},
                                     {"encode", Guarded<Encode>},
                                     {"array", Marked<kArrayMark>},
                                     {"object", Marked<kObjectMark>},
                                     {}};
  luaL_newlib(thread, kFunctions);
  lua_pushlightuserdata(thread, nullptr);
  lua_setfield(thread, -2, "null");
  return 1;
}

}  // namespace engine::lua
