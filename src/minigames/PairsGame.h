#pragma once

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"
#include "minigames/PairsData.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace pz::framework {
class LuaBehaviour;
}

namespace minigames {

class Timer;
class PairsGameManager;

/// One card of the grid.
class GridCell final : public engine::Component {
 public:
  static void Reflect(engine::Class<GridCell>& type);

  int index = 0;
  int pairID = 0;
  bool alreadyUsed = false;

 private:
  void Start() override;
  void Clicked();
  bool bound_ = false;
};

/// The game's random order of cards.
class FPShuffle {
 public:
  static engine::RandomGenerator& Random();
  static void Shuffle(std::vector<int>& list);
  /// Deals the positions 0 to count - 1 to the pairs, two by two; throws when there are too few positions.
  static void RandomPairsShuffle(const std::vector<engine::Ref<Pair>>& pairs, int count);
};

/// One-shot sounds at a place.
class UIExtension {
 public:
  static void PlayOneShotClipAt(const engine::Ref<engine::AudioClip>& clip, engine::Vector3 position, float volume);
};

/// The find-the-pairs game: stages over the selected level, each with a time limit from Lua, reporting
/// "game_over_" and the score when the last is cleared or the time runs out.
class PairsGameManager final : public engine::Component {
 public:
  static void Reflect(engine::Class<PairsGameManager>& type);

  /// The manager of the game being played.
  static engine::Handle<PairsGameManager> Current();

  void ClearLevelData();
  void AddLevelData(int time, float speed);
  void SetMaxLevel(int count) { maxLevel = count; }
  void resetGame();
  void setScoreCall(engine::Action<> call) { scoreCall = std::move(call); }
  void AddScore();
  int GetScore() const { return score; }
  void StartGame();
  void RefreshGrid();
  void NextLevel();
  void PreviousLevel();
  bool CheckLevelComplete();
  void ResetGridCells(float initialDelay, float delayBetweenCells, std::vector<engine::Handle<GridCell>> cells);
  void OnTimeOut();
  void PlayWrongSFX();
  void PlayCorrectSFX();
  void PlayLevelLockedSFX();
  void PlayCompletedSFX();
  /// A click on a card.
  void CardClicked(engine::Handle<GridCell> cell);

  engine::Handle<engine::SceneObject> gridCellTemplate;
  engine::Handle<engine::SceneObject> cellContentTemplate;
  float cellContentZPosition = -5;
  engine::Handle<engine::RectTransform> gridRectTransform;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::Text> missionText;
  std::vector<engine::Handle<GridCell>> gridCells;
  engine::Ref<engine::AudioClip> correctSFX;
  engine::Ref<engine::AudioClip> worngSFX;
  engine::Ref<engine::AudioClip> completedSFX;
  engine::Ref<engine::AudioClip> levelLockedSFX;
  engine::Handle<engine::Image> nextButtonImage;
  engine::Handle<engine::Image> backButtonImage;
  engine::Handle<GridCell> previousGridCell;
  engine::Ref<Level> currentLevel;
  engine::Handle<pz::framework::LuaBehaviour> luaBehaviour;
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::SceneObject> result;
  int maxLevel = 3;
  int curLevel = 1;
  int score = 0;
  std::vector<int> levelTime;
  engine::Action<> scoreCall;
  bool isRunning = false;
  bool enableClick = true;
  engine::Handle<Timer> timer;
  engine::Handle<engine::AudioSource> effectsAudioSource;

 private:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void FindReferences();
  void CreateNewLevel();
  void BuildTheGrid();
  void SettingUpPairs();
  void SettingUpNextBackAlpha();
  void Play(const engine::Ref<engine::AudioClip>& clip);
  void Report();
  engine::Routine StartTimerAfter(float seconds);
  engine::Routine TurnBack(float initialDelay, float delayBetweenCells, std::vector<engine::Handle<GridCell>> cells);

  int turningBack_ = 0;
};

}  // namespace minigames
