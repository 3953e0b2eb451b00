/*
 * Sets up a battle scene and passes time on to its units. A scene's virtual getters supply its
 * names, the names select the Lua table with the spawn positions and the object under the scene
 * root, and LoadFinish then fills the scene and sets it running. The names must be refreshed
 * before InitScene, which looks the object up by sceneObjName. Updates reach the unit manager only
 * in the two running states and while gameover is false. The guide keeps its own fixed-point
 * position and writes it to its transform.
 */
#include "game/battle/Scene.h"

#include <algorithm>

#include "assets/AudioHelper.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Transform.h"
#include "framework/log/Logger.h"
#include "game/battle/LuaTableLoader.h"
#include "game/battle/Player.h"
#include "game/camera/CameraController.h"

namespace vesk {

void Scene::Reflect(engine::Class<Scene>& type) {
  type.Property("ID", &Scene::ID)
      .Field("plyMgr", &Scene::plyMgr)
      .Field("sceneName", &Scene::sceneName)
      .Field("sceneObjName", &Scene::sceneObjName)
      .Field("sceneRoot", &Scene::sceneRoot)
      .Field("obj", &Scene::obj)
      .Field("cameraController", &Scene::cameraController)
      .Field("hpBarContent", &Scene::hpBarContent)
      .Field("m_sceneState", &Scene::m_sceneState)
      .Field("gameover", &Scene::gameover)
      .Field("heroPosList", &Scene::heroPosList)
      .Field("enemyPosList", &Scene::enemyPosList)
      .Field("m_guide", &Scene::m_guide)
      .Method("getCurSceneName", &Scene::getCurSceneName)
      .Method("getCurSceneObjName", &Scene::getCurSceneObjName)
      .Method("getSceneType", &Scene::getSceneType)
      .Method("Enter", &Scene::Enter)
      .Method("LoadSync", &Scene::LoadSync)
      .Method("InitScene", &Scene::InitScene)
      .Method("RegisterHeroAndEnemyPos", &Scene::RegisterHeroAndEnemyPos)
      .Method("FindSpawnPosition", &Scene::FindSpawnPosition)
      .Method("Update", &Scene::Update)
      .Method("Update_UnScale", &Scene::Update_UnScale)
      .Method("Destroy", &Scene::Destroy);
}

// The unit manager exists from construction on, so the updates and LoadFinish use plyMgr without a
// check.
Scene::Scene(SceneID id) : m_id(id), plyMgr(engine::New<PlayerManager>()) {}
// Defined here, where PlayerManager is a complete type; the header only declares it.
Scene::~Scene() = default;

// Both playable scenes share one root object, "sceneRoot_chapter"; any other id looks for
// "sceneRoot_none".
std::string Scene::getSceneType() const {
  return m_id == SceneID::HangUpScene || m_id == SceneID::FightScene ? "chapter" : "none";
}

void Scene::RefreshNames() {
  sceneName = getCurSceneName();
  sceneObjName = getCurSceneObjName();
}

// The positions are read first, so an error from the Lua module leaves m_sceneState as it was.
void Scene::Enter(const std::string&) {
  RegisterHeroAndEnemyPos();
  m_sceneState = SceneState::SceneInit;
  RefreshNames();
}

void Scene::LoadSync(const std::string&) { RefreshNames(); }

// Needs sceneObjName to be set already. An early return skips LoadFinish, so the state does not
// change and a scene that was not running stays still.
void Scene::InitScene() {
  sceneRoot = engine::SceneObject::Find("sceneRoot_" + getSceneType());
  if (!sceneRoot) {
    Logger::logError(" sceneRoot 找不到");
    return;
  }
  const engine::Handle<engine::Transform> found = sceneRoot->GetTransform().Find(sceneObjName);
  if (!found) {
    Logger::logError(sceneObjName + " 找不到");
    return;
  }
  obj = found->GetSceneObject();
  obj->SetActive(true);
  // The camera and the health bar parent are optional: without them the fields hold none and
  // loading goes on.
  const engine::Handle<engine::Transform> camera = found->Find("Camera");
  cameraController = camera ? camera->GetSceneObject().GetComponent<CameraController>() : nullptr;
  hpBarContent = found->Find("HpBarContent");
  // Comes last because overrides rely on the fields set above; HangUpScene searches under obj.
  LoadFinish();
}

std::vector<FixVector3> Scene::ReadPositions(const engine::Ref<engine::LuaTable>& module,
                                             const std::string& path) const {
  std::vector<FixVector3> positions;
  const auto list = module->GetPath<engine::Ref<engine::LuaTable>>(path);
  if (!list) return positions;
  for (const auto& [key, value] : list->Entries()) {
    const engine::Ref<engine::LuaTable> entry =
        value.IsObject() ? engine::Cast<engine::LuaTable>(value.AsObject()) : nullptr;
    // A value that is not a table is skipped and leaves no gap, so later positions move down: a
    // table, a number and a table give indexes 0 and 1.
    if (!entry) continue;
    positions.emplace_back(entry->Get<float>("x"), entry->Get<float>("y"), entry->Get<float>("z"));
  }
  return positions;
}

void Scene::RegisterHeroAndEnemyPos() {
  // Cleared before the load, so a missing module leaves empty lists and not the positions of an
  // earlier load.
  heroPosList.clear();
  enemyPosList.clear();
  RefreshNames();
  const engine::Ref<engine::LuaTable> module =
      LuaTableLoader::Inst().LoadTable("Battle.Data.SceneInfo." + sceneName + "_info");
  if (!module) return;
  // Chapter scenes share the top key "chapter" although each has its own module. The idle scene
  // loads "Battle.Data.SceneInfo.chapter1_info" and reads "chapter.hangUpscene_data_w.HeroPos"
  // from it.
  const std::string prefix = sceneName.find("chapter") != std::string::npos ? "chapter" : sceneName;
  heroPosList = ReadPositions(module, prefix + "." + sceneObjName + ".HeroPos");
  enemyPosList = ReadPositions(module, prefix + "." + sceneObjName + ".EnemyPos");
}

FixVector3 Scene::FindSpawnPosition(int camp, int index) const {
  // Camp 1 is the heroes; every other value reads the enemy list.
  const std::vector<FixVector3>& list = camp == 1 ? heroPosList : enemyPosList;
  // The sign is tested before the cast, which would turn a negative index into a huge one. With
  // three positions, index 2 gives the third and index 3 gives zero.
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : FixVector3::zero();
}

void Scene::Update(float time) {
  if ((m_sceneState == SceneState::SceneReadyRun || m_sceneState == SceneState::SceneRuning) && !gameover) {
    plyMgr->Update(time);
  }
}

void Scene::Update_UnScale(float time) {
  if ((m_sceneState == SceneState::SceneReadyRun || m_sceneState == SceneState::SceneRuning) && !gameover) {
    plyMgr->Update_UnScale(time);
  }
}

std::string HangUpScene::getCurSceneName() {
  LuaTableLoader::Inst().getCurStage();
  return "chapter1";
}

void HangUpScene::LoadFinish() {
  pz::framework::AudioHelper::Instance().PostEvtBGM("play_hangup_bgm", false);
  // The guide is optional; without the child "Guide" the heroes are still created and the scene
  // still runs.
  if (const engine::Handle<engine::Transform> guide = obj->GetTransform().Find("Guide")) {
    m_guide = engine::New<SceneGuide>();
    m_guide->Init(guide, *this, 3);
    m_guide->Play();
  }
  for (int index = 0; index < 3; ++index) plyMgr->CreatePlayer("", 1, index);
  // Set after the heroes exist, because this state is what lets Update through to them.
  m_sceneState = SceneState::SceneRuning;
  gameover = false;
}

void SceneGuide::Reflect(engine::Class<SceneGuide>& type) {
  type.Field("m_mode", &SceneGuide::m_mode)
      .Field("startPosition", &SceneGuide::startPosition)
      .Field("position", &SceneGuide::position)
      .Field("moveDirection", &SceneGuide::moveDirection)
      .Field("m_guide", &SceneGuide::m_guide)
      .Field("moving", &SceneGuide::moving)
      .Field("curSpeed", &SceneGuide::curSpeed)
      .Field("maxSpeed", &SceneGuide::maxSpeed)
      .Method("Init", &SceneGuide::Init)
      .Method("GetPoint", &SceneGuide::GetPoint)
      .Method("Play", &SceneGuide::Play)
      .Method("Stop", &SceneGuide::Stop)
      .Method("Update", &SceneGuide::Update);
}

void SceneGuide::Init(engine::Handle<engine::Transform> guide, engine::Handle<Scene> scene, int mode) {
  m_mode = mode;
  m_gapPos = FixVector3(40, 0, 0);
  m_scene = scene;
  m_guide = guide;
  // Without a transform the guide starts at the origin and still moves its own position.
  const engine::Vector3 at = guide ? guide->Position() : engine::Vector3{};
  startPosition = position = FixVector3(at.x, at.y, at.z);
  moveDirection = FixVector3::right();
}

// Reads the transform, not the field `position`, and gives the same point for every index.
FixVector3 SceneGuide::GetPoint(int) const {
  const engine::Vector3 at = m_guide ? m_guide->Position() : engine::Vector3{};
  return {at.x, at.y, at.z};
}

// Only the speed starts over; the guide goes on from the position it had when it stopped.
void SceneGuide::Play() {
  moving = true;
  curSpeed = 0;
}

void SceneGuide::Update(float time) {
  if (!moving) return;
  // Gains 3.5 units per second each second, so from rest a step of 0.1 s gives 0.35, and the
  // default limit of 4 is reached after about 1.14 s.
  curSpeed = std::min(curSpeed + time * 3.5f, maxSpeed);
  // Adds to the stored position and never reads the transform back, so a move made to the
  // transform elsewhere is overwritten by the next update.
  position = position + (moveDirection * curSpeed) * time;
  if (m_guide) m_guide->SetPosition(position.ToVector3());
}

void HangUpMoveConfig::Reflect(engine::Class<HangUpMoveConfig>& type) {
  type.Field("sceneName", &HangUpMoveConfig::sceneName).Field("times", &HangUpMoveConfig::times);
}

void HangUpSceneConfig::Reflect(engine::Class<HangUpSceneConfig>& type) {
  type.Field("mDefaultConfig", &HangUpSceneConfig::mDefaultConfig)
      .Field("configs", &HangUpSceneConfig::configs)
      .Field("enemyHpRate", &HangUpSceneConfig::enemyHpRate);
}

}  // namespace vesk
