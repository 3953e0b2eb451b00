#pragma once

#include "engine/base/Callback.h"

namespace engine {

/// The thread that runs the frame loop, the scene and the scripts.
class MainThread {
 public:
  /// Makes the calling thread the main one and forgets whatever was posted.
  static void Claim();
  static bool IsCurrent();

  /// Runs `action` at the start of a later frame, in the order of posting. Any thread may post.
  static void Post(Action<> action);
  /// Runs what has been posted so far, logging failures.
  static void RunPosted();
};

}  // namespace engine
