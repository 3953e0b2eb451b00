#pragma once

#include <unordered_map>
#include <vector>

#include "engine/reflect/Type.h"
#include "framework/util/SequencedList.h"
#include "framework/util/SingleInst.h"

namespace engine {
template <class T>
class Class;
class SceneObject;
}  // namespace engine

namespace pz::framework {

/// A plain behaviour that lives beside the engine's components, kept per scene object by ComponentHelper.
class IComponentBase : public engine::Object {
 public:
  static void Reflect(engine::Class<IComponentBase>& type);

  virtual engine::Handle<engine::SceneObject> Owner() const = 0;
  virtual void SetOwner(engine::Handle<engine::SceneObject> owner) = 0;
  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual void End() = 0;
};

/// The plain behaviours of one scene object, in the order added. Types match exactly: a base type does not find a
/// derived one. Walks survive behaviours that add or remove others.
class ComponentGroup : public engine::Object {
 public:
  static void Reflect(engine::Class<ComponentGroup>& type);

  explicit ComponentGroup(engine::Handle<engine::SceneObject> owner) : mOwner(std::move(owner)) {}

  /// Makes one of the registered class, gives it the owner, starts it and appends it.
  IComponentBase& AddComponent(const engine::ClassInfo& type);
  /// The first of exactly that class, or none.
  engine::Ref<IComponentBase> GetComponent(const engine::ClassInfo& type) const;
  /// Ends the first of exactly that class, which keeps its owner meanwhile, and removes it.
  void RemoveComponent(const engine::ClassInfo& type);
  /// Takes every one out, and ends each after taking its owner away.
  void ClearComponent();
  void UpdateComponent();

  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(engine::ClassOf<T>()));
  }
  template <class T>
  engine::Ref<T> GetComponent() const {
    return engine::Cast<T>(GetComponent(engine::ClassOf<T>()));
  }

  std::vector<engine::Ref<IComponentBase>> comList() const;

  const engine::Handle<engine::SceneObject> mOwner;

 private:
  SequencedList<engine::Ref<IComponentBase>> components_;
};

/// The groups of all scene objects, in the order made. A group is made by the first operation on its object.
class ComponentHelper : public SingleInst<ComponentHelper> {
 public:
  static void Reflect(engine::Class<ComponentHelper>& type);

  void Init() override;

  IComponentBase& AddComponent(const engine::ClassInfo& type, engine::SceneObject& owner);
  engine::Ref<IComponentBase> GetComponent(const engine::ClassInfo& type, engine::SceneObject& owner);
  void RemoveComponent(const engine::ClassInfo& type, engine::SceneObject& owner);
  /// Ends the object's group, when it has one, and forgets it.
  void ClearGroup(const engine::Handle<engine::SceneObject>& owner);
  /// Updates every group; for a host to call once a frame.
  void Update();

  template <class T>
  T& AddComponent(engine::SceneObject& owner) {
    return static_cast<T&>(AddComponent(engine::ClassOf<T>(), owner));
  }
  template <class T>
  engine::Ref<T> GetComponent(engine::SceneObject& owner) {
    return engine::Cast<T>(GetComponent(engine::ClassOf<T>(), owner));
  }
  template <class T>
  void RemoveComponent(engine::SceneObject& owner) {
    RemoveComponent(engine::ClassOf<T>(), owner);
  }

  /// The object's group, or none; makes nothing.
  engine::Ref<ComponentGroup> FindGroup(const engine::Handle<engine::SceneObject>& owner) const;
  int GroupCount() const { return static_cast<int>(groups.Count()); }

 private:
  ComponentGroup& GetGroupByDic(engine::SceneObject& owner);

  std::unordered_map<engine::Handle<engine::SceneObject>, engine::Ref<ComponentGroup>> groupPool;
  SequencedList<engine::Ref<ComponentGroup>> groups;
};

}  // namespace pz::framework
