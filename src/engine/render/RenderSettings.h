#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

template <class T>
class Class;

/// What holds for the whole scene.
class RenderSettings {
 public:
  static void Reflect(Class<RenderSettings>& type);

  static inline Color ambientLight{0.35f, 0.35f, 0.4f};
  /// Surfaces fade to `fogColor` between the two distances from the camera.
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f};
  static inline float fogStartDistance = 0;
  static inline float fogEndDistance = 300;
};

/// The quality levels, lowest first. The lowest lights with the directional light alone; each further one adds two
/// point lights.
class QualitySettings {
 public:
  static void Reflect(Class<QualitySettings>& type);

  static std::vector<std::string> Names();
  /// The highest at first.
  static int GetQualityLevel();
  /// Clamped to the levels that there are.
  static void SetQualityLevel(int level);
  static void IncreaseLevel() { SetQualityLevel(GetQualityLevel() + 1); }
  static void DecreaseLevel() { SetQualityLevel(GetQualityLevel() - 1); }
};

}  // namespace engine
