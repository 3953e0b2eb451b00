#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

/// A named node of the scene tree that carries components. The scene owns it: keep a Handle.
///
/// The memory of a destroyed object lasts to the end of the frame, so a reference stays safe to the end of the
/// callback that has it.
class SceneObject final : public Object {
 public:
  static void Reflect(Class<SceneObject>& type);

  /// An active object at its parent's origin, or a root.
  static SceneObject& Create(std::string name = "New Object", Handle<Transform> parent = nullptr);
  /// The root of a template: it lies outside the scene, so it is never found, never wakes and outlives scene loads.
  /// Its owner destroys it. Instantiate makes live copies.
  static SceneObject& CreateTemplate(std::string name);

  /// The first active object of that name, or at that path of names, in depth-first order.
  static Handle<SceneObject> Find(std::string_view name);
  static Handle<SceneObject> FindWithTag(std::string_view tag);
  static std::vector<Handle<SceneObject>> FindAllWithTag(std::string_view tag);
  /// The first component of the class on any active object.
  template <class T>
  static Handle<T> FindObjectOfType();
  template <class T>
  static std::vector<Handle<T>> FindObjectsOfType(bool includeInactive = false);
  static std::vector<Handle<SceneObject>> Roots();
  /// Destroys every root that is not kept, at once: the first half of loading a scene.
  static void DestroyScene();

  /// Throws once the object is destroyed.
  Transform& GetTransform() const;

  bool ActiveSelf() const { return activeSelf_; }
  /// Between a Destroy of it or of an ancestor and its end: it can no longer be moved to another parent.
  bool IsBeingDestroyed() const { return dying_; }
  bool ActiveInHierarchy() const { return active_; }
  void SetActive(bool active);

  /// 0 to 31; see Layers.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  /// The object's whole tree, from its root, survives scene loads.
  void KeepAcrossScenes();
  bool IsKeptAcrossScenes() const;

  /// On an active object the component wakes inside the call.
  template <class T>
  T& AddComponent() {
    static_assert(!std::is_same_v<T, Transform>);
    const Ref<T> component = New<T>();
    Attach(component);
    Wake(*component);
    return *component;
  }
  Component& AddComponent(const ClassInfo& type);
  /// Lets `prepare` set the component's fields before it wakes.
  Component& AddComponent(const ClassInfo& type, const Action<Component&>& prepare);

  template <class T>
  T& GetOrAddComponent() {
    T* existing = First<T>(Search::Self, true);
    return existing ? *existing : AddComponent<T>();
  }

