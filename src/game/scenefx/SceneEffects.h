#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace vesk {

/// A hanging chain whose length follows a distance: of the links below `start`, as many as the distance needs are
/// shown and the end is joined to the last of them.
class ChainCreator : public engine::Component {
 public:
  static void Reflect(engine::Class<ChainCreator>& type);

  void Init(float distance);
  /// Index 0 moves the start, 1 the end; others do nothing.
  void SetPosition(int index, float x, float y, float z);
  /// A distance shorter than two links shows one; a chain without links changes nothing.
  void CalulateJoint();

  engine::Handle<engine::SceneObject> ChainItem;
  engine::Handle<engine::Transform> end;
  engine::Handle<engine::Transform> start;
  engine::Handle<engine::Transform> checkTrans;
  engine::Handle<engine::CharacterJoint> endJoint;
  std::vector<engine::Handle<engine::Transform>> allItems;
  float cur_dis = 0;
  float last_dis = 0;

 private:
  void Awake() override;
  void Update() override;
};

/// A line that shoots from `start` towards its target, the parent of the object, at `speed` units a second after
/// `delay`, and stops on it.
class ChainEffect : public engine::Component {
 public:
  static void Reflect(engine::Class<ChainEffect>& type);

  float delay = 0;
  std::string target;
  float speed = 5;
  engine::Handle<engine::Transform> start;
  engine::Handle<engine::Transform> end;
  engine::Handle<engine::LineRenderer> chain;
  engine::Handle<engine::Transform> targetTran;
  float curTime = 0;
  bool stop = false;
  bool init = false;

 private:
  void Awake() override { chain = GetComponent<engine::LineRenderer>(); }
  void OnEnable() override { init = false; }
  void Update() override;
  void OnDisable() override;
  void Begin();
};

/// Throws a coin from its template every `time` seconds.
class CreateMoney : public engine::Component {
 public:
  static void Reflect(engine::Class<CreateMoney>& type);

  engine::Handle<engine::SceneObject> money;
  float time = 1;
  float curTime = 0;

 private:
  void Start() override { curTime = time; }
  void Update() override;
};

/// An animal that idles, eats or runs along its path, choosing at random every `randomTime` seconds.
class Animal : public engine::Component {
 public:
  static void Reflect(engine::Class<Animal>& type);

  /// "run" below `runRate`, "eat" below `runRate` + `eatRate`, else "idle"; the new state cross-fades in.
  void ChooseState();

  std::vector<engine::Handle<engine::Transform>> path;
  float moveSpeed = 0;
  float rotaSpeed = 0;
  float randomTime = 2;
  float runRate = 0.8f;
  float eatRate = 0.2f;
  engine::Handle<engine::Animator> mAnim;
  std::vector<std::string> mAnimNames;
  float curRandomTime = 0;
  bool isMove = false;
  engine::Vector3 target;
  int index = 0;
  std::string curAnimName;

 private:
  void Awake() override;
  void Update() override;
};

/// Lets wind and force fields push a rigid body, through one still particle that follows it.
class RigidbodyParticleWind : public engine::Component {
 public:
  static void Reflect(engine::Class<RigidbodyParticleWind>& type);

  engine::Handle<engine::ParticleSystem> particlesSystem;
  /// The one particle, as last read.
  std::vector<engine::Particle> particles;
  engine::Handle<engine::Rigidbody> rigidbody;

 private:
  void Start() override;
  void FixedUpdate() override;
};

/// Draws the camera's picture through the first pass of `mat`.
class UserLut : public engine::Component, public engine::ImageEffect {
 public:
  static void Reflect(engine::Class<UserLut>& type);

  engine::Ref<engine::Material> mat;

 private:
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
};

/// Gives the camera beside it a depth texture.
class SetCameraDepthTextureMode : public engine::Component {
 public:
  static void Reflect(engine::Class<SetCameraDepthTextureMode>& type);

  static constexpr int kDepth = 1;
  int depthTextureMode = kDepth;

 private:
  void OnEnable() override;
};

class RendererInCamaera {
 public:
  static void Reflect(engine::Class<RendererInCamaera>& type);

  /// Whether the renderer's world bounds meet the camera's view.
  static bool IsVisibleFrom(engine::Renderer& renderer, const engine::Camera& camera);
};

}  // namespace vesk
