#pragma once

#include <memory>
#include <vector>

#include "engine/base/Callback.h"

namespace engine {
template <class T>
class Class;
}

class TimeTask;

/// Short timers in scaled time, ticked by the boot component. A timer cannot be cancelled: bind its action to a
/// handle, or with engine::WhileAlive. An action that fails is logged and disturbs no other timer.
class TimeTools : public engine::Object {
 public:
  static void Reflect(engine::Class<TimeTools>& type);
  static TimeTools& Inst();

  TimeTools();
  ~TimeTools() override;

  void DelayTime(float seconds, engine::Action<> finish);
  /// Reports a value that moves from `min` to `max`; the last report follows `finish`.
  void UpdateTime(float seconds, float min, float max, engine::Action<float> update, engine::Action<> finish);
  /// Sets the engine's time scale, and restores 1 after so many unscaled seconds; never, when they are not above 0.
  void SetTimeScale(float scale, float recoverSeconds, engine::Action<> callBack);

  void Update();

 private:
  void Run(std::unique_ptr<TimeTask> task, float seconds, engine::Action<> finish);

  std::vector<std::unique_ptr<TimeTask>> tasks;
  float curRecoverTime = 0;
  engine::Action<> _callBack;
};
