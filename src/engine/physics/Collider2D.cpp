/*
 * Ties the scene's 2D colliders and rigid bodies to a Box2D world held as a singleton. Enabling a
 * component hands it to BodyLifecycle, and Body2D turns colliders into fixtures on a Box2D body. A
 * step takes changed fields and transform poses into Box2D, runs the solver, writes dynamic poses
 * back to the transforms and then delivers the contacts noted on the way. Lengths are divided by
 * unitsPerMeter going in and multiplied by it coming out, and angles change between degrees and
 * radians. Bodies remember the generation of their world, so that teardown leaves Box2D objects
 * alone once that world is gone.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/base/CheckedMath.h"
#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/physics/BodyLifecycle.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Degrees in one radian. Multiplying by it gives degrees and dividing gives radians: 90 / kDegrees
// is about 1.571.
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// Source of World2D::generation, which tells a world from one made after it, even at the same
// address.
std::atomic<uint32_t> worldsMade{0};

// One pair of fixtures that began or stopped touching. It names the colliders by handle, as it is
// read after the step and may wait in the queue between steps.
struct ContactChange {
  Handle<Collider2D> a;
  Handle<Collider2D> b;
  bool entering = false;
};

// The pointer is the one that Body2D::Add stores after a fixture is made. A fixture without one
// gives null, which Note skips.
Collider2D* OwnerOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

/// Notes what began and ended; it is delivered after the step, when the world may change again.
class ContactQueue : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override { Note(contact, true); }
  // Box2D also calls this outside a step, when a touching fixture is destroyed or its body
  // disabled. Such an end waits in the queue until the next step delivers it.
  void EndContact(b2Contact* contact) override { Note(contact, false); }

  std::vector<ContactChange> changes;

 private:
  // Runs while Box2D may be in the middle of its step and its world is locked, so it just records.
  // There is one change per pair of fixtures: a box lying across two edges of a polygon notes two
  // for the same two colliders.
  void Note(b2Contact* contact, bool entering) {
    Collider2D* a = OwnerOf(contact->GetFixtureA());
    Collider2D* b = OwnerOf(contact->GetFixtureB());
    if (a && b && a != b) changes.push_back({Handle<Collider2D>(a), Handle<Collider2D>(b), entering});
  }
};

// The contact queue is declared before the world, so it is built first and outlives it.
struct World2D {
  World2D() { world.SetContactListener(&contacts); }
  ~World2D() { world.SetContactListener(nullptr); }

  // Starts at 1, so the 0 that a Body2D begins with matches no world.
  uint32_t generation = ++worldsMade;
  // Scene units to one Box2D metre. At 100, a box 50 units wide is 0.5 metres wide in Box2D.
  float unitsPerMeter = 1;
  ContactQueue contacts;
  b2World world{b2Vec2(0, -9.81f)};
  // Neither list owns what it points to. Body2D's constructor and destructor keep this one, and
  // its Add and Remove keep the list of colliders.
  std::vector<Body2D*> bodies;
  std::vector<Collider2D*> colliders;
};

// For code that needs a world to work with. Teardown and Step ask ExistingSingleton instead, and
// do without when it gives null.
World2D& World() { return Singleton<World2D>(); }

float AngleOf(const Transform& transform) { return transform.EulerAngles().z / kDegrees; }

}  // namespace

/// Where a collider's own points lie in its body, in Box2D's units.
struct Placement2D {
  b2Body* body;
  // From the collider's own space to the body's frame, still in scene units; Map divides by
  // unitsPerMeter afterwards.
  Matrix4 toBody;
  float unitsPerMeter;
  /// How much the collider's lengths grow on the way in, for a circle.
  float scale;

  // With a collider 3 units to the right of its body and 2 units per metre, the point (1, 2)
  // becomes (4, 2) in the body's frame and (2, 1) in Box2D.
  b2Vec2 Map(Vector2 point) const {
    const Vector3 at = toBody.MultiplyPoint({point.x, point.y, 0});
    return {at.x / unitsPerMeter, at.y / unitsPerMeter};
  }
};

/// One Box2D body: a collider's own static one, or a rigid body's with the colliders under it.
struct Body2D {
  /// A rigid body's body; its colliders are added after.
  explicit Body2D(Rigidbody2D& rigid) : Body2D(rigid.GetSceneObject(), &rigid) {}
  /// A collider's own static body, following its transform; the collider is added after.
  explicit Body2D(Collider2D& collider) : Body2D(collider.GetSceneObject(), nullptr) {}

  // Makes the Box2D body at the object's present pose and lists it in the world. Without a rigid
  // body the definition keeps Box2D's default type, static.
  Body2D(SceneObject& owner, Rigidbody2D* rigid) : object(owner), rigidbody(rigid) {
    World2D& world = World();
    generation = world.generation;
    const float scale = 1 / world.unitsPerMeter;
    const Transform& transform = owner.GetTransform();
    b2BodyDef definition;
    const Vector3 position = transform.Position();
    definition.position.Set(position.x * scale, position.y * scale);
    definition.angle = AngleOf(transform);
    if (rigid) {
      definition.type = rigid->bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                        : rigid->bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                        : b2_staticBody;
      definition.bullet = rigid->collisionDetectionMode == CollisionDetectionMode2D::Continuous;
      definition.gravityScale = rigid->gravityScale;
      definition.fixedRotation = rigid->freezeRotation;
      definition.enabled = rigid->simulated_;
      // A velocity set while there was no body is kept in velocity_ and takes effect here.
      definition.linearVelocity.Set(rigid->velocity_.x * scale, rigid->velocity_.y * scale);
    }
    body = world.world.CreateBody(&definition);
    // The body already stands at this pose, so the first Push has nothing to do unless the
    // transform moves.
    written = {position.XY(), definition.angle};
    world.bodies.push_back(this);
  }

  // A copy would destroy the same Box2D body twice, and its address would not be in the world's
  // list.
  Body2D(const Body2D&) = delete;

  /// The nearest Rigidbody2D above takes every collider in.
  static bool TakesIn(const Rigidbody2D&, const Collider2D&) { return true; }

  ~Body2D() {
    // Goes through a copy, because Remove erases from members.
    for (Collider2D* collider : std::vector<Collider2D*>(members)) Remove(*collider);
    World2D* world = ExistingSingleton<World2D>();
    // A Box2D world frees its bodies when it goes, so with another world or none the pointer must
    // not be used.
    if (!world || world->generation != generation) return;
    world->world.DestroyBody(body);
    std::erase(world->bodies, this);
  }

  // Builds the collider's fixtures on this body and records what they were built from. The
  // collider must not be a member yet, or it would be listed twice.
  void Add(Collider2D& collider) {
    World2D& world = World();
    const Transform& own = collider.GetTransform();
    // The body's frame is its object's position and turn, without its scale.
    const Transform& frame = object->GetTransform();
    const Matrix4 bodyFrame =
        Matrix4::TRS(frame.Position(), Quaternion::Euler({0, 0, AngleOf(frame) * kDegrees}), Vector3::One());
    // The scale stays in toBody and ends up in the shape's points, since a Box2D body has none. A
    // box of size 1 on an object scaled by 2 becomes 2 units wide.
    const Vector3 lossy = own.LossyScale();
    // A Box2D circle cannot become an ellipse, so it takes the larger axis: a scale of (2, 3)
    // gives 3.
    const Placement2D place{body, bodyFrame.Inverse() * own.LocalToWorld(), world.unitsPerMeter,
                            std::max(std::abs(lossy.x), std::abs(lossy.y))};
    // The head of the list before the new fixtures. The loop below stops there, or runs to the end
    // when the body had none.
    b2Fixture* last = body->GetFixtureList();
    collider.AddFixtures(place);
    collider.fixtures_.clear();
    // Box2D puts new fixtures at the head of its list.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture && fixture != last; fixture = fixture->GetNext()) {
      fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(&collider);
      // A sensor still reports contacts but pushes nothing away.
      fixture->SetSensor(collider.isTrigger);
      collider.fixtures_.push_back(fixture);
    }
    // Unchanged compares the fields with this before the next step.
    collider.built_ = {collider.ShapeKey(), collider.offset, lossy, collider.isTrigger};
    collider.body_ = this;
    members.push_back(&collider);
    world.colliders.push_back(&collider);
    // Creating a fixture with a density makes Box2D work out the mass again from the densities,
    // which replaces the rigid body's mass.
    Reweigh();
  }

  // Undoes Add. A collider that is not a member is left as it is, so a second call does nothing.
  void Remove(Collider2D& collider) {
    const auto found = std::find(members.begin(), members.end(), &collider);
    if (found == members.end()) return;
    members.erase(found);
    World2D* world = ExistingSingleton<World2D>();
    if (world) std::erase(world->colliders, &collider);
    if (world && world->generation == generation) {
      // Destroying a touching fixture queues the end of its contact.
      for (void* fixture : collider.fixtures_) body->DestroyFixture(static_cast<b2Fixture*>(fixture));
    }
    collider.fixtures_.clear();
    collider.body_ = nullptr;
    Reweigh();
  }

  /// A dynamic body weighs its rigid body's mass, however many fixtures it has.
  void Reweigh() {
    if (!rigidbody || body->GetType() != b2_dynamicBody) return;
    World2D* world = ExistingSingleton<World2D>();
    if (!world || world->generation != generation) return;
    // Starts from what the fixtures weigh by density, so that a mass set earlier is not scaled a
    // second time.
    body->ResetMassData();
    b2MassData mass;
    body->GetMassData(&mass);
    // Box2D takes a mass of 0 or less as 1 kilogram, so the mass is held just above 0.
    const float wanted = std::max(rigidbody->mass, 0.0001f);
    // Inertia grows in proportion to mass for the same shape: fixtures weighing 4 with inertia 8
    // get inertia 4 when the wanted mass is 2. Fixtures made of edges alone weigh 0, which would
    // divide by zero; they get no inertia, and the body does not turn when hit.
    mass.I = mass.mass > 0 ? mass.I * wanted / mass.mass : 0;
    mass.mass = wanted;
    body->SetMassData(&mass);
  }

  bool Dynamic() const { return body->GetType() == b2_dynamicBody; }

  // Moves the body to its transform when that is no longer at the pose last agreed on. Setting the
  // pose each step would undo nothing for a body at rest but would keep it from ever falling
  // asleep.
  void Push(float scale) {
    const Transform& transform = object->GetTransform();
    const std::pair<Vector2, float> pose{transform.Position().XY(), AngleOf(transform)};
    if (pose == written) return;
    body->SetTransform(b2Vec2(pose.first.x * scale, pose.first.y * scale), pose.second);
    // SetTransform does not wake a sleeping body, which would then hang where it was put.
    body->SetAwake(true);
    written = pose;
  }

  // Static and kinematic bodies follow their transforms, so nothing is read back for them.
  void Pull(float unitsPerMeter) {
    if (!Dynamic() || !body->IsEnabled()) return;
    Transform& transform = object->GetTransform();
    const b2Vec2 at = body->GetPosition();
    const Vector3 position = transform.Position();
    // Box2D knows nothing of depth or of turns about x and y, so those keep the transform's own
    // values.
    transform.SetPosition({at.x * unitsPerMeter, at.y * unitsPerMeter, position.z});
    const Vector3 angles = transform.EulerAngles();
    transform.SetRotation(Quaternion::Euler({angles.x, angles.y, body->GetAngle() * kDegrees}));
    // Read back from the transform instead of copied from Box2D, since the way through the
    // quaternion can round. Otherwise Push would take the rounding for a move by a script.
    written = {transform.Position().XY(), AngleOf(transform)};
  }

  // Callers take null as nothing to act on: a velocity then stays in velocity_, and a force is
  // dropped.
  static b2Body* BodyOf(const Rigidbody2D& rigidbody) {
    const Body2D* body = BodyLifecycle::Simulated(rigidbody);
    return body ? body->body : nullptr;
  }

  /// Takes the poses that scripts gave the transforms, and builds again the shapes whose fields changed.
  static void PushAll(World2D& world) {
    // Gathered first, because a refresh can add and remove colliders in the list being walked.
    std::vector<Collider2D*> changed;
    for (Collider2D* collider : world.colliders) {
      if (!collider->Unchanged()) changed.push_back(collider);
    }
    for (Collider2D* collider : changed) collider->Refresh();
    const float scale = 1 / world.unitsPerMeter;
    for (Body2D* body : world.bodies) {
      body->TakeSettings();
      // A disabled dynamic body is passed over and keeps its old `written`, so a move made
      // meanwhile is pushed at the first step after it is enabled.
      if (!body->Dynamic() || body->body->IsEnabled()) body->Push(scale);
    }
  }

  /// Takes what a script changed of the rigid body's fields since the last step.
  void TakeSettings() {
    const Rigidbody2D* rigid = rigidbody.Get();
    // A collider's own static body has no rigid body to take settings from.
    if (!rigid) return;
    const b2BodyType type = rigid->bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                            : rigid->bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                            : b2_staticBody;
    if (body->GetType() != type) {
      body->SetType(type);
      // SetType makes Box2D work out the mass from the densities again.
      Reweigh();
    }
    if (body->GetGravityScale() != rigid->gravityScale) {
      body->SetGravityScale(rigid->gravityScale);
      // A sleeping body is not moved by gravity, so it would miss the new scale.
      body->SetAwake(true);
    }
    const bool continuous = rigid->collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    if (body->IsBullet() != continuous) body->SetBullet(continuous);
    if (body->IsFixedRotation() != rigid->freezeRotation) body->SetFixedRotation(rigid->freezeRotation);
    // Must follow SetFixedRotation, which also resets the mass to that of the densities; the
    // difference is caught here. The lower bound matches Reweigh's, or a mass of 0 would differ at
    // every step.
    if (Dynamic() && body->GetMass() != std::max(rigid->mass, 0.0001f)) Reweigh();
  }

  Handle<SceneObject> object;
  // Null for a collider's own static body.
  Handle<Rigidbody2D> rigidbody;
  b2Body* body = nullptr;
  uint32_t generation = 0;
  // The pose on which transform and body last agreed, in scene units and radians.
  std::pair<Vector2, float> written;
  std::vector<Collider2D*> members;
};

void Collider2D::Reflect(Class<Collider2D>& type) {
  type.Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Method("OverlapPoint", &Collider2D::OverlapPoint)
      .Method("Refresh", &Collider2D::Refresh);
}

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::Attach() { BodyLifecycle::Attach<Rigidbody2D, Body2D>(*this); }
void Collider2D::Detach() { BodyLifecycle::Detach(*this); }

// A collider without a body has nothing to rebuild; its fields are read when it is next attached.
void Collider2D::Refresh() {
  if (body_) Attach();
}

bool Collider2D::Unchanged() const {
  const Vector3 scale = GetTransform().LossyScale();
  return built_.key == ShapeKey() && built_.offset == offset && built_.trigger == isTrigger &&
         BodyLifecycle::SameScale(built_.scale, scale, 2);
}

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(); }
void Collider2D::OnDestroy() { Detach(); }

// Takes a world point to the collider's unscaled space, measured from the shape's centre, so that
// overlap tests can use the plain fields. With the object at x = 3, scale 2 and offset 0.5, a
// point at x = 5 gives (5 - 3) / 2 - 0.5 = 0.5.
Vector2 Collider2D::ToLocal(Vector2 point) const {
  const Vector3 local = GetTransform().InverseTransformPoint(ToVector3(point));
  return {local.x - offset.x, local.y - offset.y};
}

void BoxCollider2D::Reflect(Class<BoxCollider2D>& type) { type.Field("size", &BoxCollider2D::size); }

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
  const Vector2 local = ToLocal(point);
  // The border counts as inside, and a negative size acts like its positive.
  return std::abs(local.x) <= std::abs(size.x) / 2 && std::abs(local.y) <= std::abs(size.y) / 2;
}

void BoxCollider2D::AddFixtures(const Placement2D& place) {
  const float halfX = size.x / 2, halfY = size.y / 2;
  // The corners go round the box in order, so corners 1 and 3 are the neighbours of corner 0 and
  // the cross product below gives the area.
  b2Vec2 corners[4] = {place.Map({offset.x - halfX, offset.y - halfY}), place.Map({offset.x + halfX, offset.y - halfY}),
                       place.Map({offset.x + halfX, offset.y + halfY}),
                       place.Map({offset.x - halfX, offset.y + halfY})};
  b2PolygonShape shape;
  // A box too thin for Box2D, or mirrored into nothing, becomes the smallest box it takes.
  const float area = std::abs(b2Cross(corners[1] - corners[0], corners[3] - corners[0]));
  // The limits are the side and area of the smallest box, which SetAsBox builds from half sides of
  // one slop. The area test is written with a negation so that an area that is not a number also
  // comes here.
  if (b2Distance(corners[0], corners[1]) < 2 * b2_linearSlop ||
      b2Distance(corners[1], corners[2]) < 2 * b2_linearSlop || !(area > 4 * b2_linearSlop * b2_linearSlop)) {
    shape.SetAsBox(b2_linearSlop, b2_linearSlop, place.Map(offset), 0);
  } else {
    // Set finds the hull itself, so a mirrored box, whose corners run the other way round, needs
    // no reordering.
    shape.Set(corners, 4);
  }
  // The density of 1 gives a mass in proportion to area, which Reweigh then scales to the rigid
  // body's.
  place.body->CreateFixture(&shape, 1);
}

void CircleCollider2D::Reflect(Class<CircleCollider2D>& type) { type.Field("radius", &CircleCollider2D::radius); }

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
  const Vector2 local = ToLocal(point);
  return local.SqrMagnitude() <= radius * radius;
}

void CircleCollider2D::AddFixtures(const Placement2D& place) {
  b2CircleShape shape;
  shape.m_p = place.Map(offset);
  // A radius of 0.5 at scale 3 and 2 units per metre gives 0.75. One slop is the least, so a
  // radius of 0 still makes a fixture.
  shape.m_radius = std::max(std::abs(radius) * place.scale / place.unitsPerMeter, b2_linearSlop);
  place.body->CreateFixture(&shape, 1);
}

void PolygonCollider2D::Reflect(Class<PolygonCollider2D>& type) {
  type.Field("paths", &PolygonCollider2D::paths)
      .Property("pathCount", &PolygonCollider2D::GetPathCount, &PolygonCollider2D::SetPathCount)
      .Method("GetPath", &PolygonCollider2D::GetPath)
      .Method("SetPath", &PolygonCollider2D::SetPath);
}

// Paths added by a larger count are empty and make no fixtures until SetPath fills them.
void PolygonCollider2D::SetPathCount(int count) {
  paths.resize(CheckedCount(count));
  Refresh();
}

// Returns a copy; changing it has no effect on the collider until it is given to SetPath.
std::vector<Vector2> PolygonCollider2D::GetPath(int index) const { return At(paths, index); }

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  At(paths, index) = std::move(points);
  Refresh();
}

// Counts the sides that a ray from the point towards +x crosses, over all paths together: an odd
// count is inside. A path within another thus cuts a hole. With squares from 0 to 4 and from 1 to
// 3, the point (2, 2) crosses x = 3 and x = 4 and is outside, while (0.5, 2) crosses three sides
// and is inside.
bool PolygonCollider2D::OverlapPoint(Vector2 point) const {
  const Vector2 p = ToLocal(point);
  bool inside = false;
  for (const std::vector<Vector2>& path : paths) {
    // j trails i by one, starting at the last point to close the outline. For an empty path j
    // wraps round, but the size test ends the loop before it is used.
    for (size_t i = 0, j = path.size() - 1; path.size() >= 3 && i < path.size(); j = i++) {
      const Vector2 a = path[i];
      const Vector2 b = path[j];
      // A corner level with the point counts as below it, so two sides meeting there are not
      // counted twice by mistake. The first test also rules out level sides, whose height would be
      // a zero divisor.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
  }
  return inside;
}

void PolygonCollider2D::AddFixtures(const Placement2D& place) {
  // Box2D refuses points closer together than its slop, and outlines of fewer than three: such points are dropped
  // and such outlines left out, as are points that are not numbers.
  const float closest = 2 * b2_linearSlop;
  for (const std::vector<Vector2>& path : paths) {
    std::vector<b2Vec2> points;
    points.reserve(path.size());
    for (const Vector2& point : path) {
      const b2Vec2 scaled = place.Map({point.x + offset.x, point.y + offset.y});
      if (!std::isfinite(scaled.x) || !std::isfinite(scaled.y)) continue;
      // Measured from the last point kept, not the last one read, so a run of tiny moves still
      // yields a point once it has gone far enough.
      if (!points.empty() && b2Distance(points.back(), scaled) < closest) continue;
      points.push_back(scaled);
    }
    while (points.size() > 1 && b2Distance(points.back(), points.front()) < closest) points.pop_back();
    if (points.size() < 3) continue;
    // Each side is an edge that stops bodies from both sides. A chain would stop them on one side only, which its
    // winding picks, and an outline that crosses itself winds both ways.
    for (size_t i = 0; i < points.size(); ++i) {
      b2EdgeShape shape;
      // The remainder joins the last point to the first: with 4 points, side 3 runs from point 3
      // to point 0.
      shape.SetTwoSided(points[i], points[(i + 1) % points.size()]);
      // Edges have no area and add no mass. The outline is hollow to the solver: a body wholly
      // inside it touches nothing, though OverlapPoint counts the inside.
      place.body->CreateFixture(&shape, 0);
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

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

// The body's velocity is the current one while there is a body; velocity_ holds what was last set.
Vector2 Rigidbody2D::GetVelocity() const {
  const b2Body* body = Body2D::BodyOf(*this);
  if (!body) return velocity_;
  const b2Vec2 velocity = body->GetLinearVelocity();
  return {velocity.x * Physics2D::GetUnitsPerMeter(), velocity.y * Physics2D::GetUnitsPerMeter()};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) Fail("a velocity must be finite");
  // Kept as well as passed on, so that a body made later starts with it.
  velocity_ = velocity;
  const float scale = 1 / Physics2D::GetUnitsPerMeter();
  if (b2Body* body = Body2D::BodyOf(*this)) body->SetLinearVelocity(b2Vec2(velocity.x * scale, velocity.y * scale));
}

// The flag is kept for a body made later. Disabling a body drops its contacts, and their ends are
// delivered after the next step.
void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (b2Body* body = Body2D::BodyOf(*this)) body->SetEnabled(simulated);
}

void Rigidbody2D::AddForce(Vector2 force) {
  if (!std::isfinite(force.x) || !std::isfinite(force.y)) Fail("a force must be finite");
  const float scale = 1 / Physics2D::GetUnitsPerMeter();
  // At 100 units per metre a force of 200 becomes 2, which speeds a mass of 1 up by 200 units per
  // second squared. The last argument wakes the body. Box2D clears forces after a step, so a
  // lasting push must be added again before each one.
  if (b2Body* body = Body2D::BodyOf(*this)) body->ApplyForceToCenter(b2Vec2(force.x * scale, force.y * scale), true);
}

void Rigidbody2D::OnEnable() { BodyLifecycle::Enable<Collider2D>(*this); }
void Rigidbody2D::OnDisable() { BodyLifecycle::Disable<Collider2D>(*this); }
void Rigidbody2D::OnDestroy() { BodyLifecycle::Destroy(*this); }

void Physics2D::Reflect(Class<Physics2D>& type) {
  // The default of -1 has all bits set, so a call without a layer mask looks at all layers.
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
  // At 100 units per metre, a gravity of -981 is stored as -9.81.
  World().world.SetGravity(b2Vec2(gravity.x / World().unitsPerMeter, gravity.y / World().unitsPerMeter));
  // A body asleep at rest would not feel the change.
  for (Body2D* body : World().bodies) body->body->SetAwake(true);
}

float Physics2D::GetUnitsPerMeter() { return World().unitsPerMeter; }

void Physics2D::SetUnitsPerMeter(float units) {
  // Written as a negation so that a value that is not a number is refused too.
  if (!(units > 0) || !std::isfinite(units)) Fail("units per meter must be above 0, not {}", units);
  // Read in scene units before the change and set again after it, so that gravity stays the same
  // for the scene. From 1 to 100 units per metre, -9.81 is kept and Box2D's own value becomes
  // -0.0981.
  const Vector2 gravity = GetGravity();
  World().unitsPerMeter = units;
  SetGravity(gravity);
  // Shapes hold lengths in metres and must be built again. The list is copied because a refresh
  // can change it.
  for (Collider2D* collider : std::vector<Collider2D*>(World().colliders)) collider->Refresh();
  // Bodies made at the old scale are placed again.
  for (Body2D* body : World().bodies) body->written = {};
}

// Tests the colliders' present fields and transforms, not the fixtures, so it needs no step first.
// Triggers count. Where several overlap, the one attached or rebuilt longest ago is returned.
Handle<Collider2D> Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  for (Collider2D* collider : World().colliders) {
    // Layer 3 is the bit of value 8 in the mask.
    if ((layerMask & (1 << collider->GetSceneObject().Layer())) && collider->OverlapPoint(point)) return collider;
  }
  return nullptr;
}

void Physics2D::Step(float seconds) {
  World2D* existing = ExistingSingleton<World2D>();
  // Without a world there is nothing to move, and none is made for it.
  if (!existing) return;
  World2D& world = *existing;
  // Scripts' changes go in before the solver runs; otherwise Pull would overwrite a dynamic body's
  // new pose with the old one.
  Body2D::PushAll(world);
  // 8 rounds for velocities and 3 for positions: more make stacks stiffer and cost more time.
  world.world.Step(seconds, 8, 3);
  for (Body2D* body : world.bodies) body->Pull(world.unitsPerMeter);
  // Taken out of the queue first, since a listener may destroy colliders and so add to it while
  // this list is being walked. What is added then waits for the next step.
  std::vector<ContactChange> changes = std::move(world.contacts.changes);
  world.contacts.changes.clear();
  for (const ContactChange& change : changes) BodyLifecycle::Deliver(change.a, change.b, change.entering);
}

}  // namespace engine
