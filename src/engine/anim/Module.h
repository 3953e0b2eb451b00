#pragma once

namespace engine {

void RegisterAnimTypes();
/// After InstallRender.
void InstallAnim();

}  // namespace engine
