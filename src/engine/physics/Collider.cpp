#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/physics/ContactListener.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

/// Bullet is not told of rays longer than this.
constexpr float kLongestRay = 1e6f;

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

struct World3D {
  World3D() { world.setGravity(btVector3(0, -9.81f, 0)); }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<Collider*> colliders;
  std::vector<CharacterJoint*> joints;
  /// The pairs that touched after the last step, by instance id, the smaller first.
  std::set<std::pair<int64_t, int64_t>> touching;
  std::unordered_map<int64_t, Handle<Collider>> byId;
};

World3D& World() { return Singleton<World3D>(); }

btTransform PoseOf(const Transform& transform) {
  const Quaternion rotation = transform.Rotation();
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(transform.Position()));
}

}  // namespace

/// What Bullet has of one collider.
struct Body3D {
  explicit Body3D(Collider& owner) : owner(owner) {
    Transform& transform = owner.GetTransform();
    const Vector3 scale = transform.LossyScale();
    auto* made = static_cast<btCollisionShape*>(owner.MakeShape(scale));
    if (owner.center.x != 0 || owner.center.y != 0 || owner.center.z != 0) {
      compound = std::make_unique<btCompoundShape>();
      const Vector3 offset{owner.center.x * scale.x, owner.center.y * scale.y, owner.center.z * scale.z};
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(offset)), made);
    }
    shape.reset(made);
    btCollisionShape* used = compound ? compound.get() : shape.get();
    rigidbody = owner.GetComponent<Rigidbody>();
    if (rigidbody && rigidbody->Enabled() && !rigidbody->isKinematic) {
      const float mass = std::max(rigidbody->mass, 0.0001f);
      btVector3 inertia(0, 0, 0);
      used->calculateLocalInertia(mass, inertia);
      auto body = std::make_unique<btRigidBody>(mass, nullptr, used, inertia);
      rigid = body.get();
      object = std::move(body);
    } else {
      rigidbody = nullptr;
      object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(used);
      object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    if (owner.isTrigger) {
      object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    object->setUserPointer(&owner);
    object->setActivationState(DISABLE_DEACTIVATION);
    object->setWorldTransform(PoseOf(transform));
    written = PoseOf(transform);
    World3D& world = World();
    // Every collider meets every other, moved by its transform or not, so that triggers see them all.
    const int group = btBroadphaseProxy::DefaultFilter;
    const int mask = btBroadphaseProxy::AllFilter;
    if (rigid) {
      world.world.addRigidBody(rigid, group, mask);
      if (!rigidbody->useGravity) rigid->setGravity(btVector3(0, 0, 0));
      rigid->setLinearVelocity(ToBullet(rigidbody->velocity_));
    } else {
      world.world.addCollisionObject(object.get(), group, mask);
    }
    world.colliders.push_back(&owner);
    world.byId[owner.InstanceId()] = Handle<Collider>(&owner);
  }

  ~Body3D() {
    World3D* world = ExistingSingleton<World3D>();
    if (!world) return;
    // Joints that hold this body let go of it; they are built again before the next step.
    while (rigid && rigid->getNumConstraintRefs() > 0) world->world.removeConstraint(rigid->getConstraintRef(0));
    if (rigid) {
      world->world.removeRigidBody(rigid);
    } else {
      world->world.removeCollisionObject(object.get());
    }
    std::erase(world->colliders, &owner);
  }

  /// Takes a pose that a script gave the transform.
  void Push() {
    const btTransform pose = PoseOf(owner.GetTransform());
    if (pose == written) return;
    object->setWorldTransform(pose);
    if (rigid) rigid->setCenterOfMassTransform(pose);
    written = pose;
  }

  /// Moves the transform where the body went.
  void Pull() {
    if (!rigid) return;
    const btTransform& pose = rigid->getWorldTransform();
    const btQuaternion rotation = pose.getRotation();
    Transform& transform = owner.GetTransform();
    transform.SetPosition(FromBullet(pose.getOrigin()));
    transform.SetRotation({rotation.x(), rotation.y(), rotation.z(), rotation.w()});
    written = PoseOf(transform);
  }

  static btRigidBody* RigidOf(const Rigidbody& rigidbody) {
    const Handle<Collider> collider = rigidbody.GetComponent<Collider>();
    if (!collider || !collider->body_) return nullptr;
    return collider->body_->rigid;
  }

  Collider& owner;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* rigid = nullptr;
  Handle<Rigidbody> rigidbody;
  btTransform written;
};

void Collider::Reflect(Class<Collider>& type) {
  type.Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Method("Refresh", &Collider::Refresh);
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Refresh() {
  if (!body_) return;
  body_.reset();
  body_ = std::make_unique<Body3D>(*this);
}

void Collider::OnEnable() { body_ = std::make_unique<Body3D>(*this); }
void Collider::OnDisable() { body_.reset(); }
void Collider::OnDestroy() { body_.reset(); }

void BoxCollider::Reflect(Class<BoxCollider>& type) { type.Field("size", &BoxCollider::size); }

void* BoxCollider::MakeShape(Vector3 scale) const {
  const Vector3 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2, std::abs(size.z * scale.z) / 2};
  return new btBoxShape(ToBullet(half));
}

