#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/physics/ContactListener.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

std::atomic<uint32_t> worldsMade{0};

struct ContactChange {
  Handle<Collider2D> a;
  Handle<Collider2D> b;
  bool entering = false;
};

Collider2D* OwnerOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

/// Notes what began and ended; it is delivered after the step, when the world may change again.
class ContactQueue : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override { Note(contact, true); }
  void EndContact(b2Contact* contact) override { Note(contact, false); }

  std::vector<ContactChange> changes;

 private:
  void Note(b2Contact* contact, bool entering) {
    Collider2D* a = OwnerOf(contact->GetFixtureA());
    Collider2D* b = OwnerOf(contact->GetFixtureB());
    if (a && b && a != b) changes.push_back({Handle<Collider2D>(a), Handle<Collider2D>(b), entering});
  }
};

struct World2D {
  World2D() { world.SetContactListener(&contacts); }
  ~World2D() { world.SetContactListener(nullptr); }

  uint32_t generation = ++worldsMade;
  float unitsPerMeter = 1;
  ContactQueue contacts;
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<Collider2D*> colliders;
};

World2D& World() { return Singleton<World2D>(); }

float AngleOf(const Transform& transform) { return transform.EulerAngles().z / kDegrees; }

}  // namespace

/// What Box2D has of one collider.
struct Body2D {
  explicit Body2D(Collider2D& owner) : owner(owner) {
    World2D& world = World();
    generation = world.generation;
    const float scale = 1 / world.unitsPerMeter;
    Transform& transform = owner.GetTransform();
    rigidbody = owner.GetComponent<Rigidbody2D>();
    if (rigidbody && !rigidbody->Enabled()) rigidbody = nullptr;
    b2BodyDef definition;
    const Vector3 position = transform.Position();
    definition.position.Set(position.x * scale, position.y * scale);
    definition.angle = AngleOf(transform);
    if (rigidbody) {
      definition.type = rigidbody->bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                        : rigidbody->bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                            : b2_staticBody;
      definition.bullet = rigidbody->collisionDetectionMode == CollisionDetectionMode2D::Continuous;
      definition.gravityScale = rigidbody->gravityScale;
      definition.fixedRotation = rigidbody->freezeRotation;
      definition.enabled = rigidbody->simulated_;
      definition.linearVelocity.Set(rigidbody->velocity_.x * scale, rigidbody->velocity_.y * scale);
    }
    body = world.world.CreateBody(&definition);
    const Vector3 lossy = transform.LossyScale();
    owner.AddFixtures(body, {lossy.x * scale, lossy.y * scale});
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(&owner);
      fixture->SetSensor(owner.isTrigger);
    }
    if (rigidbody && definition.type == b2_dynamicBody) {
      b2MassData mass;
      body->GetMassData(&mass);
      mass.mass = std::max(rigidbody->mass, 0.0001f);
      body->SetMassData(&mass);
    }
    written = {position.XY(), definition.angle};
    world.colliders.push_back(&owner);
  }

  ~Body2D() {
    World2D* world = ExistingSingleton<World2D>();
    if (!world || world->generation != generation) return;
    world->world.DestroyBody(body);
    std::erase(world->colliders, &owner);
  }

  bool Dynamic() const { return body->GetType() == b2_dynamicBody; }

  void Push(float scale) {
    const Transform& transform = owner.GetTransform();
    const std::pair<Vector2, float> pose{transform.Position().XY(), AngleOf(transform)};
    if (pose == written) return;
    body->SetTransform(b2Vec2(pose.first.x * scale, pose.first.y * scale), pose.second);
    body->SetAwake(true);
    written = pose;
  }

  void Pull(float unitsPerMeter) {
    if (!Dynamic() || !body->IsEnabled()) return;
    Transform& transform = owner.GetTransform();
    const b2Vec2 at = body->GetPosition();
    const Vector3 position = transform.Position();
    transform.SetPosition({at.x * unitsPerMeter, at.y * unitsPerMeter, position.z});
    const Vector3 angles = transform.EulerAngles();
    transform.SetRotation(Quaternion::Euler({angles.x, angles.y, body->GetAngle() * kDegrees}));
    written = {transform.Position().XY(), AngleOf(transform)};
  }

  static b2Body* BodyOf(const Rigidbody2D& rigidbody) {
    const Handle<Collider2D> collider = rigidbody.GetComponent<Collider2D>();
    if (!collider || !collider->body_ || collider->body_->rigidbody.Get() != &rigidbody) return nullptr;
    return collider->body_->body;
  }

  Collider2D& owner;
  b2Body* body = nullptr;
  Handle<Rigidbody2D> rigidbody;
  uint32_t generation = 0;
  std::pair<Vector2, float> written;
};

