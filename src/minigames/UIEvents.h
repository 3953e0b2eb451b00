#pragma once

#include <string>

#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"

namespace engine {
class AssetRequest;
class Slider;
}  // namespace engine

namespace minigames {

class GridCell;
class Mission;
class TableLevel;

/// The handlers that the pairs scenes bind to their controls. Scenes reach them as methods of a `UIEvents` of
/// theirs; the game's own pieces call them directly. "The sound" of a handler is the water bubble of
/// `AudioSources`.
class UIEvents final : public engine::Component {
 public:
  static void Reflect(engine::Class<UIEvents>& type);

  static constexpr const char* kMissionsScene = "TessomiMissions";
  static constexpr const char* kLevelsScene = "TessomiLevels";
  static constexpr const char* kGameScene = "TessomiGame";

  static void ChangeMusicLevel(engine::Handle<engine::Slider> slider);
  static void ChangeEffectsLevel(engine::Handle<engine::Slider> slider);
  static void ShowResetGameConfirmDialog();
  static void ShowExitConfirmDialog();
  /// By the name of the button pressed: "YesButton" or "NoButton".
  static void ResetGameConfirmDialogEvent(engine::Handle<engine::SceneObject> button);
  static void ExitConfirmDialogEvent(engine::Handle<engine::SceneObject> button);
  static void MissionButtonEvent(engine::Handle<Mission> mission);
  static void LevelButtonEvent(engine::Handle<TableLevel> level);
  static void GridCellButtonEvent(engine::Handle<GridCell> cell);
  static void GameNextButtonEvent();
  static void GameBackButtonEvent();
  static void GameRefreshButtonEvent();
  static void GameMenuButtonEvent();
  static void WinDialogNextButtonEvent();
  /// The sound, then the scene loads in a later frame.
  static void LoadMissionsScene();
  static void LoadLevelsScene();
  static void LoadGameScene();
  static void LoadMainScene() {}
  static void LoadHowToPlayScene() {}
  static void LoadOptionsScene() {}

  /// The scene load under way, or the last one; none before the first.
  static engine::Ref<engine::AssetRequest> SceneLoading();

 private:
  static void LoadScene(const char* name);
};

}  // namespace minigames
