#pragma once

#include <string_view>

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// The pad of a side-view action game. On Android, touches decide: the left half of the screen jumps, the right half
/// attacks on a tap and uses or drops on a fast swipe up or down. Elsewhere, and where no touch answers, the engine's
/// named buttons and axes do. Main thread only.
class VPad {
 public:
  static void Reflect(engine::Class<VPad>& type);

  /// A right-half swipe faster than this, in pixels per second, uses or drops.
  static constexpr float kSwipeSpeed = 2000;
  /// The axis value at which a pad direction counts as reached.
  static constexpr float kPadThreshold = 0.8f;

  static bool IsActionUse();
  static bool IsActionDrop();
  static bool IsActionJumpDown();
  static bool IsActionAttack();
  static bool IsActionJump();
  static bool IsActionJumpUp();

  /// Switches multi-touch and the motion sensors on.
  static void Start();
  /// Sets the pad directions newly reached since the last call; its user calls it once a frame.
  static void Update();
  /// The engine's axis, except "Horizontal" on Android, which follows the device's tilt around a level value that
  /// itself follows the device when it is tilted far.
  static float GetAxis(std::string_view name);

  static inline bool IsPadRight = false;
  static inline bool IsPadLeft = false;
  static inline bool IsPadUp = false;
  static inline bool IsPadDown = false;
  static inline float _fHorXPrev = 0;
  static inline float _fHorYPrev = 0;
  static inline float s_fGyroBaseOffset = 0;
  static inline float s_fGyroMovingOff = 0.1f;
  static inline float s_fBaseDistMaxOffset = 0.05f;
  static inline float s_fGyroFollowDist = 0.12f;
};

}  // namespace pz::framework
