#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

class LuaTransformHelper;

namespace vesk {
class CameraShake;
}

/// Components with which developers try out throws, animation blends, free movement, camera shakes and bundle
/// unloading. Nothing in the client uses them: they act when placed in a scene.

/// Throws its object in an arc toward `target`, facing along the arc, until it falls below the target's height.
class TestAnimaton : public engine::Component {
 public:
  static void Reflect(engine::Class<TestAnimaton>& type);

  static constexpr float g = 9.8f;

  engine::Handle<engine::SceneObject> target;
  float speed = 10;
  float verticalSpeed = 0;
  engine::Vector3 moveDirection;
  float angleSpeed = 0;
  float angle = 0;
  float time = 0;

 private:
  void Start() override;
  void Update() override;
};

/// Unloads the common effects' bundle on A and loads one of its effects on W, returning it to the pool a second later.
class TestDeleteBundle : public engine::Component {
 public:
  static void Reflect(engine::Class<TestDeleteBundle>&) {}

 private:
  void Start() override;
  void Update() override;
};

/// Cross-fades its clip-list animation to "run" on W and to "idle" on D, then poses the object from the clip by hand.
class AnimationCrossTest : public engine::Component {
 public:
  static void Reflect(engine::Class<AnimationCrossTest>& type);

  void CrossFade(const std::string& clipName, float seconds);
  void StopAnim();

  engine::Handle<engine::Animation> m_anim;
  float m_curTime = 0;
  std::string clip;
  float crossTime = 0;
  bool startSampleAnimation = false;
  std::string lastAnim;

 private:
  void Start() override;
  void Update() override;
};

/// Moves the object "move_obj" beside its own place with the keys A, D, W and S, and makes the units under
/// "hero_player" run while the key is down.
class FreePlayer : public engine::Component {
 public:
  static void Reflect(engine::Class<FreePlayer>& type);

  float speed = 10;
  std::vector<engine::Handle<LuaTransformHelper>> players;
  std::string key;
  engine::Handle<engine::SceneObject> is_camera_obj;
  engine::Handle<engine::SceneObject> camera_obj;
  engine::Handle<engine::SceneObject> hero_player;

 private:
  void Start() override;
  void Update() override;
  void SetPlayersState(const std::string& state);
};

/// Shakes the editor's camera with a role's shake curves and plays the enemy's hit.
class EditorCameraController : public engine::Component {
 public:
  static void Reflect(engine::Class<EditorCameraController>& type);

  static inline engine::Handle<EditorCameraController> Inst;

  /// The curve set at `index` of the built-in asset "Role3d/ROLE/shakes"; nothing when either is missing.
  void Shake(const std::string& roleName, int index);
  void EnemyInjure();

  engine::Handle<engine::SceneObject> Enemy;
  engine::Handle<engine::Animator> enemyAnim;
  engine::Handle<vesk::CameraShake> m_shake;

 private:
  void Awake() override;
};
