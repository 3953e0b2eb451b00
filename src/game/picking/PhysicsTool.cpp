/*
 * Turns screen points into rays from the camera rig's role camera and reports what they hit. The
 * unit and ground picks walk through all hits of a ray, while the scene pick takes a single hit on
 * one layer within a fixed length. Without a rig or camera each pick ends early with an empty
 * value. Unit picks share the static `result` and `m_ray`, which the next one overwrites.
 * RaycastHelper needs no camera, as its caller supplies the ray.
 */
#include "game/picking/PhysicsTool.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/Layers.h"
#include "engine/window/Input.h"
#include "game/camera/CameraController.h"
#include "luahost/LuaTransformHelper.h"

namespace pz::framework {
namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr engine::Color kRed{1, 0, 0, 1};

// The rig is looked up at each call and not cached, so picks follow whichever rig is current. No
// rig gives an empty handle, which RayThrough turns into no ray.
Handle<engine::Camera> BattleCamera() {
  const Handle<vesk::CameraController> rig = vesk::CameraController::Inst();
  return rig ? rig->CameraRole() : Handle<engine::Camera>();
}

/// The ray from the battle camera through a screen point; none without a camera.
std::optional<engine::Ray> RayThrough(Vector2 point) {
  const Handle<engine::Camera> camera = BattleCamera();
  if (!camera) return std::nullopt;
  return camera->ScreenPointToRay(point);
}

Vector2 Pointer() { return engine::Input::MousePosition(); }

Handle<SceneObject> ObjectOf(const engine::RaycastHit& hit) {
  return hit.collider ? hit.collider->GetSceneObject() : Handle<SceneObject>();
}

}  // namespace

std::vector<Handle<SceneObject>> PhysicsTool::GetHitPlayerByPos(Vector2 point) {
  // Clearing comes before the camera check, so a pick without a camera returns an empty list and
  // not the units of the pick before.
  result.clear();
  const std::optional<engine::Ray> ray = RayThrough(point);
  if (!ray) return result;
  // Set only once a ray exists; a pick without a camera leaves the earlier ray in place for Update
  // to draw.
  m_ray = *ray;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray->origin, ray->direction)) {
    const Handle<SceneObject> object = ObjectOf(hit);
    if (!object) continue;
    // The collider may sit on a child of the unit, so the component is searched for up through the
    // parents. A hit that finds none is logged as "null" and left out of the list.
    const Handle<LuaTransformHelper> unit = object->GetComponentInParent<LuaTransformHelper>(true);
    engine::Log::Info("--------------------- collider {} ; ply = {}", object->name,
                      unit ? unit->GetSceneObject().name + " (LuaTransformHelper)" : std::string("null"));
    if (unit) result.push_back(unit->GetSceneObject());
  }
  // The caller gets a copy, which stays as it is when a later pick refills `result`.
  return result;
}

std::vector<Handle<SceneObject>> PhysicsTool::GetHitPlayer() { return GetHitPlayerByPos(Pointer()); }

std::vector<Handle<SceneObject>> PhysicsTool::TestGetHitPlayer(Handle<SceneObject> object) {
  const Handle<engine::Camera> camera = BattleCamera();
  if (!object || !camera) {
    // Empties the shared list here too, because this path never reaches GetHitPlayerByPos, which
    // otherwise does it.
    result.clear();
    return result;
  }
  // The object only supplies a screen point. The list holds whatever units lie on the ray through
  // it, so others in front of or behind the object are included.
  return GetHitPlayerByPos(camera->WorldToScreenPoint(object->GetTransform().Position()).XY());
}

Vector3 PhysicsTool::GetHitLandPos() {
  const std::optional<engine::Ray> ray = RayThrough(Pointer());
  if (!ray) return {};
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray->origin, ray->direction)) {
    const Handle<SceneObject> object = ObjectOf(hit);
    // The match is a case-sensitive search within the name: "Ground_01" and "BattleGround" count,
    // "ground" does not. Other objects in front are passed over.
    if (object && object->name.find("Ground") != std::string::npos) return hit.point;
  }
  return {};
}

Handle<SceneObject> PhysicsTool::GetScenePos() {
  const std::optional<engine::Ray> ray = RayThrough(Pointer());
  if (!ray) return {};
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(ray->origin, ray->direction, kRayLength, engine::Layers::GetMask({"scene"}));
  engine::Log::Info("GetScenePos hit = {}", hit.has_value());
  if (!hit) return {};
  engine::DebugLines::Draw(ray->origin, hit->point, kRed, 2);
  return ObjectOf(*hit);
}

// GetHitPlayerByPos is the one function here that sets `m_ray`, so the line shows the last unit
// pick and not a ground or scene pick.
void PhysicsTool::Update() { engine::DebugLines::Draw(m_ray.origin, m_ray.GetPoint(kRayLength), kRed); }

void PhysicsTool::Reflect(engine::Class<PhysicsTool>& type) {
  type.Static("GetHitPlayerByPos", &PhysicsTool::GetHitPlayerByPos)
      .Static("GetHitPlayer", &PhysicsTool::GetHitPlayer)
      .Static("TestGetHitPlayer", &PhysicsTool::TestGetHitPlayer)
      .Static("GetHitLandPos", &PhysicsTool::GetHitLandPos)
      .Static("GetScenePos", &PhysicsTool::GetScenePos)
      .StaticField("m_ray", &PhysicsTool::m_ray)
      .StaticField("result", &PhysicsTool::result);
}

void RaycastHelper::Raycast(Vector3 start, Vector3 direction, float /*distance*/,
                            const engine::Action<Handle<SceneObject>>& callback) {
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(start, direction, engine::Physics::kUnlimited, engine::Layers::GetMask({"ray"}));
  if (!hit || !callback) return;
  callback(ObjectOf(*hit));
}

void RaycastHelper::Reflect(engine::Class<RaycastHelper>& type) { type.Static("Raycast", &RaycastHelper::Raycast); }

}  // namespace pz::framework
