#pragma once

#include "engine/base/Error.h"
#include "framework/log/Logger.h"

namespace vesk {

/// Runs `work` and logs an engine error that it throws through the game's log, with its message: the battle's parts
/// report a failure and go on.
template <class F>
void LogErrors(F&& work) {
  try {
    work();
  } catch (const engine::Error& error) {
    Logger::logError(error.what());
  }
}

}  // namespace vesk
