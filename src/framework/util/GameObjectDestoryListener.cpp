#include "framework/util/GameObjectDestoryListener.h"

#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"

namespace pz::framework {

void GameObjectDestoryListener::Reflect(engine::Class<GameObjectDestoryListener>& type) {
  type.Field("OnDestoryHandler", &GameObjectDestoryListener::OnDestoryHandler).Transient();
}

void GameObjectDestoryListener::OnDestroy() {
  const engine::Handle<engine::SceneObject> owner(GetSceneObject());
  StateMachineHelper::Inst().CloseStateMachine(owner);
  ComponentHelper::Inst().ClearGroup(owner);
  OnDestoryHandler();
}

void ComponentBindGameObject::Reflect(engine::Class<ComponentBindGameObject>& type) {
  using engine::ClassInfo;
  using engine::SceneObject;
  type.Static("AddGameComponent",
              [](const ClassInfo& of, SceneObject& target) -> IComponentBase& {
                return ComponentBindGameObject::AddGameComponent(of, target);
              })
      .Static("GetGameComponent",
              [](const ClassInfo& of, SceneObject& target) {
                return ComponentBindGameObject::GetGameComponent(of, target);
              })
      .Static("RemoveGameComponent", &ComponentBindGameObject::RemoveGameComponent);
}

IComponentBase& ComponentBindGameObject::AddGameComponent(const engine::ClassInfo& type, engine::SceneObject& target) {
  target.GetOrAddComponent<GameObjectDestoryListener>();
  return ComponentHelper::Inst().AddComponent(type, target);
}

engine::Ref<IComponentBase> ComponentBindGameObject::GetGameComponent(const engine::ClassInfo& type,
                                                                      engine::SceneObject& target) {
  return ComponentHelper::Inst().GetComponent(type, target);
}

void ComponentBindGameObject::RemoveGameComponent(const engine::ClassInfo& type, engine::SceneObject& target) {
  ComponentHelper::Inst().RemoveComponent(type, target);
}

void StateMachineBindGameObject::Reflect(engine::Class<StateMachineBindGameObject>& type) {
  using engine::ClassInfo;
  using engine::SceneObject;
  type.Static("AddState",
              [](const ClassInfo& of, SceneObject& target) -> StateBase& {
                return StateMachineBindGameObject::AddState(of, target);
              })
      .Static("Translate",
              [](const ClassInfo& of, SceneObject& target, const std::string& data) {
                return StateMachineBindGameObject::Translate(of, target, data);
              })
      .Static("GetCurState", &StateMachineBindGameObject::GetCurState)
      .Static("StartStateMachine", &StateMachineBindGameObject::StartStateMachine)
      .Static("StopStateMachine", &StateMachineBindGameObject::StopStateMachine)
      .Static("CloseStateMachine", &StateMachineBindGameObject::CloseStateMachine);
}

StateBase& StateMachineBindGameObject::AddState(const engine::ClassInfo& type, engine::SceneObject& target) {
  target.GetOrAddComponent<GameObjectDestoryListener>();
  return StateMachineHelper::Inst().AddState(type, target);
}

engine::Ref<StateBase> StateMachineBindGameObject::Translate(const engine::ClassInfo& type, engine::SceneObject& target,
                                                             const std::string& data) {
  return StateMachineHelper::Inst().Translate(type, target, data);
}

engine::Ref<StateBase> StateMachineBindGameObject::GetCurState(engine::SceneObject& target) {
  return StateMachineHelper::Inst().GetCurState(target);
}

void StateMachineBindGameObject::StartStateMachine(engine::SceneObject& target) {
  StateMachineHelper::Inst().StartStateMachine(target);
}

void StateMachineBindGameObject::StopStateMachine(engine::SceneObject& target) {
  StateMachineHelper::Inst().StopStateMachine(target);
}

void StateMachineBindGameObject::CloseStateMachine(engine::SceneObject& target) {
  StateMachineHelper::Inst().CloseStateMachine(target);
}

void AudioBindGameObject::Reflect(engine::Class<AudioBindGameObject>& type) {
  type.Static("PlaySound", &AudioBindGameObject::PlaySound);
}

void AudioBindGameObject::PlaySound(engine::SceneObject& /*target*/, const std::string& /*name*/) {}

void EffectBindGameObject::Reflect(engine::Class<EffectBindGameObject>& type) {
  type.Static("PlayEffect", &EffectBindGameObject::PlayEffect)
      .Static("PlayEffect_World", &EffectBindGameObject::PlayEffect_World);
}

engine::Handle<engine::SceneObject> EffectBindGameObject::PlayEffect(engine::SceneObject& /*target*/,
                                                                     const std::string& /*name*/,
                                                                     engine::Vector3 /*position*/) {
  return nullptr;
}

engine::Handle<engine::SceneObject> EffectBindGameObject::PlayEffect_World(engine::SceneObject& /*target*/,
                                                                           const std::string& /*name*/,
                                                                           engine::Vector3 /*position*/) {
  return nullptr;
}

}  // namespace pz::framework
