#pragma once

#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace pz::framework {

/// Picking through the battle camera (the camera rig's role camera): the units, the ground point and the scene object
/// under the pointer. Without a camera rig nothing is hit. Main thread only.
///
/// As a component it draws the last picking ray in the editor, as a red line.
class PhysicsTool : public engine::Component {
 public:
  static void Reflect(engine::Class<PhysicsTool>& type);

  /// The length of the drawn ray and of the scene pick.
  static constexpr float kRayLength = 1000;

  /// The scene objects of the scripted units whose colliders the ray through `point` hits, at any distance, in the
  /// order of the hits (the nearest first; a unit with several colliders comes once for each). It refills `result`.
  static std::vector<engine::Handle<engine::SceneObject>> GetHitPlayerByPos(engine::Vector2 point);
  /// The same at the pointer.
  static std::vector<engine::Handle<engine::SceneObject>> GetHitPlayer();
  /// The same at the object's place on the screen; none for a missing object.
  static std::vector<engine::Handle<engine::SceneObject>> TestGetHitPlayer(engine::Handle<engine::SceneObject> object);
  /// The first point under the pointer on an object whose name contains "Ground"; zero when there is none.
  static engine::Vector3 GetHitLandPos();
  /// The object of the layer "scene" under the pointer, within kRayLength.
  static engine::Handle<engine::SceneObject> GetScenePos();

  static inline engine::Ray m_ray;
  /// The last unit pick's objects.
  static inline std::vector<engine::Handle<engine::SceneObject>> result;

 private:
  void Update() override;
};

/// One ray against the layer "ray".
class RaycastHelper {
 public:
  static void Reflect(engine::Class<RaycastHelper>& type);

  /// Casts from `start` along `direction` without a length limit (`distance` does not shorten it) and calls back
  /// with the object of the nearest collider hit; with nothing when none is.
  static void Raycast(engine::Vector3 start, engine::Vector3 direction, float distance,
                      const engine::Action<engine::Handle<engine::SceneObject>>& callback);
};

}  // namespace pz::framework
