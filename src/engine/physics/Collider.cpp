/*
 * Runs the 3D physics on one shared Bullet world and keeps scene objects and Bullet objects in
 * step. Components attach and detach through BodyLifecycle, which makes a Body3D for a lone
 * collider or for a Rigidbody with its colliders. `Physics::Step` carries scripts' changes in with
 * `PushAll`, renews joints, steps the world, writes poses back with `Pull` and then reports
 * contacts that began or ended. Raycasts run `PushAll` too, so they see changes made since the
 * last step. World3D lists bodies, rigid bodies and joints by raw pointer, so they must leave its
 * lists before they die.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/physics/BodyLifecycle.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

/// Bullet is not told of rays longer than this.
constexpr float kLongestRay = 1e6f;

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The Bullet world refers to the four members declared before it, so they must be built first and
// destroyed last.
struct World3D {
  World3D() { world.setGravity(btVector3(0, -9.81f, 0)); }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<Body3D*> bodies;
  std::vector<Rigidbody*> rigidbodies;
  std::vector<CharacterJoint*> joints;
  /// The pairs that touched after the last step, by instance id, the smaller first.
  std::set<std::pair<int64_t, int64_t>> touching;
  // Filled in `Body3D::Add` and left alone when a collider leaves its body, so that the end of a
  // contact can still be reported for a disabled collider. `Physics::Step` drops the entries whose
  // handle has gone null.
  std::unordered_map<int64_t, Handle<Collider>> byId;
};

World3D& World() { return Singleton<World3D>(); }

btTransform PoseOf(const Transform& transform) {
  const Quaternion rotation = transform.Rotation();
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(transform.Position()));
}

}  // namespace

/// One Bullet object: a collider of its own, or a rigid body with the colliders under it. Its shape is a compound
/// whose children are the colliders, in `members` order, so that a contact or a ray hit names its collider.
struct Body3D {
  /// A collider's own kinematic object, following its transform; the collider is added after.
  explicit Body3D(Collider& collider) : object(collider.GetSceneObject()) {
    auto made = std::make_unique<btCollisionObject>();
    made->setCollisionShape(&compound);
    made->setCollisionFlags(made->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A trigger still produces contact points, which `Physics::Step` reads, but the solver does
    // not push bodies away from it.
    if (collider.isTrigger) {
      made->setCollisionFlags(made->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    Place(std::move(made));
  }

  /// A rigid body's object, moved by the solver; its colliders are added after.
  explicit Body3D(Rigidbody& body) : object(body.GetSceneObject()), rigidbody(&body) {
    // Bullet takes a mass of 0 as a static body, so a mass of 0 or less becomes 0.0001. The
    // inertia stays zero until `Reshaped` has a shape to compute it from.
    const float mass = std::max(body.mass, 0.0001f);
    auto made = std::make_unique<btRigidBody>(mass, nullptr, &compound, btVector3(0, 0, 0));
    rigid = made.get();
    Place(std::move(made));
    // Comes after `Place`, because `addRigidBody` gives the body the world's gravity.
    if (!body.useGravity) rigid->setGravity(btVector3(0, 0, 0));
    rigid->setLinearVelocity(ToBullet(body.velocity_));
  }

  Body3D(const Body3D&) = delete;

  /// The nearest Rigidbody above takes a collider in, unless it is a trigger or the body does not move by physics.
  static bool TakesIn(const Rigidbody& owner, const Collider& collider) {
    return !owner.isKinematic && !collider.isTrigger && owner.GetSceneObject().ActiveInHierarchy();
  }

  ~Body3D() {
    World3D* world = ExistingSingleton<World3D>();
    if (!world) {
      for (Collider* collider : std::vector<Collider*>(members)) collider->body_ = nullptr;
      return;
    }
    // Joints that hold this body let go of it; they are built again before the next step.
    while (rigid && rigid->getNumConstraintRefs() > 0) world->world.removeConstraint(rigid->getConstraintRef(0));
    if (rigid) {
      world->world.removeRigidBody(rigid);
    } else {
      world->world.removeCollisionObject(body.get());
    }
    std::erase(world->bodies, this);
    for (Collider* collider : members) collider->body_ = nullptr;
  }

  // Takes ownership of the Bullet object, gives it the scene object's pose and enters it into the
  // world; `rigid` must be set before, as it decides how. The user pointer leads contacts and ray
  // hits back to this Body3D.
  void Place(std::unique_ptr<btCollisionObject> made) {
    body = std::move(made);
    body->setUserPointer(this);
    // A sleeping body would not respond to a new velocity, force or gravity, since the setters
    // here do not wake it.
    body->setActivationState(DISABLE_DEACTIVATION);
    written = PoseOf(object->GetTransform());
    body->setWorldTransform(written);
    World3D& world = World();
    // Every collider meets every other, moved by its transform or not, so that triggers see them all.
    const int group = btBroadphaseProxy::DefaultFilter;
    const int mask = btBroadphaseProxy::AllFilter;
    if (rigid) {
      world.world.addRigidBody(rigid, group, mask);
    } else {
      world.world.addCollisionObject(body.get(), group, mask);
    }
    world.bodies.push_back(this);
  }

  /// Takes the collider's shape, placed where the collider lies in the body's space.
  void Add(Collider& collider) {
    const Transform& own = collider.GetTransform();
    const Vector3 scale = own.LossyScale();
    std::unique_ptr<btCollisionShape> shape(static_cast<btCollisionShape*>(collider.MakeShape(scale)));
    shape->setUserPointer(&collider);
    const Vector3 center{collider.center.x * scale.x, collider.center.y * scale.y, collider.center.z * scale.z};
    // Read from right to left: the scaled center goes into the collider's space, from there to the
    // world and then into the body's space. Without rotation, a body at x 10 and a collider at x
    // 12 with scale 2 and center 0.5 give 12 + 1 - 10 = 3.
    const btTransform relative = PoseOf(object->GetTransform()).inverse() * PoseOf(own) *
                                 btTransform(btQuaternion::getIdentity(), ToBullet(center));
    compound.addChildShape(relative, shape.get());
    collider.built_ = {collider.ShapeKey(), collider.center, scale, collider.isTrigger};
    // The index in `shapes` and `members` has to equal the child's index in the compound, because
    // `At` turns that index back into a collider.
    shapes.push_back(std::move(shape));
    members.push_back(&collider);
    collider.body_ = this;
    World().byId[collider.InstanceId()] = Handle<Collider>(&collider);
    Reshaped();
  }

  void Remove(Collider& collider) {
    const auto found = std::find(members.begin(), members.end(), &collider);
    if (found == members.end()) return;
    const auto index = static_cast<size_t>(found - members.begin());
    // Bullet moves the last child into the gap; the lists follow it.
    compound.removeChildShapeByIndex(static_cast<int>(index));
    // Removing A from A, B, C leaves C, B in all three. The shape is freed only after the compound
    // has let go of it, as the compound does not own its children.
    std::swap(shapes[index], shapes.back());
    shapes.pop_back();
    std::swap(members[index], members.back());
    members.pop_back();
    collider.body_ = nullptr;
    Reshaped();
  }

  void Reshaped() {
    if (World3D* world = ExistingSingleton<World3D>()) world->world.updateSingleAabb(body.get());
    if (!rigid) return;
    const float mass = std::max(rigidbody ? rigidbody->mass : 1.0f, 0.0001f);
    // Without a child the inertia stays zero, which Bullet takes as a body that cannot be turned.
    btVector3 inertia(0, 0, 0);
    if (compound.getNumChildShapes() > 0) compound.calculateLocalInertia(mass, inertia);
    rigid->setMassProps(mass, inertia);
    rigid->updateInertiaTensor();
  }

  /// The collider of a child of the shape, or none.
  Collider* At(int child) const {
    // An index out of range, such as -1 for a hit that names no child, is still unambiguous with a
    // single collider; with several the answer is null.
    if (child < 0 || child >= static_cast<int>(members.size())) return members.size() == 1 ? members[0] : nullptr;
    return members[static_cast<size_t>(child)];
  }

  /// Takes a pose that a script gave the transform.
  void Push() {
    const btTransform pose = PoseOf(object->GetTransform());
    // The exact comparison with the pose last exchanged tells a script's move from the solver's
    // own, so an untouched body keeps the solver's result.
    if (pose == written) return;
    body->setWorldTransform(pose);
    if (rigid) rigid->setCenterOfMassTransform(pose);
    written = pose;
  }

  /// Moves the transform where the body went.
  void Pull() {
    if (!rigid) return;
    const btTransform& pose = rigid->getWorldTransform();
    const btQuaternion rotation = pose.getRotation();
    Transform& transform = object->GetTransform();
    transform.SetPosition(FromBullet(pose.getOrigin()));
    transform.SetRotation({rotation.x(), rotation.y(), rotation.z(), rotation.w()});
    // Read back from the transform instead of copied from `pose`: storing it there may round, and
    // `Push` would take the difference for a move by a script.
    written = PoseOf(transform);
  }

  /// Takes the poses that scripts gave the transforms, and builds again the shapes whose fields changed.
  static void PushAll(World3D& world) {
    // Collected first, because `Refresh` takes bodies and members out of the lists that these
    // loops walk, and adds others.
    std::vector<Collider*> changed;
    for (Body3D* body : world.bodies) {
      for (Collider* collider : body->members) {
        if (!collider->Unchanged()) changed.push_back(collider);
      }
    }
    for (Collider* collider : changed) collider->Refresh();
    // A rigid body turned kinematic gives its colliders up, and one turned back takes them in again.
    std::vector<Rigidbody*> switched;
    for (Rigidbody* rigidbody : world.rigidbodies) {
      if (rigidbody->isKinematic != rigidbody->builtKinematic_) switched.push_back(rigidbody);
    }
    for (Rigidbody* rigidbody : switched) {
      rigidbody->builtKinematic_ = rigidbody->isKinematic;
      // Saved before the body goes; the body made after a switch back starts with it.
      if (rigidbody->isKinematic && rigidbody->body_)
        rigidbody->velocity_ = FromBullet(rigidbody->body_->rigid->getLinearVelocity());
      // Held until the end of the round. `Refresh` skips a collider without a body, and destroying
      // this one sooner would clear `body_` in its colliders, so they would be left out.
      const std::unique_ptr<Body3D> going = std::move(rigidbody->body_);
      for (const Handle<Collider>& collider : rigidbody->GetComponentsInChildren<Collider>(true)) collider->Refresh();
    }
    for (Body3D* body : world.bodies) {
      body->TakeSettings();
      body->Push();
    }
  }

  /// Takes what a script changed of the rigid body's mass and gravity since the last step.
  void TakeSettings() {
    const Rigidbody* settings = rigidbody.Get();
    if (!rigid || !settings) return;
    const float mass = std::max(settings->mass, 0.0001f);
    if (rigid->getMass() != mass) Reshaped();
    // Setting the world's gravity overwrites that of its bodies, so one with `useGravity` off is
    // put back to zero here.
    const btVector3 gravity = settings->useGravity ? World().world.getGravity() : btVector3(0, 0, 0);
    if (rigid->getGravity() != gravity) rigid->setGravity(gravity);
  }

  // Null while the rigid body has no body or one without colliders; callers then use `velocity_`
  // alone or do nothing.
  static btRigidBody* RigidOf(const Rigidbody& rigidbody) {
    const Body3D* body = BodyLifecycle::Simulated(rigidbody);
    return body ? body->rigid : nullptr;
  }

  Handle<SceneObject> object;
  Handle<Rigidbody> rigidbody;
  btCompoundShape compound;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<Collider*> members;
  // Declared after the compound and the shapes, so that it is destroyed before them; it points to
  // the compound.
  std::unique_ptr<btCollisionObject> body;
  btRigidBody* rigid = nullptr;
  btTransform written;
};

void Collider::Reflect(Class<Collider>& type) {
  type.Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Method("Refresh", &Collider::Refresh);
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Attach() { BodyLifecycle::Attach<Rigidbody, Body3D>(*this); }
void Collider::Detach() { BodyLifecycle::Detach(*this); }

// Only a collider that is in a body looks for a new one; a disabled one stays out until
// `OnEnable`.
void Collider::Refresh() {
  if (body_) Attach();
}

// The trigger flag counts along with the shape, since it decides whether a Rigidbody may take the
// collider in or it gets a body of its own.
bool Collider::Unchanged() const {
  const Vector3 scale = GetTransform().LossyScale();
  return built_.key == ShapeKey() && built_.center == center && built_.trigger == isTrigger &&
         BodyLifecycle::SameScale(built_.scale, scale, 3);
}

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }
void Collider::OnDestroy() { Detach(); }

void BoxCollider::Reflect(Class<BoxCollider>& type) { type.Field("size", &BoxCollider::size); }

// The caller owns the result. Bullet wants half the edge lengths, and `abs` keeps a mirrored scale
// from making them negative: size 1, 2, 1 at scale 2, -1, 1 gives 1, 1, 0.5.
void* BoxCollider::MakeShape(Vector3 scale) const {
  const Vector3 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2, std::abs(size.z * scale.z) / 2};
  return new btBoxShape(ToBullet(half));
}

void SphereCollider::Reflect(Class<SphereCollider>& type) { type.Field("radius", &SphereCollider::radius); }

// A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale 1, -3, 2 gives
// 1.5.
void* SphereCollider::MakeShape(Vector3 scale) const {
  const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return new btSphereShape(std::abs(radius) * largest);
}

void Rigidbody::Reflect(Class<Rigidbody>& type) {
  type.Field("mass", &Rigidbody::mass)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Property("velocity", &Rigidbody::GetVelocity, &Rigidbody::SetVelocity)
      .Method("AddForce", &Rigidbody::AddForce);
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

Vector3 Rigidbody::GetVelocity() const {
  const btRigidBody* body = Body3D::RigidOf(*this);
  return body ? FromBullet(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (!velocity.IsFinite()) Fail("a velocity must be finite");
  velocity_ = velocity;
  if (btRigidBody* body = Body3D::RigidOf(*this)) body->setLinearVelocity(ToBullet(velocity));
}

void Rigidbody::AddForce(Vector3 force) {
  if (!force.IsFinite()) Fail("a force must be finite");
  // Acts on the next step, as Bullet clears forces after stepping. Without a simulated body the
  // force is dropped.
  if (btRigidBody* body = Body3D::RigidOf(*this)) body->applyCentralForce(ToBullet(force));
}

void Rigidbody::OnEnable() {
  // Starts out equal, so that `PushAll` sees a switch only when the field changes later.
  builtKinematic_ = isKinematic;
  World().rigidbodies.push_back(this);
  BodyLifecycle::Enable<Collider>(*this);
}

void Rigidbody::OnDisable() {
  if (World3D* world = ExistingSingleton<World3D>()) std::erase(world->rigidbodies, this);
  BodyLifecycle::Disable<Collider>(*this);
}

void Rigidbody::OnDestroy() {
  if (World3D* world = ExistingSingleton<World3D>()) std::erase(world->rigidbodies, this);
  BodyLifecycle::Destroy(*this);
}

struct CharacterJoint::Link {
  std::unique_ptr<btPoint2PointConstraint> constraint;
  btRigidBody* own = nullptr;
  btRigidBody* other = nullptr;

  ~Link() { Remove(); }

  void Remove() {
    World3D* world = ExistingSingleton<World3D>();
    if (!world || !constraint) return;
    // Removes the constraint only if the world still lists it. A dying Body3D may have taken it
    // out already, and `removeConstraint` would then reach into a body that is gone.
    for (int i = 0; i < world->world.getNumConstraints(); ++i) {
      if (world->world.getConstraint(i) == constraint.get()) world->world.removeConstraint(constraint.get());
    }
  }
};

void CharacterJoint::Reflect(Class<CharacterJoint>& type) {
  type.Field("anchor", &CharacterJoint::anchor)
      .Property("connectedBody", &CharacterJoint::GetConnectedBody, &CharacterJoint::SetConnectedBody)
      .Stored();
}

CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::SetConnectedBody(Handle<Rigidbody> body) {
  connectedBody_ = body;
  link_.reset();
}

void CharacterJoint::OnEnable() { World().joints.push_back(this); }

void CharacterJoint::OnDisable() {
  link_.reset();
  if (World3D* world = ExistingSingleton<World3D>()) std::erase(world->joints, this);
}

// Builds the link again when either body differs from the one it was built for. Runs after
// `PushAll`, which may replace bodies. Without a simulated body of its own the joint has no link;
// without another one, the anchor is pinned to the point in the world where it is now.
void CharacterJoint::Sync() {
  const Handle<Rigidbody> own = GetComponent<Rigidbody>();
  btRigidBody* ownBody = own ? Body3D::RigidOf(*own) : nullptr;
  btRigidBody* otherBody = connectedBody_ ? Body3D::RigidOf(*connectedBody_) : nullptr;
  if (link_ && link_->own == ownBody && link_->other == otherBody) return;
  link_.reset();
  if (!ownBody) return;
  link_ = std::make_unique<Link>();
  link_->own = ownBody;
  link_->other = otherBody;
  const btVector3 pivot = ToBullet(anchor);
  // The same world point is expressed in both bodies' spaces. Without rotation, an own body at y 5
  // and an anchor at y -1 give y 4, which another body at y 3 holds at y 1.
  const btVector3 world = ownBody->getWorldTransform() * pivot;
  link_->constraint = otherBody ? std::make_unique<btPoint2PointConstraint>(
                                      *ownBody, *otherBody, pivot, otherBody->getWorldTransform().inverse() * world)
                                : std::make_unique<btPoint2PointConstraint>(*ownBody, pivot);
  // `true` keeps the two bodies from colliding and also makes Bullet record the constraint in
  // them, which the destructor of Body3D relies on to find its joints.
  World().world.addConstraint(link_->constraint.get(), true);
}

void Physics::Reflect(Class<Physics>& type) {
  type.StaticProperty("gravity", &Physics::GetGravity, &Physics::SetGravity)
      .Static("Raycast", &Physics::Raycast)
      .Defaults({kUnlimited, -1})
      .Static("RaycastAll", &Physics::RaycastAll)
      .Defaults({kUnlimited, -1});
}

Vector3 Physics::GetGravity() { return FromBullet(World().world.getGravity()); }
void Physics::SetGravity(Vector3 gravity) {
  if (!gravity.IsFinite()) Fail("gravity must be finite");
  World().world.setGravity(ToBullet(gravity));
}

namespace {

/// Every hit along the ray, with the child of a compound that it struck.
struct AllHits : btCollisionWorld::RayResultCallback {
  struct Hit {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
  };

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    hits.push_back({result.m_collisionObject, child, static_cast<float>(result.m_hitFraction), normal});
    m_collisionObject = result.m_collisionObject;
    // Returning the fraction unchanged leaves the ray at full length, so farther hits are reported
    // too.
    return m_closestHitFraction;
  }

  std::vector<Hit> hits;
};

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  World3D& world = World();
  const float length = direction.Magnitude();
  // The comparisons are negated so that NaN is turned away too, along with a zero direction.
  if (!origin.IsFinite() || !std::isfinite(length) || !(length > 0) || !(maxDistance > 0)) return {};
  Body3D::PushAll(world);
  // `Push` moves bodies without updating the broadphase, whose boxes the ray is tested against
  // first.
  world.world.updateAabbs();
  const float reach = std::min(maxDistance, kLongestRay);
  const Vector3 unit = direction * (1 / length);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * reach);
  AllHits found;
  world.world.rayTest(from, to, found);
  std::vector<RaycastHit> hits;
  for (const AllHits::Hit& hit : found.hits) {
    Collider* collider = static_cast<const Body3D*>(hit.object->getUserPointer())->At(hit.child);
    // Layer 3 tests the bit of value 8 in the mask; -1 has all bits set and lets every layer
    // through.
    if (!collider || !(layerMask & (1 << collider->GetSceneObject().Layer()))) continue;
    // The fraction runs from 0 to 1 over `reach`: 0.25 of 10 is a distance of 2.5, whatever the
    // length of `direction`.
    hits.push_back({FromBullet(from.lerp(to, hit.fraction)), FromBullet(hit.normal.normalized()), hit.fraction * reach,
                    Handle<Collider>(collider)});
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

void Physics::Step(float seconds) {
  World3D* existing = ExistingSingleton<World3D>();
  if (!existing || existing->bodies.empty()) return;
  World3D& world = *existing;
  Body3D::PushAll(world);
  for (CharacterJoint* joint : world.joints) joint->Sync();
  // With no substeps allowed, Bullet makes a single step of this length instead of dividing it
  // into fixed ones.
  world.world.stepSimulation(seconds, 0, seconds);
  for (Body3D* body : world.bodies) body->Pull();

  std::set<std::pair<int64_t, int64_t>> touching;
  for (int i = 0; i < world.dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* manifold = world.dispatcher.getManifoldByIndexInternal(i);
    const auto* first = static_cast<const Body3D*>(manifold->getBody0()->getUserPointer());
    const auto* second = static_cast<const Body3D*>(manifold->getBody1()->getUserPointer());
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      // Bullet also keeps points between shapes that are only near each other; a positive distance
      // is a gap.
      if (point.getDistance() > 0) continue;
      const Collider* a = first->At(point.m_index0);
      const Collider* b = second->At(point.m_index1);
      if (!a || !b || a == b) continue;
      // The smaller id comes first, so that a pair has one entry whichever way round Bullet
      // reports it: 7 and 3 become 3, 7. Ids outlast a rebuilt shape, so a `Refresh` by itself
      // ends no contact.
      touching.emplace(std::min(a->InstanceId(), b->InstanceId()), std::max(a->InstanceId(), b->InstanceId()));
    }
  }
  std::vector<std::pair<std::pair<int64_t, int64_t>, bool>> changes;
  // The two set differences give the changes: with 1, 2 and 2, 3 touching before and 2, 3 and 3, 4
  // now, the pair 3, 4 began and 1, 2 ended.
  for (const auto& pair : touching) {
    if (!world.touching.contains(pair)) changes.emplace_back(pair, true);
  }
  for (const auto& pair : world.touching) {
    if (!touching.contains(pair)) changes.emplace_back(pair, false);
  }
  world.touching = std::move(touching);
  for (auto entry = world.byId.begin(); entry != world.byId.end();) {
    entry = entry->second ? std::next(entry) : world.byId.erase(entry);
  }
  // Delivered after the step, so that listeners may change the world.
  for (const auto& [pair, entering] : changes) {
    // Looked up anew for each pair, since an earlier listener may have destroyed a collider.
    // `contains` comes first because `[]` would add an entry.
    const Handle<Collider> first = world.byId.contains(pair.first) ? world.byId[pair.first] : Handle<Collider>();
    const Handle<Collider> second = world.byId.contains(pair.second) ? world.byId[pair.second] : Handle<Collider>();
    BodyLifecycle::Deliver(first, second, entering);
  }
}

}  // namespace engine
