#pragma once

#include <deque>
#include <memory>
#include <typeindex>

#include "engine/base/Callback.h"
#include "framework/util/HashMap.h"

/// A countdown that calls an action when it runs out. One started with no time ends at its first update.
class TimeTask {
 public:
  virtual ~TimeTask() = default;

  virtual void Start();
  /// Counts one frame. On the last, the finish action runs before the final UpdateTime.
  void Update();
  /// `rate` is the share of the time that is left.
  virtual void UpdateTime(float /*rate*/) {}
  virtual void ReturnPool();

  float time = 0;
  engine::Action<> finishHandler;
  bool isUnScaleDelta = false;
  bool start = false;
  float maxTime = 0;
  float curTime = 0;
};

/// Also reports a value that moves from `minValue` to `maxValue`.
class TimeFloatChangeTask : public TimeTask {
 public:
  void UpdateTime(float rate) override;
  void ReturnPool() override;

  float minValue = 0;
  float maxValue = 0;
  engine::Action<float> updateHandler;
};

/// Idle tasks by their exact class.
class TimeTaskPool {
 public:
  static TimeTaskPool& Inst();

  /// The oldest idle T, or a new one.
  template <class T>
  std::unique_ptr<T> GetTask() {
    IdleTasks* idle = tasks.Find(typeid(T));
    if (!idle || idle->empty()) return std::make_unique<T>();
    std::unique_ptr<T> task(static_cast<T*>(idle->front().release()));
    idle->pop_front();
    return task;
  }

  void Return(std::unique_ptr<TimeTask> task);

 private:
  struct IdleTasks : std::deque<std::unique_ptr<TimeTask>> {
    IdleTasks() = default;
    IdleTasks(IdleTasks&&) = default;
    IdleTasks& operator=(IdleTasks&&) = default;
  };

  HashMap<std::type_index, IdleTasks> tasks;
};
