/*
 * Turns particle trails into canvas geometry. While enabled, the component listens to the canvas's
 * pre-render event; a call that finds a camera bakes the trails into `mesh` and marks the graphic
 * dirty, and the rebuild that follows copies the mesh into the canvas's vertices. Material and
 * texture come from the same particle renderer that does the baking. OnEnable has to run first,
 * since it looks up that renderer and creates the mesh that the later steps test for.
 */
#include "game/scenefx/UIParticleTrail.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VertexHelper.h"

namespace vesk {

namespace {

/// Where the camera stands while it bakes: ribbons face it, so only its direction counts.
constexpr engine::Vector3 kBakePosition{0, 0, -50};

}  // namespace

void UIParticleTrail::Reflect(engine::Class<UIParticleTrail>& type) {
  type.Field("m_ParticleSystem", &UIParticleTrail::m_ParticleSystem)
      .Static("InLayer", &UIParticleTrail::InLayer)
      .Method("UpdateMesh", &UIParticleTrail::UpdateMesh)
      .Method("UpdateGeometry", &UIParticleTrail::UpdateGeometry);
}

// Index 1 of the renderer's list is preferred, as that is where the trail material sits. A list
// with one entry, or with an empty second one, falls back to index 0, which may itself be null.
engine::Ref<engine::Material> UIParticleTrail::TrailMaterial() const {
  if (!renderer) return nullptr;
  const auto& materials = renderer->SharedMaterials();
  if (materials.size() > 1 && materials[1]) return materials[1];
  return materials.empty() ? nullptr : materials[0];
}

engine::Texture& UIParticleTrail::MainTexture() const {
  const engine::Ref<engine::Material> material = TrailMaterial();
  if (material && material->HasProperty(engine::kMainTexture)) {
    if (const engine::Ref<engine::Texture> texture = material->GetTexture(engine::kMainTexture)) return *texture;
  }
  return MaskableGraphic::MainTexture();
}

const engine::Material& UIParticleTrail::GetModifiedMaterial(const engine::Material& base) const {
  // The renderer's list keeps the material alive for as long as the canvas may draw with it.
  const engine::Ref<engine::Material> material = TrailMaterial();
  return material ? *material : base;
}

void UIParticleTrail::OnEnable() {
  if (!m_ParticleSystem) m_ParticleSystem = GetComponent<engine::ParticleSystem>();
  if (m_ParticleSystem) renderer = m_ParticleSystem->GetComponent<engine::ParticleSystemRenderer>();
  mesh = engine::New<engine::Mesh>();
  MaskableGraphic::OnEnable();
  raycastTarget = false;
  // The action is kept in a member so that OnDisable can hand Remove the same one that was added
  // here.
  update_ = {this, &UIParticleTrail::UpdateMesh};
  engine::Canvas::WillRenderCanvases().Add(update_);
}

void UIParticleTrail::OnDisable() {
  engine::Canvas::WillRenderCanvases().Remove(update_);
  mesh = nullptr;
  MaskableGraphic::OnDisable();
}

// Errors end here, so a trail that finds no camera does not throw into the canvas event that calls
// this.
void UIParticleTrail::UpdateMesh() {
  try {
    Bake();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  }
}

void UIParticleTrail::Bake() {
  if (!m_ParticleSystem || !mesh) return;
  if (renderer) renderer->SetEnabled(false);
  engine::Camera* camera = nullptr;
  if (const engine::Handle<engine::Canvas> canvas = GetCanvas(); canvas && canvas->worldCamera) {
    camera = canvas->worldCamera.Get();
  } else {
    const int ui = engine::Layers::NameToLayer("UI");
    engine::Camera::AllInto(cameras_);
    // There is no break, so a later match replaces an earlier one. A negative layer index matches
    // no camera.
    for (const engine::Handle<engine::Camera>& candidate : cameras_) {
      if (ui >= 0 && InLayer(candidate->cullingMask, ui)) camera = candidate.Get();
    }
  }
  // This throws before the mesh is cleared, so the last baked trails stay in it.
  if (!camera) engine::Fail("the particle trail of {} has no camera to bake with", GetSceneObject().name);

  // Cleared even when no particle is alive: the rebuild then draws nothing instead of the previous
  // trails.
  mesh->Clear();
  if (renderer && m_ParticleSystem->ParticleCount() > 0) {
    // The bake gives the trails in the system's own space, which is the graphic's: for a system that simulates in
    // the world it applies the world-to-local transform itself, so no matrix follows it here.
    engine::Transform& eye = camera->GetTransform();
    // The camera is a live one of the scene, so its position is put back right after the bake.
    const engine::Vector3 was = eye.Position();
    eye.SetPosition(kBakePosition);
    renderer->BakeTrailsMesh(*mesh, *camera);
    eye.SetPosition(was);
  }
  SetVerticesDirty();
}

void UIParticleTrail::OnPopulateMesh(engine::VertexHelper& vertices) {
  vertices.Clear();
  if (!mesh) return;
  const auto& positions = mesh->Vertices();
  const auto& colors = mesh->Colors();
  const auto& uv = mesh->Uv();
  // Colors and texture coordinates may be shorter than the positions; the vertices beyond their
  // end get white and (0, 0).
  for (size_t i = 0; i < positions.size(); ++i) {
    vertices.AddVert(positions[i], engine::Color32::From(i < colors.size() ? colors[i] : engine::Color::White()),
                     i < uv.size() ? uv[i] : engine::Vector2{});
  }
  if (mesh->SubMeshCount() == 0) return;
  const auto& triangles = mesh->GetTriangles(0);
  // Only whole triangles are passed on: of 7 indices the first 6 give two triangles and the last
  // is dropped.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    vertices.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
}

}  // namespace vesk
