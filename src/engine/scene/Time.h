#pragma once

#include <cstdint>

namespace engine {

template <class T>
class Class;

/// The game's clocks, in seconds. They advance at the start of each frame. Only Now may be read from other threads.
class Time {
 public:
  static void Reflect(Class<Time>& type);

  /// A frame counts as no longer than this on the scaled clock, so that a stall does not fling things about.
  static constexpr float kMaxDeltaTime = 1.0f / 3;

  /// The scaled length of the last frame; during a physics step, the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float SmoothDeltaTime();
  /// Scaled time since the start.
  static float Now() { return static_cast<float>(PreciseTime()); }
  static float UnscaledTime() { return static_cast<float>(PreciseUnscaledTime()); }
  static double PreciseTime();
  static double PreciseUnscaledTime();
  /// Unscaled time that also advances inside a frame, unless the frames are stepped.
  static float RealtimeSinceStartup();
  /// 1 in the first frame.
  static int64_t FrameCount();

  static float TimeScale();
  /// Throws unless it is 0 to 100.
  static void SetTimeScale(float scale);

  static float FixedTime();
  static float FixedDeltaTime();
  /// Throws unless it is 0.0001 to 10.
  static void SetFixedDeltaTime(float step);

 private:
  friend class FrameLoop;

  static void BeginFrame(double seconds, bool stepped);
  /// Enters the next physics step when one is due.
  static bool NextFixedStep();
};

}  // namespace engine
