#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct BodyLifecycle;

struct Body2D;
struct Placement2D;
class Rigidbody2D;

/// A 2D shape of its object, in the plane of x and y. Under a Rigidbody2D (on its object or the nearest that a
/// parent has) it is part of that body, with the body's other colliders; without one it is static and follows its
/// transform. Contacts reach the ContactListener components of the collider's object, and of the body's when that is
/// another, after the step.
class Collider2D : public Component {
 public:
  static void Reflect(Class<Collider2D>& type);

  Collider2D();
  ~Collider2D() override;

  /// Whether `point` (in the world) lies inside the shape.
  virtual bool OverlapPoint(Vector2 point) const = 0;
  /// Builds the shape again from the fields. A change of the offset, the trigger flag, a box's size, a circle's
  /// radius or the object's scale is also taken before the next step.
  void Refresh();

  bool isTrigger = false;
  Vector2 offset;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// A point of the world in the object's own plane, without its offset.
  Vector2 ToLocal(Vector2 point) const;

 private:
  friend struct Body2D;
  friend class Rigidbody2D;
  friend struct BodyLifecycle;
  friend class Physics2D;
  /// Adds the fixtures to a Box2D body, placing the collider's own points where `place` says.
  virtual void AddFixtures(const Placement2D& place) = 0;
  /// What the shape is built from besides the common fields: a size or a radius.
  virtual Vector2 ShapeKey() const { return {}; }
  bool Unchanged() const;
  void Attach();
  void Detach();

  /// Its own static body, when it is not part of a rigid body's.
  std::unique_ptr<Body2D> own_;
  /// The body it is part of: its own, or its rigid body's.
  Body2D* body_ = nullptr;
  /// Box2D's fixtures of it, as void pointers.
  std::vector<void*> fixtures_;
  struct Built {
    Vector2 key, offset;
    Vector3 scale;
    bool trigger = false;
  } built_;
};

class BoxCollider2D : public Collider2D {
 public:
  static void Reflect(Class<BoxCollider2D>& type);
  bool OverlapPoint(Vector2 point) const override;
  Vector2 size{1, 1};

 private:
  void AddFixtures(const Placement2D& place) override;
  Vector2 ShapeKey() const override { return size; }
};

class CircleCollider2D : public Collider2D {
 public:
  static void Reflect(Class<CircleCollider2D>& type);
  bool OverlapPoint(Vector2 point) const override;
  float radius = 0.5f;

 private:
  void AddFixtures(const Placement2D& place) override;
  Vector2 ShapeKey() const override { return {radius, 0}; }
};

/// Closed outlines of any form: concave, crossing themselves, degenerate or empty. Bodies meet their edges; a point
/// is inside by the even-odd rule over all paths.
class PolygonCollider2D : public Collider2D {
 public:
  static void Reflect(Class<PolygonCollider2D>& type);
  bool OverlapPoint(Vector2 point) const override;

  int GetPathCount() const { return static_cast<int>(paths.size()); }
  /// Grows or shrinks the list of paths.
  void SetPathCount(int count);
  std::vector<Vector2> GetPath(int index) const;
  void SetPath(int index, std::vector<Vector2> points);

  std::vector<std::vector<Vector2>> paths;

 private:
  void AddFixtures(const Placement2D& place) override;
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class CollisionDetectionMode2D { Discrete, Continuous };

/// Lets physics move its object in the plane, with the colliders of the object and of its children that have no
/// nearer Rigidbody2D. Its fields are taken before each step.
class Rigidbody2D : public Component {
 public:
  static void Reflect(Class<Rigidbody2D>& type);

  Rigidbody2D();
  ~Rigidbody2D() override;

  Vector2 GetVelocity() const;
  void SetVelocity(Vector2 velocity);
  bool GetSimulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  void AddForce(Vector2 force);

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  float mass = 1;
  /// Continuous: fast bodies do not pass through each other either.
  CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
  bool freezeRotation = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend struct Body2D;
  friend class Collider2D;
  friend struct BodyLifecycle;
  Vector2 velocity_;
  bool simulated_ = true;
  std::unique_ptr<Body2D> body_;
  /// Set while it is being disabled or destroyed, when it takes no colliders in.
  bool leaving_ = false;
};

/// The 2D world. Distances are divided by `unitsPerMeter` on their way in, so that objects measured in pixels move
/// at speeds that the solver handles. Main thread only.
class Physics2D {
 public:
  static void Reflect(Class<Physics2D>& type);

  static Vector2 GetGravity();
  static void SetGravity(Vector2 gravity);
  static float GetUnitsPerMeter();
  /// Throws unless it is above 0. Set it before any collider is made.
  static void SetUnitsPerMeter(float units);
  /// The first collider on a layer in `layerMask` that holds the point.
  static Handle<Collider2D> OverlapPoint(Vector2 point, int layerMask = -1);

  static void Step(float seconds);
};

}  // namespace engine
