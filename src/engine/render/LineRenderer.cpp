/*
 * Holds the points of a line and hands them out in world space, closed into a loop if asked.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/CheckedMath.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Transform.h"

namespace engine {

// The count is checked first because resize takes an unsigned size, where -1 would become a huge
// number.
void LineRenderer::SetPositionCount(int count) { positions.resize(CheckedCount(count)); }

void LineRenderer::SetPosition(int index, Vector3 position) { At(positions, index) = position; }

Vector3 LineRenderer::GetPosition(int index) const { return At(positions, index); }

// Appends to `points` and leaves what it already holds.
void LineRenderer::GetWorldPoints(std::vector<Vector3>& points) const {
  const Matrix4& toWorld = GetTransform().LocalToWorld();
  for (const Vector3& position : positions)
    points.push_back(useWorldSpace ? position : toWorld.MultiplyPoint(position));
  // Repeats this call's first point, which need not be at index 0: with two points there before
  // and three added, it is 5 - 3 = 2. Two positions are not closed, as the line would only run
  // back over itself.
  if (loop && positions.size() > 2) points.push_back(points[points.size() - positions.size()]);
}

void LineRenderer::Reflect(Class<LineRenderer>& type) {
  type.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Property("positionCount", &LineRenderer::PositionCount, &LineRenderer::SetPositionCount)
      .Method("SetPosition", &LineRenderer::SetPosition)
      .Method("GetPosition", &LineRenderer::GetPosition)
      .Method("SetPositions",
              [](LineRenderer& line, std::vector<Vector3> points) { line.positions = std::move(points); });
}

}  // namespace engine
