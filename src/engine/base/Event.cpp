/*
 * Keeps an event's handlers in a list that is not changed once it is in place: adding and removing
 * copy it, edit the copy and swap that in. Raise takes a reference to the current list under the
 * lock and then calls the handlers without it.
 */
#include "engine/base/Event.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

/// One lock for all events keeps each a single word. No handler runs under it; it is recursive because releasing a
/// handler may free an object that has events of its own.
std::recursive_mutex listsMutex;

}  // namespace

EventBase::EventBase(const EventBase& other) : list_(other.Snapshot()) {}

EventBase& EventBase::operator=(const EventBase& other) {
  Replace(other.Snapshot());
  return *this;
}

void EventBase::AddUntyped(const CallbackBase& handler) {
  if (!handler) return;
  // Held across copy and swap, or two adders could start from the same list and one handler would
  // be lost. Replace and Snapshot lock again inside it.
  const std::lock_guard lock(listsMutex);
  auto list = New<List>();
  list->handlers = Handlers();
  std::erase_if(list->handlers, [](const CallbackBase& old) { return !old; });
  list->handlers.push_back(handler);
  Replace(list);
}

void EventBase::RemoveUntyped(const CallbackBase& handler) {
  const std::lock_guard lock(listsMutex);
  auto list = New<List>();
  list->handlers = Handlers();
  const auto found = std::find(list->handlers.rbegin(), list->handlers.rend(), handler);
  if (found == list->handlers.rend()) return;
  // The base of a reverse iterator lies one past its element, hence the step: removing A from A,
  // B, A erases index 2.
  list->handlers.erase(std::next(found).base());
  Replace(list);
}

void EventBase::Clear() { Replace(nullptr); }

bool EventBase::IsEmpty() const {
  const Ref<List> list = Snapshot();
  return !list || std::ranges::none_of(list->handlers, [](const CallbackBase& handler) { return bool(handler); });
}

std::vector<CallbackBase> EventBase::Handlers() const {
  const Ref<List> list = Snapshot();
  return list ? list->handlers : std::vector<CallbackBase>();
}

void EventBase::Raise(void* const* arguments) const {
  const Ref<List> list = Snapshot();
  if (!list) return;
  for (const CallbackBase& handler : list->handlers) handler.Invoke(arguments, nullptr);
}

Ref<EventBase::List> EventBase::Snapshot() const {
  const std::lock_guard lock(listsMutex);
  return list_;
}

void EventBase::Replace(Ref<List> list) {
  const std::lock_guard lock(listsMutex);
  // The old list leaves in the parameter, so its handlers are released only after the swap is
  // complete.
  std::swap(list_, list);
}

}  // namespace engine
