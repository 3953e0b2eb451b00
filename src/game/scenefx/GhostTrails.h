#pragma once

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace vesk {

/// Leaves a fading copy of its sprite behind at most every `interval` seconds while it moves; each copy lasts
/// `duration` seconds of game time.
class GhostShadow2D : public engine::Component {
 public:
  static void Reflect(engine::Class<GhostShadow2D>& type);

  float duration = 2;
  float interval = 0.1f;
  engine::Handle<engine::SpriteRenderer> mRender;
  float lastTime = 0;
  engine::Vector3 lastPos;

 private:
  void Start() override;
  void Update() override;
};

/// The same for a skinned model: each skinned renderer beneath leaves a baked copy drawn with the ghost shader.
class GhostShadow3D : public engine::Component {
 public:
  static void Reflect(engine::Class<GhostShadow3D>& type);

  float duration = 2;
  float interval = 0.1f;
  float Intension = 1;
  std::vector<engine::Handle<engine::SkinnedMeshRenderer>> meshRender;
  engine::Ref<engine::Shader> ghostShader;
  float lastTime = 0;
  engine::Vector3 lastPos;

 private:
  void Start() override;
  void Update() override;
};

/// A sprite copy that fades and ends at `deleteTime`. Each frame its alpha is multiplied by the share of its life
/// that is left, so it fades faster than linearly.
class GhostItem2D : public engine::Component {
 public:
  static void Reflect(engine::Class<GhostItem2D>& type);

  float duration = 0;
  float deleteTime = 0;
  engine::Handle<engine::SpriteRenderer> render;

 private:
  void Update() override;
};

/// A model copy that fades its "_RimColor" the same way.
class GhostItem3D : public engine::Component {
 public:
  static void Reflect(engine::Class<GhostItem3D>& type);

  float duration = 0;
  float deleteTime = 0;
  engine::Handle<engine::MeshRenderer> meshRenderer;

 private:
  void Update() override;
};

}  // namespace vesk
