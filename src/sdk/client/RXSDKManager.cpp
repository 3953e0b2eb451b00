#include "sdk/client/RXSDKManager.h"

#include <mutex>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace RXSDK {
namespace {

struct ManagerState {
  std::mutex lock;
  engine::Handle<RXSDKManager> instance;
  int32_t nextId = 1;
};

ManagerState& State() { return engine::Singleton<ManagerState>(); }

}  // namespace

RXSDKObject::RXSDKObject() : ID(State().nextId++) {}

RXSDKObject::RXSDKObject(float updateTime) : ID(State().nextId++), updateTimeLeft_(updateTime), removable_(true) {}

void RXSDKObject::Update() {
  const float deltaTime = engine::Time::DeltaTime();
  OnUpdate(deltaTime);
  if (!(updateTimeLeft_ > 0) || !removable_) return;
  updateTimeLeft_ -= deltaTime;
  if (updateTimeLeft_ > 0) return;
  OnTimeOut();
  RXSDKManager::Instance().RemoveObject(*this);
}

void RXSDKManager::Reflect(engine::Class<RXSDKManager>& type) {
  type.StaticProperty("Instance", [] { return engine::Handle<RXSDKManager>(&Instance()); })
      .Method("AddObject", &RXSDKManager::AddObject)
      .Method("RemoveObject",
              [](RXSDKManager& manager, const engine::Ref<RXSDKObject>& object) {
                if (object) manager.RemoveObject(*object);
              })
      .Method("ClearObjects", &RXSDKManager::ClearObjects);
}

RXSDKManager& RXSDKManager::Instance() {
  ManagerState& state = State();
  const std::lock_guard lock(state.lock);
  if (!state.instance) {
    engine::SceneObject& container = engine::SceneObject::Create();
    container.KeepAcrossScenes();
    state.instance = container.AddComponent<RXSDKManager>();
  }
  return *state.instance;
}

void RXSDKManager::AddObject(const engine::Ref<RXSDKObject>& object) {
  if (!objects_.emplace(object->ID, object).second) engine::Fail("an SDK object of id {} is there already", object->ID);
}

void RXSDKManager::RemoveObject(const RXSDKObject& object) {
  const auto found = objects_.find(object.ID);
  if (found != objects_.end() && found->second.Get() == &object) objects_.erase(found);
}

void RXSDKManager::ClearObjects() { objects_.clear(); }

template <class F>
void RXSDKManager::ForEach(F visit) {
  // An object may remove itself, or others, while it is visited.
  std::vector<engine::Ref<RXSDKObject>> snapshot;
  snapshot.reserve(objects_.size());
  for (const auto& [id, object] : objects_) snapshot.push_back(object);
  for (const auto& object : snapshot)
    if (objects_.contains(object->ID)) engine::LogFailures([&] { visit(*object); });
}

void RXSDKManager::Update() {
  ForEach([](RXSDKObject& object) { object.Update(); });
}

void RXSDKManager::OnApplicationPause(bool paused) {
  ForEach([&](RXSDKObject& object) { object.OnApplicationPause(paused); });
}

void RXSDKManager::OnDisable() {
  ForEach([](RXSDKObject& object) { object.OnDisable(); });
}

void RXSDKManager::OnApplicationQuit() {
  ForEach([](RXSDKObject& object) { object.OnApplicationQuit(); });
  ClearObjects();
}

}  // namespace RXSDK
