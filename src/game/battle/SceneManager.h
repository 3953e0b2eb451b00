#pragma once

#include <map>
#include <string>

#include "game/battle/Scene.h"

namespace vesk {

/// Holds the two battle scenes and advances the current one in fixed battle steps. The scripts call Update once a
/// frame.
class SceneManager : public engine::Object {
 public:
  static void Reflect(engine::Class<SceneManager>& type);
  static SceneManager& Inst();

  void init();
  void CreateScene();
  void ChangeScene(int id, const std::string& data);
  void Stop() { scene_start = false; }
  void Play() { scene_start = true; }
  /// Adds the frame's unscaled time x the game speed and runs one battle step for each whole step in it.
  void Update();
  void UpdateGame();

  bool scene_start = false;
  std::map<SceneID, engine::Ref<Scene>> scenePool;
  engine::Ref<Scene> curScene;
  float curGameUpdateTime = 0;
};

}  // namespace vesk
