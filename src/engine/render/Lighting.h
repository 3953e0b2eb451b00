#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point };

/// Lights the surfaces of lit shaders. The brightest directional light counts, and as many point lights near the
/// camera as the quality level allows.
class Light final : public Component {
 public:
  static void Reflect(Class<Light>& type);

  /// The enabled ones, in the order of enabling.
  static std::vector<Handle<Light>> All();

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  /// How far a point light reaches.
  float range = 10;
  int32_t cullingMask = -1;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// The lights as the shaders of one camera see them.
struct SceneLights {
  struct Point {
    Vector3 position;
    Color color;
    float range;
  };

  static const SceneLights& Current();
  /// Chooses the lights for a camera at `eye`.
  static void Gather(Vector3 eye);

  /// Towards the light.
  Vector3 direction{0, 1, 0};
  Color color = Color::Clear();
  std::vector<Point> points;
};

}  // namespace engine
