/*
 * Measures what a call from Lua into an engine object costs through the engine's binding, against
 * Floor, a hand-written binding of the same objects in a Lua state of its own. Loop builds the
 * chunks for both states, so both have to define the globals that its first statement copies into
 * locals. `compare` times the engine's chunk, the floor's and a bare math.max in turn, and keeps
 * the best time of each. A last pass stops the engine state's collector and counts the memory that
 * a million calls leave behind.
 */
#include <lua.hpp>

#include "engine/lua/LuaState.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/Bench.h"

namespace {

constexpr int kCalls = 1'000'000;
constexpr int kTransforms = 10'000;
constexpr int kRuns = 15;

struct Body : engine::Object {
  // Kept out of line, so that the compiler cannot fold the body into a binding's wrapper and both
  // sides pay for a real call.
  [[gnu::noinline]] void Push(float a, float b, float c) { x += a, y += b, z += c; }
  [[gnu::noinline]] float Height() const { return y; }

  float x = 0, y = 0, z = 0;
};

/// The floor: the same classes bound by hand over the Lua API, as an expert would for speed. A proxy is a tagged
/// userdata that retains its object; a method checks the tag, that the object lives, and its numbers with
/// `luaL_checknumber`. Methods are served by the method table as `__index`, so that a call is one C call.
///
/// Lua hands the fallback of a table `__index` the table and not the object, so a property can only be read through
/// an `__index` function: the body with a property is a proxy of its own, whose `__index` is one.
class Floor {
 public:
  explicit Floor(engine::Object& body) : state_(luaL_newstate()) {
    luaL_openlibs(state_);
    NewMetatable(kBodies, {{"Push", PushBody}});
    NewMetatable(kTransforms, {{"SetPosition", SetPosition}, {"GetPosition", GetPosition}});
    // The same body with a property, whose `__index` serves methods from a table and properties by their names.
    luaL_newmetatable(state_, kBodiesWithHeight);
    lua_newtable(state_);
    lua_pushcfunction(state_, PushBody);
    lua_setfield(state_, -2, "Push");
    // `true` marks a property and not a method: IndexBody tells the two apart by the type of what
    // it finds.
    lua_pushboolean(state_, true);
    lua_setfield(state_, -2, "height");
    // Takes the table off the stack and keeps it as upvalue 1, where IndexBody looks names up.
    lua_pushcclosure(state_, IndexBody, 1);
    lua_setfield(state_, -2, "__index");
    lua_pop(state_, 1);

    NewProxy(body, kBodies);
    lua_setglobal(state_, "body");
    NewProxy(body, kBodiesWithHeight);
    lua_setglobal(state_, "bodyWithHeight");
    lua_pushcfunction(state_, PushBody);
    lua_setglobal(state_, "push");
  }
  ~Floor() { lua_close(state_); }

  // Makes the `transforms` table on first use. The table is pushed twice there because
  // lua_setglobal pops one of the two.
  void AddTransform(engine::Transform& transform) {
    lua_getglobal(state_, "transforms");
    if (lua_isnil(state_, -1)) {
      lua_pop(state_, 1);
      lua_newtable(state_);
      lua_pushvalue(state_, -1);
      lua_setglobal(state_, "transforms");
    }
    NewProxy(transform, kTransforms);
    // The first transform also becomes the global `transform`, matching `transforms[1]` in the
    // engine's state.
    if (lua_rawlen(state_, -2) == 0) {
      lua_pushvalue(state_, -1);
      lua_setglobal(state_, "transform");
    }
    // Appends: with three entries in the table, the proxy goes to index 4. This pops the proxy,
    // and the next line the table, so the stack ends as it began.
    lua_rawseti(state_, -2, static_cast<lua_Integer>(lua_rawlen(state_, -2) + 1));
    lua_pop(state_, 1);
  }

  /// Compiles a chunk once; the function returned runs it.
  std::function<void()> Load(const std::string& chunk) {
    if (luaL_loadstring(state_, chunk.c_str())) std::abort();
    // Pops the compiled function and keeps it in the registry, out of the collector's reach.
    const int slot = luaL_ref(state_, LUA_REGISTRYINDEX);
    // Holds `this`, so it must not be called once the Floor is gone. An error in the chunk aborts,
    // since its time would mean nothing.
    return [this, slot] {
      lua_rawgeti(state_, LUA_REGISTRYINDEX, slot);
      if (lua_pcall(state_, 0, 0, 0)) std::abort();
    };
  }

