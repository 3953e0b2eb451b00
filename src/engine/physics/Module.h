#pragma once

namespace engine {

void RegisterPhysicsTypes();
/// Steps both worlds in every physics step, and lets collider raycasters find what lies under a pointer.
void InstallPhysics();

}  // namespace engine
