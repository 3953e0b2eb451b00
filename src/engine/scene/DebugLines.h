#pragma once

#include <span>

#include "engine/base/Math.h"

namespace engine {

/// Lines in the world that help while developing. They are kept, and drawn over the scene, in the editor only.
class DebugLines {
 public:
  struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
    /// In unscaled time.
    double until;
  };

  /// For `seconds`, or for this frame.
  static void Draw(Vector3 from, Vector3 to, Color color = Color::White(), float seconds = 0);
  /// Those to show in this frame.
  static std::span<const Line> Current();
};

}  // namespace engine