  // Look-ups include the object itself, go depth first, and skip inactive objects unless told otherwise.
  template <class T>
  Handle<T> GetComponent() const {
    return First<T>(Search::Self, true);
  }
  template <class T>
  Handle<T> GetComponentInChildren(bool includeInactive = false) const {
    return First<T>(Search::Children, includeInactive);
  }
  template <class T>
  Handle<T> GetComponentInParent(bool includeInactive = false) const {
    return First<T>(Search::Parents, includeInactive);
  }
  template <class T>
  std::vector<Handle<T>> GetComponents() const {
    return All<T>(Search::Self, true);
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return All<T>(Search::Children, includeInactive);
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInParent(bool includeInactive = false) const {
    return All<T>(Search::Parents, includeInactive);
  }

  enum class Search { Self, Children, Parents };
  Handle<Component> FindComponent(const ClassInfo& type, Search search = Search::Self,
                                  bool includeInactive = true) const;
  std::vector<Handle<Component>> FindComponents(const ClassInfo& type, Search search = Search::Self,
                                                bool includeInactive = true) const;

  /// The components in the order of adding, the transform first; for walks that run no callbacks.
  std::span<const Ref<Component>> ComponentsInPlace() const { return components_; }

  /// Calls `visit` for each component that is a T, which may be any interface, and logs its failures. Components
  /// may come and go meanwhile. This is how the engine delivers events such as pointer input and collisions.
  /// `visit` may take the component as well, `visit(T&, Component&)`, for an interface that must ask whether its
  /// component runs: casting back from the interface would walk the class tree each time.
  template <class T, class Visit>
  void ForEach(Visit visit) {
    for (size_t i = 0; i < components_.size();) {
      Component* component = components_[i].Get();
      if (T* match = ComponentCast<T>(component)) {
        if constexpr (std::is_invocable_v<Visit&, T&, Component&>) {
          LogFailures([&] { visit(*match, *component); });
        } else {
          LogFailures([&] { visit(*match); });
        }
      }
      if (i < components_.size() && components_[i].Get() == component) ++i;
    }
  }

  /// Calls the registered method `method` on each component that has one, when the object is active, and logs
  /// failures. Says whether any had.
  bool SendMessage(std::string_view method, const std::optional<Value>& argument = std::nullopt);
  /// The same for the object and its active descendants.
  bool BroadcastMessage(std::string_view method, const std::optional<Value>& argument = std::nullopt);

  std::string name;
  std::string tag = "Untagged";

 private:
  friend class Transform;
  friend class World;
  friend class Instantiation;
  friend void DestroyImmediate(Handle<Object> object);

  /// Returns true to end the search.
  using Visitor = bool (*)(Component& component, void* context);

  SceneObject() = default;
  static SceneObject& Make(std::string name, Transform* parent, bool isTemplate);

  bool Visit(Search search, bool includeInactive, Visitor visitor, void* context) const;
  static void VisitScene(bool includeInactive, Visitor visitor, void* context);

  template <class T>
  static bool TakeFirst(Component& component, void* found) {
    return (*static_cast<T**>(found) = ComponentCast<T>(&component)) != nullptr;
  }
  template <class T>
  static bool TakeAll(Component& component, void* found) {
    if (T* match = ComponentCast<T>(&component)) static_cast<std::vector<Handle<T>>*>(found)->emplace_back(match);
    return false;
  }
  template <class T>
  T* First(Search search, bool includeInactive) const {
    T* found = nullptr;
    Visit(search, includeInactive, &TakeFirst<T>, &found);
    return found;
  }
  template <class T>
  std::vector<Handle<T>> All(Search search, bool includeInactive) const {
    std::vector<Handle<T>> found;
    Visit(search, includeInactive, &TakeAll<T>, &found);
    return found;
  }

  void Attach(Ref<Component> component);
  static void Wake(Component& component);
  void RefreshActivity();
  /// RefreshActivity for an object with children or several components: it lists what to refresh first.
  void RefreshTree();
  /// Brings `active_` up to date with the object's own flag and its parent's; says whether it changed.
  bool TakeActivity();
  void SpreadActivity(std::vector<Component*>& affected);
  void CollectTree(std::vector<SceneObject*>& objects);
  void DestroyNow();
  void DestroyComponent(Component& component);

  std::vector<Ref<Component>> components_;
  Transform* transform_ = nullptr;
  /// The place among the world's roots, or -1.
  int32_t rootSlot_ = -1;
  uint8_t layer_ = 0;
  bool activeSelf_ = true;
  bool active_ = false;
  /// These two count only on a root.
  bool kept_ = false;
  bool isTemplate_ = false;
  bool dying_ = false;
};

/// Destroys a scene object with its descendants, a component or an asset at the end of this frame, or of the one in
/// which `delay` scaled seconds have passed. None, and destroying twice, are harmless.
void Destroy(Handle<Object> object, float delay = 0);
/// Destroys it inside the call.
void DestroyImmediate(Handle<Object> object);

/// A deep copy named with "(Clone)": stored fields are copied, references into the original tree lead into the copy,
/// and the components wake when all is in place. It keeps the original's local pose, or its world pose.
SceneObject& Instantiate(const SceneObject& original, Handle<Transform> parent = nullptr, bool keepWorldPose = false);
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Handle<Transform> parent = nullptr);

template <class T>
Handle<T> SceneObject::FindObjectOfType() {
  T* found = nullptr;
  VisitScene(false, &TakeFirst<T>, &found);
  return found;
}

template <class T>
std::vector<Handle<T>> SceneObject::FindObjectsOfType(bool includeInactive) {
  std::vector<Handle<T>> found;
  VisitScene(includeInactive, &TakeAll<T>, &found);
  return found;
}

template <class T>
Handle<T> Component::GetComponent() const {
  return GetSceneObject().GetComponent<T>();
}

template <class T>
Handle<T> Component::GetComponentInChildren(bool includeInactive) const {
  return GetSceneObject().GetComponentInChildren<T>(includeInactive);
}

template <class T>
Handle<T> Component::GetComponentInParent(bool includeInactive) const {
  return GetSceneObject().GetComponentInParent<T>(includeInactive);
}

template <class T>
std::vector<Handle<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return GetSceneObject().GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
