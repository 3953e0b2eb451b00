/*
 * Holds the battle's time settings for scripts and drivers and provides the fixed-step test. A
 * driver adds elapsed time to its own accumulator and calls TakeFixedStep until it returns false;
 * the shared clock keeps no accumulator.
 */
#include "framework/timer/TimeManager.h"

#include <cmath>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

namespace vesk {

void TimeManager::Reflect(engine::Class<TimeManager>& type) {
  type.NotConstructible()
      .StaticProperty("Inst", &TimeManager::Inst)
      .Field("pause", &TimeManager::pause)
      .Property("targetFrameRate", &TimeManager::TargetFrameRate, &TimeManager::SetTargetFrameRate)
      .Property("perFrameTime", &TimeManager::PerFrameTime)
      .Field("TimeUpdateDelaTime", &TimeManager::TimeUpdateDelaTime)
      .Field("TimeSpeed", &TimeManager::TimeSpeed)
      .Field("TimePause", &TimeManager::TimePause)
      .Field("TimeScale", &TimeManager::TimeScale)
      .Property("DeltaTime", &TimeManager::DeltaTime)
      .Property("UnScaleDeltaTime", &TimeManager::UnScaleDeltaTime)
      .Method("Init", &TimeManager::Init);
}

TimeManager& TimeManager::Inst() { return engine::Singleton<TimeManager, &TimeManager::Init>(); }

bool TakeFixedStep(float& accumulated, float step) {
  // Written as a negation so that a NaN step is refused too.
  if (!(step > 0)) return false;
  // Below 2^24 steps, taking one always changes the sum.
  const float most = step * kMostStepsBehind;
  if (!std::isfinite(accumulated)) {
    accumulated = 0;
  } else if (accumulated > most) {
    // With a step of 0.033 the backlog is cut to about 330 seconds.
    accumulated = most;
  }
  if (!(accumulated >= step)) return false;
  // The remainder stays for the next call: 0.08 with a step of 0.033 yields two steps and leaves
  // about 0.014.
  accumulated -= step;
  return true;
}

void TimeManager::SetTargetFrameRate(float rate) {
  targetFrameRate_ = rate;
  perFrameTime_ = 1 / rate;
}

}  // namespace vesk
