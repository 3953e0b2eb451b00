#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Body2D;
class Rigidbody2D;

/// A 2D shape of its object, in the plane of x and y. Without a Rigidbody2D it is static and follows its transform.
/// Contacts reach the object's ContactListener components after the step.
class Collider2D : public Component {
 public:
  static void Reflect(Class<Collider2D>& type);

  Collider2D();
  ~Collider2D() override;

  /// Whether `point` (in the world) lies inside the shape.
  virtual bool OverlapPoint(Vector2 point) const = 0;
  /// Builds the shape again from the fields.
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
  friend class Physics2D;
  /// Adds the fixtures to a Box2D body, given as a void pointer so that Box2D stays out of this header.
  virtual void AddFixtures(void* body, Vector2 scale) = 0;

  std::unique_ptr<Body2D> body_;
};

class BoxCollider2D : public Collider2D {
 public:
  static void Reflect(Class<BoxCollider2D>& type);
  bool OverlapPoint(Vector2 point) const override;
  Vector2 size{1, 1};

 private:
  void AddFixtures(void* body, Vector2 scale) override;
};

class CircleCollider2D : public Collider2D {
 public:
  static void Reflect(Class<CircleCollider2D>& type);
  bool OverlapPoint(Vector2 point) const override;
  float radius = 0.5f;

 private:
  void AddFixtures(void* body, Vector2 scale) override;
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
  void AddFixtures(void* body, Vector2 scale) override;
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class CollisionDetectionMode2D { Discrete, Continuous };

/// Lets physics move its object in the plane.
class Rigidbody2D : public Component {
 public:
  static void Reflect(Class<Rigidbody2D>& type);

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

 private:
  friend struct Body2D;
  Vector2 velocity_;
  bool simulated_ = true;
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
