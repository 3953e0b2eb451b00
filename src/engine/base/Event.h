#pragma once

#include <vector>

#include "engine/base/Callback.h"

namespace engine {

/// The part of Event that does not depend on the arguments.
class EventBase {
 public:
  EventBase() = default;
  EventBase(const EventBase& other);
  EventBase& operator=(const EventBase& other);

  /// Appends a handler; none is ignored.
  void AddUntyped(const CallbackBase& handler);
  /// Removes the last handler that equals `handler`.
  void RemoveUntyped(const CallbackBase& handler);
  void Clear();
  bool IsEmpty() const;
  std::vector<CallbackBase> Handlers() const;

 protected:
  void Raise(void* const* arguments) const;

 private:
  struct List : Object {
    std::vector<CallbackBase> handlers;
  };

  Ref<List> Snapshot() const;
  void Replace(Ref<List> list);

  Ref<List> list_;
};

/// Handlers that are called in the order of adding. Raising works on a snapshot, so a handler may change the event
/// or destroy its owner; an error in one reaches the raiser and skips the rest. A copy is a snapshot.
/// Any thread may change an event.
template <class... Args>
class Event : public EventBase {
 public:
  void Add(const Action<Args...>& handler) { AddUntyped(handler); }
  void Remove(const Action<Args...>& handler) { RemoveUntyped(handler); }

  void operator()(Args... arguments) const {
    [this](auto... packed) {
      void* const addresses[] = {packed.Address()..., nullptr};
      Raise(addresses);
    }(detail::Packed<Args>{arguments}...);
  }
};

}  // namespace engine
