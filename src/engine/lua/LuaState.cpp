/*
 * Implements the host's handles to a Lua state and to the functions and tables in it. Work on the
 * Lua stack mostly runs inside the runtime's Protect; functions and tables enter it through With,
 * which first pushes the referenced value. The templates in the header pack arguments and results
 * as lua::Typed pairs of type and address, and the typed methods here push and read them. LuaState
 * owns the set-up and closing of the runtime that the handles refer to.
 */
#include "engine/lua/LuaState.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/lua/Marshal.h"
#include "engine/lua/PinnedArray.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

/// What scripts call to make a list of integers of the host's own.
struct IntList {};

/// Runs `body` with the referenced value at index 1.
template <class Body>
void With(const lua::Reference& reference, Body body) {
  reference.GetRuntime().Protect([&](lua_State* thread) {
    reference.Push(thread);
    body(thread);
  });
}

// Wraps a table as a handle instead of reading it, which would copy its whole contents.
Value ShallowValue(lua_State* thread, int index) {
  return lua_istable(thread, index) ? Value(New<LuaTable>(thread, index)) : lua::ReadValue(thread, index);
}

}  // namespace

void LuaFunction::CallTyped(const Arguments& arguments, lua::Typed result) const {
  With(reference_, [&](lua_State* thread) {
    // Claims room for the arguments beyond Lua's usual minimum, as pushing does not grow the stack
    // by itself.
    luaL_checkstack(thread, static_cast<int>(arguments.count) + LUA_MINSTACK, nullptr);
    for (const lua::Typed& argument : std::span(arguments.values, arguments.count))
      lua::Push(thread, *argument.type, argument.value);
    // The call takes the function and its arguments off the stack and leaves exactly one result:
    // nil if the function returned nothing, the first if it returned several.
    lua_call(thread, static_cast<int>(arguments.count), 1);
    lua::Read(thread, -1, *result.type, result.value);
  });
}

Value LuaFunction::Apply(std::span<const Value> arguments) const {
  Value result;
  With(reference_, [&](lua_State* thread) {
    luaL_checkstack(thread, static_cast<int>(arguments.size()) + LUA_MINSTACK, nullptr);
    for (const Value& argument : arguments) lua::PushValue(thread, argument);
    lua_call(thread, static_cast<int>(arguments.size()), 1);
    result = lua::ReadValue(thread, -1);
  });
  return result;
}

CallbackBase LuaFunction::AsCallback(const Signature& signature) {
  CallbackBase callback;
  With(reference_, [&](lua_State* thread) { callback = lua::ReadCallback(thread, 1, signature, nullptr); });
  return callback;
}

void LuaTable::GetTyped(const Value& key, lua::Typed result) const {
  With(reference_, [&](lua_State* thread) {
    lua::PushValue(thread, key);
    lua_gettable(thread, 1);
    // Puts the key in front of a conversion error, so that it tells which field was wrong. The
    // lookup is outside the try, so an error raised by a metamethod goes on without the key.
    try {
      lua::Read(thread, -1, *result.type, result.value);
    } catch (const Error& error) {
      Fail("{}: {}", key.ToString(), error.what());
    }
  });
}

void LuaTable::GetPathTyped(std::string_view path, lua::Typed result) const {
  With(reference_, [&](lua_State* thread) {
    for (const std::string& key : Split(path, ".")) {
      // Slot 1 holds the value reached so far. If `battle` is missing from "Config.battle.speed",
      // the slot becomes nil there and stays nil for `speed`. Keys are looked up as strings, so
      // "list.1" does not find the integer key 1.
      lua_istable(thread, 1) ? static_cast<void>(lua_getfield(thread, 1, key.c_str())) : lua_pushnil(thread);
      lua_replace(thread, 1);
    }
    lua::Read(thread, 1, *result.type, result.value);
  });
}

void LuaTable::SetTyped(const Value& key, lua::Typed value) {
  With(reference_, [&](lua_State* thread) {
    lua::PushValue(thread, key);
    lua::Push(thread, *value.type, value.value);
    lua_settable(thread, 1);
  });
}

Ref<LuaFunction> LuaTable::Method(std::string_view name) const {
  // A missing field gives an empty Ref, reported below by name.
  const auto method = Get<Ref<LuaFunction>>(name);
  if (!method) Fail("the table has no function \"{}\"", name);
  return method;
}

int64_t LuaTable::Length() const {
  int64_t length = 0;
  // Honours `__len`, so the length can differ from the sequence that Entries finds by raw access.
  With(reference_, [&](lua_State* thread) { length = luaL_len(thread, 1); });
  return length;
}

std::vector<std::pair<Value, Value>> LuaTable::Entries() const {
  std::vector<std::pair<Value, Value>> entries;
  With(reference_, [&](lua_State* thread) {
    lua_Integer length = 0;
    // The nil that ends this loop is not popped: it is the starting key that lua_next needs below.
    for (; lua_rawgeti(thread, 1, length + 1) != LUA_TNIL; lua_pop(thread, 1))
      entries.emplace_back(Value::Integer(++length), ShallowValue(thread, -1));
    for (; lua_next(thread, 1); lua_pop(thread, 1)) {
      const lua_Integer key = lua_isinteger(thread, -2) ? lua_tointeger(thread, -2) : 0;
      // Skips what the first loop has listed; keys that are not integers count as 0 and pass. For
      // {10, 20, [5] = 50, x = 1} the length is 2, so 5 and x are added here, in no set order.
      if (key < 1 || key > length) entries.emplace_back(ShallowValue(thread, -2), ShallowValue(thread, -1));
    }
  });
  return entries;
}

