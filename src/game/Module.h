#pragma once

namespace vesk {

/// The battle model, its fixed-point maths and AI, the battle switches and the Lua-driven views.
void RegisterGameTypes();
/// The units' shaders, once per client.
void InstallGame();

}  // namespace vesk
