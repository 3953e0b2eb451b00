#include "luahost/LuaUpdater.h"

#include "assets/ResourcesHelper.h"
#include "engine/base/Error.h"
#include "engine/lua/LuaState.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "framework/log/Log.h"

namespace pz::framework {

using engine::Time;

void LuaUpdater::Reflect(engine::Class<LuaUpdater>& type) {
  type.Method("OnInit", &LuaUpdater::OnInit)
      .Method("Restart", &LuaUpdater::Restart)
      .Method("OnDispose", &LuaUpdater::OnDispose);
}

void LuaUpdater::Restart(engine::LuaState& state) {
  const auto gameMain = state.Globals()->Get<engine::Ref<engine::LuaTable>>("GameMain");
  if (!gameMain) return;
  luaUpdate = gameMain->Get<decltype(luaUpdate)>("update");
  luaLateUpdate = gameMain->Get<decltype(luaLateUpdate)>("lateUpdate");
  luaFixedUpdate = gameMain->Get<decltype(luaFixedUpdate)>("fixedUpdate");
  luaExceptionError = gameMain->Get<decltype(luaExceptionError)>("luaExceptionError");
}

void LuaUpdater::OnDispose() {
  luaUpdate = luaLateUpdate = nullptr;
  luaFixedUpdate = nullptr;
  luaExceptionError = nullptr;
}

template <class... Args>
void LuaUpdater::Call(const engine::Action<Args...>& function, Args... arguments) {
  if (!function) return;
  try {
    function(arguments...);
  } catch (const engine::Error& error) {
    Log::LogError(fmt::format("Unhandled Exception: LuaScriptException: {}.lua\n{}", error.what(), error.Stack()));
    if (luaExceptionError) luaExceptionError(error.what(), error.Stack());
  }
}

void LuaUpdater::Update() {
  if (!ResourcesHelper::stopLuaUpdate) Call(luaUpdate, Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void LuaUpdater::LateUpdate() { Call(luaLateUpdate, Time::DeltaTime(), Time::UnscaledDeltaTime()); }
void LuaUpdater::FixedUpdate() { Call(luaFixedUpdate, Time::FixedDeltaTime()); }

}  // namespace pz::framework
