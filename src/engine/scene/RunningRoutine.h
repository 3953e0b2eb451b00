#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

/// A started routine with the routines that it is calling. Internal to the scene.
class RunningRoutine final : public Object {
 public:
  RunningRoutine(Routine routine, Component& owner);

  /// Runs to the next wait, or to the end; a failure is logged.
  void Resume();
  void Stop();
  bool IsRunning() const { return routine_ && !stopped_; }

  /// Resumes the waiting routines whose time has come: those that wait for the frame's end, or all others.
  static void ResumeDue(bool frameEnd);

 private:
  friend class Routine::promise_type;

  void WaitFor(const Wait& wait);
  void Enter(Routine::Coroutine child);
  bool IsDue() const;
  void Finish();

  std::optional<Routine> routine_;
  /// The innermost routine of the call chain.
  Routine::Coroutine current_;
  Handle<Component> owner_;
  Wait wait_;
  int64_t waitFrame_ = 0;
  double waitUntil_ = 0;
  bool waiting_ = false;
  bool resuming_ = false;
  bool stopped_ = false;
};

}  // namespace engine
