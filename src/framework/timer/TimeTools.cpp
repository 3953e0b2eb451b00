/*
 * Keeps short timers in one list and steps them together. DelayTime and UpdateTime take a task
 * from the pool, fill it in and pass it to Run, which starts and stores it; Update ticks the tasks
 * and returns stopped ones to the pool. Update also counts down to the restoring of the time
 * scale.
 */
#include "framework/timer/TimeTools.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "framework/timer/TimeTask.h"

void TimeTools::Reflect(engine::Class<TimeTools>& type) {
  type.NotConstructible()
      .StaticProperty("Inst", &TimeTools::Inst)
      .Method("DelayTime", &TimeTools::DelayTime)
      .Method("UpdateTime", &TimeTools::UpdateTime)
      .Method("SetTimeScale", &TimeTools::SetTimeScale);
}

TimeTools& TimeTools::Inst() { return engine::Singleton<TimeTools>(); }

TimeTools::TimeTools() = default;
TimeTools::~TimeTools() = default;

void TimeTools::DelayTime(float seconds, engine::Action<> finish) {
  Run(TimeTaskPool::Inst().GetTask<TimeTask>(), seconds, std::move(finish));
}

void TimeTools::UpdateTime(float seconds, float min, float max, engine::Action<float> update, engine::Action<> finish) {
  auto task = TimeTaskPool::Inst().GetTask<TimeFloatChangeTask>();
  task->minValue = min;
  task->maxValue = max;
  task->updateHandler = std::move(update);
  Run(std::move(task), seconds, std::move(finish));
}

void TimeTools::Run(std::unique_ptr<TimeTask> task, float seconds, engine::Action<> finish) {
  task->time = seconds;
  task->finishHandler = std::move(finish);
  task->Start();
  tasks.push_back(std::move(task));
}

// One recovery is held at a time: a call during a countdown replaces both the remaining time and
// its action.
void TimeTools::SetTimeScale(float scale, float recoverSeconds, engine::Action<> callBack) {
  engine::Time::SetTimeScale(scale);
  _callBack = std::move(callBack);
  curRecoverTime = recoverSeconds;
}

void TimeTools::Update() {
  // Unscaled time lets even a scale of 0 recover. With 0.05 left and frames of 0.02, the third
  // step reaches -0.01 and restores the scale; the first test then keeps it from happening again.
  if (curRecoverTime > 0 && (curRecoverTime -= engine::Time::UnscaledDeltaTime()) <= 0) {
    engine::Time::SetTimeScale(1);
    if (_callBack) engine::LogFailures(_callBack);
  }
  // Backwards, so that a task which an action starts is first counted in the next step.
  for (size_t i = tasks.size(); i-- > 0;) {
    if (tasks[i]->start) {
      engine::LogFailures([&] { tasks[i]->Update(); });
    } else {
      // The move leaves a null slot, so indices hold until the erase below.
      TimeTaskPool::Inst().Return(std::move(tasks[i]));
    }
  }
  std::erase(tasks, nullptr);
}
