#pragma once

#include "engine/base/Environment.h"

namespace app {

/// One whole client. A process can have any number, one after the other, on the thread that becomes the main one.
/// Frames are run by its owner, through engine::FrameLoop.
class Client {
 public:
  /// Starts the engine with an empty scene. Throws when a device or a setting is unusable.
  explicit Client(engine::Environment environment);
  Client(const Client&) = delete;
  /// Announces the quit and tears everything down, singletons and static switches included.
  ~Client();

  /// Builds the first scene, the objects "UICamera" and "Boot", whose boot component starts the scripts in the
  /// following frames. Throws when one of its settings is of the wrong kind.
  void Boot();
};

}  // namespace app