void Collider2D::Reflect(Class<Collider2D>& type) {
  type.Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Method("OverlapPoint", &Collider2D::OverlapPoint)
      .Method("Refresh", &Collider2D::Refresh);
}

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::Refresh() {
  if (!body_) return;
  body_.reset();
  body_ = std::make_unique<Body2D>(*this);
}

void Collider2D::OnEnable() { body_ = std::make_unique<Body2D>(*this); }
void Collider2D::OnDisable() { body_.reset(); }
void Collider2D::OnDestroy() { body_.reset(); }

Vector2 Collider2D::ToLocal(Vector2 point) const {
  const Vector3 local = GetTransform().InverseTransformPoint(ToVector3(point));
  return {local.x - offset.x, local.y - offset.y};
}

void BoxCollider2D::Reflect(Class<BoxCollider2D>& type) { type.Field("size", &BoxCollider2D::size); }

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
  const Vector2 local = ToLocal(point);
  return std::abs(local.x) <= std::abs(size.x) / 2 && std::abs(local.y) <= std::abs(size.y) / 2;
}

void BoxCollider2D::AddFixtures(void* body, Vector2 scale) {
  b2PolygonShape shape;
  const float halfX = std::max(std::abs(size.x * scale.x) / 2, b2_linearSlop);
  const float halfY = std::max(std::abs(size.y * scale.y) / 2, b2_linearSlop);
  shape.SetAsBox(halfX, halfY, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0);
  static_cast<b2Body*>(body)->CreateFixture(&shape, 1);
}

void CircleCollider2D::Reflect(Class<CircleCollider2D>& type) { type.Field("radius", &CircleCollider2D::radius); }

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
  const Vector2 local = ToLocal(point);
  return local.SqrMagnitude() <= radius * radius;
}

void CircleCollider2D::AddFixtures(void* body, Vector2 scale) {
  b2CircleShape shape;
  shape.m_p.Set(offset.x * scale.x, offset.y * scale.y);
  shape.m_radius = std::max(std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)), b2_linearSlop);
  static_cast<b2Body*>(body)->CreateFixture(&shape, 1);
}

void PolygonCollider2D::Reflect(Class<PolygonCollider2D>& type) {
  type.Field("paths", &PolygonCollider2D::paths)
      .Property("pathCount", &PolygonCollider2D::GetPathCount, &PolygonCollider2D::SetPathCount)
      .Method("GetPath", &PolygonCollider2D::GetPath)
      .Method("SetPath", &PolygonCollider2D::SetPath);
}

void PolygonCollider2D::SetPathCount(int count) {
  paths.resize(static_cast<size_t>(std::max(count, 0)));
  Refresh();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const { return At(paths, index); }

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  At(paths, index) = std::move(points);
  Refresh();
}

bool PolygonCollider2D::OverlapPoint(Vector2 point) const {
  const Vector2 p = ToLocal(point);
  bool inside = false;
  for (const std::vector<Vector2>& path : paths) {
    for (size_t i = 0, j = path.size() - 1; path.size() >= 3 && i < path.size(); j = i++) {
      const Vector2 a = path[i];
      const Vector2 b = path[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
  }
  return inside;
}

void PolygonCollider2D::AddFixtures(void* body, Vector2 scale) {
  // Box2D refuses points closer together than its slop, and outlines of fewer than three: such points are dropped
  // and such outlines left out, as are points that are not numbers.
  const float closest = 2 * b2_linearSlop;
  for (const std::vector<Vector2>& path : paths) {
    std::vector<b2Vec2> points;
    points.reserve(path.size());
    for (const Vector2& point : path) {
      const b2Vec2 scaled((point.x + offset.x) * scale.x, (point.y + offset.y) * scale.y);
      if (!std::isfinite(scaled.x) || !std::isfinite(scaled.y)) continue;
      if (!points.empty() && b2Distance(points.back(), scaled) < closest) continue;
      points.push_back(scaled);
    }
    while (points.size() > 1 && b2Distance(points.back(), points.front()) < closest) points.pop_back();
    if (points.size() < 3) continue;
    // Each side is an edge that stops bodies from both sides. A chain would stop them on one side only, which its
    // winding picks, and an outline that crosses itself winds both ways.
    for (size_t i = 0; i < points.size(); ++i) {
      b2EdgeShape shape;
      shape.SetTwoSided(points[i], points[(i + 1) % points.size()]);
      static_cast<b2Body*>(body)->CreateFixture(&shape, 0);
    }
  }
}

void Rigidbody2D::Reflect(Class<Rigidbody2D>& type) {
  type.Field("bodyType", &Rigidbody2D::bodyType)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("mass", &Rigidbody2D::mass)
      .Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation)
      .Property("velocity", &Rigidbody2D::GetVelocity, &Rigidbody2D::SetVelocity)
      .Property("simulated", &Rigidbody2D::GetSimulated, &Rigidbody2D::SetSimulated)
      .Method("AddForce", &Rigidbody2D::AddForce);
}

namespace {

b2Body* BodyOf(const Rigidbody2D& rigidbody) { return Body2D::BodyOf(rigidbody); }

void RebuildColliders(SceneObject& object) {
  for (const Handle<Collider2D>& collider : object.GetComponents<Collider2D>()) collider->Refresh();
}

}  // namespace

Vector2 Rigidbody2D::GetVelocity() const {
  const b2Body* body = BodyOf(*this);
  if (!body) return velocity_;
  const b2Vec2 velocity = body->GetLinearVelocity();
  return {velocity.x * Physics2D::GetUnitsPerMeter(), velocity.y * Physics2D::GetUnitsPerMeter()};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) Fail("a velocity must be finite");
  velocity_ = velocity;
  const float scale = 1 / Physics2D::GetUnitsPerMeter();
  if (b2Body* body = BodyOf(*this)) body->SetLinearVelocity(b2Vec2(velocity.x * scale, velocity.y * scale));
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (b2Body* body = BodyOf(*this)) body->SetEnabled(simulated);
}