 private:
  struct Proxy {
    const char* tag;
    engine::Object* object;
  };

  static constexpr const char* kBodies = "floor.Body";
  static constexpr const char* kBodiesWithHeight = "floor.BodyWithHeight";
  static constexpr const char* kTransforms = "floor.Transform";

  void NewMetatable(const char* name, std::initializer_list<luaL_Reg> methods) {
    luaL_newmetatable(state_, name);
    lua_newtable(state_);
    for (const luaL_Reg& method : methods) {
      lua_pushcfunction(state_, method.func);
      lua_setfield(state_, -2, method.name);
    }
    lua_setfield(state_, -2, "__index");
    lua_pushcfunction(state_, Collect);
    lua_setfield(state_, -2, "__gc");
    lua_pop(state_, 1);
  }

  // Leaves the new proxy on top of the stack. The fields are filled and the object is retained
  // before the metatable is set, because from then on a collection may run `__gc` on the proxy.
  void NewProxy(engine::Object& object, const char* metatable) {
    *static_cast<Proxy*>(lua_newuserdata(state_, sizeof(Proxy))) = {&kTag, &object};
    object.Retain();
    luaL_setmetatable(state_, metatable);
  }

  template <class T>
  static T& Self(lua_State* state) {
    // Null for anything that is not userdata. The tag is compared by address, not by content, and
    // is the same for bodies and transforms, so T has to be the class that the called method
    // belongs to.
    const auto* proxy = static_cast<Proxy*>(lua_touserdata(state, 1));
    if (!proxy || proxy->tag != &kTag) luaL_argerror(state, 1, "expected an object");
    // The proxy's reference keeps the object's memory after its destruction, so it can still be
    // asked.
    if (proxy->object->IsDestroyed()) luaL_error(state, "the object has been destroyed");
    return static_cast<T&>(*proxy->object);
  }

  static float Number(lua_State* state, int index) { return static_cast<float>(luaL_checknumber(state, index)); }

  static int PushBody(lua_State* state) {
    Self<Body>(state).Push(Number(state, 2), Number(state, 3), Number(state, 4));
    return 0;
  }

  static int IndexBody(lua_State* state) {
    lua_pushvalue(state, 2);
    // `height` finds the boolean, and the number is pushed above it; `Push` finds its function; an
    // unknown name finds nil. The one value returned is whatever is on top.
    if (lua_rawget(state, lua_upvalueindex(1)) == LUA_TBOOLEAN) lua_pushnumber(state, Self<Body>(state).Height());
    return 1;
  }

  static int SetPosition(lua_State* state) {
    Self<engine::Transform>(state).SetPosition({Number(state, 2), Number(state, 3), Number(state, 4)});
    return 0;
  }

  static int GetPosition(lua_State* state) {
    const engine::Vector3 position = Self<engine::Transform>(state).Position();
    lua_pushnumber(state, position.x);
    lua_pushnumber(state, position.y);
    lua_pushnumber(state, position.z);
    return 3;
  }

  // Gives back the reference that NewProxy took.
  static int Collect(lua_State* state) {
    static_cast<Proxy*>(lua_touserdata(state, 1))->object->Release();
    return 0;
  }

  static inline const char kTag = 0;
  lua_State* state_;
};

// Copies the globals into locals first, so that the loop times the call and not the lookup of a
// global by name at each turn. `sum` starts at 0 for the statements that add to it.
std::string Loop(const char* statement, int count = kCalls) {
  return "local body, bodyWithHeight, transform, transforms, push, max, sum = body, bodyWithHeight, transform, "
         "transforms, push, math.max, 0 for i = 1, " +
         std::to_string(count) + " do " + statement + " end";
}

}  // namespace

