#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/render/GpuName.h"
#include "engine/scene/Asset.h"

namespace engine {

/// The bones that move a vertex. The weights add up to 1.
struct BoneWeight {
  uint8_t bones[4] = {};
  float weights[4] = {};
};

/// Triangles, which face the side from which their corners run clockwise. Changes reach the GPU when it is next drawn.
///
/// A list of attributes counts only while it has one entry per vertex. A mesh whose triangles name vertices that it
/// has lost is logged and not drawn.
class Mesh final : public Asset {
 public:
  static void Reflect(Class<Mesh>& type);

  /// The shared "Quad" (1 by 1, facing -z), "Plane" (10 by 10, facing up), "Cube" or "Sphere" (1 across), or none.
  static Ref<Mesh> Primitive(std::string_view name);

  Ref<Mesh> Clone() const;
  /// Keeps the memory, for a mesh that is rebuilt often.
  void Clear();

  int VertexCount() const { return static_cast<int>(data_.vertices.size()); }
  const std::vector<Vector3>& Vertices() const { return data_.vertices; }
  const std::vector<Vector3>& Normals() const { return data_.normals; }
  const std::vector<Color>& Colors() const { return data_.colors; }
  const std::vector<Vector2>& Uv() const { return data_.uv; }
  const std::vector<Vector2>& Uv2() const { return data_.uv2; }
  /// Also recalculates the bounds.
  void SetVertices(const std::vector<Vector3>& vertices);
  void SetNormals(const std::vector<Vector3>& normals) { Change().normals = normals; }
  void SetColors(const std::vector<Color>& colors) { Change().colors = colors; }
  void SetUv(const std::vector<Vector2>& uv) { Change().uv = uv; }
  void SetUv2(const std::vector<Vector2>& uv) { Change().uv2 = uv; }

  /// Each submesh is drawn with a material of its own.
  int SubMeshCount() const { return static_cast<int>(data_.submeshes.size()); }
  void SetSubMeshCount(int count);
  const std::vector<int32_t>& GetTriangles(int submesh = 0) const;
  /// Throws unless there are three indices a triangle, all of existing vertices.
  void SetTriangles(const std::vector<int32_t>& indices, int submesh = 0);

  const std::vector<BoneWeight>& BoneWeights() const { return data_.boneWeights; }
  /// For each bone, from the mesh's space to the bone's.
  const std::vector<Matrix4>& BindPoses() const { return data_.bindPoses; }
  /// Throws when a weight names a bone without a bind pose.
  void SetSkin(std::vector<BoneWeight> weights, std::vector<Matrix4> bindPoses);
  bool IsSkinned() const { return !data_.bindPoses.empty() && data_.boneWeights.size() == data_.vertices.size(); }

  const Bounds& GetBounds() const { return data_.bounds; }
  void SetBounds(Bounds bounds) { data_.bounds = bounds; }
  void RecalculateBounds();
  void RecalculateNormals();

 private:
  friend class DrawContext;

  struct Data {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4> bindPoses;
    std::vector<std::vector<int32_t>> submeshes{1};
    Bounds bounds;
  };

  void OnDestroy() override;
  Data& Change() { return stale_ = true, data_; }
  /// False when it cannot be drawn.
  bool Bind();
  void Upload();

  Data data_;
  /// Where each submesh begins in the index buffer.
  std::vector<uint32_t> starts_;
  bool stale_ = true;
  bool reported_ = false;
  bool drawable_ = false;
  GpuName array_{GpuName::kVertexArray};
  GpuName vertices_{GpuName::kBuffer};
  GpuName indices_{GpuName::kBuffer};
};

}  // namespace engine
