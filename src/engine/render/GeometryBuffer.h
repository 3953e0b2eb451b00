#pragma once

#include <cstddef>
#include <span>

#include "engine/base/Math.h"
#include "engine/render/GpuName.h"

namespace engine {

/// The vertex of canvases, sprites, lines and particles.
struct DrawVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;
};

/// Vertices and indices that stay on the GPU from frame to frame. Each call uploads at once, keeps no copy and
/// allocates nothing; without a device only the counts are kept. Indices must stay below the vertex count.
class GeometryBuffer {
 public:
  void SetVertices(std::span<const DrawVertex> vertices);
  void SetIndices(std::span<const uint32_t> indices);
  /// These two overwrite a part, and throw unless it lies inside.
  void UpdateVertices(size_t first, std::span<const DrawVertex> vertices);
  void UpdateIndices(size_t first, std::span<const uint32_t> indices);

  size_t VertexCount() const { return vertexCount_; }
  size_t IndexCount() const { return indexCount_; }

 private:
  friend class DrawContext;
  friend class Device;

  /// False without a device.
  bool Bind();

  GpuName array_{GpuName::kVertexArray};
  GpuName vertices_{GpuName::kBuffer};
  GpuName indices_{GpuName::kBuffer};
  size_t vertexCount_ = 0;
  size_t indexCount_ = 0;
};

}  // namespace engine
