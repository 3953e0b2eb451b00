#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

/// Small components that move the object they sit on, tuned by their stored values. Frame time is the scaled one.

/// Moves along +x.
class ObjMove : public engine::Component {
 public:
  static void Reflect(engine::Class<ObjMove>& type);
  float moveSpeed = 0;

 private:
  void Update() override;
};

/// Slides along -x until x reaches kLandX, then stops and shows `ui`.
class MoveLand : public engine::Component {
 public:
  static void Reflect(engine::Class<MoveLand>& type);
  static constexpr float kLandX = -25.5f;

  /// Starts again at `moveSpeed`.
  void setSpeed() { curSpeed_ = moveSpeed; }

  float moveSpeed = 1;
  engine::Handle<engine::SceneObject> ui;

 private:
  void Start() override { setSpeed(); }
  void Update() override;

  float curSpeed_ = 0;
};

/// Moves along `dir`, jumping back to where it started every `moveTime` seconds.
class MoveLoop : public engine::Component {
 public:
  static void Reflect(engine::Class<MoveLoop>& type);

  float moveSpeed = 5;
  float moveTime = 30;
  engine::Vector3 dir = engine::Vector3::Right();

 private:
  void Start() override;
  void Update() override;

  engine::Vector3 start_;
  float countdown_ = 0;
};

/// Blends from `startPosition` to a target over `time` once played, then may destroy itself and calls back.
class MoveLerp : public engine::Component {
 public:
  static void Reflect(engine::Class<MoveLerp>& type);

  void RegisterFinish(engine::Action<> finish) { finish_ = std::move(finish); }
  void Play();

  engine::Vector3 startPosition;
  engine::Vector3 endPosition;
  /// Followed in place of `endPosition` when set.
  engine::Handle<engine::SceneObject> endPositionObj;
  float time = 0;
  bool isAutoPlay = false;
  bool isMoveArriveDestory = false;

 private:
  void Update() override;

  engine::Action<> finish_;
  float countdown_ = 0;
  bool playing_ = false;
};

/// Tweens its local position by `targetOffset` in half a second when it starts.
class MoveTo : public engine::Component {
 public:
  static void Reflect(engine::Class<MoveTo>& type);
  engine::Vector3 targetOffset;

 private:
  void Start() override;
};

/// Rises slowly while a camera sees it, after a random start delay, and starts again from below past kTopY.
class PingpongMove : public engine::Component {
 public:
  static void Reflect(engine::Class<PingpongMove>& type);
  static constexpr float kTopY = 30;

  float speed = 0.03f;
  float radius = 0.8f;

 private:
  void Awake() override;
  void Update() override;

  engine::Handle<engine::Renderer> renderer_;
  engine::Vector3 startPosition_;
  engine::Vector3 startScale_;
  engine::Vector3 startAngles_;
  float delay_ = 0;
};

/// A thrown chest that bounces `num` times, losing height each time, while it slides along -x.
class baoxiang_move : public engine::Component {
 public:
  static void Reflect(engine::Class<baoxiang_move>& type);

  void Play();

  float gravity_a = 0.98f;
  float land_y = 0;
  float throw_n = 0;
  float air_n = 0.99f;
  int num = 4;
  float x_speed = 0.1f;
  float value = 0.7f;

 private:
  void Start() override { bounces_ = 0; }
  void Update() override;

  bool playing_ = false;
  float gravity_ = 0;
  int bounces_ = 0;
  float throw_ = 0;
  float sideways_ = 0;
};

/// The end-of-game camera move: blends `m_move` from its remembered local pose to `position` and `rotation`.
class GameOverMove : public engine::Component {
 public:
  static void Reflect(engine::Class<GameOverMove>& type);

  void SetDepth(int depth);
  void StartMove();
  void HidePlane(bool show);

  engine::Vector3 position;
  engine::Vector3 rotation;
  engine::Handle<engine::Transform> m_move;
  engine::Handle<engine::SceneObject> plane;
  engine::Handle<engine::Camera> m_Camera;
  float time = 1;

 private:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  engine::Vector3 fromPosition_;
  engine::Vector3 fromAngles_;
  bool moving_ = false;
  float elapsed_ = 0;
};
