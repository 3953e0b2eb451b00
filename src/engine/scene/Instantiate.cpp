/*
 * Clones a scene object with its children and components. Both Instantiate overloads go through
 * Instantiation::Run and differ in the `place` callback, which poses the copy's root while it
 * still has no parent. CopyTree fills two records, the copies by the original's id and the pairs
 * of components, and CopyFields uses them to redirect references.
 */
#include "engine/base/Error.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Copy.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// Copies a tree in three passes: the objects, their fields, and only then their waking.
class Instantiation {
 public:
  template <class Place>
  static SceneObject& Run(const SceneObject& original, Handle<Transform> parent, bool keepWorldPose, Place place) {
    CheckStackRoom();
    Instantiation instantiation;
    // It is built as a template, so that nothing wakes and the original may be an ancestor of `parent`.
    SceneObject& copy = SceneObject::CreateTemplate(original.name + "(Clone)");
    try {
      instantiation.CopyTree(original, copy);
      instantiation.CopyFields();
      place(copy.GetTransform());
      // A template's root that gets a parent is no template any more, so the copy wakes inside SetParent.
      if (parent) copy.GetTransform().SetParent(parent, keepWorldPose);
    } catch (const std::exception&) {
      copy.DestroyNow();
      throw;
    }
    // Without a parent nothing has woken the copy yet: it stops being a template, and the refresh
    // makes it active if `activeSelf_` allows.
    if (!parent) {
      copy.isTemplate_ = false;
      copy.RefreshActivity();
    }
    return copy;
  }

 private:
  void CopyTree(const SceneObject& from, SceneObject& to) {
    to.tag = from.tag;
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    copies_[from.InstanceId()] = &to;
    for (const Ref<Component>& component : from.components_) {
      const ClassInfo* type = ClassOf(*component);
      if (!type) Fail("\"{}\" has a component whose class is not registered, so it cannot be copied", from.name);
      // Make has already given the object its transform, so that one is paired up instead of
      // created.
      Component* copy = to.transform_;
      if (component.Get() != from.transform_) {
        const Ref<Component> made = Cast<Component>(type->Create());
        to.Attach(made);
        copy = made.Get();
      }
      copies_[component->InstanceId()] = copy;
      components_.emplace_back(component.Get(), copy);
    }
    for (const Transform* child : from.GetTransform().ChildrenInPlace()) {
      CopyTree(child->GetSceneObject(), SceneObject::Make(child->Name(), to.transform_, false));
    }
  }

  void CopyFields() {
    const Remap remap = [this](Object& object) -> Handle<Object> {
      Object* copy = copies_.Get(object.InstanceId());
      // A reference into the copied tree goes to the copy, one to the outside stays: a field of
      // the root that names its own child names the copied child afterwards.
      return copy ? copy : &object;
    };
    for (const auto& [from, to] : components_) CopyStoredFields(*from, *to, remap);
  }

  SlotMap<int64_t, Object*> copies_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

SceneObject& Instantiate(const SceneObject& original, Handle<Transform> parent, bool keepWorldPose) {
  const Transform& from = original.GetTransform();
  return Instantiation::Run(original, parent, keepWorldPose, [&](Transform& copy) {
    if (!keepWorldPose) return;
    // The copy has no parent here, so local values are world values; SetParent then keeps that
    // pose.
    copy.SetLocalPosition(from.Position());
    copy.SetLocalRotation(from.Rotation());
    copy.SetLocalScale(from.LossyScale());
  });
}

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Handle<Transform> parent) {
  return Instantiation::Run(original, parent, false, [&](Transform& copy) {
    // SetParent will keep these local values, so the world pose is converted into the parent's
    // space beforehand.
    copy.SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    copy.SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
  });
}

}  // namespace engine
