/*
 * Poses a mesh by its bones, either for drawing or as a plain mesh. Pose rebuilds `skin_`, one
 * matrix for each bind pose, from the current transforms; Draw and BakeMesh both call it first, so
 * neither uses matrices from an earlier call. Draw hands the matrices on with the draw call, while
 * BakeMesh applies them to the vertices here.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/reflect/Class.h"
#include "engine/scene/Transform.h"

namespace engine {

void SkinnedMeshRenderer::Pose() {
  skin_.clear();
  if (!sharedMesh) return;
  const Matrix4 toLocal = GetTransform().WorldToLocal();
  const std::vector<Matrix4>& bindPoses = sharedMesh->BindPoses();
  for (size_t i = 0; i < bindPoses.size(); ++i) {
    if (i < bones.size() && bones[i]) {
      // Read from right to left: the bind pose takes a vertex into the bone's space, the bone
      // takes it to the world, and `toLocal` brings it into this object's space. Draw's model
      // matrix then leads back to the world.
      skin_.push_back(toLocal * bones[i]->LocalToWorld() * bindPoses[i]);
    } else {
      // A matrix is added even for a missing bone, because the vertex weights refer to matrices by
      // index.
      skin_.emplace_back();
    }
  }
}

Bounds SkinnedMeshRenderer::GetBounds() {
  const Matrix4& toWorld = GetTransform().LocalToWorld();
  if (!sharedMesh) return {GetTransform().Position(), {}};
  Bounds bounds = sharedMesh->GetBounds().Transformed(toWorld);
  // The bones may carry the vertices out of the rest pose, so the box takes them in too, with the rest pose's size.
  for (const Handle<Transform>& bone : bones) {
    if (!bone) continue;
    // If the rest pose's box has extents of 1, a bone at x = 5 stretches the bounds to at least x
    // = 6.
    const Bounds around{bone->Position(), bounds.extents};
    bounds.Encapsulate(around.Min());
    bounds.Encapsulate(around.Max());
  }
  return bounds;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) {
  if (!sharedMesh) {
    mesh.Clear();
    return;
  }
  Pose();
  const Mesh& source = *sharedMesh;
  std::vector<Vector3> vertices = source.Vertices();
  std::vector<Vector3> normals = source.Normals();
  if (source.IsSkinned()) {
    const std::vector<BoneWeight>& weights = source.BoneWeights();
    for (size_t v = 0; v < vertices.size(); ++v) {
      Vector3 position, normal;
      for (int i = 0; i < 4; ++i) {
        const float weight = weights[v].weights[i];
        // Unused slots are skipped before their bone index is looked up.
        if (weight == 0) continue;
        const Matrix4& bone = skin_[weights[v].bones[i]];
        position += bone.MultiplyPoint(source.Vertices()[v]) * weight;
        if (v < normals.size()) normal += bone.MultiplyVector(source.Normals()[v]) * weight;
      }
      vertices[v] = position;
      // A weighted sum of normals is in general not of length 1, so it is normalized again. The
      // check allows for a mesh without normals.
      if (v < normals.size()) normals[v] = normal.Normalized();
    }
  }
  mesh.Clear();
  mesh.SetVertices(vertices);
  mesh.SetNormals(normals);
  mesh.SetColors(source.Colors());
  mesh.SetUv(source.Uv());
  mesh.SetUv2(source.Uv2());
  mesh.SetSubMeshCount(source.SubMeshCount());
  for (int submesh = 0; submesh < source.SubMeshCount(); ++submesh)
    mesh.SetTriangles(source.GetTriangles(submesh), submesh);
}

void SkinnedMeshRenderer::Draw(DrawContext& context, int part) {
  if (!sharedMesh) return;
  Pose();
  DrawCall call;
  call.material = MaterialOf(part);
  call.model = GetTransform().LocalToWorld();
  // Parts beyond the last submesh draw that one again: with 2 submeshes, part 3 draws submesh 1.
  context.Draw(*sharedMesh, std::min(part, sharedMesh->SubMeshCount() - 1), call, skin_);
}

void SkinnedMeshRenderer::Reflect(Class<SkinnedMeshRenderer>& type) {
  type.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
      .Field("bones", &SkinnedMeshRenderer::bones)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone)
      .Method("BakeMesh", &SkinnedMeshRenderer::BakeMesh);
}

}  // namespace engine
