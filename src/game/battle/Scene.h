#pragma once

#include <string>
#include <vector>

#include "engine/lua/LuaState.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/FixHelper.h"

namespace vesk {

class CameraController;
class PlayerManager;
class SceneGuide;

enum class SceneID { None = 0, HangUpScene = 1, FightScene = 2, End = 3 };
enum class SceneState { SceneInit = 0, SceneReady = 1, SceneReadyRun = 2, SceneRuning = 3, SceneStop = 4 };

/// A battle scene: where its units spawn, read from its Lua data, and the units themselves.
class Scene : public engine::Object {
 public:
  static void Reflect(engine::Class<Scene>& type);

  explicit Scene(SceneID id = SceneID::None);
  ~Scene() override;

  SceneID ID() const { return m_id; }
  virtual std::string getCurSceneName() { return "chapter1"; }
  virtual std::string getCurSceneObjName() { return "fightscene_data1"; }
  std::string getSceneType() const;

  void Enter(const std::string& data);
  void LoadSync(const std::string& data);
  /// Finds the scene's objects and finishes loading; a missing object is logged and ends it early.
  void InitScene();
  /// Reads the spawn positions from "Battle.Data.SceneInfo.<name>_info". A module that fails passes its error on.
  void RegisterHeroAndEnemyPos();
  /// Zero for an index that the list lacks.
  FixVector3 FindSpawnPosition(int camp, int index) const;

  virtual void Update(float time);
  virtual void Update_UnScale(float time);
  void Destroy() {}

  SceneID m_id;
  engine::Ref<PlayerManager> plyMgr;
  std::string sceneName;
  std::string sceneObjName;
  engine::Handle<engine::SceneObject> sceneRoot;
  engine::Handle<engine::SceneObject> obj;
  /// The camera rig on the scene object's child "Camera", or none.
  engine::Handle<CameraController> cameraController;
  engine::Handle<engine::Transform> hpBarContent;
  SceneState m_sceneState = SceneState::SceneInit;
  bool gameover = false;
  std::vector<FixVector3> heroPosList;
  std::vector<FixVector3> enemyPosList;
  engine::Ref<SceneGuide> m_guide;

 protected:
  virtual void LoadFinish() {}
  void RefreshNames();

 private:
  std::vector<FixVector3> ReadPositions(const engine::Ref<engine::LuaTable>& module, const std::string& path) const;
};

class FightScene : public Scene {
 public:
  FightScene() : Scene(SceneID::FightScene) {}
};

/// The idle scene: the guide runs ahead and the three heroes follow it.
class HangUpScene : public Scene {
 public:
  HangUpScene() : Scene(SceneID::HangUpScene) {}

  std::string getCurSceneName() override;
  std::string getCurSceneObjName() override { return "hangUpscene_data_w"; }

 protected:
  void LoadFinish() override;
};

/// A marker that glides along +x, speeding up to `maxSpeed`.
class SceneGuide : public engine::Object {
 public:
  static void Reflect(engine::Class<SceneGuide>& type);

  void Init(engine::Handle<engine::Transform> guide, engine::Handle<Scene> scene, int mode);
  FixVector3 GetPoint(int index) const;
  void Play();
  void Stop() { moving = false; }
  void Update(float time);

  int m_mode = 0;
  FixVector3 m_gapPos;
  engine::Handle<Scene> m_scene;
  FixVector3 startPosition;
  FixVector3 position;
  FixVector3 moveDirection;
  engine::Handle<engine::Transform> m_guide;
  bool moving = false;
  float curSpeed = 0;
  float maxSpeed = 4;
};

struct HangUpMoveConfig {
  static void Reflect(engine::Class<HangUpMoveConfig>& type);

  std::string sceneName;
  std::vector<float> times;
};

/// Move timings of the idle scene, kept with the scene's data.
class HangUpSceneConfig : public engine::Object {
 public:
  static void Reflect(engine::Class<HangUpSceneConfig>& type);

  HangUpMoveConfig mDefaultConfig;
  std::vector<HangUpMoveConfig> configs;
  float enemyHpRate = 6;
};

}  // namespace vesk
