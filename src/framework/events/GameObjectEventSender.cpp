/*
 * Ties named events to the life of a scene object. EventBindGameObject finds or adds the object's
 * sender, and for each listener it adds, it queues a matching removal on OnRemoveEventHandler.
 * Return to a pool or destruction first ends the object's state machine and component group, then
 * runs those removals.
 */
#include "framework/events/GameObjectEventSender.h"

#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"
#include "framework/util/ComponentHelper.h"
#include "framework/util/StateMachineHelper.h"

namespace pz::framework {

void GameObjectEventSender::Reflect(engine::Class<GameObjectEventSender>& type) {
  type.Field("OnRemoveEventHandler", &GameObjectEventSender::OnRemoveEventHandler)
      .Transient()
      .Field("OnEnableHandler", &GameObjectEventSender::OnEnableHandler)
      .Transient()
      .Field("OnDisableHandler", &GameObjectEventSender::OnDisableHandler)
      .Transient()
      .Field("mSender", &GameObjectEventSender::mSender)
      .Transient()
      .Method("Dispatch", &GameObjectEventSender::Dispatch)
      .Defaults({nullptr, 0.0f})
      .Method("AddEventListener", &GameObjectEventSender::AddEventListener)
      .Method("RemoveEventListener", &GameObjectEventSender::RemoveEventListener)
      .Method("OnReturnToPool", &GameObjectEventSender::OnReturnToPool);
}

// Shared first step of both endings: it runs before the removals, so listeners are still bound
// while the state machine closes and the group is cleared.
void GameObjectEventSender::EndObjectState() {
  const engine::Handle<engine::SceneObject> owner(GetSceneObject());
  StateMachineHelper::Inst().CloseStateMachine(owner);
  ComponentHelper::Inst().ClearGroup(owner);
}

void GameObjectEventSender::OnReturnToPool() {
  EndObjectState();
  // The event is copied and emptied before the calls, so a removal queued by one of them lands in
  // the emptied event and waits for the next return instead of being wiped.
  const engine::Event<> removals = OnRemoveEventHandler;
  OnRemoveEventHandler.Clear();
  removals();
}

void GameObjectEventSender::OnDestroy() {
  EndObjectState();
  OnRemoveEventHandler();
}

void EventBindGameObject::Reflect(engine::Class<EventBindGameObject>& type) {
  type.Static("Dispatch", &EventBindGameObject::Dispatch)
      .Defaults({nullptr, 0.0f})
      .Static("AddEventListener", &EventBindGameObject::AddEventListener)
      .Static("RemoveEventListener", &EventBindGameObject::RemoveEventListener);
}

void EventBindGameObject::Dispatch(engine::SceneObject& target, const std::string& eventType,
                                   const engine::Value& param1, float param2) {
  target.GetOrAddComponent<GameObjectEventSender>().Dispatch(eventType, param1, param2);
}

void EventBindGameObject::AddEventListener(engine::SceneObject& target, const std::string& eventType,
                                           const EventHelper::CallBack& callBack) {
  GameObjectEventSender& sender = target.GetOrAddComponent<GameObjectEventSender>();
  sender.AddEventListener(eventType, callBack);
  // The closure holds the table itself, not the component, so it can run whatever has become of
  // the sender. A callback added twice queues two removals, and each takes out one occurrence.
  sender.OnRemoveEventHandler.Add(
      [events = sender.mSender, eventType, callBack] { events->RemoveEventListener(eventType, callBack); });
}

void EventBindGameObject::RemoveEventListener(engine::SceneObject& target, const std::string& eventType,
                                              const EventHelper::CallBack& callBack) {
  // The removal queued by AddEventListener stays queued; if the callback is no longer listed when
  // it runs, it does nothing.
  target.GetOrAddComponent<GameObjectEventSender>().RemoveEventListener(eventType, callBack);
}

}  // namespace pz::framework
