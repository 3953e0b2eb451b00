#pragma once

namespace engine {

/// Chooses the client's Java side from the environment's `androidScript`: none when it is empty, the scripted
/// stand-in for a ".lua" file, and otherwise a virtual machine with that class path (a jar or a folder).
void InstallJava();

}  // namespace engine
