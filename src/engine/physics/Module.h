#pragma once

namespace engine {

void RegisterPhysicsTypes();
/// Steps both worlds in every physics step.
void InstallPhysics();

}  // namespace engine
