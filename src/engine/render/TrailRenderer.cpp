/*
 * Records where its object has been as timed marks and hands them to the ribbon as points, newest
 * first. LateUpdate drops old marks before it adds a new one, and disabling the component clears
 * them.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void TrailRenderer::LateUpdate() {
  const double now = Time::PreciseTime();
  std::erase_if(marks_, [&](const Mark& mark) { return now - mark.time >= time; });
  // Old marks have been dropped by now, so the trail still runs out after emitting is turned off.
  if (!emitting) return;
  const Vector3 position = GetTransform().Position();
  // Measured from the last mark and not the last frame, so slow steps add up.
  if (marks_.empty() || Distance(marks_.back().position, position) >= minVertexDistance) {
    marks_.push_back({position, now});
  }
}

void TrailRenderer::OnDisable() {
  Ribbon::OnDisable();
  marks_.clear();
}

void TrailRenderer::GetWorldPoints(std::vector<Vector3>& points) const {
  // The newest end is the object itself; the ribbon's start is at the object.
  points.push_back(GetTransform().Position());
  for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) points.push_back(mark->position);
}

void TrailRenderer::Reflect(Class<TrailRenderer>& type) {
  type.Field("time", &TrailRenderer::time)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Property("positionCount", &TrailRenderer::PositionCount)
      .Method("Clear", &TrailRenderer::Clear);
}

}  // namespace engine
