#pragma once

#include <span>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/GeometryBuffer.h"

namespace engine {

template <class T>
class Class;

/// The vertex of a graphic's mesh.
using UIVertex = DrawVertex;

/// The mesh that a graphic fills and that mesh effects then rework: vertices and triangles in the graphic's space.
class VertexHelper final : public Object {
 public:
  static void Reflect(Class<VertexHelper>& type);

  /// Keeps the memory.
  void Clear() { vertices_.clear(), indices_.clear(); }
  int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
  int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  void AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1 = {}) {
    vertices_.push_back({position, color, uv0, uv1});
  }
  /// Throws unless all three vertices exist.
  void AddTriangle(int a, int b, int c);
  /// Corners in the order lower left, upper left, upper right, lower right, or clockwise from any corner.
  void AddUIVertexQuad(std::span<const UIVertex> corners);
  /// Throws for an index out of range.
  UIVertex PopulateUIVertex(int index) const;
  void SetUIVertex(const UIVertex& vertex, int index);

  /// Three vertices a triangle, for effects that work on triangles.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  /// Replaces the mesh with such a list.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

  std::vector<UIVertex>& Vertices() { return vertices_; }
  std::vector<uint32_t>& Indices() { return indices_; }
  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
