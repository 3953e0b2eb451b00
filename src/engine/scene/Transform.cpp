/*
 * Keeps an object's local pose and its place in the tree, and derives world values from them on
 * demand. Setters store the local value and mark the transform and its descendants stale; the next
 * read climbs to the root and caches the results on the way down. The map from world to local
 * space is cached separately and goes through the levels one by one where a scale is zero.
 * Children sit in numbered slots that may be empty until a reader closes them, so code that needs
 * true positions goes through Kids(). SetParent ties both halves together: it checks, relinks,
 * restores the pose, and only then runs callbacks.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// Division by a zero scale has no answer; 0 keeps the pose finite.
Vector3 Unscale(Vector3 v, Vector3 scale) {
  // The limit equals the one in ComputeFromWorld, so a scale that counts as zero there counts as
  // zero here too.
  const auto divide = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0; };
  return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

/// Declares SetX(x, y, z) and GetX() for a vector property, which leave no garbage in scripts.
template <auto Get, auto Set>
void ReflectUnpacked(Class<Transform>& type, const std::string& name) {
  // Both accessors are template arguments, so the lambdas need no captures. The getter hands its
  // three numbers back through reference parameters.
  type.Method("Set" + name,
              [](Transform& self, float x, float y, float z) {
                (self.*Set)({x, y, z});
              })
      .Method("Get" + name, [](Transform& self, float& x, float& y, float& z) {
        const Vector3 value = (self.*Get)();
        x = value.x, y = value.y, z = value.z;
      });
}

/// Out of line and by value: a call on the setter's own argument would keep that in memory, and then the setter would
/// copy it back in one wide load, which waits until both halves that it came in have been stored.
[[gnu::noinline]] Quaternion Normalize(Quaternion rotation) { return rotation.Normalized(); }

}  // namespace

// Only the local position, rotation and scale are marked as stored, since every other pose value
// follows from them and the parents. The Defaults lists repeat default arguments from the
// declarations, which a member pointer does not carry; change the two together.
void Transform::Reflect(Class<Transform>& type) {
  type.Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
      .Stored()
      .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
      .Stored()
      .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
      .Stored()
      .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("position", &Transform::Position, &Transform::SetPosition)
      .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
      .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
      .Property("lossyScale", &Transform::LossyScale)
      .Property("right", &Transform::Right)
      .Property("up", &Transform::Up)
      .Property("forward", &Transform::Forward, &Transform::SetForward)
      .Property("localToWorldMatrix", &Transform::LocalToWorld)
      .Property("worldToLocalMatrix", &Transform::WorldToLocal)
      .Property("parent", &Transform::Parent, [](Transform& self, Handle<Transform> parent) { self.SetParent(parent); })
      .Property("root", &Transform::Root)
      .Property("childCount", &Transform::ChildCount)
      .Method("LookAt", &Transform::LookAt)
      .Defaults({Value::List({0, 1, 0})})
      .Method("LookAt", [](Transform& self, const Transform& target) { self.LookAt(target.Position()); })
      .Method("Translate", &Transform::Translate)
      .Defaults({false})
      .Method("Rotate", &Transform::Rotate)
      .Defaults({false})
      .Method("RotateAround", &Transform::RotateAround)
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Method("TransformDirection", &Transform::TransformDirection)
      .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
      .Method("SetParent", &Transform::SetParent)
      .Defaults({true})
      .Method("IsChildOf", &Transform::IsChildOf)
      .Method("GetChild", &Transform::GetChild)
      .Method("Find", &Transform::Find)
      .Method("GetSiblingIndex", &Transform::SiblingIndex)
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling);
  ReflectUnpacked<&Transform::Position, &Transform::SetPosition>(type, "Position");
  ReflectUnpacked<&Transform::EulerAngles, &Transform::SetEulerAngles>(type, "EulerAngles");
  ReflectUnpacked<&Transform::LocalPosition, &Transform::SetLocalPosition>(type, "LocalPosition");
  ReflectUnpacked<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>(type, "LocalEulerAngles");
  ReflectUnpacked<&Transform::LocalScale, &Transform::SetLocalScale>(type, "LocalScale");
}

bool Transform::Refuse(const char* what) const {
  Log::Error("The {} given to \"{}\" is not finite", what, Name());
  return false;
}

void Transform::SetLocalPosition(Vector3 position) {
  // Equality is tested first, so setting the same value again tells no listener. A NaN equals
  // nothing, itself included, so it always gets as far as Accepts.
  if (position == position_ || !Accepts(position.IsFinite(), "position")) return;
  position_ = position;
  PoseChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  // One NaN or infinite component makes this sum non-finite, so a single test covers all of them.
  // It is the squared length, so very large finite components, such as 1e20, overflow to infinity
  // and are refused as well.
  const float norm = Dot(rotation, rotation);
  if (rotation == rotation_ || !Accepts(std::isfinite(norm), "rotation")) return;
  // A rotation that is already of unit length is kept bit for bit, so that setting back a value
  // just read is seen as no change. One of length 2 has norm 4 and is normalized.
  rotation_ = std::abs(norm - 1) < 1e-6f ? rotation : Normalize(rotation);
  PoseChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (scale == scale_ || !Accepts(scale.IsFinite(), "scale")) return;
  scale_ = scale;
  PoseChanged();
}

void Transform::PoseChanged() {
  // If the world pose is already stale, the descendants and world listeners have been told since
  // the last read. Local listeners hear of each change regardless.
  if (!worldIsStale_) MarkWorldStale();
  for (TransformListener* listener : listeners_) listener->OnLocalPoseChanged();
}

// A stale transform has only stale descendants, so the walk stops at the first.
void Transform::MarkWorldStale() {
  if (std::exchange(worldIsStale_, true)) return;
  for (TransformListener* listener : listeners_) listener->OnWorldPoseChanged();
  // Goes over the raw slots and not Kids(), so it meets the empty ones of children that left and
  // has to skip them.
  for (Transform* child : children_) {
    if (child) child->MarkWorldStale();
  }
}

void Transform::ComputeWorld() const {
  world_ = Matrix4::TRS(position_, rotation_, scale_);
  worldRotation_ = rotation_;
  // Reading the parent's matrix first brings all its ancestors up to date. A transform is
  // therefore never fresh below a stale parent, which is what lets MarkWorldStale stop early.
  if (parent_) world_ = parent_->LocalToWorld() * world_, worldRotation_ = parent_->Rotation() * rotation_;
  worldIsStale_ = false;
  fromWorldIsStale_ = true;
}

// Undoes the scale, then the rotation, of this level after those of the levels above; the offset from the origin is
// taken in the world, where a point near the object keeps its precision.
void Transform::ComputeFromWorld() const {
  const Transform* parent = parent_;
  if (parent) {
    // Called for its effect: fromWorldIsStale_ is raised only by ComputeWorld, so on a stale
    // parent the flag tested next could still claim that an old map is current.
    parent->LocalToWorld();
    if (parent->fromWorldIsStale_) parent->ComputeFromWorld();
  }
  fromWorldIsStale_ = false;
  const auto invertible = [](float s) { return std::abs(s) > 1e-12f; };
  // One flattened level flattens all levels below it. fromWorld_ is then left unwritten, so
  // flattened_ must be checked before it is read.
  flattened_ =
      !invertible(scale_.x) || !invertible(scale_.y) || !invertible(scale_.z) || (parent && parent->flattened_);
  if (flattened_) return;
  const Vector3 inverse = {1 / scale_.x, 1 / scale_.y, 1 / scale_.z};
  const Matrix4 back = Matrix4::TRS({}, rotation_.Inverse(), Vector3::One());
  Vector3 own[3];
  // These are the columns of this level's inverse: unrotate, then divide each component by its
  // scale. With no rotation and a scale of (2, 1, 1), own[0] is (0.5, 0, 0), so a world offset of
  // 4 along x becomes 2.
  for (int i = 0; i < 3; ++i) own[i] = Scale(back.columns[i].XYZ(), inverse);
  for (int i = 0; i < 3; ++i) {
    const Vector3 above = parent ? parent->fromWorld_[i] : Matrix4().columns[i].XYZ();
    fromWorld_[i] = own[0] * above.x + own[1] * above.y + own[2] * above.z;
  }
}

Vector3 Transform::LossyScale() const {
  if (!parent_) return scale_;
  // The columns hold the scaled axes in the world; turning them back by the world rotation leaves
  // each axis's stretch on the diagonal, and any skew beside it is dropped. Under a parent scaled
  // (2, 1, 1), a child turned 90 degrees about z reports (1, 2, 1), as its y axis lies along the
  // stretched one.
  const Vector4* axes = LocalToWorld().columns;
  const Quaternion back = Rotation().Inverse();
  return {(back * axes[0].XYZ()).x, (back * axes[1].XYZ()).y, (back * axes[2].XYZ()).z};
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  // The world rotation is parent * local, so the local one is the parent's inverse times the world
  // one, in that order.
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  // Must come before the test below, since refreshing the world values is what marks the inverse
  // map stale.
  LocalToWorld();
  if (fromWorldIsStale_) ComputeFromWorld();
  if (flattened_) return UnwindPoint(point);
  const Vector3 offset = point - world_.columns[3].XYZ();
  return fromWorld_[0] * offset.x + fromWorld_[1] * offset.y + fromWorld_[2] * offset.z;
}

Vector3 Transform::UnwindPoint(Vector3 point) const {
  // Recurses first, so the point is already in the parent's space when this level is undone. At
  // position 3 with scale 2, x = 7 gives (7 - 3) / 2 = 2; with scale 0 it gives 0.
  if (parent_) point = parent_->UnwindPoint(point);
  return Unscale(rotation_.Inverse() * (point - position_), scale_);
}

void Transform::LookAt(Vector3 point, Vector3 up) {
  const Vector3 direction = (point - Position()).Normalized();
  if (direction != Vector3::Zero()) SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::Translate(Vector3 offset, bool inWorld) {
  // The offset is turned but not scaled: one unit along an object's own axis moves it one world
  // unit, however large the object is.
  SetPosition(Position() + (inWorld ? offset : Rotation() * offset));
}

void Transform::Rotate(Vector3 angles, bool inWorld) {
  const Quaternion turn = Quaternion::Euler(angles);
  // A turn on the left acts about the world's axes, one on the right about the object's own. The
  // second needs no parent, so it works on the local rotation directly.
  inWorld ? SetRotation(turn * Rotation()) : SetLocalRotation(rotation_ * turn);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

Transform& Transform::Root() { return parent_ ? parent_->Root() : *this; }

bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

int Transform::Depth() const { return parent_ ? parent_->Depth() + 1 : 1; }

int Transform::Height() const {
  int height = 0;
  for (const Transform* child : Kids()) height = std::max(height, child->Height());
  return height + 1;
}

// Everything that can be refused is checked before the first change, so a throw leaves the tree as
// it was. An empty handle makes the object a root.
void Transform::SetParent(Handle<Transform> parentHandle, bool keepWorldPose) {
  SceneObject& object = GetSceneObject();
  Transform* parent = parentHandle.Get();
  if (parent == parent_) return;
  if (object.dying_ || (parent && parent->GetSceneObject().dying_)) {
    Fail("\"{}\" cannot change its parent while either is being destroyed", object.name);
  }
  if (parent && parent->IsChildOf(*this)) Fail("\"{}\" cannot become a child of itself or its descendant", object.name);
  // A root has depth 1 and a leaf has height 1, so the sum is the depth of the deepest descendant
  // after the move. A parent at depth 510 can take a subtree of height 2, but not one of height 3.
  if (parent && parent->Depth() + Height() > kMaxDepth) Fail("the scene tree would be deeper than {}", kMaxDepth);

  // Read before Unlink, because the world values depend on the old chain of parents.
  const Vector3 position = keepWorldPose ? Position() : position_;
  const Quaternion rotation = keepWorldPose ? Rotation() : rotation_;
  const Vector3 scale = keepWorldPose ? LossyScale() : scale_;
  const Handle<Transform> oldParent = parent_;
  // An object that leaves a kept tree or a template stays what it was.
  object.kept_ = !parent && Root().GetSceneObject().kept_;
  // Root() must still find the old root here, so both flags are settled before Unlink. Under a new
  // parent both become false.
  object.isTemplate_ = !parent && Root().GetSceneObject().isTemplate_;
  Unlink();
  Link(parent);
  // The world pose changes with the parent even if the local values stay equal, in which case the
  // setters below would return without marking anything.
  MarkWorldStale();
  if (keepWorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    // With a scale of one, LossyScale gives just what the new parents contribute along the
    // object's axes. A world scale of 6 that inherits 2 thus becomes a local 3. The flag is set by
    // hand to force that reading; listeners hear from PoseChanged once the final scale is in
    // place.
    if (parent) scale_ = Vector3::One(), worldIsStale_ = true;
    const Vector3 inherited = parent ? LossyScale() : Vector3::One();
    scale_ = Unscale(scale, inherited);
    PoseChanged();
  }

  // Callbacks come last, so that they see the finished tree and pose. They may destroy either
  // parent, hence the handles that are tested again below.
  object.RefreshActivity();
  NotifyParentChanged();
  if (oldParent) oldParent->NotifyChildrenChanged();
  if (parentHandle) parentHandle->NotifyChildrenChanged();
}

void Transform::Link(Transform* parent) {
  parent_ = parent;
  if (!parent) return World::Get().AddRoot(GetSceneObject());
  // The slot counts empty places too: after [A, null, B] the newcomer gets 3.
  slot_ = parent->children_.size();
  parent->children_.push_back(this);
}

void Transform::Unlink() {
  if (!parent_) return World::Get().RemoveRoot(GetSceneObject());
  Transform& parent = *std::exchange(parent_, nullptr);
  std::vector<Transform*>& siblings = parent.children_;
  size_t at = slot_;
  // Usually the slot is right and the search is skipped. If it does not match, a linear search
  // decides, and a transform that is not in the list leaves it untouched.
  if (at >= siblings.size() || siblings[at] != this) {
    at = static_cast<size_t>(std::ranges::find(siblings, this) - siblings.begin());
    if (at == siblings.size()) return;
  }
  if (at + 1 == siblings.size()) {
    siblings.pop_back();
  } else {
    siblings[at] = nullptr;
    // Closed up at once when most slots are empty, so that an unread parent does not grow without end.
    if (++parent.holes_ * 2 > siblings.size()) parent.CloseHoles();
  }
}

// Const because readers trigger it through Kids(); it touches only mutable fields. The children
// move up, so a span taken before a child left no longer matches the list.
void Transform::CloseHoles() const {
  std::erase(children_, nullptr);
  holes_ = 0;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->slot_ = i;
}

void Transform::NotifyParentChanged() {
  if (IsDestroyed()) return;
  GetSceneObject().ForEach<Component>([](Component& component) { component.OnTransformParentChanged(); });
  // A callback may add or remove children, so the size is read anew at each step. Kids() also
  // closes the holes, so children_[i] is not null.
  for (size_t i = 0; i < Kids().size(); ++i) children_[i]->NotifyParentChanged();
}

void Transform::NotifyChildrenChanged() {
  GetSceneObject().ForEach<Component>([](Component& component) { component.OnTransformChildrenChanged(); });
}

Transform& Transform::GetChild(int index) const { return *At(Kids(), index); }

std::vector<Handle<Transform>> Transform::Children() const { return {Kids().begin(), Kids().end()}; }

Handle<Transform> Transform::Find(std::string_view path) const {
  if (path.empty()) return const_cast<Transform*>(this);
  const size_t slash = path.find('/');
  for (Transform* child : Kids()) {
    if (child->Name() != path.substr(0, slash)) continue;
    // For "body/head" this asks each child named "body" for "head". A namesake without a match
    // does not end the search; the next one is tried.
    if (const Handle<Transform> found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::SiblingIndex() const {
  if (parent_) {
    // Called to close the holes, which renumbers the slots: in [A, null, B], B goes from 2 to 1.
    parent_->Kids();
    return static_cast<int>(slot_);
  }
  const std::vector<Handle<SceneObject>> roots = SceneObject::Roots();
  return static_cast<int>(std::ranges::find(roots, Handle<SceneObject>(GetSceneObject())) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  parent_->Kids();
  std::vector<Transform*>& siblings = parent_->children_;
  if (index < 0 || index >= std::ssize(siblings)) index = parent_->ChildCount() - 1;
  if (siblings[static_cast<size_t>(index)] == this) return;
  // The erase shortens the list before the insert, so the index is the final position: moving A to
  // 2 in [A, B, C] gives [B, C], then [B, C, A]. slot_ can be trusted as Kids() has just closed
  // the holes.
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(slot_));
  siblings.insert(siblings.begin() + index, this);
  for (size_t i = 0; i < siblings.size(); ++i) siblings[i]->slot_ = i;
  parent_->NotifyChildrenChanged();
}

}  // namespace engine