void SphereCollider::Reflect(Class<SphereCollider>& type) { type.Field("radius", &SphereCollider::radius); }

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

namespace {

btRigidBody* RigidOf(const Rigidbody& rigidbody) { return Body3D::RigidOf(rigidbody); }

void RebuildColliders(SceneObject& object) {
  for (const Handle<Collider>& collider : object.GetComponents<Collider>()) collider->Refresh();
}

}  // namespace

Vector3 Rigidbody::GetVelocity() const {
  const btRigidBody* body = RigidOf(*this);
  return body ? FromBullet(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (!velocity.IsFinite()) Fail("a velocity must be finite");
  velocity_ = velocity;
  if (btRigidBody* body = RigidOf(*this)) body->setLinearVelocity(ToBullet(velocity));
}

void Rigidbody::AddForce(Vector3 force) {
  if (!force.IsFinite()) Fail("a force must be finite");
  if (btRigidBody* body = RigidOf(*this)) body->applyCentralForce(ToBullet(force));
}

void Rigidbody::OnEnable() { RebuildColliders(GetSceneObject()); }
void Rigidbody::OnDisable() { RebuildColliders(GetSceneObject()); }

struct CharacterJoint::Link {
  std::unique_ptr<btPoint2PointConstraint> constraint;
  btRigidBody* own = nullptr;
  btRigidBody* other = nullptr;

  ~Link() { Remove(); }

  void Remove() {
    World3D* world = ExistingSingleton<World3D>();
    if (!world || !constraint) return;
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
  const btVector3 world = ownBody->getWorldTransform() * pivot;
  link_->constraint = otherBody ? std::make_unique<btPoint2PointConstraint>(
                                      *ownBody, *otherBody, pivot, otherBody->getWorldTransform().inverse() * world)
                                : std::make_unique<btPoint2PointConstraint>(*ownBody, pivot);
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

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  World3D& world = World();
  const float length = direction.Magnitude();
  if (!origin.IsFinite() || !std::isfinite(length) || !(length > 0) || !(maxDistance > 0)) return {};
  for (Collider* collider : world.colliders) collider->body_->Push();
  world.world.updateAabbs();
  const float reach = std::min(maxDistance, kLongestRay);
  const Vector3 unit = direction * (1 / length);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * reach);
  btCollisionWorld::AllHitsRayResultCallback found(from, to);
  world.world.rayTest(from, to, found);
  std::vector<RaycastHit> hits;
  for (int i = 0; i < found.m_collisionObjects.size(); ++i) {
    auto* collider = static_cast<Collider*>(found.m_collisionObjects[i]->getUserPointer());
    if (!(layerMask & (1 << collider->GetSceneObject().Layer()))) continue;
    hits.push_back({FromBullet(found.m_hitPointWorld[i]), FromBullet(found.m_hitNormalWorld[i]),
                    found.m_hitFractions[i] * reach, Handle<Collider>(collider)});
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
  if (!existing || existing->colliders.empty()) return;
  World3D& world = *existing;
  for (Collider* collider : world.colliders) collider->body_->Push();
  for (CharacterJoint* joint : world.joints) joint->Sync();
  world.world.stepSimulation(seconds, 0, seconds);
  for (Collider* collider : world.colliders) collider->body_->Pull();

  std::set<std::pair<int64_t, int64_t>> touching;
  for (int i = 0; i < world.dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* manifold = world.dispatcher.getManifoldByIndexInternal(i);
    bool contact = false;
    for (int j = 0; j < manifold->getNumContacts() && !contact; ++j) {
      contact = manifold->getContactPoint(j).getDistance() <= 0;
    }
    if (!contact) continue;
    const int64_t a = static_cast<const Collider*>(manifold->getBody0()->getUserPointer())->InstanceId();
    const int64_t b = static_cast<const Collider*>(manifold->getBody1()->getUserPointer())->InstanceId();
    touching.emplace(std::min(a, b), std::max(a, b));
  }
  std::vector<std::pair<std::pair<int64_t, int64_t>, bool>> changes;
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
    const Handle<Collider> first = world.byId.contains(pair.first) ? world.byId[pair.first] : Handle<Collider>();
    const Handle<Collider> second = world.byId.contains(pair.second) ? world.byId[pair.second] : Handle<Collider>();
    if (!first || !second) continue;
    const bool trigger = first->isTrigger || second->isTrigger;
    for (const auto& [self, other] : {std::pair(first, second), std::pair(second, first)}) {
      if (!self || !other) continue;
      self->GetSceneObject().ForEach<ContactListener>([&, other = other](ContactListener& listener) {
        if (!other) return;
        if (trigger) {
          entering ? listener.OnTriggerEnter(*other) : listener.OnTriggerExit(*other);
        } else {
          entering ? listener.OnCollisionEnter(*other) : listener.OnCollisionExit(*other);
        }
      });
    }
  }
}

}  // namespace engine
