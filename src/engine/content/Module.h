#pragma once

namespace engine {

/// Also adds the asset kinds that need no other library.
void RegisterContentTypes();
void InstallContent();

}  // namespace engine
