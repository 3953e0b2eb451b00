#pragma once

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"

namespace pz::framework {

/// Puts `object` under the object "Boot", which is made, and kept across scenes, when there is none.
void ParentUnderBoot(engine::SceneObject& object);

/// Makes the registered component T one of a kind that lives until DestroySelf, whatever scenes are loaded.
template <class T>
class ComponentSingleton : public engine::Component {
 public:
  /// Finds a live T in the scene, or else makes one on a new object of its name under "Boot".
  static T& Instance() {
    engine::Handle<T>& instance = Current();
    if (!instance) instance = engine::SceneObject::FindObjectOfType<T>();
    if (instance) return *instance;
    auto& object = engine::SceneObject::Create(std::string(engine::ClassOf<T>().ShortName()));
    T& made = object.AddComponent<T>();
    instance = made;
    ParentUnderBoot(object);
    return made;
  }

  /// The instance, without making or seeking one.
  static engine::Handle<T> Existing() { return Current(); }

  /// Does nothing: `T::Instance().Startup()` only makes the instance exist.
  void Startup() {}

  void DestroySelf() {
    Dispose();
    Current() = nullptr;
    engine::Destroy(GetSceneObject());
  }

  virtual void Init() {}
  virtual void Dispose() {}

 protected:
  /// Declares the members above; T's Reflect calls it.
  static engine::Class<T>& ReflectSingleton(engine::Class<T>& type) {
    return type.StaticProperty("Instance", &Instance)
        .Method("Startup", &ComponentSingleton::Startup)
        .Method("DestroySelf", &ComponentSingleton::DestroySelf)
        .Method("Init", &ComponentSingleton::Init)
        .Method("Dispose", &ComponentSingleton::Dispose);
  }

  void Awake() override {
    if (!Current()) Current() = static_cast<T*>(this);
    GetSceneObject().KeepAcrossScenes();
    Init();
  }

 private:
  struct Slot {
    engine::Handle<T> mInstance;
  };

  static engine::Handle<T>& Current() { return engine::Singleton<Slot>().mInstance; }
};

}  // namespace pz::framework
