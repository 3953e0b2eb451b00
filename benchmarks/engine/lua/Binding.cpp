#include <lua.hpp>

#include "engine/lua/LuaState.h"
#include "engine/reflect/Class.h"
#include "support/Bench.h"

namespace {

constexpr int kCalls = 1'000'000;

struct Body : engine::Object {
  [[gnu::noinline]] void Push(float a, float b, float c) { x += a, y += b, z += c; }
  [[gnu::noinline]] float Height() const { return y; }

  float x = 0, y = 0, z = 0;
};

/// The same class bound by hand, as an expert would: a tagged userdata, its own type check, and one `__index`
/// function that serves methods from a table and properties by their interned names.
class HandWritten {
 public:
  HandWritten() : state_(luaL_newstate()) {
    *static_cast<Box*>(lua_newuserdata(state_, sizeof(Box))) = {&kTag, &body_};
    lua_newtable(state_);
    lua_newtable(state_);
    lua_pushcfunction(state_, Push);
    lua_setfield(state_, -2, "Push");
    lua_pushinteger(state_, 1);
    lua_setfield(state_, -2, "height");
    lua_pushcclosure(state_, Index, 1);
    lua_setfield(state_, -2, "__index");
    lua_setmetatable(state_, -2);
    lua_setglobal(state_, "body");
  }
  ~HandWritten() { lua_close(state_); }

  void Run(const std::string& chunk) {
    if (luaL_dostring(state_, chunk.c_str())) std::abort();
  }

 private:
  struct Box {
    const char* tag;
    Body* body;
  };

  static Body& Self(lua_State* state) {
    const auto* box = static_cast<Box*>(lua_touserdata(state, 1));
    if (!box || box->tag != &kTag) luaL_error(state, "expected a body");
    return *box->body;
  }

  static int Push(lua_State* state) {
    const auto number = [state](int index) { return static_cast<float>(luaL_checknumber(state, index)); };
    Self(state).Push(number(2), number(3), number(4));
    return 0;
  }

  static int Index(lua_State* state) {
    lua_pushvalue(state, 2);
    if (lua_rawget(state, lua_upvalueindex(1)) == LUA_TNUMBER && lua_tointeger(state, -1) == 1)
      lua_pushnumber(state, Self(state).Height());
    return 1;
  }

  static inline const char kTag = 0;
  lua_State* state_;
  Body body_;
};

std::string Loop(const char* statement) {
  return "local body, transform, sum = body, transform, 0 for i = 1, " + std::to_string(kCalls) + " do " + statement +
         " end";
}

}  // namespace

BENCH(lua, binding) {
  const bench::Client client;
  engine::Register<Body>("Body").Method("Push", &Body::Push).Property("height", &Body::Height);
  const auto state = engine::New<engine::LuaState>();
  state->DoString("body, transform = Host.Body(), Host.engine.SceneObject().transform");
  HandWritten byHand;

  const auto compare = [&](const char* what, const char* statement, double goal) {
    const auto loop = state->Load(Loop(statement), "bench");
    const bench::Pair time = bench::TimeBoth([&] { loop->Call(); }, [&] { byHand.Run(Loop(statement)); }, 25);
    bench::Report(what, {time.figure / kCalls, time.baseline / kCalls}, "s", "bound by hand", bench::AtMost(goal));
  };
  compare("method with three numbers", "body:Push(1.5, 2.5, 3.5)", 1.25);
  compare("property read", "sum = sum + body.height", 1.4);

  state->DoString("collectgarbage('stop')");
  for (const char* statement :
       {"body:Push(1, 2, 3)", "sum = body.height", "transform:SetPosition(i, 2, 3)", "sum = transform:GetPosition()"}) {
    const auto loop = state->Load(Loop(statement), "bench");
    loop->Call();
    const size_t heap = state->HeapBytes();
    const int64_t allocations = bench::Allocations([&] { loop->Call(); });
    bench::ReportCount(std::string("allocations and Lua bytes in a million of ") + statement,
                       allocations + static_cast<int64_t>(state->HeapBytes() - heap));
  }
}
