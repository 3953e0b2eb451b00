#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/base/Callback.h"

namespace engine {

class Component;
class RunningRoutine;

/// What a routine waits for. Make one with NextFrame, EndOfFrame, Seconds, RealSeconds or Until.
struct Wait {
  enum Kind : uint8_t { Frame, FrameEnd, GameTime, RealTime, Condition };

  Kind kind = Frame;
  float seconds = 0;
  Callback<bool()> condition;
};

/// Until after the updates of the next frame.
inline Wait NextFrame() { return {}; }
/// Until this frame has been drawn; from there, until the next one has.
inline Wait EndOfFrame() { return {Wait::FrameEnd}; }
/// Until so much scaled time has passed, and at least until the next frame.
inline Wait Seconds(float seconds) { return {Wait::GameTime, seconds}; }
/// The same in unscaled time.
inline Wait RealSeconds(float seconds) { return {Wait::RealTime, seconds}; }
/// Until `condition` holds. It is tested at once, and then after the updates of every frame.
inline Wait Until(Callback<bool()> condition) { return {Wait::Condition, 0, std::move(condition)}; }

/// Names a started routine. It does not keep the routine running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(RunningRoutine& routine);

  bool IsRunning() const;
  /// A routine that stops itself goes on to its next wait and ends there.
  void Stop() const;

 private:
  Handle<RunningRoutine> routine_;
};

/// A function that runs over several frames. Start one with Component::StartRoutine; it can `co_await`
///  - a Wait;
///  - another Routine, which runs as part of this one and hands its errors on;
///  - the RoutineHandle of one that was started on its own;
///  - a Ref to anything with `IsDone()`, such as a web request.
///
/// A routine that is stopped is unwound where it waits, so its locals clean up. Take parameters by value: references
/// would not outlive the first wait.
class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Coroutine = std::coroutine_handle<promise_type>;

  class promise_type {
    struct Suspension {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(Coroutine) const noexcept {}
      void await_resume() const noexcept {}
    };

    struct ChildCall {
      Coroutine child;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Coroutine) const noexcept {}
      void await_resume() const;
    };

   public:
    Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error_ = std::current_exception(); }

    Suspension await_transform(const Wait& wait);
    Suspension await_transform(const RoutineHandle& other);
    ChildCall await_transform(const Routine& child);
    template <class T>
    Suspension await_transform(const Ref<T>& operation) {
      return await_transform(Until([operation] { return operation->IsDone(); }));
    }

   private:
    friend class RunningRoutine;

    RunningRoutine* running_ = nullptr;
    Coroutine parent_;
    std::exception_ptr error_;
  };

  Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, nullptr)) {}
  ~Routine() {
    if (coroutine_) coroutine_.destroy();
  }

 private:
  friend class RunningRoutine;

  explicit Routine(Coroutine coroutine) : coroutine_(coroutine) {}

  Coroutine coroutine_;
};

}  // namespace engine
