#pragma once

#include <memory>

#include "engine/base/Callback.h"

namespace engine {

/// A thread that sleeps between rounds of work and can be stopped at once.
class Worker {
 public:
  /// What the thread's function uses to sleep and to learn that it should return.
  class Control {
   public:
    bool StopRequested() const;
    /// Sleeps until the steady Clock has moved on by `seconds` or Wake is called. False once a stop is requested.
    bool Sleep(double seconds);

   private:
    friend class Worker;
    struct State;
    std::unique_ptr<State> state_;
  };

  /// Starts the thread. What `run` throws is logged.
  explicit Worker(Action<Control&> run);
  /// Stops and joins.
  ~Worker();

  /// Ends the current sleep, or else the next one, early.
  void Wake();
  void RequestStop();
  void Join();

 private:
  Control control_;
};

/// Runs `job` on one of a few shared threads, which are joined when the client ends. For work that computes or reads
/// files; whatever waits for long takes a Worker of its own.
void RunInBackground(Action<> job);

}  // namespace engine
