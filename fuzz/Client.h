#pragma once

// The one client of a target that loads assets as the game does: it has no devices, logs nothing and works in a
// folder of its own below the temporary one. Include this in the target's one source only.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Client.h"
#include "app/Modules.h"
#include "engine/base/Environment.h"
#include "engine/base/Log.h"

/// Starts the client on the first call; `target` names its folder.
inline void StartClient(const std::string& target) {
  // Held to the end of the process, as the game's one client is.
  static const app::Client* const client = [&] {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("vesk-fuzz-" + target + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(work / "data");
    std::filesystem::create_directories(work / "persistent");
    engine::Log::SetSink([](const engine::LogEntry&) {});
    app::RegisterAllTypes();
    engine::Environment environment;
    environment.readOnlyFolder = (work / "data").string();
    environment.persistentFolder = (work / "persistent").string();
    return new app::Client(environment);
  }();
  (void)client;
}
