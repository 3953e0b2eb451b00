#include "app/LuaGameLaunch.h"

#include "assets/ResourcesHelper.h"
#include "engine/scene/Application.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/log/Logger.h"
#include "framework/timer/TimeManager.h"
#include "framework/timer/TimeTools.h"
#include "luahost/LuaManager.h"
#include "net/http/HttpRequest.h"

using engine::Application;
using pz::framework::LuaFileHelper;
using pz::framework::LuaManager;
using pz::framework::ResourcesHelper;

namespace {

constexpr float kSecondsBeforeScripts = 0.2f;

}  // namespace

void LuaGameLaunch::Reflect(engine::Class<LuaGameLaunch>& type) {
  ReflectSingleton(type)
      .Field("useXxTea", &LuaGameLaunch::useXxTea)
      .Field("useAssetBundle", &LuaGameLaunch::useAssetBundle)
      .Field("useHovBattle", &LuaGameLaunch::useHovBattle)
      .Field("frameRate", &LuaGameLaunch::frameRate)
      .Field("FixScreenRatio", &LuaGameLaunch::FixScreenRatio)
      .Field("openLuaProfiler", &LuaGameLaunch::openLuaProfiler)
      .Field("readOnlyDirFlag", &LuaGameLaunch::readOnlyDirFlag)
      .Field("showOnGUIFlag", &LuaGameLaunch::showOnGUIFlag)
      .Field("lod_Level", &LuaGameLaunch::lod_Level)
      .Field("battleNumAtlasName", &LuaGameLaunch::battleNumAtlasName)
      .Method("VisibleGame", &LuaGameLaunch::VisibleGame)
      .Method("PauseGame", &LuaGameLaunch::PauseGame)
      .Method("ResumeGame", &LuaGameLaunch::ResumeGame)
      // The client carries no Lua profiler.
      .Method("OpenLuaProfiler", [](LuaGameLaunch&) {})
      .Static("testCrashes", &LuaGameLaunch::testCrashes);
}

void LuaGameLaunch::testCrashes() { engine::Handle<engine::SceneObject>()->SetActive(true); }

void LuaGameLaunch::VisibleGame(bool visible) {
  ResourcesHelper::stopClientUpdate = !visible;
  // A scene that is hidden already cannot be found, and must not be forgotten.
  if (const auto found = visible ? nullptr : engine::SceneObject::Find("Scene")) scene = found;
  if (scene) scene->SetActive(visible);
}

void LuaGameLaunch::Awake() {
  Application::reportsPerformance = false;
  ComponentSingleton::Awake();
}

void LuaGameLaunch::Start() { StartRoutine(Launch()); }

engine::Routine LuaGameLaunch::Launch() {
  startFinish = false;
  Application::sleepTimeout = Application::kNeverSleep;
  co_await engine::EndOfFrame();

  HandOverSettings();
  co_await engine::Seconds(kSecondsBeforeScripts);

  StartScripts();
}

void LuaGameLaunch::HandOverSettings() {
  ResourcesHelper::useAssetBundle = useAssetBundle;
  ResourcesHelper::useTest = false;
  ResourcesHelper::useHovBattle = useHovBattle;
  vesk::TimeManager::Inst().SetTargetFrameRate(static_cast<float>(frameRate));
  Application::targetFrameRate = frameRate;
  // Before the file layer has its switches, so that an updated index wins whatever `readOnlyDirFlag` says.
  LuaFileHelper::Inst().initFileSet();
}

void LuaGameLaunch::StartScripts() {
  LuaFileHelper::useXxTea = useXxTea;
  LuaFileHelper::readOnlyDirFlag = readOnlyDirFlag;
  pz::framework::HttpRequest::Inst().StartHttpEngine(this, "");
  LuaManager::Instance().Startup();
  LuaManager::Instance().OnInit();
  startFinish = true;
  Logger::log("  初始化 LuaGameLaunch 完成 ");
}

void LuaGameLaunch::Update() {
  if (!Application::IsPlaying() || !startFinish) return;
  TimeTools::Inst().Update();
}
