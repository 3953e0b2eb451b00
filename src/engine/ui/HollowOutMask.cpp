/*
 * Fills a rectangle except for an opening where a target lies, and refuses pointer hits over that
 * target. Hole works out the opening, and OnPopulateMesh lays bands around it. The target can move
 * without this graphic being told, so LateUpdate compares its world corners with those last seen
 * and asks for a new mesh when they differ.
 */
#include "engine/ui/HollowOutMask.h"

#include <algorithm>

#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"

namespace engine {

void HollowOutMask::Reflect(Class<HollowOutMask>& type) { type.Field("target", &HollowOutMask::target); }

std::optional<Rect> HollowOutMask::Hole() {
  if (!target) return std::nullopt;
  const Rect outer = GetRectTransform().GetRect();
  const Matrix4 toLocal = GetTransform().WorldToLocal();
  Vector2 low{kInfinity, kInfinity}, high{-kInfinity, -kInfinity};
  // The hole is the upright box around all four corners, so a turned target gets a hole larger
  // than itself.
  for (const Vector3& corner : target->WorldCorners()) {
    const Vector2 at = toLocal.MultiplyPoint(corner).XY();
    low = {std::min(low.x, at.x), std::min(low.y, at.y)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y)};
  }
  // A target wholly outside collapses to an empty hole on the edge: one at x 120 to 150 beside a
  // rectangle of 0 to 100 gives 100 to 100, and the left band covers the full width.
  low = {Clamp(low.x, outer.x, outer.Max().x), Clamp(low.y, outer.y, outer.Max().y)};
  high = {Clamp(high.x, outer.x, outer.Max().x), Clamp(high.y, outer.y, outer.Max().y)};
  return Rect::FromCorners(low, high);
}

void HollowOutMask::OnPopulateMesh(VertexHelper& mesh) {
  const std::optional<Rect> hole = Hole();
  if (!hole) return Graphic::OnPopulateMesh(mesh);
  const Rect outer = GetRectTransform().GetRect();
  const Color32 color = VertexColor();
  // Four bands around the hole: below, above, left and right of it.
  const Rect bands[] = {Rect::FromCorners(outer.Min(), {outer.Max().x, hole->y}),
                        Rect::FromCorners({outer.x, hole->Max().y}, outer.Max()),
                        Rect::FromCorners({outer.x, hole->y}, {hole->x, hole->Max().y}),
                        Rect::FromCorners({hole->Max().x, hole->y}, {outer.Max().x, hole->Max().y})};
  // The bands do not overlap, so a translucent colour is not laid on twice.
  for (const Rect& band : bands) {
    if (band.width <= 0 || band.height <= 0) continue;
    const auto uv = [&outer](float x, float y) {
      return Vector2{outer.width > 0 ? (x - outer.x) / outer.width : 0,
                     outer.height > 0 ? (y - outer.y) / outer.height : 0};
    };
    const UIVertex corners[] = {{{band.x, band.y, 0}, color, uv(band.x, band.y)},
                                {{band.x, band.Max().y, 0}, color, uv(band.x, band.Max().y)},
                                {{band.Max().x, band.Max().y, 0}, color, uv(band.Max().x, band.Max().y)},
                                {{band.Max().x, band.y, 0}, color, uv(band.Max().x, band.y)}};
    mesh.AddUIVertexQuad(corners);
  }
}

bool HollowOutMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  return !target || !RectTransform::RectangleContainsScreenPoint(*target, screenPoint, eventCamera);
}

void HollowOutMask::LateUpdate() {
  if (!target) return;
  const std::array<Vector3, 4> corners = target->WorldCorners();
  if (corners == seen_) return;
  seen_ = corners;
  SetVerticesDirty();
}

}  // namespace engine
