#pragma once

#include "engine/base/Object.h"

namespace engine {
template <class T>
class Class;
}

namespace vesk {

/// Takes one whole `step` out of `accumulated` and says whether there was one; there is none while the step is not
/// above 0. A clock that has fallen more than kMostStepsBehind steps behind drops the rest, and one that holds no
/// finite number starts again from 0, so that a driver's loop always ends.
bool TakeFixedStep(float& accumulated, float step);
inline constexpr int kMostStepsBehind = 10000;

/// The battle clock: the time settings that the battle's step drivers and views read. It advances nothing itself.
class TimeManager : public engine::Object {
 public:
  static void Reflect(engine::Class<TimeManager>& type);
  static TimeManager& Inst();

  /// Restores the speed and the slow-motion factor, and nothing else.
  void Init() { TimeSpeed = TimeScale = 1; }

  /// The scaled step.
  float DeltaTime() const { return TimeUpdateDelaTime * TimeScale; }
  float UnScaleDeltaTime() const { return TimeUpdateDelaTime; }

  /// For the step drivers: TakeFixedStep with the battle step.
  bool TakeStep(float& accumulated) const { return TakeFixedStep(accumulated, TimeUpdateDelaTime); }

  /// A record only: it does not change the engine's frame rate.
  float TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(float rate);
  /// 0 until the frame rate is first set.
  float PerFrameTime() const { return perFrameTime_; }

  /// While set, the Lua host's tick and the Lua-driven views stand still.
  bool pause = false;
  /// The fixed battle step in unscaled seconds. Any value is stored: a driver runs no step unless it is above 0.
  float TimeUpdateDelaTime = 0.033f;
  /// The game speed, by which real time is multiplied.
  float TimeSpeed = 1;
  /// A multiplier on the unit views' time; 0 freezes them.
  float TimePause = 1;
  /// The slow-motion factor of the battle step.
  float TimeScale = 1;

 private:
  float targetFrameRate_ = 60;
  float perFrameTime_ = 0;
};

}  // namespace vesk
