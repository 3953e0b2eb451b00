#pragma once

namespace reacthost {

/// Registers the page runtime's classes: the module base and the timing module, callbacks and promises, the page
/// host's switches and the type lookup of the reflection bridge.
void RegisterReactHostTypes();

}  // namespace reacthost
