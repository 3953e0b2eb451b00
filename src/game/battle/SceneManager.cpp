/*
 * Keeps one scene object per playable scene and runs the current one in fixed steps taken from
 * gathered frame time. init must come before ChangeScene, which finds scenes only in the pool that
 * init fills. ChangeScene prepares a scene and leaves it in SceneInit, so its units stand still
 * until its own loading sets it running.
 */
#include "game/battle/SceneManager.h"

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "framework/log/Logger.h"
#include "framework/timer/TimeManager.h"

namespace vesk {
namespace {

std::string NameOf(SceneID id) {
  switch (id) {
    case SceneID::None:
      return "None";
    case SceneID::HangUpScene:
      return "HangUpScene";
    case SceneID::FightScene:
      return "FightScene";
    case SceneID::End:
      return "End";
  }
  // Reached by ids outside the enum, which ChangeScene can produce because it casts a plain
  // number; they are logged as that number.
  return std::to_string(static_cast<int>(id));
}

}  // namespace

void SceneManager::Reflect(engine::Class<SceneManager>& type) {
  type.NotConstructible()
      .StaticProperty("Inst", &SceneManager::Inst)
      .Field("curScene", &SceneManager::curScene)
      .Method("init", &SceneManager::init)
      .Method("CreateScene", &SceneManager::CreateScene)
      .Method("ChangeScene", &SceneManager::ChangeScene)
      .Defaults({""})
      .Method("Stop", &SceneManager::Stop)
      .Method("Play", &SceneManager::Play)
      .Method("Update", &SceneManager::Update)
      .Method("UpdateGame", &SceneManager::UpdateGame);
}

SceneManager& SceneManager::Inst() { return engine::Singleton<SceneManager>(); }

void SceneManager::init() {
  Logger::log(" 场景初始化完成", "[VYR]");
  scenePool.clear();
  CreateScene();
  // Drops time left over from before, so the first update does not run steps for it.
  curGameUpdateTime = 0;
  scene_start = true;
}

void SceneManager::CreateScene() {
  // Assigning by key replaces the scene held there, so a second call starts over with new scenes.
  scenePool[SceneID::HangUpScene] = engine::New<HangUpScene>();
  scenePool[SceneID::FightScene] = engine::New<FightScene>();
}

void SceneManager::ChangeScene(int id, const std::string&) {
  const auto sceneId = static_cast<SceneID>(id);
  Logger::log(" 场景切换 " + NameOf(sceneId), "[VYR]");
  const auto found = scenePool.find(sceneId);
  if (found == scenePool.end() || !found->second) {
    // An id without a scene, such as 3 for End, also clears the current scene, and UpdateGame then
    // has nothing to advance.
    curScene = nullptr;
    Logger::log(" 场景没有注册 " + NameOf(sceneId), "");
    return;
  }
  curScene = found->second;
  // Kept before the load, whose failure passes on to the caller.
  const engine::Ref<Scene> scene = curScene;
  scene->RegisterHeroAndEnemyPos();
  scene->m_sceneState = SceneState::SceneInit;
  scene->sceneName = scene->getCurSceneName();
  scene->sceneObjName = scene->getCurSceneObjName();
}

void SceneManager::Update() {
  // No time is gathered while stopped, so Play does not set off a burst of late steps.
  if (!scene_start) return;
  const TimeManager& clock = TimeManager::Inst();
  curGameUpdateTime += engine::Time::UnscaledDeltaTime() * clock.TimeSpeed;
  // A long frame catches up, up to kMostStepsBehind steps, and the remainder carries over.
  while (clock.TakeStep(curGameUpdateTime)) UpdateGame();
}

void SceneManager::UpdateGame() {
  const TimeManager& clock = TimeManager::Inst();
  // A script's update may change scenes; the step keeps the scene it began with.
  const engine::Ref<Scene> scene = curScene;
  // With a scaled step of zero the normal update is skipped, but the unscaled one below still
  // runs.
  if (clock.DeltaTime() > 0) {
    if (!scene) return;
    scene->Update(clock.DeltaTime());
  }
  if (scene) scene->Update_UnScale(clock.UnScaleDeltaTime());
}

}  // namespace vesk
