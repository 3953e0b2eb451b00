#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "framework/util/ComponentHelper.h"
#include "framework/util/StateMachineHelper.h"

namespace pz::framework {

/// Ends its object's plain behaviours and state machine when the object is destroyed, then tells its handler.
class GameObjectDestoryListener : public engine::Component {
 public:
  static void Reflect(engine::Class<GameObjectDestoryListener>& type);

  engine::Event<> OnDestoryHandler;

 private:
  void OnDestroy() override;
};

/// Plain behaviours for game code: the object gets a destroy listener with its first one.
class ComponentBindGameObject {
 public:
  static void Reflect(engine::Class<ComponentBindGameObject>& type);

  static IComponentBase& AddGameComponent(const engine::ClassInfo& type, engine::SceneObject& target);
  static engine::Ref<IComponentBase> GetGameComponent(const engine::ClassInfo& type, engine::SceneObject& target);
  static void RemoveGameComponent(const engine::ClassInfo& type, engine::SceneObject& target);

  template <class T>
  static T& AddGameComponent(engine::SceneObject& target) {
    return static_cast<T&>(AddGameComponent(engine::ClassOf<T>(), target));
  }
  template <class T>
  static engine::Ref<T> GetGameComponent(engine::SceneObject& target) {
    return engine::Cast<T>(GetGameComponent(engine::ClassOf<T>(), target));
  }
};

/// State machines for game code: the object gets a destroy listener with its first state.
class StateMachineBindGameObject {
 public:
  static void Reflect(engine::Class<StateMachineBindGameObject>& type);

  static StateBase& AddState(const engine::ClassInfo& type, engine::SceneObject& target);
  static engine::Ref<StateBase> Translate(const engine::ClassInfo& type, engine::SceneObject& target,
                                          const std::string& data);
  static engine::Ref<StateBase> GetCurState(engine::SceneObject& target);
  static void StartStateMachine(engine::SceneObject& target);
  static void StopStateMachine(engine::SceneObject& target);
  static void CloseStateMachine(engine::SceneObject& target);

  template <class T>
  static T& AddState(engine::SceneObject& target) {
    return static_cast<T&>(AddState(engine::ClassOf<T>(), target));
  }
  template <class T>
  static engine::Ref<T> Translate(engine::SceneObject& target, const std::string& data) {
    return engine::Cast<T>(Translate(engine::ClassOf<T>(), target, data));
  }
};

/// Places for game code to play sounds and effects on an object. This client plays nothing through them.
class AudioBindGameObject {
 public:
  static void Reflect(engine::Class<AudioBindGameObject>& type);
  static void PlaySound(engine::SceneObject& target, const std::string& name);
};

class EffectBindGameObject {
 public:
  static void Reflect(engine::Class<EffectBindGameObject>& type);
  static engine::Handle<engine::SceneObject> PlayEffect(engine::SceneObject& target, const std::string& name,
                                                        engine::Vector3 position);
  static engine::Handle<engine::SceneObject> PlayEffect_World(engine::SceneObject& target, const std::string& name,
                                                              engine::Vector3 position);
};

}  // namespace pz::framework
