/*
 * Keeps listeners by event kind and, when an event of that kind arrives, runs the matching
 * entries' callbacks in list order.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/reflect/Class.h"

namespace engine {

void EventTrigger::Entry::Reflect(Class<Entry>& type) {
  type.Field("eventID", &Entry::eventID).Field("callback", &Entry::callback).Transient();
}

void EventTrigger::Reflect(Class<EventTrigger>& type) {
  type.Field("triggers", &EventTrigger::triggers)
      .Method("AddListener", &EventTrigger::AddListener)
      .Method("AddListener", [](EventTrigger& self, int type, const Action<BaseEventData&>& listener) {
        // Scripts pass a plain number, converted unchecked: one that no enumerator has is stored
        // but matches nothing that is raised.
        self.AddListener(static_cast<EventTriggerType>(type), listener);
      });
}

void EventTrigger::AddListener(EventTriggerType type, const Action<BaseEventData&>& listener) {
  const Ref<Entry> entry = New<Entry>();
  entry->eventID = type;
  entry->callback.Add(listener);
  triggers.push_back(entry);
}

void EventTrigger::Raise(EventTriggerType type, BaseEventData& data) {
  // A copy: a callback may change the list or destroy the trigger.
  const std::vector<Ref<Entry>> entries = triggers;
  // An entry that a callback removes still runs in this pass, since the copy holds it; one that it
  // adds waits for the next event.
  for (const Ref<Entry>& entry : entries) {
    if (entry && entry->eventID == type) {
      const Event<BaseEventData&> callback = entry->callback;
      callback(data);
    }
  }
}

}  // namespace engine
