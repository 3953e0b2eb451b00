#pragma once

#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/RunningRoutine.h"

namespace engine {

/// Runs a component's callback. Callbacks create and activate objects, whose callbacks may do the same.
template <class F>
void RunCallback(F callback) {
  LogFailures([&] {
    CheckStackRoom();
    callback();
  });
}

/// The lists behind the scene and the frame loop. Internal to the scene.
class World {
 public:
  struct DelayedCall {
    Handle<Component> target;
    std::string method;
    double time;
    float repeatRate;
  };

  struct PendingDestroy {
    Handle<Object> object;
    double time;
  };

  static World& Get();
  ~World();

  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);
  void QueueStart(Component& component);
  void JoinTick(Component& component, Component::Tick tick);
  void LeaveTick(Component& component, Component::Tick tick);
  /// Keeps a destroyed object's memory to the end of the frame.
  void Bury(Object& object) { graveyard_.emplace_back(object); }

  void RunUpdates() { RunTick<&Component::Update>(Component::kUpdate); }
  void RunLateUpdates() { RunTick<&Component::LateUpdate>(Component::kLateUpdate); }
  void RunFixedUpdates() { RunTick<&Component::FixedUpdate>(Component::kFixedUpdate); }
  void RunStarts();
  void RunDelayedCalls();
  void RunDestroys();
  void EndFrame();
  void SendFocus(bool focused);
  void SendPause(bool paused);
  void SendQuit();
  void DestroyEverything();

  /// In the order of becoming a root; null where one has left since the frame began.
  std::vector<SceneObject*> roots;
  std::vector<Ref<RunningRoutine>> routines;
  std::vector<Ref<RunningRoutine>> frameEndRoutines;
  std::vector<DelayedCall> delayedCalls;
  std::vector<PendingDestroy> pendingDestroys;
  /// The components that nested activations have yet to refresh; shared so that activating does not allocate.
  std::vector<Component*> activityStack;

 private:
  struct TickList {
    /// Null where one has left.
    std::vector<Component*> components;
    size_t gaps = 0;
  };

  template <void (Component::*Callback)()>
  void RunTick(Component::Tick tick);
  template <class Send>
  void Broadcast(Send send);

  TickList ticks_[Component::kTickCount];
  std::vector<Handle<Component>> starts_;
  std::vector<Ref<Object>> graveyard_;
  size_t rootGaps_ = 0;
};

template <void (Component::*Callback)()>
void World::RunTick(Component::Tick tick) {
  // Components lie all over the heap, so a long list is bound by memory unless they are fetched ahead.
  constexpr size_t kLookAhead = 24;
  RunStarts();
  TickList& list = ticks_[tick];
  // Those that join meanwhile wait for the next frame, so that switching itself off and on cannot hold one for ever.
  for (size_t i = 0, count = list.components.size(); i < count; ++i) {
    if (i + kLookAhead < count) __builtin_prefetch(list.components[i + kLookAhead]);
    if (Component* component = list.components[i]) LogFailures([&] { (component->*Callback)(); });
  }
}

}  // namespace engine
