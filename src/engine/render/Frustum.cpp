/*
 * Builds projection matrices for GL's clip range of -w to w, and turns a world-to-clip matrix into
 * six planes that boxes are tested against.
 */
#include "engine/render/Frustum.h"

namespace engine {

Matrix4 PerspectiveProjection(float verticalDegrees, float aspect, float near, float far) {
  const float focal = 1 / std::tan(verticalDegrees * kDegToRad / 2);
  const float depth = far - near;
  Matrix4 m;
  m.columns[0] = {focal / aspect, 0, 0, 0};
  m.columns[1] = {0, focal, 0, 0};
  // Clip w becomes the view depth. With near 1 and far 3 the terms are 2 and -3, so depth 1 lands
  // on -1 and depth 3 on 3 / 3 = 1.
  m.columns[2] = {0, 0, (far + near) / depth, 1};
  m.columns[3] = {0, 0, -2 * far * near / depth, 0};
  return m;
}

Matrix4 OrthographicProjection(Rect view, float near, float far) {
  Matrix4 m;
  m.columns[0] = {2 / view.width, 0, 0, 0};
  m.columns[1] = {0, 2 / view.height, 0, 0};
  m.columns[2] = {0, 0, 2 / (far - near), 0};
  m.columns[3] = {-(2 * view.x + view.width) / view.width, -(2 * view.y + view.height) / view.height,
                  -(far + near) / (far - near), 1};
  return m;
}

Frustum::Frustum(const Matrix4& m) {
  const auto row = [&](int i) {
    return Vector4{(&m.columns[0].x)[i], (&m.columns[1].x)[i], (&m.columns[2].x)[i], (&m.columns[3].x)[i]};
  };
  // A point is inside when -w <= x <= w, and likewise for y and z; each half is one plane, such as
  // w + x >= 0.
  const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
  planes_[0] = w + x;
  planes_[1] = w - x;
  planes_[2] = w + y;
  planes_[3] = w - y;
  planes_[4] = w + z;
  planes_[5] = w - z;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vector4& plane : planes_) {
    const Vector3 normal = plane.XYZ();
    // How far the box extends along the normal; the planes need no unit length, as only the sign
    // counts.
    const float reach =
        std::abs(normal.x) * box.extents.x + std::abs(normal.y) * box.extents.y + std::abs(normal.z) * box.extents.z;
    if (Dot(normal, box.center) + plane.w + reach < 0) return false;
  }
  return true;
}

}  // namespace engine
