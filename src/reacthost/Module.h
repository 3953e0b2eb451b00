#pragma once

namespace reacthost {

/// Registers the page runtime's classes: the module base and the native modules, callbacks and promises, the page
/// host's switches, its driver and the type lookup of the reflection bridge.
void RegisterReactHostTypes();
/// Joins the page host to the publisher SDK, for the client that starts: the page telemetry goes to the SDK, and the
/// SDK's page service opens its in-game pages here.
void InstallReactHost();

}  // namespace reacthost
