#pragma once

#include "engine/base/Text.h"
#include "engine/base/Value.h"

namespace engine {
template <class T>
class Class;
}

/// The game's small log.
class Logger {
 public:
  static void Reflect(engine::Class<Logger>& type);

  /// A tag is put before the message, in red.
  static void log(const engine::Value& message, const engine::OptionalText& tag = std::nullopt);
  static void logError(const engine::Value& message);

  static inline bool enable = true;
};
