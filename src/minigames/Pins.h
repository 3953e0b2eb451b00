#pragma once

#include <vector>

#include "engine/physics/ContactListener.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"
#include "framework/util/ComponentSingleton.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace pz::framework {
class LuaBehaviour;
}

namespace minigames {

class Pin;
class Whirl;

/// The pin-shooting game: each tap fires a pin into the turning board; a level is cleared when all its pins stick,
/// and a pin that touches another loses the run. The end reports "game_over_" and the score, and a won run
/// raises the player's level "myLV".
class UIGame final : public pz::framework::ComponentSingleton<UIGame> {
 public:
  static void Reflect(engine::Class<UIGame>& type);

  /// Finds the controller's parts; the singleton calls it when it wakes.
  void Init() override;
  /// Starts level `lv`, or wins the run past the last one. An error when the level lists are shorter.
  void Init(int lv);
  void ClearLevelData();
  void AddLevelData(int level, int arrCount, int dir);
  static int playerLv();
  static void SetPlayerLv(int level);
  void RestartGame();
  void OnClickNext();
  void OnClickBack();
  void GameOver();
  void CheckWin();
  void RunAnimEnd(const std::string& param);
  static int randByNum(int min, int max);

  engine::Handle<engine::Transform> _startPos;
  engine::Handle<engine::Transform> _generatePos;
  engine::Handle<engine::SceneObject> _arrowObj;
  engine::Handle<Pin> _selectPin;
  bool _isOver = false;
  int _score = 0;
  engine::Handle<engine::Text> ScoreText;
  engine::Handle<engine::Text> arrCount;
  engine::Handle<engine::Text> finishScoreText;
  int loseArr = 0;
  float _animationSpeed = 3;
  engine::Handle<Whirl> _whirl;
  int arrNum = 0;
  int _lv = 1;
  engine::Handle<engine::SceneObject> result;
  engine::Handle<engine::SceneObject> win;
  engine::Handle<engine::SceneObject> lose;
  engine::Handle<engine::Text> _level;
  std::vector<int> levelCount{1, 3, 5};
  std::vector<int> levelArrCount{8, 8, 12, 8, 6, 8, 10};
  std::vector<int> levelDirection{1, 1, 1, -1, -1, 1, -1};
  std::vector<engine::Handle<engine::SceneObject>> levelObj;
  std::vector<engine::Handle<Pin>> pList;
  engine::Handle<engine::Transform> _arr;
  engine::Handle<engine::Transform> _moveWhirl;
  engine::Handle<engine::Animation> anim;
  engine::Handle<pz::framework::LuaBehaviour> luaBehaviour;

 private:
  void Start() override;
  void Update() override;
  void GenerateArrow();
  void SetScore();
  void ShowWin(bool won);
  engine::Routine DelayMove();
  static void Sound(const std::string& event);
};

/// One pin: it comes to the waiting place, and once fired flies into the board and sticks.
class Pin final : public engine::Component {
 public:
  static void Reflect(engine::Class<Pin>& type);

  void DistanceBall();

  bool _isBall = false;
  bool _isStartPos = false;
  engine::Handle<engine::Transform> _startPos;
  engine::Handle<engine::Transform> _targetBall;
  engine::Vector3 _targetOffsetBall;
  float Speed = 1000;

 private:
  void Start() override;
  void Update() override;
};

/// The turning board.
class Whirl final : public engine::Component {
 public:
  static void Reflect(engine::Class<Whirl>& type);
  float Speed = 90;

 private:
  void Update() override;
};

/// A pin's collision sensor: another pin's sensor entering it loses the run.
class Shit final : public engine::Component, public engine::ContactListener {
 public:
  static void Reflect(engine::Class<Shit>&) {}
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace minigames
