#pragma once

#include <optional>
#include <string>

#include "engine/base/Environment.h"

namespace app {

struct Options {
  engine::Environment environment;
  /// The length of every frame; the frames then run unpaced.
  std::optional<double> step;
  std::optional<int64_t> frames;
  std::string screenshot;
  /// The least time that a frame takes on the wall clock: with `step`, lets peers and threads keep up.
  std::optional<double> pace;
  /// Plays this many times in one process, each with a new client, and checks what the clients leave behind.
  std::optional<int> rounds;
};

/// Reads the arguments and the settings file, and creates the persistent folder. Throws an error of one line when
/// anything is wrong; gives none after printing the help.
std::optional<Options> ParseCommandLine(int argumentCount, const char* const* arguments);

}  // namespace app
