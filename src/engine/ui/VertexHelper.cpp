/*
 * Builds an indexed triangle mesh in which every three entries of indices_ name one triangle.
 * Vertices go in before the triangles that use them, since AddTriangle checks its indices against
 * the current count. An effect can unfold the mesh into a flat list with GetUIVertexStream, rework
 * it and hand it back through AddUIVertexTriangleStream, after which triangles no longer share
 * vertices.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"

namespace engine {

// Lambdas stand in where the exposed signature differs: uv1 keeps its default, a vector replaces
// the span, and PopulateUIVertex fills a reference.
void VertexHelper::Reflect(Class<VertexHelper>& type) {
  type.Property("currentVertCount", &VertexHelper::CurrentVertCount)
      .Property("currentIndexCount", &VertexHelper::CurrentIndexCount)
      .Method("Clear", &VertexHelper::Clear)
      .Method("AddVert", Overload<const UIVertex&>(&VertexHelper::AddVert))
      .Method("AddVert", [](VertexHelper& self, Vector3 position, Color32 color,
                            Vector2 uv0) { self.AddVert(position, color, uv0); })
      .Method("AddTriangle", &VertexHelper::AddTriangle)
      .Method("AddUIVertexQuad",
              [](VertexHelper& self, const std::vector<UIVertex>& corners) { self.AddUIVertexQuad(corners); })
      .Method("PopulateUIVertex",
              [](const VertexHelper& self, UIVertex& vertex, int index) { vertex = self.PopulateUIVertex(index); })
      .Method("SetUIVertex", &VertexHelper::SetUIVertex)
      .Method("GetUIVertexStream", &VertexHelper::GetUIVertexStream)
      .Method("AddUIVertexTriangleStream", &VertexHelper::AddUIVertexTriangleStream);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  const int count = CurrentVertCount();
  for (const int index : {a, b, c}) {
    // All three are checked before anything is appended, so a failure leaves the mesh as it was.
    if (index < 0 || index >= count) Fail("vertex {} is out of range (count {})", index, count);
  }
  indices_.insert(indices_.end(), {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex> corners) {
  if (corners.size() != 4) Fail("a quad has 4 corners, not {}", corners.size());
  const auto first = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners.begin(), corners.end());
  // Splits the quad along the diagonal from corner 0 to corner 2: with 4 vertices already present,
  // the indices are 4, 5, 6 and 6, 7, 4.
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

UIVertex VertexHelper::PopulateUIVertex(int index) const { return At(vertices_, index); }

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) { At(vertices_, index) = vertex; }

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  // The stream must not be this helper's own Vertices(), which this would empty before they are
  // read.
  stream.clear();
  stream.reserve(indices_.size());
  for (const uint32_t index : indices_) stream.push_back(vertices_[index]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  if (stream.size() % 3) Fail("a triangle list has 3 vertices a triangle, not {} in all", stream.size());
  vertices_ = stream;
  indices_.resize(stream.size());
  // Each vertex is used exactly once, so index i names vertex i.
  for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<uint32_t>(i);
}

}  // namespace engine
