/*
 * Counts tasks down by frame time and recycles them through a pool keyed by exact class.
 */
#include "framework/timer/TimeTask.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Time.h"

void TimeTask::Start() {
  start = true;
  // Update divides by maxTime, so later changes to time don't affect a running countdown.
  maxTime = curTime = time;
}

void TimeTask::Update() {
  if (!start) return;
  curTime -= isUnScaleDelta ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  if (!(curTime > 0)) {
    if (finishHandler) engine::LogFailures(finishHandler);
    start = false;
  }
  // With 0.5 of 2 seconds left the rate is 0.25.
  UpdateTime(maxTime > 0 ? curTime / maxTime : 0);
}

void TimeTask::ReturnPool() {
  time = 0;
  finishHandler = nullptr;
  isUnScaleDelta = false;
  start = false;
}

void TimeFloatChangeTask::UpdateTime(float rate) {
  // The last update's rate is 0 or below, so the value ends exactly on maxValue without
  // overshooting.
  if (updateHandler) updateHandler(rate > 0 ? engine::Lerp(minValue, maxValue, 1 - rate) : maxValue);
}

void TimeFloatChangeTask::ReturnPool() {
  TimeTask::ReturnPool();
  updateHandler = nullptr;
  minValue = maxValue = 0;
}

TimeTaskPool& TimeTaskPool::Inst() { return engine::Singleton<TimeTaskPool>(); }

void TimeTaskPool::Return(std::unique_ptr<TimeTask> task) {
  task->ReturnPool();
  // typeid needs the object itself to see the derived class; GetTask's static_cast relies on that
  // key.
  const TimeTask& exact = *task;
  if (!tasks.ContainsKey(typeid(exact))) tasks.Add(typeid(exact), {});
  tasks.Find(typeid(exact))->push_back(std::move(task));
}
