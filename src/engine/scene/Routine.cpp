/*
 * Drives coroutines from the frame loop. A RunningRoutine holds the outermost routine and points
 * to the innermost one; `co_await` either records a wait, which queues the RunningRoutine in one
 * of two lists of the world, or enters a child routine. ResumeDue goes through a list, tests the
 * waits and lets Resume run the due ones up to their next wait. Stopping a routine while its code
 * is running only sets a flag, and Finish cleans up once control is back.
 */
#include "engine/scene/Routine.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/RunningRoutine.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

RoutineHandle::RoutineHandle(RunningRoutine& routine) : routine_(routine) {}

bool RoutineHandle::IsRunning() const { return routine_ && routine_->IsRunning(); }

void RoutineHandle::Stop() const {
  if (const Ref<RunningRoutine> routine = routine_.Get()) routine->Stop();
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(const Wait& wait) {
  // A stopped routine does not get past a condition that already holds: it suspends, and Resume
  // then finishes it.
  if (wait.kind == Wait::Condition && running_->IsRunning() && wait.condition()) return {true};
  running_->WaitFor(wait);
  return {false};
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(const RoutineHandle& other) {
  return await_transform(Until([other] { return !other.IsRunning(); }));
}

Routine::promise_type::ChildCall Routine::promise_type::await_transform(const Routine& child) {
  if (!child.coroutine_ || child.coroutine_.promise().running_) Fail("a routine can be run only once");
  running_->Enter(child.coroutine_);
  // Control goes back to the loop in Resume, which carries on with the child; when that is done,
  // its parent is resumed and await_resume hands on the error.
  return {child.coroutine_};
}

void Routine::promise_type::ChildCall::await_resume() const {
  if (child.promise().error_) std::rethrow_exception(child.promise().error_);
}

RunningRoutine::RunningRoutine(Routine routine, Component& owner) : routine_(std::move(routine)), owner_(owner) {
  Enter(routine_->coroutine_);
}

void RunningRoutine::Enter(Routine::Coroutine child) {
  child.promise().running_ = this;
  child.promise().parent_ = std::exchange(current_, child);
}

void RunningRoutine::WaitFor(const Wait& wait) {
  waiting_ = true;
  wait_ = wait;
  waitFrame_ = Time::FrameCount();
  waitUntil_ = (wait.kind == Wait::RealTime ? Time::PreciseUnscaledTime() : Time::PreciseTime()) + wait.seconds;
  World& world = World::Get();
  (wait.kind == Wait::FrameEnd ? world.frameEndRoutines : world.routines).emplace_back(this);
}

bool RunningRoutine::IsDue() const {
  // Sums of float steps fall a hair short: ten frames of 0.02 s must count as 0.2 s.
  constexpr double kTolerance = 1e-6;
  if (wait_.kind == Wait::FrameEnd) return true;
  if (Time::FrameCount() == waitFrame_) return false;
  switch (wait_.kind) {
    case Wait::GameTime:
      return !(Time::PreciseTime() + kTolerance < waitUntil_);
    case Wait::RealTime:
      return !(Time::PreciseUnscaledTime() + kTolerance < waitUntil_);
    case Wait::Condition:
      return wait_.condition();
    default:
      return true;
  }
}

void RunningRoutine::Resume() {
  const Ref<RunningRoutine> alive = this;
  wait_ = {};
  waiting_ = false;
  resuming_ = true;
  // Calls and returns between routines come back here, so that a long chain of them needs no stack.
  while (current_ && !waiting_ && !stopped_) {
    const Routine::Coroutine step = current_;
    step.resume();
    if (step.done()) current_ = step.promise().parent_;
  }
  resuming_ = false;
  // An error in a child is rethrown in its parent, so what nobody caught ends up in the outermost
  // promise. It is read before Finish destroys that promise.
  if (const std::exception_ptr error = routine_->coroutine_.promise().error_) {
    LogFailures([&] { std::rethrow_exception(error); });
  }
  if (!current_ || stopped_) Finish();
}

void RunningRoutine::Stop() {
  stopped_ = true;
  if (!resuming_) Finish();
}

void RunningRoutine::Finish() {
  if (!routine_) return;
  const Ref<RunningRoutine> alive = this;
  if (owner_) owner_->Forget(*this);
  // Emptied before the coroutine is destroyed at the end of the scope, so a destructor among its
  // locals that calls Stop finds nothing left to finish. Moving leaves the optional engaged, hence
  // the reset.
  const std::optional<Routine> finished = std::move(routine_);
  routine_.reset();
  wait_ = {};
}

void RunningRoutine::ResumeDue(bool frameEnd) {
  World& world = World::Get();
  std::vector<Ref<RunningRoutine>>& waiting = frameEnd ? world.frameEndRoutines : world.routines;
  // Those that wait again are appended, and are not looked at before the next pass.
  const size_t count = waiting.size();
  for (size_t i = 0; i < count; ++i) {
    const Ref<RunningRoutine> routine = std::move(waiting[i]);
    if (!routine->IsRunning()) continue;
    bool due = false;
    // The condition may stop its own routine. While this is marked as resuming, Stop leaves
    // `wait_` alone, whose condition is being called.
    routine->resuming_ = true;
    try {
      due = routine->IsDue();
    } catch (const std::exception& error) {
      Log::Exception(error);
      routine->stopped_ = true;
    }
    routine->resuming_ = false;
    if (routine->stopped_) {
      routine->Finish();
    } else if (due) {
      routine->Resume();
    } else {
      waiting.push_back(routine);
    }
  }
  // Of 3 entries, one that waits again sits at index 3 and is what remains after the first 3 go.
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<ptrdiff_t>(count));
}

}  // namespace engine
