/*
 * Declares type registration and the separate step that installs shared state.
 */
#pragma once

namespace pz::framework {

void RegisterFrameworkTypes();
void InstallFramework();

}  // namespace pz::framework
