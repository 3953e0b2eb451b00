#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Graphic.h"

namespace vesk {

/// Draws the trails of a particle system inside a canvas, so that they sort and mask like the rest of the UI. Just
/// before the canvases draw, the trails are baked into a mesh that the graphic hands to its canvas; the system's own
/// renderer is switched off. A frame allocates nothing once the buffers have grown.
class UIParticleTrail : public engine::MaskableGraphic {
 public:
  static void Reflect(engine::Class<UIParticleTrail>& type);

  /// The texture of the trail material, or white.
  engine::Texture& MainTexture() const override;
  /// The trail material in place of `base`, while there is a particle renderer that has one.
  const engine::Material& GetModifiedMaterial(const engine::Material& base) const override;
  /// The geometry comes from UpdateMesh.
  void UpdateGeometry() {}
  static bool InLayer(int mask, int layer) { return engine::Layers::InMask(layer, mask); }
  /// Bakes the trails for the canvas's camera, or the last camera that draws the "UI" layer. Errors are logged.
  void UpdateMesh();

  engine::Handle<engine::ParticleSystem> m_ParticleSystem;
  engine::Handle<engine::ParticleSystemRenderer> renderer;
  engine::Ref<engine::Mesh> mesh;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnPopulateMesh(engine::VertexHelper& vertices) override;

 private:
  void Bake();
  engine::Ref<engine::Material> TrailMaterial() const;

  engine::Action<> update_;
  std::vector<engine::Handle<engine::Camera>> cameras_;
};

}  // namespace vesk
