#pragma once

#include "engine/base/Event.h"

namespace engine {

/// Where the engine's systems join a frame, in order.
enum class Phase {
  /// First of all: devices are polled and transfers deliver.
  Input,
  /// Pointer and key events go out. Then come the components' Start calls.
  Events,
  /// In each physics step, after the components' FixedUpdate.
  Physics,
  /// After the components' Update, the routines and the delayed calls.
  Animation,
  /// After the components' LateUpdate and the destruction of what was marked: layout and other last changes.
  Layout,
  Render,
  /// After the routines that wait for the end of the frame, which may read the picture.
  Present,
};

/// Runs the frames of the client, on the main thread.
class FrameLoop {
 public:
  /// Calls `system` in that phase of every frame, after those added before it, until the client ends.
  /// Its failures are logged.
  static void Add(Phase phase, Action<> system);
  static void Remove(Phase phase, const Action<>& system);

  /// One frame that lasts exactly `seconds` on every game clock.
  static void Step(double seconds) { Run(seconds, true); }
  /// One frame, `seconds` of real time after the one before.
  static void Advance(double seconds) { Run(seconds, false); }

  /// Destroys every object and template, the youngest first. Part of the client's end.
  static void DestroyAllObjects();

 private:
  static void Run(double seconds, bool stepped);
};

}  // namespace engine
