/*
 * Mesh effects change a graphic's vertices after it has built them. Shadow, Outline and OutlineEx
 * differ in their offsets and share AddCopies, which puts tinted copies ahead of the original in
 * the same mesh. PositionAsUV1 adds no geometry. After a setting changes, Refresh must be called
 * to have the graphic rebuild its mesh.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void BaseMeshEffect::Reflect(Class<BaseMeshEffect>& type) {
  type.Method("ModifyMesh", &BaseMeshEffect::ModifyMesh).Method("Refresh", &BaseMeshEffect::Refresh);
}

void BaseMeshEffect::Refresh() {
  if (IsDestroyed()) return;
  if (const Handle<Graphic> graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void BaseMeshEffect::AddCopies(VertexHelper& mesh, std::span<const Vector2> offsets, Color color,
                               bool useGraphicAlpha) {
  // With 4 vertices, 6 indices and 2 offsets, the mesh grows to 12 vertices and 18 indices: the
  // copies take vertices 0 to 3 and 4 to 7, the original 8 to 11.
  std::vector<UIVertex>& vertices = mesh.Vertices();
  std::vector<uint32_t>& indices = mesh.Indices();
  const size_t count = vertices.size();
  const size_t indexCount = indices.size();
  const size_t copies = offsets.size();
  vertices.resize(count * (copies + 1));
  indices.resize(indexCount * (copies + 1));
  // The original moves behind the copies, so that it is drawn last.
  std::copy_backward(vertices.begin(), vertices.begin() + static_cast<ptrdiff_t>(count), vertices.end());
  // The original's indices follow its vertices, in the example up by 2 * 4 = 8.
  for (size_t i = 0; i < indexCount; ++i)
    indices[copies * indexCount + i] = indices[i] + static_cast<uint32_t>(copies * count);
  const Color32 tint = Color32::From(color);
  for (size_t c = 0; c < copies; ++c) {
    for (size_t i = 0; i < count; ++i) {
      UIVertex vertex = vertices[copies * count + i];
      vertex.position.x += offsets[c].x;
      vertex.position.y += offsets[c].y;
      // The product is worked out as int before the division, so it can't overflow a byte: 128 and
      // 128 give 16384 / 255 = 64.
      const uint8_t alpha = useGraphicAlpha ? static_cast<uint8_t>(tint.a * vertex.color.a / 255) : tint.a;
      vertex.color = {tint.r, tint.g, tint.b, alpha};
      vertices[c * count + i] = vertex;
    }
    // Takes the moved indices back to copy c: 8 less for copy 0, 4 less for copy 1.
    for (size_t i = 0; i < indexCount; ++i)
      indices[c * indexCount + i] = indices[copies * indexCount + i] - static_cast<uint32_t>((copies - c) * count);
  }
}

void Shadow::Reflect(Class<Shadow>& type) {
  type.Field("effectColor", &Shadow::effectColor)
      .Field("effectDistance", &Shadow::effectDistance)
      .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

void Shadow::ModifyMesh(VertexHelper& mesh) {
  const Vector2 offsets[] = {effectDistance};
  AddCopies(mesh, offsets, effectColor, useGraphicAlpha);
}

void Outline::ModifyMesh(VertexHelper& mesh) {
  const Vector2 d = effectDistance;
  const Vector2 offsets[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  AddCopies(mesh, offsets, effectColor, useGraphicAlpha);
}

void PositionAsUV1::ModifyMesh(VertexHelper& mesh) {
  // Takes positions as they stand at this moment; a modifier that moves vertices later leaves uv1
  // as it was.
  for (UIVertex& vertex : mesh.Vertices()) vertex.uv1 = vertex.position.XY();
}

void OutlineEx::Reflect(Class<OutlineEx>& type) {
  type.Field("OutlineColor", &OutlineEx::OutlineColor).Field("OutlineWidth", &OutlineEx::OutlineWidth);
}

void OutlineEx::ModifyMesh(VertexHelper& mesh) {
  const float w = OutlineWidth;
  // Written as a negation so that NaN is turned away along with zero and negative widths.
  if (!(w > 0)) return;
  // About the square root of one half, so the diagonal copies lie as far out as the straight ones:
  // width 2 gives 1.4142 on each axis, a distance of 2.
  const float diagonal = w * 0.7071f;
  const Vector2 offsets[] = {{w, 0},
                             {-w, 0},
                             {0, w},
                             {0, -w},
                             {diagonal, diagonal},
                             {-diagonal, diagonal},
                             {diagonal, -diagonal},
                             {-diagonal, -diagonal}};
  AddCopies(mesh, offsets, OutlineColor, true);
}

}  // namespace engine
