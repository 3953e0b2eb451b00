#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Routine.h"

namespace engine {

template <class T>
class Class;
class SceneObject;
class Transform;

/// A behaviour of a scene object, made by SceneObject::AddComponent. Everything here is for the main thread.
///
/// Its life: Awake once its object is active; OnEnable and OnDisable as it starts and stops being active and
/// enabled; Start before its first update; OnDestroy when it has been awake. An error ends only the callback that
/// raised it and is logged. The constructor must not use the scene.
///
/// Script functions that were handed to a component are let go when it is destroyed.
class Component : public Object {
 public:
  static void Reflect(Class<Component>& type);

  Component();
  Component(const Component&) = delete;
  ~Component() override;

  /// These three throw once the component is destroyed.
  SceneObject& GetSceneObject() const;
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Between OnEnable and OnDisable.
  bool IsActiveAndEnabled() const { return running_; }

  // As those of SceneObject; include its header to use them.
  template <class T>
  Handle<T> GetComponent() const;
  template <class T>
  Handle<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  Handle<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const;

  /// Runs the routine up to its first wait now. It ends when the object is deactivated or this component destroyed,
  /// but not when it is merely disabled. On an inactive object an error is logged and nothing runs.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Calls the registered method after `delay` scaled seconds, and then every `repeatRate` seconds when that is above
  /// 0. Unlike a routine, the call also comes while the object is inactive.
  void Invoke(std::string method, float delay, float repeatRate = 0);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  void NoteScriptCallback(Callable& callback) override;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// These three reach every awake component of an active object, enabled or not.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// The object or one of its ancestors has a new parent. Reaches every component, awake or not.
  virtual void OnTransformParentChanged() {}
  /// The object has gained, lost or reordered a child.
  virtual void OnTransformChildrenChanged() {}
  /// The component has been put on its object, which may be inactive; no template's fields are set yet.
  virtual void OnAttached() {}

 private:
  friend class RunningRoutine;
  friend class SceneObject;
  friend class Transform;
  friend class World;

  enum Tick : uint8_t { kUpdate, kLateUpdate, kFixedUpdate, kTickCount };
  static constexpr uint8_t kAllTicks = (1 << kTickCount) - 1;
  struct Extras;

  // Override these to be called in every frame. The defaults take the component off the list, so one that
  // overrides none costs nothing per frame; they are private so that no override can call them.
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();

  /// Sends Awake, OnEnable or OnDisable as the component's state and its object's require.
  void Refresh();
  void JoinTicks();
  void LeaveTick(Tick tick) {
    if (tickSlots_[tick] >= 0) LeaveTickList(tick);
  }
  void LeaveTickList(Tick tick);
  void RunDestroyCallbacks();
  void Bury();
  void Forget(RunningRoutine& routine);
  Extras& GetExtras();

  SceneObject* object_ = nullptr;
  std::unique_ptr<Extras> extras_;
  /// The place in each of the world's tick lists, or -1.
  int32_t tickSlots_[kTickCount] = {-1, -1, -1};
  uint8_t unusedTicks_ = 0;
  bool enabled_ = true;
  bool awake_ = false;
  bool running_ = false;
  bool startQueued_ = false;
  bool started_ = false;
  bool dying_ = false;
};

namespace detail {

/// What dynamic_cast answered for a pair of classes: the class asked for and the component's own. The answer depends
/// only on the two classes, so it holds in every client; it lives with the client all the same, as all state does.
struct CastAnswers {
  struct Answer {
    const std::type_info* wanted = nullptr;
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool match = false;
  };
  /// The classes met on one object come in turns (a transform, then a rectangle, then a graphic), so each place
  /// holds two of them: two pairs that share a place would otherwise push each other out on every object.
  Answer places[256][2];
};

}  // namespace detail

/// The component as a T, or null, as dynamic_cast gives it. Look-ups by type try every component of an object, many
/// times a frame, and a failed dynamic_cast walks the component's whole class tree, so the answers are kept. The
/// scene is the main thread's, and so are they.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return component;
  } else {
    if (!component) return nullptr;
    const std::type_info* wanted = &typeid(T);
    const std::type_info* type = &typeid(*component);
    // Type descriptions lie a few dozen bytes apart; a multiplicative hash spreads them over all places.
    const auto key = (reinterpret_cast<std::uintptr_t>(type) ^ (reinterpret_cast<std::uintptr_t>(wanted) << 1)) *
                     std::uintptr_t{0x9E3779B97F4A7C15};
    auto* place = Singleton<detail::CastAnswers>().places[key >> (sizeof(std::uintptr_t) * 8 - 8)];
    const auto is = [&](const detail::CastAnswers::Answer& answer) {
      return answer.type == type && answer.wanted == wanted;
    };
    const auto* answer = is(place[0]) ? &place[0] : is(place[1]) ? &place[1] : nullptr;
    if (!answer) {
      T* cast = dynamic_cast<T*>(component);
      place[1] = place[0];
      place[0] = {wanted, type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0,
                  cast != nullptr};
      return cast;
    }
    return answer->match ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + answer->offset) : nullptr;
  }
}

}  // namespace engine
