#pragma once

#include <string>

#include "engine/base/Math.h"
#include "framework/util/ComponentSingleton.h"
#include "framework/util/LODLevel.h"

/// The boot component: it carries the start-up settings, runs the launch, and from then on ticks the services that
/// are no components themselves.
class LuaGameLaunch : public pz::framework::ComponentSingleton<LuaGameLaunch> {
 public:
  static void Reflect(engine::Class<LuaGameLaunch>& type);

  /// Throws, so that crash reporting can be tried out.
  static void testCrashes();

  /// Hides or shows the object "Scene" and the scene cameras, and stops or resumes the Lua-driven views.
  void VisibleGame(bool visible);
  void PauseGame() { VisibleGame(false); }
  void ResumeGame() { VisibleGame(true); }

  bool useXxTea = true;
  bool useAssetBundle = true;
  bool useHovBattle = false;
  int frameRate = 60;
  /// The design screen size. This and the next are only read by scripts, as is `showOnGUIFlag`.
  engine::Vector2Int FixScreenRatio{1280, 720};
  bool openLuaProfiler = false;
  bool readOnlyDirFlag = false;
  bool showOnGUIFlag = false;
  /// Counts in the editor only.
  LODLevel lod_Level = LODLevel::High;
  std::string battleNumAtlasName = "language_zh_cn";

 private:
  void Awake() override;
  void Start() override;
  void Update() override;

  engine::Routine Launch();
  void HandOverSettings();
  void StartScripts();

  bool startFinish = false;
  engine::Handle<engine::SceneObject> scene;
};
