/*
 * Fills a Lua state with the standard libraries and then narrows them. `OpenStandardLibraries`
 * opens everything, swaps `print`, `os.exit` and `coroutine.wrap` for host versions, rebuilds the
 * module search so that `require` asks the loaders kept in the state's Runtime, and last runs the
 * Lua chunk in `kConfinement` over the result. Lua errors are left to the caller, so it has to run
 * inside `Runtime::Protect`.
 */
#include "engine/base/Encoding.h"
#include "engine/base/Log.h"
#include "engine/lua/Runtime.h"
#include "engine/scene/Application.h"

namespace engine::lua {
namespace {

/// Takes from the standard libraries what would let a script corrupt memory: bytecode, native libraries, and the
/// debug functions' reach into host values.
constexpr std::string_view kConfinement = R"(
local load, loadfile, type, error, select = load, loadfile, type, error, select
local getinfo, getupvalue, setupvalue = debug.getinfo, debug.getupvalue, debug.setupvalue
local getlocal, getmetatable, setmetatable = debug.getlocal, debug.getmetatable, debug.setmetatable

function _G.load(chunk, name, _, ...) return load(chunk, name, "t", ...) end
function _G.loadfile(path, _, ...) return loadfile(path, "t", ...) end
function _G.dofile(path) return assert(loadfile(path, "t"))() end
package.loadlib = nil

local function isHost(f) return type(f) == "function" and getinfo(f, "S").what == "C" end
local function isSealed(value) return type(value) == "userdata" or type(_G.getmetatable(value)) == "string" end
function debug.getupvalue(f, n) if not isHost(f) then return getupvalue(f, n) end end
function debug.setupvalue(f, n, value) if not isHost(f) then return setupvalue(f, n, value) end end
function debug.getmetatable(value) if not isSealed(value) then return getmetatable(value) end end
function debug.setmetatable(value, metatable)
  if isSealed(value) then error("the metatable of a host value cannot be changed", 2) end
  return setmetatable(value, metatable)
end
function debug.getlocal(...)
  local thread, level, n = ...
  if type(thread) ~= "thread" then thread, level, n = coroutine.running(), ... end
  if type(level) == "function" then return getlocal(level, n) end
  if thread == coroutine.running() then level = level + 1 end
  local frame = getinfo(thread, level, "S")
  if frame and frame.what == "C" then return nil end
  local name, value = getlocal(thread, level, n)
  return name, value
end
debug.getregistry, debug.upvalueid, debug.setlocal, debug.setuservalue, debug.debug = nil
)";

int Print(lua_State* thread) {
  std::string line;
  for (int i = 1, count = lua_gettop(thread); i <= count; ++i) {
    // Honors `__tostring` and pushes the text, which must stay on the stack until it is copied,
    // because `TextAt` only views it.
    luaL_tolstring(thread, i, nullptr);
    line.append(i > 1 ? "\t" : "").append(TextAt(thread, -1));
    lua_pop(thread, 1);
  }
  Log::Info(std::move(line));
  return 0;
}

int Exit(lua_State* thread) {
  // `true` gives status 0, `false` gives 1, no argument gives 0, and a number passes through:
  // `os.exit(3)` quits with 3.
  Application::Quit(lua_isboolean(thread, 1) ? !lua_toboolean(thread, 1)
                                             : static_cast<int>(luaL_optinteger(thread, 1, 0)));
  return 0;
}

int Wrap(lua_State* thread) {
  luaL_checktype(thread, 1, LUA_TFUNCTION);
  // The function moves to the new coroutine's own stack, ready for the first resume. The
  // coroutine, left on top here, becomes the closure's upvalue, which also keeps it from being
  // collected.
  lua_State* coroutine = lua_newthread(thread);
  lua_pushvalue(thread, 1);
  lua_xmove(thread, coroutine, 1);
  lua_pushcclosure(thread, Guarded<ResumeWrapped>, 1);
  return 1;
}

int SearchLoaders(lua_State* thread) {
  const std::string module = luaL_checkstring(thread, 1);
  // Walks a copy, so that the loop holds even if the list changes while a loader runs.
  for (const LuaState::Loader& loader : std::vector(Runtime::Of(thread).loaders)) {
    std::string name = module;
    const std::optional<std::string> source = loader(name);
    if (!source) continue;
    std::string_view text = *source;
    // `luaL_loadbufferx` would report the mark as a syntax error; only Lua's own file loading
    // skips it.
    if (const std::string_view mark = ByteOrderMark(TextEncoding::Utf8); text.starts_with(mark))
      text.remove_prefix(mark.size());
    // Source that does not compile raises an error and ends the search, so later loaders are not
    // asked. The `@` marks the chunk name as a file name in messages.
    if (luaL_loadbufferx(thread, text.data(), text.size(), ("@" + name).c_str(), "t") != LUA_OK) {
      return luaL_error(thread, "error loading module '%s': %s", module.c_str(), lua_tostring(thread, -1));
    }
    PushText(thread, name);
    return 2;
  }
  // `require` gathers such strings from its searchers and shows them when none finds the module.
  lua_pushfstring(thread, "\n\tno script '%s'", module.c_str());
  return 1;
}

void Replace(lua_State* thread, const char* library, const char* name, lua_CFunction function) {
  lua_getglobal(thread, library);
  lua_pushcfunction(thread, function);
  lua_setfield(thread, -2, name);
  lua_pop(thread, 1);
}

}  // namespace

void OpenStandardLibraries(lua_State* thread) {
  luaL_openlibs(thread);
  Replace(thread, "_G", "print", Guarded<Print>);
  Replace(thread, "os", "exit", Guarded<Exit>);
  Replace(thread, "coroutine", "wrap", Wrap);

  // After the built-in modules come the host's loaders, and nothing that depends on the working folder.
  lua_getglobal(thread, "package");
  lua_getfield(thread, -1, "searchers");
  lua_pushcfunction(thread, Guarded<SearchLoaders>);
  lua_rawseti(thread, -2, 2);
  // Cleared from the end so that the list never has a hole; `require` stops at the first nil.
  for (const int searcher : {4, 3}) {
    lua_pushnil(thread);
    lua_rawseti(thread, -2, searcher);
  }
  lua_pop(thread, 2);

  if (luaL_loadbufferx(thread, kConfinement.data(), kConfinement.size(), "=host", "t") != LUA_OK) lua_error(thread);
  lua_call(thread, 0, 0);
}

}  // namespace engine::lua
