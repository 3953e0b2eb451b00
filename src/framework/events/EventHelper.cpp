/*
 * Keeps callbacks by event name and calls them in the order they were added. Adding gives each
 * callback a rising number, and a dispatch uses that number to find its place again after each
 * call. EventCenter passes its static calls to the one EventHelper held by the GlobalBus
 * singleton, so its callers share one table.
 */
#include "framework/events/EventHelper.h"

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

namespace pz::framework {
namespace {

struct GlobalBus {
  engine::Ref<EventHelper> sender = engine::New<EventHelper>();
};

}  // namespace

void EventHelper::Reflect(engine::Class<EventHelper>& type) {
  type.Method("AddEventListener", &EventHelper::AddEventListener)
      .Method("RemoveEventListener", &EventHelper::RemoveEventListener)
      .Method("Dispatch", &EventHelper::Dispatch)
      .Defaults({nullptr, 0.0f})
      .Method("ClearEvent", &EventHelper::ClearEvent)
      .Method("ListenerCount", &EventHelper::ListenerCount)
      .Method("HasEvent", &EventHelper::HasEvent);
}

void EventHelper::AddEventListener(const std::string& eventType, const CallBack& callBack) {
  // A name without a list gets one here. The number goes up on each addition and is not reset, so
  // a later callback stands after those a running dispatch has already called.
  eventPool[eventType].Add(callBack, ++added_);
}

void EventHelper::RemoveEventListener(const std::string& eventType, const CallBack& callBack) {
  SequencedList<CallBack>* list = eventPool.Find(eventType);
  if (!list || !list->RemoveFirst([&](const CallBack& listed) { return listed == callBack; })) return;
  if (list->IsEmpty()) eventPool.erase(eventType);
}

void EventHelper::Dispatch(const std::string& eventType, const engine::Value& param1, float param2) {
  // A callback may drop the last outside reference to this object; this one keeps the table alive
  // until the loop ends.
  const engine::Ref<EventHelper> alive(this);
  // Copied because a callback may change or free what param1 refers to, and later callbacks still
  // need it.
  const engine::Value argument = param1;
  // The list is looked up again for each call: a callback may empty it, and so drop it, or make it anew.
  for (uint64_t after = 0;;) {
    const SequencedList<CallBack>* list = eventPool.Find(eventType);
    const CallBack* next = list ? list->Next(after) : nullptr;
    if (!next) return;
    // Called through a copy, since a callback that removes itself would otherwise destroy the
    // object being run.
    const CallBack callBack = *next;
    callBack(argument, param2);
  }
}

// Leaves added_ as it is, so callbacks added after a clear in mid-dispatch still count as new to
// that dispatch.
void EventHelper::ClearEvent() { eventPool.clear(); }

int EventHelper::ListenerCount(const std::string& eventType) const {
  const SequencedList<CallBack>* list = eventPool.Find(eventType);
  return list ? static_cast<int>(list->Count()) : 0;
}

void EventCenter::Reflect(engine::Class<EventCenter>& type) {
  type.StaticProperty("mSender", &EventCenter::mSender)
      .Static("Dispatch", &EventCenter::Dispatch)
      .Defaults({nullptr, 0.0f})
      .Static("AddEventListener", &EventCenter::AddEventListener)
      .Static("RemoveEventListener", &EventCenter::RemoveEventListener);
}

EventHelper& EventCenter::mSender() { return *engine::Singleton<GlobalBus>().sender; }

}  // namespace pz::framework

void GameEvent::Reflect(engine::Class<GameEvent>& type) {
  type.Constant("LanguageModeChange", LanguageModeChange)
      .Constant("SkillButtonClick", SkillButtonClick)
      .Constant("AngerIsMax", AngerIsMax)
      .Constant("FightScoreChange", FightScoreChange)
      .Constant("FightScoreRecover", FightScoreRecover)
      .Constant("FightScoreZero", FightScoreZero)
      .Constant("PlayerInjure", PlayerInjure);
}
