/*
 * Declares the two start-up steps of the net module.
 */
#pragma once

namespace pz::framework {

void RegisterNetTypes();
void InstallNet();

}  // namespace pz::framework
