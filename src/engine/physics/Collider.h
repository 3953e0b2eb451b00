#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct BodyLifecycle;

struct Body3D;

/// A 3D shape of its object. Under a Rigidbody (on its object or the nearest that a parent has) it is part of that
/// body, with the body's other colliders. Without one, or as a trigger, it moves with its transform and touches
/// everything; a trigger only reports overlaps. Contacts reach the ContactListener components of the collider's
/// object, and of the body's when that is another, after the step.
class Collider : public Component {
 public:
  static void Reflect(Class<Collider>& type);

  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center;

  /// Builds the shape again from the fields. A change of them, or of the object's scale, is also taken before the
  /// next step or ray.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend struct Body3D;
  friend class Rigidbody;
  friend struct BodyLifecycle;
  friend class Physics;
  /// A new Bullet shape, as a void pointer so that Bullet stays out of this header.
  virtual void* MakeShape(Vector3 scale) const = 0;
  /// What the shape is built from besides the common fields: a size or a radius.
  virtual Vector3 ShapeKey() const = 0;
  /// Whether the fields still say what the shape was built from.
  bool Unchanged() const;
  void Attach();
  void Detach();

  /// Its own body, when it is not part of a rigid body's.
  std::unique_ptr<Body3D> own_;
  /// The body it is part of: its own, or its rigid body's.
  Body3D* body_ = nullptr;
  struct Built {
    Vector3 key, center, scale;
    bool trigger = false;
  } built_;
};

class BoxCollider : public Collider {
 public:
  static void Reflect(Class<BoxCollider>& type);
  Vector3 size{1, 1, 1};

 private:
  void* MakeShape(Vector3 scale) const override;
  Vector3 ShapeKey() const override { return size; }
};

class SphereCollider : public Collider {
 public:
  static void Reflect(Class<SphereCollider>& type);
  float radius = 0.5f;

 private:
  void* MakeShape(Vector3 scale) const override;
  Vector3 ShapeKey() const override { return {radius, 0, 0}; }
};

/// Lets physics move its object: the colliders of the object and of its children that have no nearer Rigidbody
/// become one dynamic body, triggers apart. Its fields, and the world's gravity, are taken before each step.
class Rigidbody : public Component {
 public:
  static void Reflect(Class<Rigidbody>& type);

  Rigidbody();
  ~Rigidbody() override;

  Vector3 GetVelocity() const;
  void SetVelocity(Vector3 velocity);
  void AddForce(Vector3 force);

  float mass = 1;
  bool useGravity = true;
  bool isKinematic = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend struct Body3D;
  friend class Collider;
  friend struct BodyLifecycle;
  Vector3 velocity_;
  std::unique_ptr<Body3D> body_;
  /// Set while it is being disabled or destroyed, when it takes no colliders in.
  bool leaving_ = false;
  /// Whether its colliders were last gathered as a kinematic body's.
  bool builtKinematic_ = false;
};

/// Holds its object's body at `anchor` (in the object's space) to the connected body, or to where that point lies in
/// the world when there is none. The bodies may swing freely about it.
class CharacterJoint : public Component {
 public:
  static void Reflect(Class<CharacterJoint>& type);

  CharacterJoint();
  ~CharacterJoint() override;

  Handle<Rigidbody> GetConnectedBody() const { return connectedBody_; }
  void SetConnectedBody(Handle<Rigidbody> body);

  Vector3 anchor;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  struct Link;
  /// Builds the link again when either body has changed; run before each step.
  void Sync();

  Handle<Rigidbody> connectedBody_;
  std::unique_ptr<Link> link_;
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Handle<Collider> collider;
};

/// The 3D world. Main thread only.
class Physics {
 public:
  static void Reflect(Class<Physics>& type);

  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  /// The nearest hit of a collider on a layer in `layerMask`; triggers count.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kUnlimited,
                                           int layerMask = -1);
  /// Every hit, the nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kUnlimited,
                                            int layerMask = -1);
  static Vector3 GetGravity();
  static void SetGravity(Vector3 gravity);

  /// One fixed step: moves the bodies and delivers the contacts.
  static void Step(float seconds);
};

}  // namespace engine
