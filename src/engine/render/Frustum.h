#pragma once

#include "engine/base/Math.h"

namespace engine {

// Projections from a space that looks along +z to GL's clip space.
Matrix4 PerspectiveProjection(float verticalDegrees, float aspect, float near, float far);
Matrix4 OrthographicProjection(Rect view, float near, float far);

/// The six planes around what a camera or a projector covers.
class Frustum {
 public:
  /// Holds everything.
  Frustum() = default;
  explicit Frustum(const Matrix4& worldToClip);

  /// False only when the box lies wholly outside one of the planes.
  bool Intersects(const Bounds& box) const;

 private:
  Vector4 planes_[6];
};

}  // namespace engine
