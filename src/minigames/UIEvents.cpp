/*
 * Turns button presses and slider moves of the pairs scenes into actions on dialogs, audio, the
 * selected mission and level, and scene loads. Controls reach the handlers by the names bound in
 * Reflect. A handler looks its dialog, audio source or game manager up at the moment of the call
 * and skips the step when it finds none, so the same handlers can run in scenes that lack some of
 * them. Scene changes go through LoadScene, which keeps the pending request in one shared state
 * that SceneLoading reads back. A mission or level is selected before its scene load starts, so
 * that the choice stands when the scene comes up.
 */
#include "minigames/UIEvents.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/content/AssetRequest.h"
#include "engine/content/Scenes.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "minigames/PairsData.h"
#include "minigames/PairsDialogs.h"
#include "minigames/PairsGame.h"

namespace minigames {
namespace {

// Shared by the whole process rather than held per component, since the handlers are static and
// several UIEvents may exist.
struct EventsState {
  engine::Ref<engine::AssetRequest> loading;
};

EventsState& State() { return engine::Singleton<EventsState>(); }

// Silent when no AudioSources instance exists.
void TheSound() {
  if (engine::Handle<AudioSources> sources = AudioSources::instance()) sources->PlayWaterBubbleSound();
}

// The index picks the source within AudioSources: 0 for music, 1 for effects. A null slider or a
// missing source leaves the volume as it was.
void SetVolume(size_t index, const engine::Handle<engine::Slider>& slider) {
  if (!slider) return;
  if (engine::Handle<engine::AudioSource> source = AudioSources::Source(index)) source->volume = slider->Value();
}

// Finds the dialog by the name of its scene object, so renaming that object in a scene disconnects
// it from the handlers here. Gives null when the object is not found or carries no ConfirmDialog.
engine::Handle<ConfirmDialog> DialogNamed(std::string_view name) {
  engine::Handle<engine::SceneObject> object = engine::SceneObject::Find(name);
  return object ? object->GetComponent<ConfirmDialog>() : nullptr;
}

void HideDialog(std::string_view name) {
  if (engine::Handle<ConfirmDialog> dialog = DialogNamed(name)) dialog->Hide();
}

// "GameScene" is the name of an object inside the scene, not the name of the scene to load, which
// is kGameScene. The two are independent and must not be merged.
engine::Handle<PairsGameManager> Game() {
  engine::Handle<engine::SceneObject> scene = engine::SceneObject::Find("GameScene");
  return scene ? scene->GetComponent<PairsGameManager>() : nullptr;
}

// False also when no mission is selected, so the menu and win buttons then behave as for a mission
// with several levels.
bool SingleLevelMission() {
  const engine::Ref<SelectedMission>& mission = Mission::Selected();
  return mission && mission->singleLevel;
}

}  // namespace

// The strings are what scene data refers to; changing one breaks the controls bound to it, even
// though the code still compiles. The handlers are static, so captureless lambdas take the
// UIEvents instance and ignore it, and the unary plus turns each lambda into a plain function
// pointer.
void UIEvents::Reflect(engine::Class<UIEvents>& type) {
  // Instance methods, so that the scenes' controls can name them.
  type.Method(
          "ChangeMusicLevel", +[](UIEvents&, engine::Handle<engine::Slider> slider) { ChangeMusicLevel(slider); })
      .Method(
          "ChangeEffectsLevel", +[](UIEvents&, engine::Handle<engine::Slider> slider) { ChangeEffectsLevel(slider); })
      .Method(
          "ShowResetGameConfirmDialog", +[](UIEvents&) { ShowResetGameConfirmDialog(); })
      .Method(
          "ShowExitConfirmDialog", +[](UIEvents&) { ShowExitConfirmDialog(); })
      .Method(
          "ResetGameConfirmDialogEvent",
          +[](UIEvents&, engine::Handle<engine::SceneObject> button) { ResetGameConfirmDialogEvent(button); })
      .Method(
          "ExitConfirmDialogEvent",
          +[](UIEvents&, engine::Handle<engine::SceneObject> button) { ExitConfirmDialogEvent(button); })
      .Method(
          "MissionButtonEvent", +[](UIEvents&, engine::Handle<Mission> mission) { MissionButtonEvent(mission); })
      .Method(
          "LevelButtonEvent", +[](UIEvents&, engine::Handle<TableLevel> level) { LevelButtonEvent(level); })
      .Method(
          "GridCellButtonEvent", +[](UIEvents&, engine::Handle<GridCell> cell) { GridCellButtonEvent(cell); })
      .Method(
          "GameNextButtonEvent", +[](UIEvents&) { GameNextButtonEvent(); })
      .Method(
          "GameBackButtonEvent", +[](UIEvents&) { GameBackButtonEvent(); })
      .Method(
          "GameRefreshButtonEvent", +[](UIEvents&) { GameRefreshButtonEvent(); })
      .Method(
          "GameMenuButtonEvent", +[](UIEvents&) { GameMenuButtonEvent(); })
      .Method(
          "WinDialogNextButtonEvent", +[](UIEvents&) { WinDialogNextButtonEvent(); })
      .Method(
          "LoadMissionsScene", +[](UIEvents&) { LoadMissionsScene(); })
      .Method(
          "LoadLevelsScene", +[](UIEvents&) { LoadLevelsScene(); })
      .Method(
          "LoadGameScene", +[](UIEvents&) { LoadGameScene(); })
      .Method(
          "LoadMainScene", +[](UIEvents&) { LoadMainScene(); })
      .Method(
          "LoadHowToPlayScene", +[](UIEvents&) { LoadHowToPlayScene(); })
      .Method(
          "LoadOptionsScene", +[](UIEvents&) { LoadOptionsScene(); })
      .StaticProperty("sceneLoading", &UIEvents::SceneLoading);
}

void UIEvents::ChangeMusicLevel(engine::Handle<engine::Slider> slider) { SetVolume(0, slider); }
void UIEvents::ChangeEffectsLevel(engine::Handle<engine::Slider> slider) { SetVolume(1, slider); }

// The sound plays whether or not the dialog was found.
void UIEvents::ShowResetGameConfirmDialog() {
  if (engine::Handle<ConfirmDialog> dialog = DialogNamed("ResetGameConfirmDialog")) dialog->Show();
  TheSound();
}

void UIEvents::ShowExitConfirmDialog() {
  if (engine::Handle<ConfirmDialog> dialog = DialogNamed("ExitConfirmDialog")) dialog->Show();
  TheSound();
}

void UIEvents::ResetGameConfirmDialogEvent(engine::Handle<engine::SceneObject> button) {
  // A null button leaves the dialog open and makes no sound, whereas a button of some other name
  // falls through both branches and still closes it.
  if (!button) return;
  if (button->name == "YesButton") {
    // The data is reset before the dialog closes. Without a DataManager the press just closes the
    // dialog.
    if (engine::Handle<DataManager> data = DataManager::Instance()) data->ResetGameData();
  } else if (button->name == "NoButton") {
    engine::Log::Info("Reset Game Confirm Dialog : No button clicked");
  }
  HideDialog("ResetGameConfirmDialog");
  TheSound();
}

// Follows the same path as the reset dialog: null does nothing, and a button of another name only
// closes the dialog.
void UIEvents::ExitConfirmDialogEvent(engine::Handle<engine::SceneObject> button) {
  if (!button) return;
  if (button->name == "YesButton") {
    engine::Log::Info("Exit Confirm Dialog : Yes button clicked");
    // The function carries on after this request, so the dialog is hidden and the sound played on
    // "Yes" as well.
    engine::Application::Quit();
  } else if (button->name == "NoButton") {
    engine::Log::Info("Exit Confirm Dialog : No button clicked");
  }
  HideDialog("ExitConfirmDialog");
  TheSound();
}

void UIEvents::MissionButtonEvent(engine::Handle<Mission> mission) {
  if (!mission) {
    engine::Log::Info("Event parameter value is undefined");
    return;
  }
  // Select comes first because the levels scene is loaded for the mission chosen here.
  mission->Select();
  LoadLevelsScene();
}

void UIEvents::LevelButtonEvent(engine::Handle<TableLevel> level) {
  if (!level) {
    engine::Log::Info("Event parameter value is undefined");
    return;
  }
  // Level IDs count from 1 and SelectLevel takes an index from 0: the level with ID 3 is selected
  // as index 2, while SelectedLevelID keeps the 3. Both must be set together, as
  // WinDialogNextButtonEvent compares the ID with the level count.
  LevelsTable::SelectLevel(level->ID - 1);
  LevelsTable::SelectedLevelID() = level->ID;
  LoadGameScene();
}

// Asks the manager for its current instance instead of searching by object name as Game does. The
// cell is handed on as it came, null included.
void UIEvents::GridCellButtonEvent(engine::Handle<GridCell> cell) {
  if (engine::Handle<PairsGameManager> game = PairsGameManager::Current()) game->CardClicked(cell);
}

void UIEvents::GameNextButtonEvent() {
  if (engine::Handle<PairsGameManager> game = Game()) game->NextLevel();
}

void UIEvents::GameBackButtonEvent() {
  if (engine::Handle<PairsGameManager> game = Game()) game->PreviousLevel();
}

void UIEvents::GameRefreshButtonEvent() {
  if (engine::Handle<PairsGameManager> game = Game()) game->RefreshGrid();
}

// A mission with a single level goes straight back to the missions, as there is no choice to offer
// in the levels scene.
void UIEvents::GameMenuButtonEvent() {
  if (SingleLevelMission()) {
    LoadMissionsScene();
  } else {
    LoadLevelsScene();
  }
}

// Leaves the game scene after a single-level mission or after the last level; otherwise the next
// level starts in place, without a scene load.
void UIEvents::WinDialogNextButtonEvent() {
  if (SingleLevelMission()) return LoadMissionsScene();
  // IDs start at 1, so the last ID equals the count: with 12 levels, winning ID 12 returns to the
  // levels scene and winning ID 11 goes on to the next level.
  if (LevelsTable::SelectedLevelID() == LevelsTable::TableLevelCount()) return LoadLevelsScene();
  // The overlay and the dialog belong to the scene that stays loaded here, so they must be hidden
  // by hand before play continues.
  BlackArea::Hide();
  if (engine::Handle<WinDialog> dialog = engine::SceneObject::FindObjectOfType<WinDialog>()) dialog->Hide();
  if (engine::Handle<PairsGameManager> game = Game()) game->NextLevel();
}

void UIEvents::LoadMissionsScene() { LoadScene(kMissionsScene); }
void UIEvents::LoadLevelsScene() { LoadScene(kLevelsScene); }
void UIEvents::LoadGameScene() { LoadScene(kGameScene); }

// The common end of the scene handlers, and the one place that plays their sound; callers need not
// play it too.
void UIEvents::LoadScene(const char* name) {
  TheSound();
  // Replaces the earlier request, so SceneLoading reports the latest load even if a previous one
  // has not finished.
  State().loading = engine::Scenes::LoadAsync(name);
}

engine::Ref<engine::AssetRequest> UIEvents::SceneLoading() { return State().loading; }

}  // namespace minigames
