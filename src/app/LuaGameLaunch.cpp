/*
 * Runs the start of the game as a routine spread over several frames, then ticks services from
 * Update. Awake prepares the component, Start begins Launch, and Launch waits for the platform,
 * hands the settings over, shows the splash, starts the scripts and gives the splash back. The
 * flag startFinish joins the two halves: Update does nothing until StartScripts has set it.
 * Drawing, sound and platform work goes through the LaunchServices callbacks, each tested before
 * use because it may be empty.
 */
#include "app/LuaGameLaunch.h"

#include "assets/ResourcesHelper.h"
#include "assets/RoutineHost.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Application.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/log/Log.h"
#include "framework/log/Logger.h"
#include "framework/timer/TimeManager.h"
#include "framework/timer/TimeTools.h"
#include "framework/util/Uncompress.h"
#include "luahost/LuaManager.h"
#include "net/http/HttpRequest.h"

using engine::Application;
using engine::Handle;
using engine::SceneObject;
using pz::framework::Log;
using pz::framework::LuaFileHelper;
using pz::framework::LuaManager;
using pz::framework::ResourcesHelper;

namespace {

// The first wait runs from the splash to the start of the scripts, the second from there to its
// release, so the splash stays for at least about 0.6 seconds.
constexpr float kSecondsBeforeScripts = 0.2f;
constexpr float kSecondsBeforeSplashRelease = 0.4f;

}  // namespace

// The field names double as keys of the settings: ApplySettings in Client.cpp looks each stored
// field up by the name given here, so a renamed field no longer picks up its setting.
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
      .Method("OpenDebugger", &LuaGameLaunch::OpenDebugger)
      // The client carries no Lua profiler.
      .Method("OpenLuaProfiler", [](LuaGameLaunch&) {})
      .Static("testCrashes", &LuaGameLaunch::testCrashes);
}

// The table is an engine singleton, so it ends with a client's other singletons, and InstallAll
// fills it again for the next client.
LaunchServices& LuaGameLaunch::Services() { return engine::Singleton<LaunchServices>(); }

// The handle is empty on purpose; using it is what throws.
void LuaGameLaunch::testCrashes() { engine::Handle<engine::SceneObject>()->SetActive(true); }

// Hiding looks "Scene" up and remembers it; showing uses only the remembered handle. Hiding twice
// therefore still leaves a scene that can be shown again, while showing without an earlier hide
// touches no scene object.
void LuaGameLaunch::VisibleGame(bool visible) {
  ResourcesHelper::stopClientUpdate = !visible;
  // A scene that is hidden already cannot be found, and must not be forgotten.
  if (const auto found = visible ? nullptr : SceneObject::Find("Scene")) scene = found;
  if (scene) scene->SetActive(visible);
  if (const auto& show = Services().showSceneCameras) show(visible);
}

void LuaGameLaunch::OpenDebugger() {
  if (const auto& open = Services().openDebugger) return open();
  Log::LogWarn("LuaGameLaunch: this client has no debugger overlay");
}

void LuaGameLaunch::Awake() {
  // Before the index and the scripts are read: an update that a crash cut short is either whole or gone.
  pz::framework::Uncompress::Recover();
  Application::reportsPerformance = false;
  ComponentSingleton::Awake();
  // Services whose routines outlive every screen run them here.
  pz::framework::RoutineHost::Set(*this);
}

void LuaGameLaunch::Start() { StartRoutine(Launch()); }

engine::Routine LuaGameLaunch::Launch() {
  const LaunchServices& services = Services();
  const Handle<SceneObject> uiCamera = SceneObject::Find("UICamera");
  if (!uiCamera) {
    Log::LogWarn("LuaGameLaunch: the scene has no object \"UICamera\"; the launch goes on without it");
  } else if (services.setUpCamera) {
    services.setUpCamera(*uiCamera, false);
  }

  while (services.platformReady && !services.platformReady()) co_await engine::EndOfFrame();
  startFinish = false;
  Application::sleepTimeout = Application::kNeverSleep;
  co_await engine::EndOfFrame();

  // The bundle mode must reach the asset loader before ShowSplash asks for the splash.
  HandOverSettings();
  const Handle<SceneObject> splash = ShowSplash(uiCamera);
  co_await engine::Seconds(kSecondsBeforeScripts);

  StartScripts();
  co_await engine::Seconds(kSecondsBeforeSplashRelease);

  if (splash && services.releaseSplash) services.releaseSplash(*splash, useAssetBundle);
}

void LuaGameLaunch::HandOverSettings() {
  ResourcesHelper::useAssetBundle = useAssetBundle;
  if (const auto& hand = Services().setBundleMode) hand(useAssetBundle);
  ResourcesHelper::useTest = false;
  ResourcesHelper::useHovBattle = useHovBattle;
  vesk::TimeManager::Inst().SetTargetFrameRate(static_cast<float>(frameRate));
  Application::targetFrameRate = frameRate;
  // Before the file layer has its switches, so that an updated index wins whatever `readOnlyDirFlag` says.
  LuaFileHelper::Inst().initFileSet();
}

// The camera is switched to depth only even when no splash was found, since Launch has set it to
// clear to black and the scene behind would otherwise stay covered.
Handle<SceneObject> LuaGameLaunch::ShowSplash(Handle<SceneObject> uiCamera) {
  const LaunchServices& services = Services();
  Handle<SceneObject> splash;
  if (uiCamera && services.takeSplash) splash = services.takeSplash(*uiCamera, useAssetBundle);
  if (!splash) Log::LogWarn("LuaGameLaunch: there is no splash; the launch goes on without it");
  // Over the splash, the camera lets the scene behind show through.
  if (uiCamera && services.setUpCamera) services.setUpCamera(*uiCamera, true);
  return splash;
}

// The order matters: the file switches are set before Startup, so they are in place when the
// scripts begin to load, and startFinish comes last. If a step before it throws, the flag stays
// false and Update keeps the services still.
void LuaGameLaunch::StartScripts() {
  LuaFileHelper::useXxTea = useXxTea;
  LuaFileHelper::readOnlyDirFlag = readOnlyDirFlag;
  pz::framework::HttpRequest::Inst().StartHttpEngine(this, "");
  LuaManager::Instance().Startup();
  LuaManager::Instance().OnInit();
  if (const auto& hand = Services().setLodLevel; hand && Application::IsEditor()) hand(lod_Level);
  startFinish = true;
  Logger::log("  初始化 LuaGameLaunch 完成 ");
}

// The timer service goes first, then the ticks in the order of their installation, which
// InstallAll makes the loader before the effects.
void LuaGameLaunch::Update() {
  if (!Application::IsPlaying() || !startFinish) return;
  TimeTools::Inst().Update();
  // Each service's failure is its own: the others still get their frame.
  for (const engine::Action<>& tick : Services().ticks) engine::LogFailures(tick);
}

// Not tied to startFinish, so a change of focus during the launch is passed on too.
void LuaGameLaunch::OnApplicationFocus(bool focused) {
  if (const auto& set = Services().setFocused) set(focused);
}