void Rigidbody2D::AddForce(Vector2 force) {
  if (!std::isfinite(force.x) || !std::isfinite(force.y)) Fail("a force must be finite");
  const float scale = 1 / Physics2D::GetUnitsPerMeter();
  if (b2Body* body = BodyOf(*this)) body->ApplyForceToCenter(b2Vec2(force.x * scale, force.y * scale), true);
}

void Rigidbody2D::OnEnable() { RebuildColliders(GetSceneObject()); }
void Rigidbody2D::OnDisable() { RebuildColliders(GetSceneObject()); }

void Physics2D::Reflect(Class<Physics2D>& type) {
  type.StaticProperty("gravity", &Physics2D::GetGravity, &Physics2D::SetGravity)
      .StaticProperty("unitsPerMeter", &Physics2D::GetUnitsPerMeter, &Physics2D::SetUnitsPerMeter)
      .Static("OverlapPoint", &Physics2D::OverlapPoint)
      .Defaults({-1});
}

Vector2 Physics2D::GetGravity() {
  const b2Vec2 gravity = World().world.GetGravity();
  return {gravity.x * World().unitsPerMeter, gravity.y * World().unitsPerMeter};
}

void Physics2D::SetGravity(Vector2 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) Fail("gravity must be finite");
  World().world.SetGravity(b2Vec2(gravity.x / World().unitsPerMeter, gravity.y / World().unitsPerMeter));
}

float Physics2D::GetUnitsPerMeter() { return World().unitsPerMeter; }

void Physics2D::SetUnitsPerMeter(float units) {
  if (!(units > 0) || !std::isfinite(units)) Fail("units per meter must be above 0, not {}", units);
  const Vector2 gravity = GetGravity();
  World().unitsPerMeter = units;
  SetGravity(gravity);
  for (Collider2D* collider : std::vector<Collider2D*>(World().colliders)) collider->Refresh();
}

Handle<Collider2D> Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  for (Collider2D* collider : World().colliders) {
    if ((layerMask & (1 << collider->GetSceneObject().Layer())) && collider->OverlapPoint(point)) return collider;
  }
  return nullptr;
}

void Physics2D::Step(float seconds) {
  World2D* existing = ExistingSingleton<World2D>();
  if (!existing) return;
  World2D& world = *existing;
  const float scale = 1 / world.unitsPerMeter;
  for (Collider2D* collider : world.colliders) {
    if (!collider->body_->Dynamic() || collider->body_->body->IsEnabled()) collider->body_->Push(scale);
  }
  world.world.Step(seconds, 8, 3);
  for (Collider2D* collider : world.colliders) collider->body_->Pull(world.unitsPerMeter);
  std::vector<ContactChange> changes = std::move(world.contacts.changes);
  world.contacts.changes.clear();
  for (const ContactChange& change : changes) {
    if (!change.a || !change.b) continue;
    const bool trigger = change.a->isTrigger || change.b->isTrigger;
    for (const auto& [self, other] : {std::pair(change.a, change.b), std::pair(change.b, change.a)}) {
      if (!self || !other) continue;
      self->GetSceneObject().ForEach<ContactListener>([&, other = other](ContactListener& listener) {
        if (!other) return;
        if (trigger) {
          change.entering ? listener.OnTriggerEnter2D(*other) : listener.OnTriggerExit2D(*other);
        } else {
          change.entering ? listener.OnCollisionEnter2D(*other) : listener.OnCollisionExit2D(*other);
        }
      });
    }
  }
}

}  // namespace engine
