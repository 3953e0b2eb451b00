#pragma once

namespace reacthost {

/// Registers the page runtime's classes: the module base and the native modules, callbacks and promises, the page
/// host's switches, its driver and the type lookup of the reflection bridge.
void RegisterReactHostTypes();
/// Sends the page telemetry to the publisher SDK.
void InstallReactHost();

}  // namespace reacthost
