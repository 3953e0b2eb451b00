/*
 * Turns a sprite into a tinted, textured quad in the object's local space and hands it to the draw
 * context with the object's matrix. GetBounds and Draw both start from the sprite's own bounds, so
 * the reported box and the drawn quad agree. Without a sprite the bounds shrink to the object's
 * position and nothing is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/Class.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds SpriteRenderer::GetBounds() {
  if (!sprite) return {GetTransform().Position(), {}};
  return sprite->GetBounds().Transformed(GetTransform().LocalToWorld());
}

void SpriteRenderer::Draw(DrawContext& context, int part) {
  if (!sprite || !sprite->GetTexture()) return;
  const Bounds box = sprite->GetBounds();
  const Vector3 low = box.Min(), high = box.Max();
  const Rect uv = sprite->Uv();
  float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  // A flip swaps texture coordinates and leaves the corners alone, so winding and bounds stay the
  // same: a u range of 0.25 to 0.75 becomes 0.75 to 0.25.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const Color32 tint = Color32::From(color);
  const DrawVertex vertices[4] = {{{low.x, low.y, 0}, tint, {u0, v0}, {}},
                                  {{low.x, high.y, 0}, tint, {u0, v1}, {}},
                                  {{high.x, high.y, 0}, tint, {u1, v1}, {}},
                                  {{high.x, low.y, 0}, tint, {u1, v0}, {}}};
  static constexpr uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  geometry_.SetVertices(vertices);
  // The two triangles use the same indices for any sprite, so one upload serves later draws.
  if (geometry_.IndexCount() != 6) geometry_.SetIndices(kIndices);
  DrawCall call;
  call.material = MaterialOf(part);
  call.texture = sprite->GetTexture().Get();
  call.model = GetTransform().LocalToWorld();
  context.Draw(geometry_, call);
}

void SpriteRenderer::Reflect(Class<SpriteRenderer>& type) {
  type.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
