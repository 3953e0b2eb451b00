#pragma once

#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Component.h"

namespace engine {

enum class WindZoneMode { Directional = 0, Spherical = 1 };

/// Pushes the particles of the systems whose `externalForces` is above 0: along its forward axis everywhere, or away
/// from its centre within `radius`, weakening to nothing at the edge.
class WindZone final : public Component {
 public:
  static void Reflect(Class<WindZone>& type);

  WindZoneMode mode = WindZoneMode::Directional;
  /// Units a second squared.
  float windMain = 1;
  float radius = 20;

 private:
  void OnEnable() override { AnimationSystem::Get().winds.Join(*this); }
  void OnDisable() override { AnimationSystem::Get().winds.Leave(*this); }

  int systemSlot_ = -1;
  friend class PlayerList<WindZone>;
};

}  // namespace engine
