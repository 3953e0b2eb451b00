#pragma once

#include <vector>

#include "engine/render/GeometryBuffer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

enum class ParticleSystemRenderMode { Billboard = 0, Mesh = 4 };

/// Draws the particles of the ParticleSystem beside it: as quads that face the camera, or as a mesh each, with its
/// first material; and their trails, when the system keeps them, as ribbons with its second.
class ParticleSystemRenderer final : public Renderer {
 public:
  static void Reflect(Class<ParticleSystemRenderer>& type);

  Bounds GetBounds() override;

  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
  Ref<Mesh> mesh;

 private:
  void Draw(DrawContext& context, int part) override;
  std::string_view DefaultShader() const override { return "Particles/Alpha Blended"; }
  void DrawBillboards(DrawContext& context, const ParticleSystem& system);
  void DrawMeshes(DrawContext& context, const ParticleSystem& system);
  void DrawTrails(DrawContext& context, const ParticleSystem& system);

  GeometryBuffer geometry_;
  GeometryBuffer trailGeometry_;
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
