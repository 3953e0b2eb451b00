/*
 * Runs the pin game as a loop between one controller and the pins it spawns. A click in
 * UIGame::Update fires the waiting pin and spawns the next; Pin::Update carries the fired pin to
 * the board and calls CheckWin, while a sensor contact calls GameOver. The shared state is arrNum,
 * the pins not yet fired, and _isOver, which stops clicks and lets only the first outcome of a
 * level count. After a cleared level DelayMove plays the board change, and RunAnimEnd starts the
 * next level. Init() must find the parts before Init(int) can set up a level.
 */
#include "minigames/Pins.h"

#include "assets/AudioHelper.h"
#include "engine/anim/Animation.h"
#include "engine/base/Error.h"
#include "engine/base/Random.h"
#include "engine/content/Preferences.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"
#include "luahost/LuaBehaviour.h"

namespace minigames {
namespace {

constexpr float kArrived = 0.05f;
// How far below the board's position a pin stops: with the board at y 300 it sticks at y 178.
constexpr float kBoardDrop = 122;

engine::Handle<engine::Transform> ChildOf(const engine::Component& owner, std::string_view name) {
  return owner.GetTransform().Find(name);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

/// Moves `transform` towards `target` by `step`; says whether it is then closer than kArrived.
bool StepTowards(engine::Transform& transform, engine::Vector3 target, float step) {
  const engine::Vector3 at = transform.Position();
  const engine::Vector3 way = target - at;
  const float distance = way.Magnitude();
  // Jumping to the target when the step would reach it prevents overshoot and keeps a zero
  // distance out of the division. With step 16, a pin 10 away lands exactly, while one 40 away
  // moves 16 and has 24 left.
  transform.SetPosition(distance <= step ? target : at + way * (step / distance));
  return (target - transform.Position()).Magnitude() < kArrived;
}

}  // namespace

void UIGame::Reflect(engine::Class<UIGame>& type) {
  type.StaticProperty(
          "Instance", +[]() -> UIGame& { return Instance(); })
      .StaticProperty("playerLv", &UIGame::playerLv, &UIGame::SetPlayerLv)
      .Field("ScoreText", &UIGame::ScoreText)
      .Field("arrCount", &UIGame::arrCount)
      .Field("finishScoreText", &UIGame::finishScoreText)
      .Field("_animationSpeed", &UIGame::_animationSpeed)
      .Field("luaBehaviour", &UIGame::luaBehaviour)
      .Property(
          "_score", +[](const UIGame& self) { return self._score; })
      .Property(
          "_lv", +[](const UIGame& self) { return self._lv; })
      .Property(
          "arrNum", +[](const UIGame& self) { return self.arrNum; })
      .Property(
          "_isOver", +[](const UIGame& self) { return self._isOver; })
      .Method("ClearLevelData", &UIGame::ClearLevelData)
      .Method("AddLevelData", &UIGame::AddLevelData)
      .Method("RestartGame", &UIGame::RestartGame)
      .Method("OnClickNext", &UIGame::OnClickNext)
      .Method("OnClickBack", &UIGame::OnClickBack)
      .Method("GameOver", &UIGame::GameOver)
      .Method("CheckWin", &UIGame::CheckWin)
      .Method("RunAnimEnd", &UIGame::RunAnimEnd)
      .Static("randByNum", &UIGame::randByNum);
}

// Parts are found by child name; a missing one leaves its handle empty, and the later methods skip
// the work that needs it.
void UIGame::Init() {
  auto object = [this](std::string_view name) -> engine::Handle<engine::SceneObject> {
    engine::Handle<engine::Transform> child = ChildOf(*this, name);
    return child ? engine::Handle<engine::SceneObject>(child->GetSceneObject()) : nullptr;
  };
  _startPos = ChildOf(*this, "StartPos");
  _generatePos = ChildOf(*this, "GeneratePos");
  _moveWhirl = ChildOf(*this, "MoveWhirl");
  if (auto level = object("level")) _level = level->GetComponent<engine::Text>();
  if (auto whirl = object("Whirl")) _whirl = whirl->GetComponent<Whirl>();
  _arr = ChildOf(*this, "arr");
  _arrowObj = object("PinTemplate");
  anim = GetComponent<engine::Animation>();
  levelObj.clear();
  if (_whirl) {
    for (const auto& child : _whirl->GetTransform().Children()) {
      const std::string& name = child->GetSceneObject().name;
      // Besides "parent", which holds the stuck pins, and "Image", the board's children are the
      // layouts that Init(int) switches by name.
      if (name != "parent" && name != "Image") levelObj.emplace_back(child->GetSceneObject());
    }
  }
  if (!result) result = object("result");
  if (result) {
    result->SetActive(false);
    if (auto child = result->GetTransform().Find("win")) win = child->GetSceneObject();
    if (auto child = result->GetTransform().Find("lose")) lose = child->GetSceneObject();
  }
}

void UIGame::Start() {
  _lv = 1;
  Init(1);
}

void UIGame::ClearLevelData() {
  levelCount.clear();
  levelArrCount.clear();
  levelDirection.clear();
}

void UIGame::AddLevelData(int level, int arrCountOfLevel, int dir) {
  levelCount.push_back(level);
  levelArrCount.push_back(arrCountOfLevel);
  levelDirection.push_back(dir);
}

int UIGame::playerLv() {
  if (!engine::Preferences::HasKey("myLV")) engine::Preferences::SetInt("myLV", 1);
  return engine::Preferences::GetInt("myLV", 1);
}

void UIGame::SetPlayerLv(int level) { engine::Preferences::SetInt("myLV", level); }

void UIGame::Sound(const std::string& event) {
  if (engine::Handle<pz::framework::AudioHelper> audio = pz::framework::AudioHelper::Existing()) {
    audio->PostEvtUI(event, false);
  }
}

int UIGame::randByNum(int min, int max) { return engine::Random::Range(min, max); }

void UIGame::Init(int lv) {
  _lv = lv;
  if (lv > static_cast<int>(levelCount.size())) {
    ShowWin(true);
    return;
  }
  // All three lists are read before the board changes, so a list that is too short raises its
  // error with the previous board still in place.
  const int layout = engine::At(levelCount, lv - 1);
  const int pins = engine::At(levelArrCount, lv - 1);
  const int direction = engine::At(levelDirection, lv - 1);
  if (result) result->SetActive(false);
  _isOver = false;
  SetText(_level, std::to_string(lv));
  // Both counts must be set before SetScore, so that a fresh level adds 0 to the total.
  arrNum = pins;
  loseArr = 0;
  SetScore();
  for (const auto& object : levelObj) {
    if (object) object->SetActive(object->name == std::to_string(layout));
  }
  for (const auto& pin : pList) {
    if (pin) engine::Destroy(pin->GetSceneObject());
  }
  pList.clear();
  SetText(arrCount, "X" + std::to_string(arrNum));
  if (_whirl) {
    _whirl->Speed *= static_cast<float>(direction);
    _whirl->SetEnabled(true);
  }
  GenerateArrow();
}

void UIGame::GenerateArrow() {
  if (!_arrowObj || !_arr) return;
  engine::SceneObject& made = engine::Instantiate(*_arrowObj, _arr);
  if (_generatePos) made.GetTransform().SetPosition(_generatePos->Position());
  made.GetTransform().SetRotation(_arrowObj->GetTransform().Rotation());
  made.GetTransform().SetLocalScale(engine::Vector3::One());
  made.SetActive(true);
  Pin& pin = made.GetOrAddComponent<Pin>();
  pin.SetEnabled(true);
  _selectPin = pin;
  pList.emplace_back(pin);
}

void UIGame::Update() {
  if (_isOver || arrNum <= 0 || !engine::Input::GetMouseButtonDown(0)) return;
  Sound("UI_Darts");
  // The count drops when a pin is fired, not when it sticks. The last click therefore shows X0 and
  // spawns no further pin, and CheckWin finds 0 when that pin lands.
  --arrNum;
  SetText(arrCount, "X" + std::to_string(arrNum));
  if (_selectPin) _selectPin->DistanceBall();
  if (arrNum > 0) GenerateArrow();
}

// Recomputes the score from the level lists instead of adding to it, so calling it again cannot
// count a pin twice. With levels of 8 and 8 pins, in level 2 with 5 left, that is 8 + (8 - 5) = 11
// pins and 55 points. After a loss loseArr is -1, which leaves out the pin that hit: 10 pins, 50
// points.
void UIGame::SetScore() {
  Sound("UI_DartScore");
  int stuck = 0;
  for (int level = 1; level < _lv && level <= static_cast<int>(levelArrCount.size()); ++level) {
    stuck += levelArrCount[static_cast<size_t>(level - 1)];
  }
  if (_lv >= 1 && _lv <= static_cast<int>(levelArrCount.size())) {
    stuck += levelArrCount[static_cast<size_t>(_lv - 1)] - arrNum + loseArr;
  }
  _score = 5 * stuck;
  SetText(ScoreText, std::to_string(_score));
  SetText(finishScoreText, std::to_string(_score));
}

// Called by each pin as it sticks. _isOver is set before the routine starts, so another pin
// landing during the wait cannot start it again, and a late contact cannot turn the win into a
// loss.
void UIGame::CheckWin() {
  SetScore();
  if (arrNum > 0 || _isOver) return;
  _isOver = true;
  StartRoutine(DelayMove());
}

engine::Routine UIGame::DelayMove() {
  co_await engine::Seconds(0.5f);
  if (_lv >= static_cast<int>(levelCount.size())) {
    ShowWin(true);
    co_return;
  }
  if (_whirl) _whirl->SetEnabled(false);
  for (const auto& object : levelObj) {
    if (object) object->SetActive(false);
  }
  if (_whirl && _moveWhirl) {
    // The copy takes the finished board with its pins; only afterwards are the originals under
    // "parent" destroyed, or the copy would be bare. Its scripts are switched off so that it does
    // not turn or move pins by itself.
    engine::SceneObject& copy = engine::Instantiate(_whirl->GetSceneObject(), _moveWhirl);
    copy.GetTransform().SetLocalPosition(engine::Vector3::Zero());
    copy.GetTransform().SetLocalScale(engine::Vector3::One());
    if (auto whirl = copy.GetComponent<Whirl>()) whirl->SetEnabled(false);
    for (const auto& pin : copy.GetComponentsInChildren<Pin>(true)) pin->SetEnabled(false);
    if (engine::Handle<engine::Transform> stuck = _whirl->GetTransform().Find("parent")) {
      for (int i = stuck->ChildCount() - 1; i >= 0; --i) engine::Destroy(stuck->GetChild(i).GetSceneObject());
    }
  }
  if (anim) {
    anim->Stop();
    anim->Play("whirl_move");
  }
  Sound("UI_DartBoard");
}

// Removes the copy that DelayMove made and starts the next level. Clicks do nothing until Init
// clears _isOver, so a cleared level waits for this call, OnClickNext or RestartGame.
void UIGame::RunAnimEnd(const std::string& /*param*/) {
  if (_moveWhirl) {
    for (const auto& child : _moveWhirl->Children()) engine::Destroy(child->GetSceneObject());
  }
  ++_lv;
  Init(_lv);
}

void UIGame::GameOver() {
  if (_isOver) return;
  loseArr = -1;
  SetScore();
  _isOver = true;
  if (_whirl) _whirl->SetEnabled(false);
  ShowWin(false);
}

void UIGame::ShowWin(bool won) {
  // An active result means the end was already shown, so the sound and the Lua report are not
  // repeated; Init hides it again for the next run.
  if (result && result->ActiveSelf()) return;
  Sound("UI_GameOver");
  if (_whirl) _whirl->SetEnabled(false);
  if (win) win->SetActive(won);
  if (lose) lose->SetActive(!won);
  // The stored level rises only when the run ends on that same level: ending on 3 turns a stored 3
  // into 4 and leaves a stored 5 alone.
  if (won && _lv == playerLv()) SetPlayerLv(playerLv() + 1);
  if (result) result->SetActive(true);
  if (luaBehaviour) luaBehaviour->CommonCallBack("game_over_" + std::to_string(_score));
}

void UIGame::RestartGame() {
  _lv = 1;
  Init(1);
}

void UIGame::OnClickNext() {
  ++_lv;
  Init(_lv);
}

void UIGame::OnClickBack() {
  if (_whirl) _whirl->SetEnabled(false);
  GetSceneObject().SetActive(false);
  if (result) result->SetActive(false);
}

void Pin::Reflect(engine::Class<Pin>& type) {
  type.Field("Speed", &Pin::Speed)
      .Property(
          "_isBall", +[](const Pin& self) { return self._isBall; })
      .Property(
          "_isStartPos", +[](const Pin& self) { return self._isStartPos; })
      .Method("DistanceBall", &Pin::DistanceBall);
}

// The landing point is worked out once, so the board must keep its position afterwards; its
// turning does not matter here.
void Pin::Start() {
  if (auto start = engine::SceneObject::Find("StartPos")) _startPos = start->GetTransform();
  const engine::Handle<UIGame> game = UIGame::Existing();
  if (game && game->_whirl) {
    _targetBall = game->_whirl->GetTransform().Find("parent");
    _targetOffsetBall = game->_whirl->GetTransform().Position() - engine::Vector3{0, kBoardDrop, 0};
  }
}

// Both flags are needed: landing clears _isBall, and without _isStartPos Update would then send
// the pin back to the waiting place. A pin still gliding there can be fired too.
void Pin::DistanceBall() {
  _isBall = true;
  _isStartPos = true;
}

// The flags give the pin's stage: with both false it glides to StartPos, with only _isStartPos it
// waits or has stuck, and with _isBall it flies to the board.
void Pin::Update() {
  const float step = Speed * engine::Time::DeltaTime();
  if (!_isBall && !_isStartPos) {
    if (_startPos && StepTowards(GetTransform(), _startPos->Position(), step)) _isStartPos = true;
    return;
  }
  if (!_isBall) return;
  if (!StepTowards(GetTransform(), _targetOffsetBall, step)) return;
  GetTransform().SetPosition(_targetOffsetBall);
  // As a child of "parent" the pin turns with the board. _isBall is cleared next, so the landing
  // is reported once.
  if (_targetBall) GetTransform().SetParent(_targetBall);
  _isBall = false;
  if (const engine::Handle<UIGame> game = UIGame::Existing()) game->CheckWin();
}

void Whirl::Reflect(engine::Class<Whirl>& type) { type.Field("Speed", &Whirl::Speed); }

void Whirl::Update() { GetTransform().Rotate({0, 0, -Speed * engine::Time::DeltaTime()}); }

// Contacts with objects of another name are ignored. If both pins report the same contact, the
// _isOver test in GameOver drops the second.
void Shit::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.GetSceneObject().name != "Shit") return;
  if (const engine::Handle<UIGame> game = UIGame::Existing()) game->GameOver();
}

}  // namespace minigames
