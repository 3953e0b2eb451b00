#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "framework/util/ComponentSingleton.h"
#include "framework/util/LODLevel.h"

/// What the launch asks of the services that draw, sound, load and speak to the platform. `app/Modules.cpp` installs
/// each one whose library the client has; the launch passes over a missing one, and says so where it matters.
struct LaunchServices {
  /// The splash: in bundle mode the template at kSplashPath of the bundle kSplashBundle, counted, else the built-in
  /// one at kSplashResourcePath. Its canvas is drawn by the UI camera at kSplashSortingOrder. It is given back as the
  /// asset kSplashAssetName, whose bundle goes kSplashUnloadDelay seconds later.
  static constexpr const char* kSplashPath = "Splash/Splash";
  static constexpr const char* kSplashBundle = "ui_prefabs";
  static constexpr const char* kSplashResourcePath = "UI/Splash/Splash";
  static constexpr const char* kSplashAssetName = "Splash";
  static constexpr int kSplashSortingOrder = 10500;
  static constexpr float kSplashUnloadDelay = 10;

  /// Whether the platform library is ready. Asked at once and then at the end of each frame until it says so.
  /// None: there is no platform library, which counts as ready.
  engine::Callback<bool()> platformReady;
  /// Makes the camera of `uiCamera` clear to black, or with `depthOnly` clear only its depth.
  engine::Action<engine::SceneObject&, bool> setUpCamera;
  /// Lends the splash, drawn by the camera of `uiCamera` in front of everything: from the bundles in bundle mode,
  /// else from the built-in resources. None when there is none.
  engine::Callback<engine::Handle<engine::SceneObject>(engine::SceneObject&, bool)> takeSplash;
  /// Gives the splash back; in bundle mode its bundle is let go some seconds later.
  engine::Action<engine::SceneObject&, bool> releaseSplash;
  /// Hands the bundle mode to the asset loader and warms the shaders up.
  engine::Action<bool> setBundleMode;
  /// Hands the level of detail to the asset loader; called in the editor only.
  engine::Action<LODLevel> setLodLevel;
  /// Wakes the sound engine when the application gains focus, and suspends it when it loses focus.
  engine::Action<bool> setFocused;
  /// Starts the in-game debugger overlay, when a script asks for it.
  engine::Action<> openDebugger;
  /// Shows or hides the scene camera's focus and UI cameras.
  engine::Action<bool> showSceneCameras;
  /// Run in every frame once the scripts have started, after the timer service and in this order.
  std::vector<engine::Action<>> ticks;
};

/// The boot component: it carries the start-up settings, runs the launch, and from then on ticks the services that
/// are no components themselves.
class LuaGameLaunch : public pz::framework::ComponentSingleton<LuaGameLaunch> {
 public:
  static void Reflect(engine::Class<LuaGameLaunch>& type);

  /// The running client's services; empty until they are installed.
  static LaunchServices& Services();

  /// Throws, so that crash reporting can be tried out.
  static void testCrashes();

  /// Hides or shows the object "Scene" and the scene cameras, and stops or resumes the Lua-driven views.
  void VisibleGame(bool visible);
  void PauseGame() { VisibleGame(false); }
  void ResumeGame() { VisibleGame(true); }
  /// Starts the in-game debugger overlay; a client without one says so.
  void OpenDebugger();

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
  void OnApplicationFocus(bool focused) override;

  engine::Routine Launch();
  void HandOverSettings();
  engine::Handle<engine::SceneObject> ShowSplash(engine::Handle<engine::SceneObject> uiCamera);
  void StartScripts();

  bool startFinish = false;
  engine::Handle<engine::SceneObject> scene;
};
