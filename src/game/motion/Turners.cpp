/*
 * Turns, scales or fades single objects, mostly by writing a fresh rotation, scale or image alpha
 * in Update. Several components take a pose or a sibling component in Awake or Start and work from
 * that stored copy afterwards. The joint hookup runs once on waking, and the projection helpers
 * are plain static functions without state.
 */
#include "game/motion/Turners.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/Text.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/window/Input.h"

namespace {

using engine::Vector3;

float Dt() { return engine::Time::DeltaTime(); }

constexpr float kRotateDegreesPerSecond = 100;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kKeyFadeSeconds = 0.1f;

}  // namespace

void Rotate::Reflect(engine::Class<Rotate>&) {}

// The pose is read once. Update adds to this copy and writes it back whole, so a rotation set by
// other code after the start is overwritten in the next frame.
void Rotate::Start() { angles_ = GetTransform().EulerAngles(); }

void Rotate::Update() {
  angles_.y += Dt() * kRotateDegreesPerSecond;
  GetTransform().SetEulerAngles(angles_);
}

void AutoRotation::Reflect(engine::Class<AutoRotation>& type) { type.Field("speed", &AutoRotation::speed); }

void AutoRotation::Update() {
  angle_ += speed * Dt();
  // x and z are written as 0, so a tilt given to the object in the scene is lost at the first
  // update.
  GetTransform().SetEulerAngles({0, angle_, 0});
}

void ArrowForward::Reflect(engine::Class<ArrowForward>& type) {
  type.Field("m_target", &ArrowForward::m_target)
      .Field("offsetAngle", &ArrowForward::offsetAngle)
      .Method("SetTarget", &ArrowForward::SetTarget);
}

// Only x and z of this pose are used later; Update works out y anew from the target.
void ArrowForward::Awake() { angles_ = GetTransform().EulerAngles(); }

void ArrowForward::Update() {
  if (!m_target) return;
  Vector3 d = m_target->GetTransform().Position() - GetTransform().Position();
  d.y = 0;
  // atan2 measures from +x towards +z, while yaw runs the other way, hence the minus. With the
  // default offset of -90, a target along +z gives -90 + 90 = 0 and one along +x gives 0 + 90 =
  // 90.
  const float y = std::atan2(d.z, d.x) * -kDegreesPerRadian - offsetAngle;
  GetTransform().SetEulerAngles({angles_.x, y, angles_.z});
}

void RotationToPlayer::Reflect(engine::Class<RotationToPlayer>& type) {
  type.Method("RotationTo", &RotationToPlayer::RotationTo);
}

void MoveScale::Reflect(engine::Class<MoveScale>& type) {
  type.Field("PosNear", &MoveScale::PosNear)
      .Field("PosFar", &MoveScale::PosFar)
      .Field("ScaleNear", &MoveScale::ScaleNear)
      .Field("ScaleFar", &MoveScale::ScaleFar);
}

void MoveScale::Update() {
  // Equal ends would divide by zero; the scale then stays as it is.
  if (PosFar == PosNear) return;
  const float z = GetTransform().Position().z;
  // With PosNear 0, PosFar 10, ScaleNear 1 and ScaleFar 2, a z of 5 gives 1.5 and a z of 20 gives
  // 3.
  const float s = ScaleNear + (z - PosNear) / (PosFar - PosNear) * (ScaleFar - ScaleNear);
  GetTransform().SetLocalScale({s, s, s});
}

void PingPangMotion::Reflect(engine::Class<PingPangMotion>& type) {
  type.Field("time", &PingPangMotion::time).Field("playOnAwake", &PingPangMotion::playOnAwake);
}

void PingPangMotion::Awake() {
  image_ = GetComponent<engine::Image>();
  // Starting at the full time sends the first playing Update into the falling branch, so the fade
  // begins from opaque.
  elapsed_ = time;
  playing_ = playOnAwake;
}

void PingPangMotion::Stop() {
  if (image_) {
    engine::Color colour = image_->GetColor();
    colour.a = 1;
    image_->SetColor(colour);
  }
  // `elapsed_` and `step_` keep their values, so a later Play goes on from the old point of the
  // fade, not from opaque.
  playing_ = false;
}

void PingPangMotion::Update() {
  if (!playing_) return;
  // The step is the frame time of the last turn, kept until the next one.
  if (elapsed_ >= time) {
    step_ = -Dt();
  } else if (elapsed_ <= 0) {
    step_ = Dt();
  }
  elapsed_ += step_;
  if (!image_) return;
  engine::Color colour = image_->GetColor();
  // `elapsed_` can pass either end by part of a step before it turns, so the ratio is clamped. A
  // `time` of 0 gives an opaque image in place of a division by zero.
  colour.a = time > 0 ? engine::Clamp01(elapsed_ / time) : 1;
  image_->SetColor(colour);
}

void AutoConnectJoint::Reflect(engine::Class<AutoConnectJoint>&) {}

void AutoConnectJoint::Awake() {
  const engine::Handle<engine::Transform> parent = GetTransform().Parent();
  if (!parent) return;
  if (const auto joint = GetComponent<engine::CharacterJoint>())
    joint->SetConnectedBody(parent->GetSceneObject().GetComponent<engine::Rigidbody>());
}

void XianControll::Reflect(engine::Class<XianControll>& type) {
  type.Method("CrossFadeInFixedTime", &XianControll::CrossFadeInFixedTime);
}

void XianControll::Awake() { animator_ = GetComponent<engine::Animator>(); }

void XianControll::CrossFadeInFixedTime(const std::string& name, float seconds) {
  if (animator_) animator_->CrossFadeInFixedTime(std::string(engine::Trim(name)), seconds);
}

void XianControll::Update() {
  constexpr std::pair<engine::Key, const char*> kKeys[] = {
      {engine::Key::W, "shy"}, {engine::Key::Q, "talk_xushu"}, {engine::Key::S, "happy"}};
  for (const auto& [key, state] : kKeys) {
    // The table is walked in order, so keys pressed in the same frame each start their fade, W
    // first and S last.
    if (engine::Input::GetKeyDown(key)) CrossFadeInFixedTime(state, kKeyFadeSeconds);
  }
}

void PlayerFightPos::Reflect(engine::Class<PlayerFightPos>& type) { type.Field("index", &PlayerFightPos::index); }

void LnvasionVector3::Reflect(engine::Class<LnvasionVector3>& type) {
  // The name is overloaded, so the cast is needed to pick one function; the overload taking a
  // point is the one registered.
  type.NotConstructible().Static("ProjectionVector3", static_cast<Vector3 (*)(engine::SceneObject&, Vector3, Vector3)>(
                                                          &LnvasionVector3::ProjectionVector3));
}

Vector3 LnvasionVector3::ProjectionVector3(engine::SceneObject& obj, Vector3 target, Vector3 normal) {
  // An object at (3, 4, 0) with the target at the origin and a normal of (0, 1, 0) gives (0, 4,
  // 0).
  return engine::Project(obj.GetTransform().Position() - target, normal);
}

Vector3 LnvasionVector3::ProjectionVector3(engine::SceneObject& obj, engine::Transform& target, Vector3 normal) {
  return ProjectionVector3(obj, target.Position(), normal);
}
