#include "engine/scene/World.h"

#include "engine/base/Singleton.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// Sums of float steps fall a hair short of the times that they should reach.
bool HasCome(double time) { return !(Time::PreciseTime() + 1e-6 < time); }

/// Closes the gaps of a list once they are a quarter of it, so that leaving costs constant time on average.
template <class T, class SlotOf>
void CloseGaps(std::vector<T*>& list, size_t& gaps, SlotOf slotOf) {
  if (4 * gaps <= list.size()) return;
  std::erase(list, nullptr);
  for (size_t i = 0; i < list.size(); ++i) slotOf(*list[i]) = static_cast<int32_t>(i);
  gaps = 0;
}

}  // namespace

World& World::Get() { return Singleton<World>(); }

World::~World() { DestroyEverything(); }

void World::AddRoot(SceneObject& object) {
  object.rootSlot_ = static_cast<int32_t>(roots.size());
  roots.push_back(&object);
}

void World::RemoveRoot(SceneObject& object) {
  roots[static_cast<size_t>(std::exchange(object.rootSlot_, -1))] = nullptr;
  ++rootGaps_;
  CloseGaps(roots, rootGaps_, [](SceneObject& root) -> int32_t& { return root.rootSlot_; });
}

void World::QueueStart(Component& component) {
  if (!std::exchange(component.startQueued_, true)) starts_.emplace_back(component);
}

void World::JoinTick(Component& component, Component::Tick tick) {
  component.tickSlots_[tick] = static_cast<int32_t>(ticks_[tick].components.size());
  ticks_[tick].components.push_back(&component);
}

void World::LeaveTick(Component& component, Component::Tick tick) {
  ticks_[tick].components[static_cast<size_t>(std::exchange(component.tickSlots_[tick], -1))] = nullptr;
  ++ticks_[tick].gaps;
}

void World::RunStarts() {
  // A Start may add components, which start in the same pass.
  for (size_t i = 0; i < starts_.size(); ++i) {
    Component* component = starts_[i].Get();
    if (!component) continue;
    component->startQueued_ = false;
    if (!component->running_) continue;
    component->started_ = true;
    component->JoinTicks();
    RunCallback([&] { component->Start(); });
  }
  starts_.clear();
}

void World::RunDelayedCalls() {
  for (size_t i = 0, count = delayedCalls.size(); i < count; ++i) {
    if (!delayedCalls[i].target || !HasCome(delayedCalls[i].time)) continue;
    const DelayedCall call = delayedCalls[i];
    if (call.repeatRate > 0) {
      delayedCalls[i].time += call.repeatRate;
    } else {
      delayedCalls[i].target = nullptr;
    }
    LogFailures([&] {
      if (!TrySend(*call.target, call.method))
        Fail("{} has no method \"{}\" to invoke", ClassNameOf(*call.target), call.method);
    });
  }
  std::erase_if(delayedCalls, [](const DelayedCall& call) { return !call.target; });
}

void World::RunDestroys() {
  for (size_t i = 0; i < pendingDestroys.size(); ++i) {
    if (HasCome(pendingDestroys[i].time))
      LogFailures([&] { DestroyImmediate(std::exchange(pendingDestroys[i].object, nullptr)); });
  }
  std::erase_if(pendingDestroys, [](const PendingDestroy& pending) { return !pending.object; });
}

void World::EndFrame() {
  for (size_t tick = 0; tick < std::size(ticks_); ++tick) {
    CloseGaps(ticks_[tick].components, ticks_[tick].gaps,
              [&](Component& component) -> int32_t& { return component.tickSlots_[tick]; });
  }
  // A destructor may destroy more, so the list is not cleared in one call.
  while (!graveyard_.empty()) {
    const Ref<Object> last = std::move(graveyard_.back());
    graveyard_.pop_back();
  }
}

template <class Send>
void World::Broadcast(Send send) {
  for (const Handle<Component>& component : SceneObject::FindObjectsOfType<Component>()) {
    if (component && component->awake_) RunCallback([&] { send(*component); });
  }
}

void World::SendFocus(bool focused) {
  Broadcast([&](Component& component) { component.OnApplicationFocus(focused); });
}

void World::SendPause(bool paused) {
  Broadcast([&](Component& component) { component.OnApplicationPause(paused); });
}

void World::SendQuit() {
  Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

// The youngest go first and what is kept across scenes last, so that services outlive their users. OnDestroy may
// create objects, even its own kind again, hence the bound.
void World::DestroyEverything() {
  constexpr int kMostRounds = 16;
  for (int round = 0; round < kMostRounds && roots.size() > rootGaps_; ++round) {
    const std::vector<Handle<SceneObject>> all(roots.rbegin(), roots.rend());
    for (const bool kept : {false, true}) {
      for (const Handle<SceneObject>& root : all) {
        if (root && root->kept_ == kept) root->DestroyNow();
      }
    }
  }
  routines.clear();
  frameEndRoutines.clear();
  EndFrame();
}

}  // namespace engine
