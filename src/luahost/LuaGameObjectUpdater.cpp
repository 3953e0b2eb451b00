#include "luahost/LuaGameObjectUpdater.h"

#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"

namespace pz::framework {

void LuaGameObjectUpdater::Reflect(engine::Class<LuaGameObjectUpdater>& type) {
  type.Method("RegistLuaUpdate", &LuaGameObjectUpdater::RegistLuaUpdate);
}

void LuaGameObjectUpdater::RegistLuaUpdate(engine::Action<float, float> update, float interval) {
  luaUpdate = std::move(update);
  intervalTime = interval;
  totalTime = 0;
}

void LuaGameObjectUpdater::Update() {
  totalTime += engine::Time::UnscaledDeltaTime();
  if (!(totalTime > intervalTime)) return;
  totalTime -= intervalTime;
  if (luaUpdate) luaUpdate(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

}  // namespace pz::framework