void LuaTable::SetMetatable(const LuaTable& metatable) {
  With(reference_, [&](lua_State* thread) {
    metatable.reference_.Push(thread);
    lua_setmetatable(thread, 1);
  });
}

LuaState::LuaState(Access access) : runtime_(New<lua::Runtime>()) {
  runtime_->Protect([&](lua_State* thread) {
    // A table with weak values, so being listed in it does not keep a proxy from being collected.
    // It is made before OpenHost runs.
    lua_newtable(thread);
    lua_createtable(thread, 0, 1);
    lua_pushliteral(thread, "v");
    lua_setfield(thread, -2, "__mode");
    lua_setmetatable(thread, -2);
    runtime_->proxies = luaL_ref(thread, LUA_REGISTRYINDEX);

    lua::OpenStandardLibraries(thread);
    if (access == Access::Host) lua::OpenHost(thread);
  });
}

// Also runs after Dispose, so Close has to accept a second call.
LuaState::~LuaState() { runtime_->Close(); }

void LuaState::Dispose() {
  if (runtime_->IsRunning()) Fail("a Lua state cannot be disposed while its script is running");
  runtime_->Close();
}

void LuaState::DisposeWhenIdle() { runtime_->Close(); }

void LuaState::AddBuiltInModule(std::string_view name, Module module) {
  // Indexed by the value of Module, so the order must match that enumeration.
  constexpr lua_CFunction kOpeners[] = {lua::OpenJson, lua::OpenBit, lua::OpenFixMath64, lua::OpenFixMath32};
  runtime_->Protect([&](lua_State* thread) {
    // `require` looks in this table first and calls the opener when the module is first required,
    // so nothing is built here.
    luaL_getsubtable(thread, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua::PushText(thread, name);
    lua_pushcfunction(thread, At(kOpeners, static_cast<int>(module)));
    lua_rawset(thread, -3);
  });
}

void LuaState::AddLoader(Loader loader) { runtime_->loaders.push_back(std::move(loader)); }

Ref<LuaFunction> LuaState::Load(std::string_view chunk, std::string_view chunkName, const Ref<LuaTable>& environment) {
  // Checked before compiling, as a table can only be used in the state that it belongs to.
  if (environment &&
      (!environment->GetReference().IsLive() || &environment->GetReference().GetRuntime() != runtime_.Get()))
    Fail("the environment is gone, or is a table of another Lua state");
  Ref<LuaFunction> function;
  runtime_->Protect([&](lua_State* thread) {
    // The leading "=" makes Lua show the name as it is in messages, without the [string "..."]
    // form.
    const std::string name = "=" + std::string(chunkName);
    // Mode "t" refuses precompiled chunks. On failure the message is on top of the stack, where
    // lua_error takes it from.
    if (luaL_loadbufferx(thread, chunk.data(), chunk.size(), name.c_str(), "t") != LUA_OK) lua_error(thread);
    if (environment) {
      environment->GetReference().Push(thread);
      // The first upvalue of a loaded chunk is `_ENV`, so replacing it redirects the chunk's
      // global names. The chunk is only compiled here; DoString calls it.
      lua_setupvalue(thread, 1, 1);
    }
    function = New<LuaFunction>(thread, 1);
  });
  return function;
}

Ref<LuaTable> LuaState::Globals() {
  Ref<LuaTable> globals;
  runtime_->Protect([&](lua_State* thread) {
    lua_pushglobaltable(thread);
    globals = New<LuaTable>(thread, 1);
  });
  return globals;
}

Ref<LuaTable> LuaState::NewTable() {
  Ref<LuaTable> table;
  runtime_->Protect([&](lua_State* thread) {
    lua_newtable(thread);
    table = New<LuaTable>(thread, 1);
  });
  return table;
}

void LuaState::Tick() { runtime_->ReleaseDeferredSlots(); }

void LuaState::CollectGarbage() {
  // Slots released by other threads are freed first, or their values would still count as
  // reachable in this collection.
  Tick();
  // Proxies have finalisers, so their memory goes in the second cycle, as do the closures that their objects held.
  runtime_->Protect([](lua_State* thread) {
    lua_gc(thread, LUA_GCCOLLECT, 0);
    lua_gc(thread, LUA_GCCOLLECT, 0);
  });
}

size_t LuaState::HeapBytes() const {
  lua_State* thread = runtime_->MainThread();
  // Lua reports whole kilobytes and the remaining bytes separately: 3 and 512 make 3584. Without a
  // main thread the size is 0.
  return thread ? static_cast<size_t>(lua_gc(thread, LUA_GCCOUNT, 0)) * 1024 +
                      static_cast<size_t>(lua_gc(thread, LUA_GCCOUNTB, 0))
                : 0;
}

// The defaults given for DoString repeat those of its declaration, because a member pointer
// carries none.
void RegisterLuaTypes() {
  Register<LuaTable>("engine.LuaTable");
  Register<LuaFunction, ScriptFunction>("engine.LuaFunction");
  Register<LuaState>("engine.LuaState")
      .NotConstructible()
      .Property("globals", &LuaState::Globals)
      .Property("heapBytes", &LuaState::HeapBytes)
      .Method("DoString", &LuaState::DoString<Value>)
      .Defaults({"chunk", nullptr})
      .Method("CollectGarbage", &LuaState::CollectGarbage);
  Register<PinnedArray>("engine.PinnedArray");
  // IntList only lends its name: constructing it yields a shared vector of 32-bit integers.
  Register<IntList>("engine.IntList").Constructor([] { return std::make_shared<std::vector<int32_t>>(); });
}

}  // namespace engine