BENCH(lua, binding) {
  const bench::Client client;
  engine::Register<Body>("Body").Method("Push", &Body::Push).Property("height", &Body::Height);
  const auto body = engine::New<Body>();
  const auto state = engine::New<engine::LuaState>();
  Floor floor(*body);

  std::vector<engine::Handle<engine::SceneObject>> objects;
  const auto transforms = state->NewTable();
  // Both states get the same transforms in the same order: index i + 1 here is where the floor's
  // append puts its proxy.
  for (int i = 0; i < kTransforms; ++i) {
    engine::SceneObject& object = engine::SceneObject::Create("Moved");
    objects.emplace_back(object);
    transforms->Set(i + 1, engine::Handle<engine::Transform>(object.GetTransform()));
    floor.AddTransform(object.GetTransform());
  }
  // Both names stand for one object here; only the floor needs a separate proxy for the body with
  // a property.
  state->Globals()->Set("body", engine::Ref<Body>(body));
  state->Globals()->Set("bodyWithHeight", engine::Ref<Body>(body));
  state->Globals()->Set("transforms", transforms);
  state->DoString("transform = transforms[1]  push = function() end");

  // Each figure against the floor, and the floor against a bare C function, all from the same runs.
  const auto compare = [&](const char* what, const char* statement, const char* floorStatement, double goal,
                           int count = kCalls) {
    const auto loop = state->Load(Loop(statement, count), "bench");
    const auto floorLoop = floor.Load(Loop(floorStatement, count));
    const auto bare = floor.Load(Loop("max(i, 2, 0)", count));
    double figure = 1e300, baseline = 1e300, bareTime = 1e300;
    // The three are timed in turn within each run, so that a change in the machine's speed touches
    // them alike, and the least of 15 runs drops the disturbed ones.
    for (int run = 0; run < kRuns; ++run) {
      figure = std::min(figure, bench::Time([&] { loop->Call(); }, 1));
      baseline = std::min(baseline, bench::Time(floorLoop, 1));
      bareTime = std::min(bareTime, bench::Time(bare, 1));
    }
    bench::Report(what, {figure / count, baseline / count}, "s", "the floor", bench::AtMost(goal));
    bench::Show(std::string("  the same against a bare C function, math.max(i, 2, 0)"),
                {figure / count, bareTime / count}, "s", "bare");
    bench::Show(std::string("  the floor against the bare C function"), {baseline / count, bareTime / count}, "s",
                "bare");
  };
  compare("method with three numbers", "body:Push(1.5, 2.5, 3.5)", "body:Push(1.5, 2.5, 3.5)", 1.1);
  // The floor's side merely adds three numbers, so this limit takes in the setter's own work. The
  // next comparison calls the same setter on both sides, which leaves the bindings as the
  // difference.
  compare("transform:SetPosition against the floor's method call", "transform:SetPosition(i, 2, 3)",
          "body:Push(i, 2, 3)", 1.15);
  compare("transform:SetPosition against the floor's", "transform:SetPosition(i, 2, 3)",
          "transform:SetPosition(i, 2, 3)", 1.15);
  compare("transform:GetPosition against the floor's", "sum = transform:GetPosition()", "sum = transform:GetPosition()",
          1.15);
  compare("property read", "sum = sum + bodyWithHeight.height", "sum = sum + bodyWithHeight.height", 1.2);
  // The loop itself, table reads included, is the same in both.
  compare("moving 10,000 transforms by one call each", "local t = transforms[i] t:SetPosition(i, 2, 3)",
          "local t = transforms[i] t:SetPosition(i, 2, 3)", 1.08, kTransforms);

  // With the collector stopped, garbage stays in the heap and shows up in the count below.
  state->DoString("collectgarbage('stop')");
  // These run in the engine's state alone, where `body` has `height` too.
  for (const char* statement :
       {"body:Push(1, 2, 3)", "sum = body.height", "transform:SetPosition(i, 2, 3)", "sum = transform:GetPosition()"}) {
    const auto loop = state->Load(Loop(statement), "bench");
    // A first call outside the count, so that what is allocated only once does not show.
    loop->Call();
    const size_t heap = state->HeapBytes();
    const int64_t allocations = bench::Allocations([&] { loop->Call(); });
    // A single 40-byte value left by each call would add 40,000,000 here.
    bench::ReportCount(std::string("allocations and Lua bytes in a million of ") + statement,
                       allocations + static_cast<int64_t>(state->HeapBytes() - heap));
  }
  // The floor's proxies may still hold references now; they go when `floor` closes its state at
  // the end of the scope.
  for (const auto& object : objects) engine::DestroyImmediate(object);
}
