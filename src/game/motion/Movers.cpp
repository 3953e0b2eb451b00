/*
 * Small motion components that change a transform a little each frame, mostly by speed times frame
 * time. Some run from the moment they start, while others wait for a call such as Play or
 * StartMove and then clear their own running state on arrival. Those that loop or interpolate
 * record a starting pose or countdown first, and each later frame is worked out from it. MoveTo is
 * the exception: it hands the whole motion to a tween.
 */
#include "game/motion/Movers.h"

#include "engine/base/Random.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/window/Input.h"
#include "framework/tween/TweenTool.h"

namespace {

using engine::Vector3;

float Dt() { return engine::Time::DeltaTime(); }

/// MoveTo's tween time, in seconds.
constexpr float kMoveToSeconds = 0.5f;

}  // namespace

void ObjMove::Reflect(engine::Class<ObjMove>& type) { type.Field("moveSpeed", &ObjMove::moveSpeed); }

// Moves along the world's x axis without end; at speed 2 a frame of 0.02 seconds adds 0.04.
void ObjMove::Update() {
  engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + Vector3::Right() * (moveSpeed * Dt()));
}

void MoveLand::Reflect(engine::Class<MoveLand>& type) {
  type.Field("moveSpeed", &MoveLand::moveSpeed).Field("ui", &MoveLand::ui).Method("setSpeed", &MoveLand::setSpeed);
}

// Travels towards negative x until it reaches kLandX. The speed doubles as the running flag, so
// zeroing it on landing ends the motion and keeps the UI from being switched on again. The object
// stays where the last step left it, which may be slightly past the limit.
void MoveLand::Update() {
  if (curSpeed_ <= 0) return;
  engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() - Vector3::Right() * (curSpeed_ * Dt()));
  if (transform.Position().x > kLandX) return;
  curSpeed_ = 0;
  if (ui && !ui->ActiveSelf()) ui->SetActive(true);
}

void MoveLoop::Reflect(engine::Class<MoveLoop>& type) {
  type.Field("moveSpeed", &MoveLoop::moveSpeed).Field("moveTime", &MoveLoop::moveTime).Field("dir", &MoveLoop::dir);
}

void MoveLoop::Start() {
  start_ = GetTransform().Position();
  countdown_ = moveTime;
}

// Jumps back to the start whenever the countdown ends, then takes that frame's step from there.
// With a unit direction, speed 2 and moveTime 1.5 it covers about 3 units per round. A moveTime of
// 0 or less keeps it still. The direction isn't normalized, so its length scales the speed.
void MoveLoop::Update() {
  if (countdown_ <= 0) return;
  engine::Transform& transform = GetTransform();
  countdown_ -= Dt();
  if (countdown_ <= 0) {
    transform.SetPosition(start_);
    countdown_ = moveTime;
  }
  transform.SetPosition(transform.Position() + dir * (Dt() * moveSpeed));
}

void MoveLerp::Reflect(engine::Class<MoveLerp>& type) {
  type.Field("startPosition", &MoveLerp::startPosition)
      .Field("endPosition", &MoveLerp::endPosition)
      .Field("endPositionObj", &MoveLerp::endPositionObj)
      .Field("time", &MoveLerp::time)
      .Field("isAutoPlay", &MoveLerp::isAutoPlay)
      .Field("isMoveArriveDestory", &MoveLerp::isMoveArriveDestory)
      .Method("RegisterFinish", &MoveLerp::RegisterFinish)
      .Method("Play", &MoveLerp::Play);
}

// Can be called again during a move; it puts the object back at startPosition and restarts the
// countdown.
void MoveLerp::Play() {
  countdown_ = time;
  GetTransform().SetPosition(startPosition);
  playing_ = true;
}

void MoveLerp::Update() {
  if (!playing_ || countdown_ <= 0) return;
  countdown_ -= Dt();
  if (countdown_ <= 0) {
    playing_ = false;
    countdown_ = 0;
  }
  // Read anew each frame, so a target object that moves is still met at the end.
  const Vector3 target = endPositionObj ? endPositionObj->GetTransform().Position() : endPosition;
  // A time of 0 or less arrives at once.
  const float t = time > 0 ? 1 - countdown_ / time : 1;
  // With time 2 and 0.5 left, t is 0.75. The countdown was clamped to 0 above, so the last frame
  // has t at exactly 1 and lands on the target.
  GetTransform().SetPosition(engine::Lerp(startPosition, target, t));
  if (countdown_ > 0) return;
  // Calls a copy, so the callback may register another one while it runs. The playing flag is
  // already off by now, so it may also call Play.
  const engine::Action<> finish = finish_;
  if (isMoveArriveDestory) engine::Destroy(GetSceneObject());
  if (finish) finish();
}

void MoveTo::Reflect(engine::Class<MoveTo>& type) { type.Field("targetOffset", &MoveTo::targetOffset); }

// The goal is fixed once, from the local position at Start; changing targetOffset later has no
// effect.
void MoveTo::Start() {
  pz::framework::TweenTool::MoveTo(GetSceneObject(), GetTransform().LocalPosition() + targetOffset, kMoveToSeconds,
                                   false, true, pz::framework::TweenEaseType::Linear, nullptr);
}

