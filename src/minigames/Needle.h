#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class CanvasScaler;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace pz::framework {
class LuaBehaviour;
}

namespace Quenbry::Spindral {

class GameManager;
class Player;
class DotPosition;
class ColorManager;
class SoundManager;

/// The base of the needle game's parts: finds the others, the first live one of each kind, and keeps them.
class BehaviourHelper : public engine::Component {
 public:
  static void Reflect(engine::Class<BehaviourHelper>& type);

  Player& player();
  DotPosition& dotPosition();
  GameManager& gameManager();
  ColorManager& colorManager();
  SoundManager& soundManager();

 protected:
  engine::Handle<Player> _player;
  engine::Handle<DotPosition> _dotPosition;
  engine::Handle<GameManager> _gameManager;
  engine::Handle<SoundManager> _soundManager;
  engine::Handle<ColorManager> _colorManager;
};

/// The timing needle: levels of dots to hit as the needle passes them, scored 5 a dot. A run reports
/// "game_over_" and the score when it is won or at the first miss.
class GameManager final : public BehaviourHelper {
 public:
  static void Reflect(engine::Class<GameManager>& type);

  void ClearLevelData();
  void AddLevelData(int dotNum, float speed);
  void setOpenCall(engine::Action<> call) { openCall = std::move(call); }
  void setPassCall(engine::Action<> call) { passCall = std::move(call); }
  void setFailCall(engine::Action<> call) { failCall = std::move(call); }
  void setLockNumCall(engine::Action<> call) { lockNumCall = std::move(call); }
  /// Seconds per turn of the current level; an error when Lua gave no such level.
  float GetSpeed() const;
  void resetGame();
  void FirstStartGame();
  void MoveDone();
  void LevelCleared();
  void GameOver();
  int GetLockNum() const;
  bool HaveNextLevel() const { return curLevel < maxLevel; }
  bool HavePreviousLevel() const { return curLevel > 1; }
  bool isSuccess() const { return numTotalOfMove <= 0; }
  /// Handlers of next-level and previous-level buttons: step `curLevel` and start that level 0.6 s later.
  void OnClickedNextLevel() { OnClick(true); }
  void OnClickedPreviousLevel() { OnClick(false); }
  void OnClick(bool isNext);
  void SetNewGame();
  engine::Routine StartNewLevel();

  int maxLevel = 0;
  int curLevel = 1;
  bool isGameOver = false;
  engine::Handle<engine::Text> levelCenterScreen;
  engine::Handle<engine::Text> levelTopScreen;
  engine::Handle<engine::Transform> theGame;
  engine::Handle<engine::SceneObject> result;
  bool gameIsStarted = false;
  engine::Handle<pz::framework::LuaBehaviour> luaBehaviour;
  int numTotalOfMove = 0;
  int score = 0;
  std::vector<int> dotNumList;
  std::vector<float> speedList;
  engine::Action<> openCall;
  engine::Action<> passCall;
  engine::Action<> failCall;
  engine::Action<> lockNumCall;
  /// Set in the scene; the game does not read it.
  engine::Handle<engine::CanvasScaler> canvasScaler;

 private:
  void Awake() override;
  void Report();
  engine::Routine NextLevelAfter(float seconds);
  engine::Routine ShowResultAfter(float seconds);
};

/// The needle, turning about its own transform; `playerTransform` is its tip.
class Player final : public BehaviourHelper {
 public:
  static void Reflect(engine::Class<Player>& type);

  float GetRotation() const;
  engine::Handle<engine::Transform> GetTransform() const { return playerTransform; }
  engine::Vector2 currentDotPosition();
  void setStartTheMove();
  void StartTheMove();

  float speedStart = 5;
  bool firstMove = true;
  float time = 2.7f;
  int direction = 1;
  engine::Handle<engine::Transform> playerTransform;

 private:
  void Awake() override { firstMove = true; }
  void Update() override;
  engine::Routine Turn();
  float TipDistance();
};

/// The dot on the needle's circle, placed by turning its own transform.
class DotPosition final : public BehaviourHelper {
 public:
  static void Reflect(engine::Class<DotPosition>& type);

  float GetDotSize() const;
  engine::Handle<engine::Transform> GetDotTransform() const { return dotTransform; }
  float GetRotation() const;
  void setDoPositionCall(engine::Action<> call) { doPositionCall = std::move(call); }
  void DoPosition();
  engine::Vector2 GetPosition() const;
  bool isLeftOfScreen() const;
  void DoScale(float s0, float s1, engine::Action<> done);

  engine::Handle<engine::Transform> dotTransform;
  engine::Handle<engine::RectTransform> dotRectTransform;
  engine::Action<> doPositionCall;

 private:
  engine::Routine Grow(float s0, float s1, engine::Action<> done);
};

/// The background colour, kept in the preferences between runs.
class ColorManager final : public engine::Component {
 public:
  static void Reflect(engine::Class<ColorManager>& type);

  engine::Color GetLastColor() const;
  void UpdateCircleColor();
  void SaveLastColor();
  void ChangeColor();
  void DoLerp(engine::Color from, engine::Color to, float time);

  std::vector<engine::Color> colors;
  engine::Handle<engine::Image> m_background;
  engine::Handle<engine::Image> m_clock;
  engine::Handle<engine::Image> m_lock;
  engine::Color color;
  float timeChangeColor = 10;

 private:
  void OnEnable() override;
  void OnDisable() override;
  engine::Routine Lerp(engine::Color from, engine::Color to, float time);
};

/// Slides a rectangle in from the right, or out to the left, keeping its height.
class ScreenMove final : public BehaviourHelper {
 public:
  static void Reflect(engine::Class<ScreenMove>& type);

  /// True while a slide runs, and 0.1 s after it.
  static bool& isMoving();
  /// Runs as a routine of the caller's component.
  static engine::Routine Move(engine::Handle<engine::RectTransform> t, bool startAnim);
};

/// Shakes an object about where it stood, dying away by `shakeDecay` a frame.
class ScreenShake final : public engine::Component {
 public:
  static void Reflect(engine::Class<ScreenShake>& type);

  struct State {
    engine::Vector3 originPosition;
    engine::Quaternion originRotation;
    float shakeDecay = 0.002f;
    float shakeIntensity = 0;
    bool isShaking = false;
  };
  static State& Shared();
  /// Both run as routines of the caller's component; the first shakes at 0.3.
  static engine::Routine Shake(engine::Handle<engine::Transform> t);
  static engine::Routine Shake(engine::Handle<engine::Transform> t, float intensity);
};

/// The game's sounds, set in the scene; it plays none.
class SoundManager final : public BehaviourHelper {
 public:
  static void Reflect(engine::Class<SoundManager>& type);
  /// The first audio source of the scene, kept once found.
  engine::AudioSource& audioSource();
  void PlaySuccess() {}
  void PlayFail() {}
  void PlayTouch() {}

  engine::Handle<engine::AudioSource> _audioSource;
  engine::Ref<engine::AudioClip> soundSuccess;
  engine::Ref<engine::AudioClip> soundFail;
  engine::Ref<engine::AudioClip> soundTouch;
};

}  // namespace Quenbry::Spindral
