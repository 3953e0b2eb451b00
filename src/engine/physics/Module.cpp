/*
 * Makes the physics and navigation types known by name and ties physics to the rest of the engine.
 * A navigation mesh passes through three functions: BuildNavMesh turns JSON into the built bytes,
 * DecodeNavMesh loads built bytes or builds them first, and CreateNavMesh names the result.
 * InstallPhysics hands out callbacks that run later: a height probe for fog maps, a step for the
 * physics phase and a ray cast for pointer events.
 */
#include "engine/physics/Module.h"

#include "engine/base/Json.h"
#include "engine/content/AssetKind.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/NavMesh.h"
#include "engine/reflect/Class.h"
#include "engine/render/FogMap.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

/// The packer stores the built form; a source that comes unpacked is built as it loads.
std::string BuildNavMesh(const AssetFile& file) { return NavMesh::Build(ParseJson(file.bytes)); }

Ref<Object> DecodeNavMesh(const AssetFile& file) {
  // Load takes a view, and bytes built here are a temporary that lives until this statement ends.
  // That is long enough, since Load copies what it keeps.
  return NavMesh::Load(NavMesh::IsBuilt(file.bytes) ? file.bytes : BuildNavMesh(file));
}

Ref<Object> CreateNavMesh(AssetLoad& load) {
  // The decoded mesh is shared here and not loaded again; decoding left it without a name.
  Ref<NavMesh> mesh(&load.Decoded<NavMesh>());
  mesh->name = load.Name();
  return mesh;
}

}  // namespace

void RegisterPhysicsTypes() {
  RegisterEnum<RigidbodyType2D>("engine.RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                           {"Kinematic", RigidbodyType2D::Kinematic},
                                                           {"Static", RigidbodyType2D::Static}});
  RegisterEnum<CollisionDetectionMode2D>(
      "engine.CollisionDetectionMode2D",
      {{"Discrete", CollisionDetectionMode2D::Discrete}, {"Continuous", CollisionDetectionMode2D::Continuous}});
  Register<Collider, Component>("engine.Collider").NotConstructible();
  Register<BoxCollider, Collider>("engine.BoxCollider");
  Register<SphereCollider, Collider>("engine.SphereCollider");
  Register<Rigidbody, Component>("engine.Rigidbody");
  Register<CharacterJoint, Component>("engine.CharacterJoint");
  Register<RaycastHit>("engine.RaycastHit")
      .Field("point", &RaycastHit::point)
      .Field("normal", &RaycastHit::normal)
      .Field("distance", &RaycastHit::distance)
      .Field("collider", &RaycastHit::collider);
  Register<Physics>("engine.Physics");
  // Abstract, because OverlapPoint and AddFixtures are pure virtual, so only the shapes below can
  // be made.
  Register<Collider2D, Component>("engine.Collider2D").NotConstructible();
  Register<BoxCollider2D, Collider2D>("engine.BoxCollider2D");
  Register<CircleCollider2D, Collider2D>("engine.CircleCollider2D");
  Register<PolygonCollider2D, Collider2D>("engine.PolygonCollider2D");
  Register<Rigidbody2D, Component>("engine.Rigidbody2D");
  Register<Physics2D>("engine.Physics2D");
  Register<NavMesh, Asset>("engine.NavMesh");
  Register<NavMeshAgent, Component>("engine.NavMeshAgent");
  AssetKinds::Add(
      {.suffix = ".navmesh.json", .decode = &DecodeNavMesh, .create = &CreateNavMesh, .convert = &BuildNavMesh});
}

void InstallPhysics() {
  // A fog map's obstacles are where the colliders stand high.
  FogMapData::SetHeightProbe([](Vector2 point) -> std::optional<float> {
    // The plane's y is the world's z: point (3, 7) casts down from (3, 10000, 7), and a hit at
    // height 2.5 gives 2.5. Colliders wholly above 10000 are not met.
    constexpr float kAbove = 10000;
    const std::optional<RaycastHit> hit = Physics::Raycast({point.x, kAbove, point.y}, {0, -1, 0});
    // Nothing hit gives an empty result, which differs from ground at height 0.
    return hit ? std::optional<float>(hit->point.y) : std::nullopt;
  });
  FrameLoop::Add(Phase::Physics, [] {
    Physics::Step(Time::FixedDeltaTime());
    Physics2D::Step(Time::FixedDeltaTime());
  });
  // Pointer events reach the objects whose colliders lie under the pointer.
  ColliderRaycaster::SetCastHook(
      [](Ray ray, float maxDistance, int32_t mask, std::vector<ColliderRaycaster::Hit>& hits) {
        // Hits are appended, so what the list already holds stays.
        for (const RaycastHit& hit : Physics::RaycastAll(ray.origin, ray.direction, maxDistance, mask)) {
          if (hit.collider) hits.push_back({hit.collider->GetSceneObject(), hit.distance, hit.point});
        }
      });
}

}  // namespace engine
