/*
 * Builds a strip of triangles that faces the camera. GetBounds and Draw each fetch the points from
 * GetWorldPoints, so neither depends on the other having run. Draw sets two vertices beside each
 * point and joins neighbouring pairs; as the sides depend on where the camera stands, the geometry
 * is made anew for each call.
 */
#include "engine/render/Ribbon.h"

#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

// Each point is compared with the last one kept, since a repeat would add a stretch without length
// or direction. A loop that comes back to its start keeps its last point.
void Ribbon::RefreshPoints() {
  points_.clear();
  std::vector<Vector3> all;
  GetWorldPoints(all);
  for (const Vector3& point : all) {
    if (points_.empty() || !Approximately(points_.back(), point)) points_.push_back(point);
  }
}

Bounds Ribbon::GetBounds() {
  RefreshPoints();
  if (points_.empty()) return {GetTransform().Position(), {}};
  Bounds bounds{points_.front(), {}};
  for (const Vector3& point : points_) bounds.Encapsulate(point);
  // Half the greater width is added on every axis, because the strip may turn any way. Widths 1
  // and 3 with a multiplier of 2 add 3.
  const float half = std::max(startWidth, endWidth) * widthMultiplier / 2;
  bounds.extents += Vector3{half, half, half};
  return bounds;
}

void Ribbon::Draw(DrawContext& context, int part) {
  RefreshPoints();
  if (points_.size() < 2) return;
  const Camera* camera = context.GetCamera();
  const Vector3 eye = camera ? camera->GetTransform().Position() : Vector3{0, 0, -1000};
  float length = 0;
  // The whole length has to be known before the loop below can tell how far along a point lies.
  for (size_t i = 1; i < points_.size(); ++i) length += Distance(points_[i - 1], points_[i]);
  vertices_.clear();
  indices_.clear();
  float travelled = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) travelled += Distance(points_[i - 1], points_[i]);
    const float t = length > 0 ? travelled / length : 0;
    // Runs from the point before to the point after, which evens out corners. The ends use
    // themselves for the missing neighbour: of four points, the first takes 0 to 1, the second 0
    // to 2 and the last 2 to 3.
    const Vector3 along = (points_[std::min(i + 1, points_.size() - 1)] - points_[i > 0 ? i - 1 : 0]).Normalized();
    const Vector3 toEye = camera ? (eye - points_[i]).Normalized() : Vector3{0, 0, -1};
    Vector3 side = Cross(along, toEye).Normalized();
    // Where the strip runs straight towards the eye the cross product vanishes; the up vector
    // keeps its width from collapsing.
    if (side == Vector3{}) side = Vector3::Up();
    const float half = LerpUnclamped(startWidth, endWidth, t) * widthMultiplier / 2;
    const Color32 color = Color32::From(LerpUnclamped(startColor, endColor, t));
    // Halfway along a strip of 8 units, `u` is 4 when tiled and 0.5 when stretched.
    const float u = tileTexture ? travelled : t;
    vertices_.push_back({points_[i] - side * half, color, {u, 0}, {}});
    vertices_.push_back({points_[i] + side * half, color, {u, 1}, {}});
    if (i > 0) {
      const auto base = static_cast<uint32_t>(i * 2);
      // Two triangles join this pair of vertices to the one before: for `i` = 1 they are 0, 1, 3
      // and 0, 3, 2. The first point has no pair before it.
      indices_.insert(indices_.end(), {base - 2, base - 1, base + 1, base - 2, base + 1, base});
    }
  }
  geometry_.SetVertices(vertices_);
  geometry_.SetIndices(indices_);
  DrawCall call;
  call.material = MaterialOf(part);
  context.Draw(geometry_, call);
}

void Ribbon::Reflect(Class<Ribbon>& type) {
  type.Field("startWidth", &Ribbon::startWidth)
      .Field("endWidth", &Ribbon::endWidth)
      .Field("widthMultiplier", &Ribbon::widthMultiplier)
      .Field("startColor", &Ribbon::startColor)
      .Field("endColor", &Ribbon::endColor)
      .Field("tileTexture", &Ribbon::tileTexture);
}

}  // namespace engine
