#pragma once

#include <vector>

#include "engine/render/Ribbon.h"

namespace engine {

/// A ribbon through points that the caller gives.
class LineRenderer final : public Ribbon {
 public:
  static void Reflect(Class<LineRenderer>& type);

  int PositionCount() const { return static_cast<int>(positions.size()); }
  /// Drops points beyond the count, or adds them at the origin.
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;

  std::vector<Vector3> positions;
  /// Otherwise the points are in the object's space.
  bool useWorldSpace = true;
  /// Joins the last point to the first.
  bool loop = false;

 private:
  void GetWorldPoints(std::vector<Vector3>& points) const override;
};

}  // namespace engine
