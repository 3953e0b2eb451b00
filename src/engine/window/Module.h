#pragma once

namespace engine {

void RegisterWindowTypes();
/// Opens the window that the environment asks for. Throws when there is no usable display or GL.
void InstallWindow();

}  // namespace engine
