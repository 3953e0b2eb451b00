#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Told when a transform's pose changes. It runs inside the setter, so it should only take note.
class TransformListener {
 public:
  /// The local position, rotation or scale was set to a new value.
  virtual void OnLocalPoseChanged() {}
  /// The world pose has changed, for the first time since it was last read.
  virtual void OnWorldPoseChanged() {}

 protected:
  ~TransformListener() = default;
};

/// An object's pose and its place in the tree. World values are computed when they are read.
/// A setter that is given NaN or infinity logs an error and changes nothing.
class Transform final : public Component {
 public:
  static void Reflect(Class<Transform>& type);

  /// No tree is deeper than this, so that walking one by recursion is safe.
  static constexpr int kMaxDepth = 512;

  Vector3 LocalPosition() const { return position_; }
  Quaternion LocalRotation() const { return rotation_; }
  Vector3 LocalScale() const { return scale_; }
  Vector3 LocalEulerAngles() const { return rotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalScale(Vector3 scale);
  void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }

  Vector3 Position() const { return parent_ ? LocalToWorld().columns[3].XYZ() : position_; }
  Quaternion Rotation() const {
    if (!parent_) return rotation_;
    if (worldIsStale_) ComputeWorld();
    return worldRotation_;
  }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  /// The world scale along the object's own axes, as far as one can describe it.
  Vector3 LossyScale() const;
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

  /// Turns the z axis to the point; does nothing when the object stands on it.
  void LookAt(Vector3 point, Vector3 up = Vector3::Up());
  /// Along the object's own axes, or the world's.
  void Translate(Vector3 offset, bool inWorld = false);
  void Rotate(Vector3 angles, bool inWorld = false);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);

  const Matrix4& LocalToWorld() const {
    if (worldIsStale_) ComputeWorld();
    return world_;
  }
  Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().MultiplyPoint(point); }
  Vector3 InverseTransformPoint(Vector3 point) const;
  Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }

  Handle<Transform> Parent() const { return parent_; }
  Transform& Root();
  /// Becomes the last child of `parent`, or a root. Throws when that would make a cycle.
  void SetParent(Handle<Transform> parent, bool keepWorldPose = true);
  /// Also true for the transform itself.
  bool IsChildOf(const Transform& ancestor) const;

  int ChildCount() const { return static_cast<int>(Kids().size()); }
  Transform& GetChild(int index) const;
  /// A snapshot, safe to walk while the tree changes.
  std::vector<Handle<Transform>> Children() const;
  /// The children themselves, for walks that run no callbacks.
  std::span<Transform* const> ChildrenInPlace() const { return Kids(); }
  Transform* ParentInPlace() const { return parent_; }
  /// The descendant at a path of names such as "body/head", active or not.
  Handle<Transform> Find(std::string_view path) const;

  int SiblingIndex() const;
  /// An index out of range means last. Roots keep the order in which they became roots.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }

  /// A listener removes itself before it dies.
  void AddListener(TransformListener& listener) { listeners_.push_back(&listener); }
  void RemoveListener(TransformListener& listener) { std::erase(listeners_, &listener); }

 private:
  friend class SceneObject;

  /// Whether a setter takes its value; the refusal, which logs, is kept out of the setters' way.
  bool Accepts(bool finite, const char* what) const { return finite || Refuse(what); }
  [[gnu::cold]] bool Refuse(const char* what) const;
  void PoseChanged();
  void MarkWorldStale();
  void ComputeWorld() const;
  /// The linear part of the map from the world into this transform's space, about its world origin; computed when
  /// first needed after the world values.
  void ComputeFromWorld() const;
  /// The same map taken a level at a time, from the root down, for a tree with a zero scale in it.
  Vector3 UnwindPoint(Vector3 point) const;
  int Depth() const;
  int Height() const;
  void Link(Transform* parent);
  void Unlink();
  void NotifyParentChanged();
  void NotifyChildrenChanged();
  /// The children, with the slots of those that left closed up.
  const std::vector<Transform*>& Kids() const {
    if (holes_) CloseHoles();
    return children_;
  }
  void CloseHoles() const;

  Vector3 position_;
  Quaternion rotation_;
  Vector3 scale_ = Vector3::One();
  /// Both world values are computed together, and go stale together; the map from the world goes stale with them.
  mutable bool worldIsStale_ = true;
  mutable bool fromWorldIsStale_ = true;
  /// Some scale on the way from the root has a zero, so that the map from the world cannot be one matrix.
  mutable bool flattened_ = false;
  mutable Matrix4 world_;
  mutable Quaternion worldRotation_;
  /// The columns of that map.
  mutable Vector3 fromWorld_[3];
  Transform* parent_ = nullptr;
  /// A child that leaves empties its slot, which the next reader closes, so that leaving a crowded parent is O(1).
  mutable std::vector<Transform*> children_;
  mutable size_t holes_ = 0;
  /// Where it sits among its parent's children, slots included.
  mutable size_t slot_ = 0;
  std::vector<TransformListener*> listeners_;
};

}  // namespace engine
