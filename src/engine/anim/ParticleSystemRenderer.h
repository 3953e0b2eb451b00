#pragma once

#include <vector>

#include "engine/render/GeometryBuffer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class ParticleSystem;

enum class ParticleSystemRenderMode { Billboard = 0, Mesh = 4 };

/// Draws the particles of the ParticleSystem beside it: as quads that face the camera, or as a mesh each, with its
/// first material; and their trails, when the system keeps them, as ribbons with its second, or with its first when
/// it has no other.
class ParticleSystemRenderer final : public Renderer {
 public:
  static void Reflect(Class<ParticleSystemRenderer>& type);

  Bounds GetBounds() override;
  /// Puts the trails as they would be drawn for the camera into `mesh`, in this object's space; an empty mesh when
  /// there are none.
  void BakeTrailsMesh(Mesh& mesh, const Camera& camera);

  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
  Ref<Mesh> mesh;

 private:
  void Draw(DrawContext& context, int part) override;
  std::string_view DefaultShader() const override { return "Particles/Alpha Blended"; }
  int PartCount() const override;
  const Material* PartMaterial(int part) const override;
  void DrawBillboards(DrawContext& context, const ParticleSystem& system);
  void DrawMeshes(DrawContext& context, const ParticleSystem& system);
  void DrawTrails(DrawContext& context, const ParticleSystem& system);
  /// The ribbons into vertices_ and indices_, in the particles' space, facing a camera that looks along `forward`.
  void BuildTrails(const ParticleSystem& system, Vector3 forward);

  GeometryBuffer geometry_;
  GeometryBuffer trailGeometry_;
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  /// Kept from bake to bake, so that baking every frame allocates nothing once they have grown.
  struct Baked {
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int32_t> indices;
  } baked_;
};

}  // namespace engine
