#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

/// Draws a skinned mesh as its bones pose it. Bone i moves the vertices weighted to it from its bind pose.
class SkinnedMeshRenderer final : public Renderer {
 public:
  static void Reflect(Class<SkinnedMeshRenderer>& type);

  Bounds GetBounds() override;
  /// Writes the posed vertices and normals into `mesh`, in this object's space, unskinned.
  void BakeMesh(Mesh& mesh);

  Ref<Mesh> sharedMesh;
  std::vector<Handle<Transform>> bones;
  Handle<Transform> rootBone;

 private:
  void Draw(DrawContext& context, int part) override;
  std::string_view DefaultShader() const override { return "Lit/Diffuse"; }
  /// From the mesh's space to this object's, one a bone; a missing bone keeps its vertices still.
  void Pose();

  std::vector<Matrix4> skin_;
};

}  // namespace engine
