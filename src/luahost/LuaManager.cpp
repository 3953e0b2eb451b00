#include "luahost/LuaManager.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/lua/PinnedArray.h"
#include "engine/scene/Time.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/log/Log.h"
#include "framework/timer/TimeManager.h"
#include "framework/tween/TweenHelper.h"
#include "luahost/LuaUpdater.h"

namespace pz::framework {
namespace {

using engine::LuaState;

template <class Action>
void LogLuaFailure(Action action) {
  try {
    action();
  } catch (const std::exception& error) {
    Log::LogError(fmt::format("Lua exception : {}\n {}", error.what(), engine::StackOf(error)));
  }
}

void PinArray(engine::Ref<engine::LuaTable> table, engine::PinnedArray& access) { access.Bind(std::move(table)); }

}  // namespace

void LuaManager::Reflect(engine::Class<LuaManager>& type) {
  ReflectSingleton(type)
      .Constant("luaScriptsFolder", luaScriptsFolder)
      .Constant("commonMainScriptName", commonMainScriptName)
      .Constant("luaGCFrameStep", luaGCFrameStep)
      .Property("HasGameStart", &LuaManager::HasGameStart)
      .Method("GetLuaEnv", &LuaManager::GetLuaEnv)
      .Method("OnInit", &LuaManager::OnInit)
      .Method("LoadScript", &LuaManager::LoadScript)
      .Method("SafeDoString", &LuaManager::SafeDoString)
      .Method("LuaFullGc", &LuaManager::LuaFullGc)
      // Scripts mark sections for a profiler that the client does not carry.
      .Method("ProfilerCheckStart", [](LuaManager&, const engine::OptionalText&) {})
      .Method("ProfilerCheckEnd", [](LuaManager&) {})
      .Static("CustomLoader",
              [](const std::string& name, std::string& rewritten) { return CustomLoader(rewritten = name); });
}

std::optional<std::string> LuaManager::CustomLoader(std::string& name) {
  // A debugger's native module, which is no script.
  if (name.ends_with("emmy_core")) return std::nullopt;
  name = engine::ReplaceAll(name, ".", "/");
  return LuaFileHelper::Inst().ReadAllByte(fmt::format("{}/{}.lua", luaScriptsFolder, name));
}

void LuaManager::InitLuaEnv() {
  hasGameStart_ = false;
  try {
    luaEnv = engine::New<LuaState>();
  } catch (const std::exception&) {
    return Log::LogError("InitLuaEnv null!!!");
  }
  luaEnv->Globals()->Set("lua_safe_pin_bind",
                         engine::Action<engine::Ref<engine::LuaTable>, engine::PinnedArray&>(&PinArray));
  luaEnv->AddBuiltInModule("rapidjson", LuaState::Module::Json);
  luaEnv->AddBuiltInModule("bit", LuaState::Module::Bit);
  luaEnv->AddBuiltInModule("fixmath64", LuaState::Module::FixMath64);
  luaEnv->AddBuiltInModule("fixmath32", LuaState::Module::FixMath32);
  luaEnv->AddLoader(&CustomLoader);
}

void LuaManager::OnInit() {
  if (!luaEnv) return;
  LoadScript(commonMainScriptName);
  luaUpdater = GetSceneObject().GetOrAddComponent<LuaUpdater>();
  LogLuaFailure([this] { luaUpdater->OnInit(*luaEnv); });
  hasGameStart_ = true;
}

void LuaManager::LoadScript(const std::string& name) {
  // The name goes into a chunk, where it must stay one string.
  const std::string quoted = engine::ReplaceAll(engine::ReplaceAll(name, "\\", "\\\\"), "'", "\\'");
  SafeDoString(fmt::format("require('{0}')", quoted));
}

void LuaManager::SafeDoString(std::string_view chunk) {
  if (luaEnv) LogLuaFailure([&] { luaEnv->DoString(chunk, "chunk"); });
}

void LuaManager::LuaFullGc() {
  if (luaEnv) luaEnv->CollectGarbage();
}

void LuaManager::Dispose() {
  if (luaUpdater) luaUpdater->OnDispose();
  if (!luaEnv) return;
  LogLuaFailure([this] {
    luaEnv->Dispose();
    luaEnv = nullptr;
  });
}

void LuaManager::Update() {
  if (vesk::TimeManager::Inst().pause || !luaEnv) return;
  luaEnv->Tick();
  TweenHelper::Inst().Update();
  if (engine::Time::FrameCount() % luaGCFrameStep == 0) LuaFullGc();
}

void LuaManager::OnApplicationFocus(bool focused) {
  if (hasGameStart_) SafeDoString(focused ? "GameMain.onApplicationFocus(true)" : "GameMain.onApplicationFocus(false)");
}

void LuaManager::OnApplicationQuit() {
  if (hasGameStart_) SafeDoString("GameMain.onApplicationQuit()");
}

// Scripts hold this component and it holds their state, so neither would ever let go of the other.
void LuaManager::OnDestroy() {
  if (luaEnv) std::exchange(luaEnv, nullptr)->DisposeWhenIdle();
}

}  // namespace pz::framework
