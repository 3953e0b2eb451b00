#pragma once

namespace app {

/// Fills the type registry, lowest library first. Only the first call in a process does anything.
void RegisterAllTypes();

/// Starts what each library needs in every client: its devices, its frame systems and its hooks into lower libraries.
void InstallAll();

}  // namespace app
