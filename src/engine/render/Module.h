#pragma once

namespace engine {

void RegisterRenderTypes();
/// After InstallWindow and InstallContent.
void InstallRender();

}  // namespace engine
