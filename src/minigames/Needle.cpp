/*
 * Plays a timing game in which a needle circles and the player presses while its tip is over a
 * dot. AddLevelData first fills the level lists, then FirstStartGame sets the lock count, places
 * the dot and starts the needle. Player::Update judges presses and Player::Turn catches a dot that
 * was passed without one; both report to GameManager, which scores, moves on to the next level or
 * ends the run. The game's parts look each other up through BehaviourHelper. Colour blending,
 * screen slides and shakes are separate helpers that run as routines.
 */
#include "minigames/Needle.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Error.h"
#include "engine/base/Random.h"
#include "engine/base/Singleton.h"
#include "engine/content/Preferences.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"
#include "luahost/LuaBehaviour.h"

namespace Quenbry::Spindral {
namespace {

/// The angle about the screen's normal, in 0 to 360.
float AngleOf(const engine::Transform& transform) {
  // fmod keeps the sign of its input: 410 gives 50, while -30 stays -30 and becomes 330 below.
  float angle = std::fmod(transform.LocalEulerAngles().z, 360.0f);
  if (angle < 0) angle += 360;
  return angle;
}

void SetAngle(engine::Transform& transform, float degrees) { transform.SetLocalEulerAngles({0, 0, degrees}); }

// Searches the scene only while the cached handle is empty, so later calls cost no search. A
// handle that no longer tests true is looked up again, and a kind with no object in the scene is
// an error, not a null reference.
template <class T>
T& Seek(engine::Handle<T>& cache) {
  if (!cache) cache = engine::SceneObject::FindObjectOfType<T>();
  if (!cache) throw engine::Error("the needle game has no " + std::string(engine::ClassOf<T>().ShortName()));
  return *cache;
}

engine::Color Mix(engine::Color from, engine::Color to, float t) {
  // The last frame of a blend can overshoot its time, so t is held to 0 to 1 to land on `to`.
  t = engine::Clamp01(t);
  return {engine::Lerp(from.r, to.r, t), engine::Lerp(from.g, to.g, t), engine::Lerp(from.b, to.b, t),
          engine::Lerp(from.a, to.a, t)};
}

}  // namespace

void BehaviourHelper::Reflect(engine::Class<BehaviourHelper>& type) {
  type.Property("player", &BehaviourHelper::player)
      .Property("dotPosition", &BehaviourHelper::dotPosition)
      .Property("gameManager", &BehaviourHelper::gameManager)
      .Property("colorManager", &BehaviourHelper::colorManager)
      .Property("soundManager", &BehaviourHelper::soundManager);
}

Player& BehaviourHelper::player() { return Seek(_player); }
DotPosition& BehaviourHelper::dotPosition() { return Seek(_dotPosition); }
GameManager& BehaviourHelper::gameManager() { return Seek(_gameManager); }
ColorManager& BehaviourHelper::colorManager() { return Seek(_colorManager); }
SoundManager& BehaviourHelper::soundManager() { return Seek(_soundManager); }

void GameManager::Reflect(engine::Class<GameManager>& type) {
  type.Field("maxLevel", &GameManager::maxLevel)
      .Field("curLevel", &GameManager::curLevel)
      .Field("isGameOver", &GameManager::isGameOver)
      .Field("levelCenterScreen", &GameManager::levelCenterScreen)
      .Field("levelTopScreen", &GameManager::levelTopScreen)
      .Field("theGame", &GameManager::theGame)
      .Field("result", &GameManager::result)
      .Field("gameIsStarted", &GameManager::gameIsStarted)
      .Field("luaBehaviour", &GameManager::luaBehaviour)
      .Field("canvasScaler", &GameManager::canvasScaler)
      .Method("ClearLevelData", &GameManager::ClearLevelData)
      .Method("AddLevelData", &GameManager::AddLevelData)
      .Method("setOpenCall", &GameManager::setOpenCall)
      .Method("setPassCall", &GameManager::setPassCall)
      .Method("setFailCall", &GameManager::setFailCall)
      .Method("setLockNumCall", &GameManager::setLockNumCall)
      .Method("GetSpeed", &GameManager::GetSpeed)
      .Method("resetGame", &GameManager::resetGame)
      .Method("FirstStartGame", &GameManager::FirstStartGame)
      .Method("MoveDone", &GameManager::MoveDone)
      .Method("LevelCleared", &GameManager::LevelCleared)
      .Method("GameOver", &GameManager::GameOver)
      .Method(
          "GetMaxLevel", +[](const GameManager& self) { return self.maxLevel; })
      .Method(
          "SetMaxLevel", +[](GameManager& self, int value) { self.maxLevel = value; })
      .Method(
          "GetCurrentLevel", +[](const GameManager& self) { return self.curLevel; })
      .Method(
          "SetCurrentLevel", +[](GameManager& self, int value) { self.curLevel = value; })
      .Method(
          "GetScore", +[](const GameManager& self) { return self.score; })
      .Method("GetLockNum", &GameManager::GetLockNum)
      .Method("HaveNextLevel", &GameManager::HaveNextLevel)
      .Method("HavePreviousLevel", &GameManager::HavePreviousLevel)
      .Property("isSuccess", &GameManager::isSuccess)
      // For the scene's buttons.
      .Method("OnClickedNextLevel", &GameManager::OnClickedNextLevel)
      .Method("OnClickedPreviousLevel", &GameManager::OnClickedPreviousLevel);
}

void GameManager::Awake() { engine::Application::targetFrameRate = 60; }

// The two lists run in parallel, one entry per level with level 1 at entry 0, so they are cleared
// and filled together.
void GameManager::ClearLevelData() {
  dotNumList.clear();
  speedList.clear();
}

void GameManager::AddLevelData(int dotNum, float speed) {
  dotNumList.push_back(dotNum);
  speedList.push_back(speed);
}

float GameManager::GetSpeed() const { return engine::At(speedList, curLevel - 1); }

int GameManager::GetLockNum() const {
  engine::Log::Info(std::to_string(numTotalOfMove));
  return numTotalOfMove;
}

void GameManager::resetGame() {
  if (result) result->SetActive(false);
  isGameOver = false;
  gameIsStarted = false;
  curLevel = 1;
  numTotalOfMove = 0;
  score = 0;
}

// SetNewGame clears gameIsStarted, so the flag is raised after it. While it is false,
// Player::Update stops the needle's routines.
void GameManager::FirstStartGame() {
  SetNewGame();
  gameIsStarted = true;
}

// Order matters here. The dot count is read first, so a missing level fails before anything
// changes. The lock count must be set before the needle starts, because StartTheMove refuses to
// run at 0. The needle goes back to 0 before DoPosition, which places the dot relative to it, and
// the dot must stand before setStartTheMove picks a direction from its side.
void GameManager::SetNewGame() {
  const int dots = engine::At(dotNumList, curLevel - 1);
  isGameOver = false;
  if (levelCenterScreen) levelCenterScreen->SetText(std::to_string(curLevel));
  numTotalOfMove = dots;
  if (lockNumCall) lockNumCall();
  gameIsStarted = false;
  // Component::GetTransform is spelled out because Player::GetTransform returns the tip, and it is
  // the needle itself that turns.
  SetAngle(player().Component::GetTransform(), 0);
  dotPosition().DoPosition();
  player().setStartTheMove();
}

engine::Routine GameManager::StartNewLevel() {
  co_await engine::Seconds(0.6f);
  SetNewGame();
  gameIsStarted = true;
}

void GameManager::OnClick(bool isNext) {
  curLevel += isNext ? 1 : -1;
  StartRoutine(StartNewLevel());
}

// With 3 locks the first hit leaves 2, adds 5 points and calls openCall. The last hit goes to
// LevelCleared instead, so openCall is not called for it, and the level has earned 15.
void GameManager::MoveDone() {
  --numTotalOfMove;
  score += 5;
  if (levelCenterScreen) levelCenterScreen->SetText(std::to_string(numTotalOfMove));
  if (numTotalOfMove <= 0) {
    LevelCleared();
  } else if (openCall) {
    openCall();
  }
}

engine::Routine GameManager::NextLevelAfter(float seconds) {
  co_await engine::Seconds(seconds);
  co_await StartNewLevel();
}

engine::Routine GameManager::ShowResultAfter(float seconds) {
  co_await engine::Seconds(seconds);
  if (result) result->SetActive(true);
}

void GameManager::Report() {
  if (luaBehaviour) luaBehaviour->CommonCallBack("game_over_" + std::to_string(score));
}

// passCall runs for every cleared level, the report only for the last. Between levels the next
// board comes after 0.2 + 0.6 = 0.8 seconds, and the lock count of 0 keeps Player::Update idle
// meanwhile.
void GameManager::LevelCleared() {
  if (passCall) passCall();
  if (curLevel < maxLevel) {
    ++curLevel;
    StartRoutine(NextLevelAfter(0.2f));
    return;
  }
  if (result) result->SetActive(true);
  Report();
}

void GameManager::GameOver() {
  isGameOver = true;
  // Drops any pending level change. It must come before ShowResultAfter is started, or it would
  // stop that routine too.
  StopAllRoutines();
  if (failCall) failCall();
  StartRoutine(ShowResultAfter(0.2f));
  Report();
}

void Player::Reflect(engine::Class<Player>& type) {
  type.Field("speedStart", &Player::speedStart)
      .Field("firstMove", &Player::firstMove)
      .Field("time", &Player::time)
      .Field("direction", &Player::direction)
      .Field("playerTransform", &Player::playerTransform)
      .Method("GetRotation", &Player::GetRotation)
      .Method("GetTransform", &Player::GetTransform)
      .Property("currentDotPosition", &Player::currentDotPosition)
      .Method("setStartTheMove", &Player::setStartTheMove)
      .Method("StartTheMove", &Player::StartTheMove);
}

float Player::GetRotation() const { return AngleOf(Component::GetTransform()); }

engine::Vector2 Player::currentDotPosition() { return dotPosition().GetPosition(); }

// StartTheMove flips the direction, so this sets the opposite of the one wanted. A dot at 60
// degrees counts as left, giving -1 and then 1, and the angle climbs from 0 towards it; a dot at
// 300 gives 1 and then -1, and the angle falls towards it.
void Player::setStartTheMove() {
  direction = dotPosition().isLeftOfScreen() ? -1 : 1;
  StartTheMove();
  firstMove = false;
}

// Each new move reverses the needle, whichever side the dot is on. The old Turn is stopped first,
// as two would both write the rotation.
void Player::StartTheMove() {
  if (gameManager().numTotalOfMove <= 0) {
    StopAllRoutines();
    return;
  }
  direction = -direction;
  StopAllRoutines();
  StartRoutine(Turn());
}

float Player::TipDistance() {
  const engine::Vector3 tip = playerTransform ? playerTransform->Position() : Component::GetTransform().Position();
  const engine::Vector2 dot = dotPosition().GetPosition();
  return engine::Distance({tip.x, tip.y}, dot);
}

// Each pass of the outer loop is one full turn lasting GetSpeed seconds. At 2 seconds per turn,
// 0.5 seconds in, the needle stands 90 degrees from t0. isAfter lives outside that loop so that a
// dot entered at the end of one turn is still remembered in the next.
engine::Routine Player::Turn() {
  bool isAfter = false;
  GameManager& game = gameManager();
  while (!game.isGameOver) {
    const float t0 = GetRotation();
    const float t1 = t0 + static_cast<float>(direction) * 360.0f;
    float timer = 0;
    time = game.GetSpeed();
    bool passed = false;
    while (timer <= time) {
      timer += engine::Time::DeltaTime();
      SetAngle(Component::GetTransform(), engine::Lerp(t0, t1, timer / time));
      const float distance = TipDistance();
      const float radius = dotPosition().GetDotSize();
      if (!isAfter && distance <= radius) isAfter = true;
      if (isAfter && distance > radius) {
        if (game.numTotalOfMove > 0) game.GameOver();
        passed = true;
        break;
      }
      if (game.isGameOver) break;
      co_await engine::NextFrame();
    }
    // With no lock left the level is over: a needle that turned on here would spin in this very frame until its tip
    // met the dot again, and never stop when a step is wider than the dot.
    if (passed && game.numTotalOfMove <= 0) co_return;
  }
}

void Player::Update() {
  GameManager& game = gameManager();
  // Before a start, after a miss and between levels the needle is stopped here and presses are
  // ignored.
  if (!game.gameIsStarted || game.isGameOver || game.numTotalOfMove <= 0) {
    firstMove = true;
    StopAllRoutines();
    return;
  }
  if (!engine::Input::GetMouseButtonDown(0)) return;
  // On a screen 1000 high, a press with y above 900 is not taken as a play.
  if (engine::Input::MousePosition().y > 0.9f * static_cast<float>(engine::Screen::Height())) return;
  // The same limit as in Turn, so a press with the tip exactly at it is a hit.
  if (TipDistance() <= dotPosition().GetDotSize()) {
    game.MoveDone();
    if (auto dot = dotPosition().GetDotTransform()) dot->SetLocalScale(engine::Vector3::Zero());
    if (game.numTotalOfMove > 0) {
      dotPosition().DoPosition();
      StartTheMove();
    }
  } else {
    game.GameOver();
  }
}

void DotPosition::Reflect(engine::Class<DotPosition>& type) {
  type.Field("dotTransform", &DotPosition::dotTransform)
      .Field("dotRectTransform", &DotPosition::dotRectTransform)
      .Method("GetDotSize", &DotPosition::GetDotSize)
      .Method("GetDotTransform", &DotPosition::GetDotTransform)
      .Method("GetRotation", &DotPosition::GetRotation)
      .Method("setDoPositionCall", &DotPosition::setDoPositionCall)
      .Method("DoPosition", &DotPosition::DoPosition)
      .Method("GetPosition", &DotPosition::GetPosition)
      .Method("isLeftOfScreen", &DotPosition::isLeftOfScreen);
}

// The rectangle's width, which Turn and Update use as the greatest distance from the dot's
// position: a width of 40 accepts a tip 40 away on either side. Without a rectangle it is 0.
float DotPosition::GetDotSize() const { return dotRectTransform ? dotRectTransform->Size().x : 0; }

float DotPosition::GetRotation() const { return AngleOf(Component::GetTransform()); }

engine::Vector2 DotPosition::GetPosition() const {
  const engine::Vector3 at = dotTransform ? dotTransform->Position() : Component::GetTransform().Position();
  return {at.x, at.y};
}

bool DotPosition::isLeftOfScreen() const {
  const float angle = GetRotation();
  return angle >= 0 && angle < 180;
}

// The dot lands 30 to 90 degrees from the needle on a random side, so a gap is left to react in.
// With the needle at 350 and an offset of 60 the angle is 410, which GetRotation folds to 50.
void DotPosition::DoPosition() {
  const bool left = engine::Random::Value() < 0.5f;
  const float offset = left ? engine::Random::Range(-90.0f, -30.0f) : engine::Random::Range(30.0f, 90.0f);
  SetAngle(Component::GetTransform(), player().GetRotation() + offset);
  if (dotTransform) dotTransform->SetLocalScale(engine::Vector3::Zero());
  DoScale(0, 1, doPositionCall);
}

// Cuts off a growth still running; its `done` is then never called.
void DotPosition::DoScale(float s0, float s1, engine::Action<> done) {
  StopAllRoutines();
  StartRoutine(Grow(s0, s1, std::move(done)));
}

engine::Routine DotPosition::Grow(float s0, float s1, engine::Action<> done) {
  float timer = 0;
  if (dotTransform) dotTransform->SetLocalScale(engine::Vector3::One() * s0);
  while (timer <= 0.2f) {
    timer += engine::Time::DeltaTime();
    if (dotTransform) dotTransform->SetLocalScale(engine::Vector3::One() * engine::Lerp(s0, s1, timer / 0.2f));
    co_await engine::NextFrame();
  }
  if (done) done();
}

void ColorManager::Reflect(engine::Class<ColorManager>& type) {
  type.Field("colors", &ColorManager::colors)
      .Field("m_background", &ColorManager::m_background)
      .Field("m_clock", &ColorManager::m_clock)
      .Field("m_lock", &ColorManager::m_lock)
      .Field("color", &ColorManager::color)
      .Field("timeChangeColor", &ColorManager::timeChangeColor)
      .Method("GetLastColor", &ColorManager::GetLastColor)
      .Method("UpdateCircleColor", &ColorManager::UpdateCircleColor)
      .Method("SaveLastColor", &ColorManager::SaveLastColor)
      .Method("ChangeColor", &ColorManager::ChangeColor)
      .Method("DoLerp", &ColorManager::DoLerp);
}

engine::Color ColorManager::GetLastColor() const {
  // COLOR_R stands for all three, as SaveLastColor writes them together. Without it the first
  // listed colour is used, or white when the list is empty.
  if (engine::Preferences::HasKey("COLOR_R")) {
    return {engine::Preferences::GetFloat("COLOR_R"), engine::Preferences::GetFloat("COLOR_G"),
            engine::Preferences::GetFloat("COLOR_B"), 1};
  }
  return colors.empty() ? engine::Color{1, 1, 1, 1} : colors.front();
}

// Derives both colours from the background at half brightness, so red 0.8 becomes 0.4. It has to
// be called again after each change of the background.
void ColorManager::UpdateCircleColor() {
  if (!m_background) return;
  const engine::Color back = m_background->GetColor();
  if (m_clock) m_clock->SetColor({back.r * 0.5f, back.g * 0.5f, back.b * 0.5f, 1});
  if (m_lock) m_lock->SetColor({back.r * 0.5f, back.g * 0.5f, back.b * 0.5f, 0.6f});
}

// Only sets the values; OnDisable and Lerp call Preferences::Save after it.
void ColorManager::SaveLastColor() {
  if (!m_background) return;
  const engine::Color back = m_background->GetColor();
  engine::Preferences::SetFloat("COLOR_R", back.r);
  engine::Preferences::SetFloat("COLOR_G", back.g);
  engine::Preferences::SetFloat("COLOR_B", back.b);
}

void ColorManager::OnEnable() {
  if (m_background) m_background->SetColor(GetLastColor());
  UpdateCircleColor();
}

void ColorManager::OnDisable() {
  StopAllRoutines();
  SaveLastColor();
  engine::Preferences::Save();
}

void ColorManager::ChangeColor() {
  if (colors.empty() || !m_background) return;
  const engine::Color to = colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
  DoLerp(m_background->GetColor(), to, 1);
}

void ColorManager::DoLerp(engine::Color from, engine::Color to, float time) { StartRoutine(Lerp(from, to, time)); }

// The last pass has timer beyond time, so Mix yields `to` and SaveLastColor stores it; the Save at
// the end then keeps the finished colour.
engine::Routine ColorManager::Lerp(engine::Color from, engine::Color to, float time) {
  float timer = 0;
  while (timer <= time) {
    timer += engine::Time::DeltaTime();
    if (m_background) m_background->SetColor(Mix(from, to, timer / time));
    SaveLastColor();
    UpdateCircleColor();
    co_await engine::NextFrame();
  }
  if (m_background) m_background->SetColor(to);
  UpdateCircleColor();
  engine::Preferences::Save();
}

namespace {
struct MoveState {
  bool isMoving = false;
};
}  // namespace

void ScreenMove::Reflect(engine::Class<ScreenMove>& type) {
  type.StaticProperty(
      "isMoving", +[] { return isMoving(); });
}

bool& ScreenMove::isMoving() { return engine::Singleton<MoveState>().isMoving; }

engine::Routine ScreenMove::Move(engine::Handle<engine::RectTransform> t, bool startAnim) {
  isMoving() = true;
  const float width = static_cast<float>(engine::Screen::Width());
  const float from = startAnim ? width : 0;
  const float to = startAnim ? 0 : -width;
  float timer = 0;
  if (t) t->SetAnchoredPosition({from, t->AnchoredPosition().y});
  while (timer < 0.3f) {
    co_await engine::NextFrame();
    timer += engine::Time::DeltaTime();
    if (t) t->SetAnchoredPosition({engine::Lerp(from, to, timer / 0.3f), t->AnchoredPosition().y});
  }
  co_await engine::Seconds(0.1f);
  isMoving() = false;
}

void ScreenShake::Reflect(engine::Class<ScreenShake>& type) {
  type.StaticProperty(
          "isShaking", +[] { return Shared().isShaking; })
      .StaticProperty(
          "shakeIntensity", +[] { return Shared().shakeIntensity; });
}

ScreenShake::State& ScreenShake::Shared() { return engine::Singleton<State>(); }

engine::Routine ScreenShake::Shake(engine::Handle<engine::Transform> t) { return Shake(std::move(t), 0.3f); }

// Each frame's offset is taken from the stored origin, not the last position, so the jitter does
// not add up to a drift. The fade counts frames, not seconds: from 0.3 by 0.002 takes about 150
// frames, or 2.5 seconds at 60 a second.
engine::Routine ScreenShake::Shake(engine::Handle<engine::Transform> t, float intensity) {
  State& state = Shared();
  state.isShaking = true;
  if (t) {
    state.originPosition = t->Position();
    state.originRotation = t->Rotation();
  }
  state.shakeIntensity = intensity;
  while (state.shakeIntensity > 0) {
    const float i = state.shakeIntensity;
    if (t) {
      t->SetPosition(state.originPosition + engine::Random::Generator().InsideUnitSphere() * i);
      const engine::Quaternion o = state.originRotation;
      auto jitter = [i] { return 0.2f * engine::Random::Range(-i, i); };
      t->SetRotation({o.x + jitter(), o.y + jitter(), o.z + jitter(), o.w + jitter()});
    }
    state.shakeIntensity -= state.shakeDecay;
    co_await engine::NextFrame();
  }
  state.isShaking = false;
}

// Uses the same lookup as the game's parts, so a scene without an audio source throws on use.
engine::AudioSource& SoundManager::audioSource() { return Seek(_audioSource); }

void SoundManager::Reflect(engine::Class<SoundManager>& type) {
  type.Field("soundSuccess", &SoundManager::soundSuccess)
      .Field("soundFail", &SoundManager::soundFail)
      .Field("soundTouch", &SoundManager::soundTouch)
      .Property("audioSource", &SoundManager::audioSource)
      .Method("PlaySuccess", &SoundManager::PlaySuccess)
      .Method("PlayFail", &SoundManager::PlayFail)
      .Method("PlayTouch", &SoundManager::PlayTouch);
}

}  // namespace Quenbry::Spindral
