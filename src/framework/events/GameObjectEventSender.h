#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "framework/events/EventHelper.h"

namespace engine {
template <class T>
class Class;
class SceneObject;
}  // namespace engine

namespace pz::framework {

/// Gives a scene object its own events, and reports the object's enabling, disabling, end and return to a pool.
class GameObjectEventSender : public engine::Component {
 public:
  static void Reflect(engine::Class<GameObjectEventSender>& type);

  void Dispatch(const std::string& eventType, const engine::Value& param1 = {}, float param2 = 0) {
    mSender->Dispatch(eventType, param1, param2);
  }
  void AddEventListener(const std::string& eventType, const EventHelper::CallBack& callBack) {
    mSender->AddEventListener(eventType, callBack);
  }
  void RemoveEventListener(const std::string& eventType, const EventHelper::CallBack& callBack) {
    mSender->RemoveEventListener(eventType, callBack);
  }

  /// For a pool taking the object back: closes its state machine, ends its plain behaviours, and calls and then
  /// drops OnRemoveEventHandler.
  void OnReturnToPool();

  engine::Event<> OnRemoveEventHandler;
  engine::Event<> OnEnableHandler;
  engine::Event<> OnDisableHandler;
  const engine::Ref<EventHelper> mSender = engine::New<EventHelper>();

 private:
  void OnEnable() override { OnEnableHandler(); }
  void OnDisable() override { OnDisableHandler(); }
  /// As OnReturnToPool, but OnRemoveEventHandler is kept.
  void OnDestroy() override;
  void EndObjectState();
};

/// Per-object events for game code, through the object's sender, which is added when it has none. Callbacks added
/// here are removed when the object returns to a pool or is destroyed.
class EventBindGameObject {
 public:
  static void Reflect(engine::Class<EventBindGameObject>& type);

  static void Dispatch(engine::SceneObject& target, const std::string& eventType, const engine::Value& param1 = {},
                       float param2 = 0);
  static void AddEventListener(engine::SceneObject& target, const std::string& eventType,
                               const EventHelper::CallBack& callBack);
  static void RemoveEventListener(engine::SceneObject& target, const std::string& eventType,
                                  const EventHelper::CallBack& callBack);
};

}  // namespace pz::framework