void PingpongMove::Reflect(engine::Class<PingpongMove>& type) {
  type.Field("speed", &PingpongMove::speed).Field("radius", &PingpongMove::radius);
}

void PingpongMove::Awake() {
  const engine::Transform& transform = GetTransform();
  startPosition_ = transform.Position();
  startScale_ = transform.LocalScale();
  startAngles_ = transform.EulerAngles();
  renderer_ = GetComponent<engine::Renderer>();
  // A random wait from this range keeps several such objects from all rising in step.
  delay_ = static_cast<float>(engine::Random::Range(2, 4));
}

// Visibility is tested first, so both the wait and the rise pause while the renderer isn't
// visible. The wait applies once; after passing kTopY the object goes back to its start and rises
// again immediately.
void PingpongMove::Update() {
  if (!renderer_ || !renderer_->IsVisible()) return;
  if (delay_ > 0) {
    delay_ -= Dt();
    return;
  }
  engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + Vector3::Up() * (speed * Dt()));
  if (transform.Position().y > kTopY) transform.SetPosition(startPosition_);
}

void baoxiang_move::Reflect(engine::Class<baoxiang_move>& type) {
  type.Field("gravity_a", &baoxiang_move::gravity_a)
      .Field("land_y", &baoxiang_move::land_y)
      .Field("throw_n", &baoxiang_move::throw_n)
      .Field("air_n", &baoxiang_move::air_n)
      .Field("num", &baoxiang_move::num)
      .Field("x_speed", &baoxiang_move::x_speed)
      .Field("value", &baoxiang_move::value)
      .Method("Play", &baoxiang_move::Play);
}

// Resets the speeds and the bounce count but not the position, so a replay starts from wherever
// the object is.
void baoxiang_move::Play() {
  playing_ = true;
  gravity_ = 0;
  bounces_ = 0;
  throw_ = throw_n;
  sideways_ = x_speed;
}

void baoxiang_move::Update() {
  if (engine::Input::GetKeyDown(engine::Key::A)) Play();
  if (!playing_) return;
  engine::Transform& transform = GetTransform();
  Vector3 at = transform.Position();
  // Uses the pull from before this frame's increase, so the first frame has the full throw. With a
  // throw of 10 and gravity_a 1 the net speed runs 10, 9, 8 and turns downward after the eleventh
  // frame.
  float height = at.y + (throw_ - gravity_) * air_n * Dt();
  // The pull grows by a fixed amount each frame, not each second.
  gravity_ += gravity_a;
  if (height < land_y) {
    // Counts this landing before comparing: with num 3 the object rebounds twice and stops at the
    // third landing. Each rebound starts with the pull at 0 and the throw multiplied by value, so
    // 10 becomes 5 at 0.5.
    if (++bounces_ >= num) {
      height = 0;
      playing_ = false;
    }
    gravity_ = 0;
    throw_ *= value;
  }
  at.x -= sideways_ * Dt();
  at.y = height;
  transform.SetPosition(at);
}

void GameOverMove::Reflect(engine::Class<GameOverMove>& type) {
  type.Field("position", &GameOverMove::position)
      .Field("rotation", &GameOverMove::rotation)
      .Field("m_move", &GameOverMove::m_move)
      .Field("plane", &GameOverMove::plane)
      .Field("m_Camera", &GameOverMove::m_Camera)
      .Field("time", &GameOverMove::time)
      .Method("SetDepth", &GameOverMove::SetDepth)
      .Method("StartMove", &GameOverMove::StartMove)
      .Method("HidePlane", &GameOverMove::HidePlane);
}

void GameOverMove::Awake() {
  if (!m_move) return;
  fromPosition_ = m_move->LocalPosition();
  fromAngles_ = m_move->LocalEulerAngles();
}

// Puts back the pose recorded in Awake, so each showing starts from the same place with the plane
// visible.
void GameOverMove::OnEnable() {
  HidePlane(true);
  if (!m_move) return;
  m_move->SetLocalPosition(fromPosition_);
  m_move->SetLocalEulerAngles(fromAngles_);
}

// The argument means visible: true shows the plane and false hides it, despite the method's name.
void GameOverMove::HidePlane(bool show) {
  if (plane) plane->SetActive(show);
}

void GameOverMove::SetDepth(int depth) {
  if (m_Camera) m_Camera->depth = static_cast<float>(depth);
}

// Interpolation runs from the recorded pose, not the current one, so calling this during a move
// starts it over.
void GameOverMove::StartMove() {
  moving_ = true;
  elapsed_ = 0;
  HidePlane(false);
}

void GameOverMove::Update() {
  if (!moving_) return;
  elapsed_ += Dt();
  if (elapsed_ >= time) {
    // Clamping makes the last t exactly 1. A time of 0 or less also ends here on the first frame,
    // and the test below then gives 1 without dividing.
    elapsed_ = time;
    moving_ = false;
  }
  if (!m_move) return;
  const float t = time > 0 ? elapsed_ / time : 1;
  m_move->SetLocalPosition(engine::Lerp(fromPosition_, position, t));
  // Angles are blended as plain numbers, not along the shorter turn: from 350 to 10 passes through
  // 180.
  m_move->SetLocalEulerAngles(engine::Lerp(fromAngles_, rotation, t));
}
