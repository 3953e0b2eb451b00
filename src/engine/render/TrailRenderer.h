#pragma once

#include "engine/render/Ribbon.h"

namespace engine {

/// A ribbon along the way that its object has come. It starts at the object.
class TrailRenderer final : public Ribbon {
 public:
  static void Reflect(Class<TrailRenderer>& type);

  void Clear() { marks_.clear(); }
  int PositionCount() const { return static_cast<int>(marks_.size()); }

  /// Scaled seconds until a point is gone.
  float time = 5;
  float minVertexDistance = 0.1f;
  bool emitting = true;

 private:
  struct Mark {
    Vector3 position;
    double time;
  };

  void LateUpdate() override;
  void OnDisable() override;
  void GetWorldPoints(std::vector<Vector3>& points) const override;

  /// The oldest first.
  std::vector<Mark> marks_;
};

}  // namespace engine
