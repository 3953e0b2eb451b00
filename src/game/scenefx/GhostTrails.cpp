/*
 * Leaves fading copies of a moving sprite or skinned model behind it. A trail component checks
 * each frame whether a copy is due, creates a new object with a renderer and an item component,
 * and gives the item its duration and end time. From then on the item fades and destroys its own
 * object without the trail. Both sides measure with Time::Now, so an end time set by one can be
 * compared by the other.
 */
#include "game/scenefx/GhostTrails.h"

#include "engine/reflect/Class.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vesk {

namespace {

constexpr engine::PropertyId kIntension = "_Intension";
constexpr engine::PropertyId kRimColor = "_RimColor";

/// Whether the source moved since the last step and the interval since the last copy has passed; keeps the pose.
bool TimeForCopy(const engine::Transform& transform, engine::Vector3& lastPos, float& lastTime, float interval) {
  const engine::Vector3 position = transform.Position();
  // lastPos is left alone here, so drift too small to count in one frame adds up until it does.
  if (engine::Approximately(position, lastPos)) return false;
  lastPos = position;
  // lastTime is only read; the caller sets it when it makes the copy. With an interval of 0.1 and
  // a last copy at 5.0, 5.06 is too early and 5.12 is not.
  return engine::Time::Now() - lastTime >= interval;
}

void TakePose(engine::Transform& copy, const engine::Transform& source) {
  copy.SetLocalScale(source.LocalScale());
  copy.SetPosition(source.Position());
  copy.SetRotation(source.Rotation());
}

/// The share of its life that a copy has left, or none when it has ended and was destroyed.
std::optional<float> LifeLeft(engine::Component& item, float deleteTime, float duration) {
  const float left = deleteTime - engine::Time::Now();
  if (left <= 0) {
    engine::Destroy(engine::Handle<engine::Object>(&item.GetSceneObject()));
    return std::nullopt;
  }
  // With a duration of 2 and an end at 12, the time 11.5 gives 0.25.
  return duration > 0 ? left / duration : 0;
}

}  // namespace

void GhostShadow2D::Reflect(engine::Class<GhostShadow2D>& type) {
  type.Field("duration", &GhostShadow2D::duration).Field("interval", &GhostShadow2D::interval);
}

void GhostShadow2D::Start() { mRender = GetComponent<engine::SpriteRenderer>(); }

void GhostShadow2D::Update() {
  if (!TimeForCopy(GetTransform(), lastPos, lastTime, interval) || !mRender) return;
  lastTime = engine::Time::Now();
  engine::SceneObject& copy = engine::SceneObject::Create(GetSceneObject().name + " ghost");
  auto& item = copy.AddComponent<GhostItem2D>();
  auto& renderer = copy.AddComponent<engine::SpriteRenderer>();
  item.duration = duration;
  item.deleteTime = lastTime + duration;
  item.render = renderer;
  // Raises the new renderer's own order; the source's order is not read.
  renderer.sortingOrder += 1;
  renderer.sprite = mRender->sprite;
  TakePose(copy.GetTransform(), GetTransform());
}

void GhostShadow3D::Reflect(engine::Class<GhostShadow3D>& type) {
  type.Field("duration", &GhostShadow3D::duration)
      .Field("interval", &GhostShadow3D::interval)
      .Field("Intension", &GhostShadow3D::Intension);
}

void GhostShadow3D::Start() {
  // Collected once, so renderers added later leave no copies.
  meshRender = GetComponentsInChildren<engine::SkinnedMeshRenderer>();
  ghostShader = engine::Shader::Find("pz/Xray");
}

void GhostShadow3D::Update() {
  if (!TimeForCopy(GetTransform(), lastPos, lastTime, interval)) return;
  lastTime = engine::Time::Now();
  for (const auto& source : meshRender) {
    if (!source) continue;
    auto mesh = engine::New<engine::Mesh>();
    // Freezes the current skinned pose in a mesh of this copy's own.
    source->BakeMesh(*mesh);
    engine::SceneObject& copy = engine::SceneObject::Create(source->GetSceneObject().name + " ghost");
    auto& item = copy.AddComponent<GhostItem3D>();
    item.duration = duration;
    item.deleteTime = lastTime + duration;
    copy.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto& renderer = copy.AddComponent<engine::MeshRenderer>();
    if (const engine::Ref<engine::Material> material = source->SharedMaterial()) {
      // GhostItem3D fades by writing to this material, so each copy needs a clone; a shared one
      // would fade the model and the other copies with it.
      engine::Ref<engine::Material> ghost = material->Clone();
      if (ghostShader) ghost->SetShader(ghostShader);
      ghost->SetFloat(kIntension, Intension);
      renderer.SetSharedMaterial(ghost);
    }
    item.meshRenderer = renderer;
    TakePose(copy.GetTransform(), source->GetTransform());
  }
}

void GhostItem2D::Reflect(engine::Class<GhostItem2D>& type) {
  type.Field("duration", &GhostItem2D::duration).Field("deleteTime", &GhostItem2D::deleteTime);
}

void GhostItem2D::Update() {
  const std::optional<float> left = LifeLeft(*this, deleteTime, duration);
  if (!left || !render) return;
  // Shares of 0.9, 0.8 and 0.7 take an alpha of 1 to 0.9, 0.72 and 0.504. More frames a second
  // mean more factors and a faster fade.
  render->color.a *= *left;
}

void GhostItem3D::Reflect(engine::Class<GhostItem3D>& type) {
  type.Field("duration", &GhostItem3D::duration).Field("deleteTime", &GhostItem3D::deleteTime);
}

void GhostItem3D::Update() {
  const std::optional<float> left = LifeLeft(*this, deleteTime, duration);
  if (!left || !meshRenderer) return;
  const engine::Ref<engine::Material> material = meshRenderer->SharedMaterial();
  if (!material) return;
  const engine::Color rim = material->GetColor(kRimColor);
  material->SetColor(kRimColor, rim.WithAlpha(rim.a * *left));
}

}  // namespace vesk
