/*
 * Drives a component through its life: Refresh compares the state it should have with awake_ and
 * running_ and calls Awake, OnEnable or OnDisable for the difference. SetEnabled and
 * RunDestroyCallbacks change a flag and leave the rest to Refresh. The world holds the tick lists
 * and delayed calls, while routines and script callbacks sit in Extras, which is made on first
 * use. RunDestroyCallbacks belongs before Bury, which cuts the link to the scene object that
 * callbacks may need.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Copy.h"
#include "engine/scene/ComponentLookups.h"
#include "engine/scene/RunningRoutine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

/// What only a few components need.
struct Component::Extras {
  std::vector<Ref<RunningRoutine>> routines;
  std::vector<Handle<Callable>> scriptCallbacks;
};

void Component::Reflect(Class<Component>& type) {
  type.NotConstructible()
      .Property("sceneObject", &Component::GetSceneObject)
      .Property("transform", &Component::GetTransform)
      .Property("name", &Component::Name,
                [](Component& self, std::string name) { self.GetSceneObject().name = std::move(name); })
      .Property("enabled", &Component::Enabled, &Component::SetEnabled)
      .Stored()
      .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
      .Method("StopAllRoutines", &Component::StopAllRoutines)
      .Method("Invoke", &Component::Invoke)
      .Defaults({0})
      .Method("CancelInvoke", Overload<>(&Component::CancelInvoke))
      .Method("CancelInvoke", Overload<std::string_view>(&Component::CancelInvoke))
      .Method("IsInvoking", &Component::IsInvoking);
  ReflectComponentLookups(type, [](Component& self) -> SceneObject& { return self.GetSceneObject(); });
}

// Defined here because Extras is complete only in this file, and destroying extras_ needs the
// complete type.
Component::Component() = default;
Component::~Component() = default;

SceneObject& Component::GetSceneObject() const {
  if (!object_) detail::FailOnNone(IsDestroyed());
  return *object_;
}

Transform& Component::GetTransform() const { return GetSceneObject().GetTransform(); }
const std::string& Component::Name() const { return GetSceneObject().name; }

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled) Refresh();
}

void Component::Refresh() {
  // Every callback may change the state again, and refreshes it when it does; so each step looks afresh.
  const auto isActive = [this] { return object_ && object_->ActiveInHierarchy() && !dying_; };
  // awake_ is set before the call, so a Refresh from within Awake does not run Awake again.
  if (isActive() && !std::exchange(awake_, true)) RunCallback([this] { Awake(); });

  const bool shouldRun = isActive() && enabled_;
  if (std::exchange(running_, shouldRun) != shouldRun) {
    if (shouldRun) {
      // A component that has not started yet goes to the start queue instead of the tick lists.
      started_ ? JoinTicks() : World::Get().QueueStart(*this);
      RunCallback([this] { OnEnable(); });
    } else {
      LeaveTick(kUpdate), LeaveTick(kLateUpdate), LeaveTick(kFixedUpdate);
      RunCallback([this] { OnDisable(); });
    }
  }
  // enabled_ plays no part here: a disabled component on an active object keeps its routines.
  if (extras_ && !isActive()) StopAllRoutines();
}

// Most components override no tick and have learnt so in their first frame.
void Component::JoinTicks() {
  if ((unusedTicks_ & kAllTicks) == kAllTicks) return;
  const auto join = [this](Tick tick) {
    // A negative slot means that the component is not in that list, which prevents joining twice.
    // The shift binds tighter than the &, so this tests the tick's own bit.
    if (tickSlots_[tick] < 0 && !(unusedTicks_ & 1 << tick)) World::Get().JoinTick(*this, tick);
  };
  join(kUpdate), join(kLateUpdate), join(kFixedUpdate);
}

void Component::LeaveTickList(Tick tick) { World::Get().LeaveTick(*this, tick); }

// Runs when a subclass does not override it, and then takes the component out of the list for
// good. An override must not call this version, or it loses its own tick.
void Component::Update() {
  unusedTicks_ |= 1 << kUpdate;
  LeaveTick(kUpdate);
}

void Component::LateUpdate() {
  unusedTicks_ |= 1 << kLateUpdate;
  LeaveTick(kLateUpdate);
}

void Component::FixedUpdate() {
  unusedTicks_ |= 1 << kFixedUpdate;
  LeaveTick(kFixedUpdate);
}

void Component::RunDestroyCallbacks() {
  // Makes the component count as inactive, so Refresh calls OnDisable if it was running and stops
  // its routines before OnDestroy. A component that never woke gets no OnDestroy.
  dying_ = true;
  Refresh();
  if (std::exchange(awake_, false)) RunCallback([this] { OnDestroy(); });
}

void Component::Bury() {
  if (IsDestroyed()) return;
  World::Get().Bury(*this);
  MarkDestroyed();
  object_ = nullptr;
  ClearCallbackFields(*this);
  if (!extras_) return;
  // The list is emptied before the loop, so a Drop that leads back to this component cannot
  // disturb the iteration.
  for (const Handle<Callable>& callback : std::exchange(extras_->scriptCallbacks, {})) {
    if (callback) callback->Drop();
  }
}

Component::Extras& Component::GetExtras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

void Component::NoteScriptCallback(Callable& callback) {
  std::vector<Handle<Callable>>& callbacks = GetExtras().scriptCallbacks;
  // Handles whose callback is gone are removed when the vector is full, before it would grow, so
  // short-lived callbacks do not pile up.
  if (callbacks.size() == callbacks.capacity()) std::erase(callbacks, nullptr);
  callbacks.emplace_back(callback);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  CheckStackRoom();
  if (!GetSceneObject().ActiveInHierarchy() || dying_) {
    Log::Error("A routine cannot start on \"{}\", which is inactive", Name());
    return {};
  }
  const auto running = New<RunningRoutine>(std::move(routine), *this);
  // Listed before the first Resume, so that StopAllRoutines or Forget finds the routine even
  // during its first run.
  GetExtras().routines.push_back(running);
  running->Resume();
  return RoutineHandle(*running);
}

void Component::StopAllRoutines() {
  if (!extras_) return;
  // Takes the list away first, because a Stop that leads to Forget would otherwise erase from the
  // vector being walked.
  for (const Ref<RunningRoutine>& routine : std::exchange(extras_->routines, {})) routine->Stop();
}

void Component::Forget(RunningRoutine& routine) { std::erase(GetExtras().routines, Ref<RunningRoutine>(routine)); }

void Component::Invoke(std::string method, float delay, float repeatRate) {
  World::Get().delayedCalls.push_back({this, std::move(method), Time::PreciseTime() + delay, repeatRate});
}

void Component::CancelInvoke() {
  for (World::DelayedCall& call : World::Get().delayedCalls) {
    // The entry stays and only loses its target, so a cancel from within a delayed call does not
    // shift the list. IsInvoking no longer counts it.
    if (call.target.Get() == this) call.target = nullptr;
  }
}

void Component::CancelInvoke(std::string_view method) {
  for (World::DelayedCall& call : World::Get().delayedCalls) {
    if (call.target.Get() == this && call.method == method) call.target = nullptr;
  }
}

bool Component::IsInvoking(std::string_view method) const {
  return std::ranges::any_of(World::Get().delayedCalls, [&](const World::DelayedCall& call) {
    return call.target.Get() == this && call.method == method;
  });
}

}  // namespace engine
