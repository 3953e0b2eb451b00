#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "ui/LayoutComponents.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

/// Small components that turn, scale, fade or mark the object they sit on. Frame time is the scaled one.

/// Spins about y at 100 degrees a second.
class Rotate : public engine::Component {
 public:
  static void Reflect(engine::Class<Rotate>& type);

 private:
  void Start() override;
  void Update() override;

  engine::Vector3 angles_;
};

/// Spins about y at `speed` degrees a second, from 0.
class AutoRotation : public engine::Component {
 public:
  static void Reflect(engine::Class<AutoRotation>& type);
  float speed = 0;

 private:
  void Update() override;

  float angle_ = 0;
};

/// Keeps its forward axis, less `offsetAngle` about y, towards its target on the ground plane.
class ArrowForward : public engine::Component {
 public:
  static void Reflect(engine::Class<ArrowForward>& type);

  void SetTarget(engine::Handle<engine::SceneObject> target) { m_target = target; }

  engine::Handle<engine::SceneObject> m_target;
  float offsetAngle = -90;

 private:
  void Awake() override;
  void Update() override;

  engine::Vector3 angles_;
};

class RotationToPlayer : public engine::Component {
 public:
  static void Reflect(engine::Class<RotationToPlayer>& type);
  void RotationTo() {}
};

/// Scales uniformly with its world z, linearly between (PosNear, ScaleNear) and (PosFar, ScaleFar), unclamped.
class MoveScale : public engine::Component {
 public:
  static void Reflect(engine::Class<MoveScale>& type);

  float PosNear = 0;
  float PosFar = 0;
  float ScaleNear = 1;
  float ScaleFar = 1;

 private:
  void Update() override;
};

/// Fades the UI image on its object down and up again over `time` seconds each way.
class PingPangMotion : public engine::Component {
 public:
  static void Reflect(engine::Class<PingPangMotion>& type);

  void Play() { playing_ = true; }
  /// Leaves the image opaque.
  void Stop();

  float time = 1;
  bool playOnAwake = true;

 private:
  void Awake() override;
  void Update() override;

  engine::Handle<engine::Image> image_;
  float elapsed_ = 0;
  float step_ = 0;
  bool playing_ = false;
};

/// Joins its object's character joint to the parent's body when it wakes.
class AutoConnectJoint : public engine::Component {
 public:
  static void Reflect(engine::Class<AutoConnectJoint>& type);

 private:
  void Awake() override;
};

/// A figure for trying out its animator's states from the keyboard: W, Q and S.
class XianControll : public engine::Component {
 public:
  static void Reflect(engine::Class<XianControll>& type);

  /// The name is trimmed.
  void CrossFadeInFixedTime(const std::string& name, float seconds);

 private:
  void Awake() override;
  void Update() override;

  engine::Handle<engine::Animator> animator_;
};

/// A fighting position of a scene.
class PlayerFightPos : public pz::framework::ShowPoint {
 public:
  static void Reflect(engine::Class<PlayerFightPos>& type);
  int index = 0;
};

class LnvasionVector3 {
 public:
  static void Reflect(engine::Class<LnvasionVector3>& type);

  /// The part along `normal` of the object's position less the target's.
  static engine::Vector3 ProjectionVector3(engine::SceneObject& obj, engine::Vector3 target, engine::Vector3 normal);
  static engine::Vector3 ProjectionVector3(engine::SceneObject& obj, engine::Transform& target, engine::Vector3 normal);
};
