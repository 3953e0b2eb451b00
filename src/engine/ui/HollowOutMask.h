#pragma once

#include <array>
#include <optional>

#include "engine/ui/Graphic.h"

namespace engine {

/// Covers its rectangle in its colour except for a hole over the target's rectangle, through which pointers pass:
/// the dimmed screen of a tutorial that points at one control.
class HollowOutMask final : public MaskableGraphic, public RaycastFilter {
 public:
  static void Reflect(Class<HollowOutMask>& type);

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

  /// The hole; none covers everything.
  Handle<RectTransform> target;

 protected:
  void OnPopulateMesh(VertexHelper& mesh) override;

 private:
  void LateUpdate() override;
  /// The hole in this graphic's space, cut to its rectangle.
  std::optional<Rect> Hole();

  std::array<Vector3, 4> seen_{};
};

}  // namespace engine
