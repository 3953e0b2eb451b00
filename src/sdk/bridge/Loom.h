#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"

namespace SparlinkLib {

/// Runs on the main thread, once a frame, what other threads hand it: at once in the next frame, or after so many
/// seconds of game time. Also runs a capped number of background actions.
///
/// An action that fails is logged, and the rest of its frame's batch still runs.
class Loom : public engine::Component {
 public:
  static void Reflect(engine::Class<Loom>& type);

  ~Loom() override;

  struct DelayedQueueItem {
    double time = 0;
    engine::Action<> action;
    /// The delay of an item from another thread, which is due so long after the frame pass that first sees it.
    float delay = 0;
  };

  static inline int32_t maxThreads = 8;

  /// Makes the persistent object "Loom" the first time; for the main thread.
  static void Initialize();
  static engine::Handle<Loom> Current();
  static int32_t NumThreads();

  /// Any thread. Actions are dropped once the component is gone.
  static void QueueOnMainThread(engine::Action<> action, float time = 0);
  /// Runs the action on a background thread; waits while maxThreads of them run.
  static void RunAsync(engine::Action<> action);

 private:
  void Update() override;
  void OnDisable() override;

  std::mutex actionsLock_;
  std::vector<engine::Action<>> actions_;
  std::mutex delayedLock_;
  std::vector<DelayedQueueItem> delayed_;
  std::vector<DelayedQueueItem> currentDelayed_;
  std::vector<engine::Action<>> currentActions_;
};

/// Runs an action on the main thread: at once when called there, else posted to it.
class TaskDispatch {
 public:
  static void RunOnMainThread(engine::Action<> action);
};

}  // namespace SparlinkLib
