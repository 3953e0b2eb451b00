#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Holds the mesh that the MeshRenderer beside it draws.
class MeshFilter final : public Component {
 public:
  static void Reflect(Class<MeshFilter>& type);

  Ref<Mesh> mesh;
};

/// Draws the mesh of its object's MeshFilter, each submesh with its material. Materials beyond the submeshes draw
/// the last submesh again.
class MeshRenderer final : public Renderer {
 public:
  static void Reflect(Class<MeshRenderer>& type);

  Bounds GetBounds() override;

 private:
  void Draw(DrawContext& context, int part) override;
  Mesh* GetMesh() const;
};

}  // namespace engine
