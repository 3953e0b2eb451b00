#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

enum class Output {
  Window,
  /// Draws off screen and plays no sound aloud.
  Headless,
  /// Opens no graphics or sound device at all.
  None,
};

/// What the outside gives a client when it starts. It does not change while the client runs, so any thread may read it.
struct Environment {
  static const Environment& Current();
  static void Set(Environment environment);

  /// The setting `key`, or `fallback` when it is absent. One of another kind throws, naming the key but not the value.
  std::string Text(std::string_view key, std::string fallback = {}) const;
  bool Flag(std::string_view key, bool fallback = false) const;
  int64_t Integer(std::string_view key, int64_t fallback = 0) const;
  double Number(std::string_view key, double fallback = 0) const;

  /// The installed data. Folders are absolute and have no trailing "/".
  std::string readOnlyFolder;
  std::string persistentFolder;
  /// One flat map. It may hold keys and addresses: never log a value.
  Value settings = Value::Map();
  /// The script that stands in for the Java side; empty for none.
  std::string androidScript;
  Output output = Output::None;
  int width = 1280;
  int height = 720;
};

}  // namespace engine
