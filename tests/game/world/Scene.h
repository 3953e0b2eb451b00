#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Input.h"

namespace test {

/// A camera that looks down on the ground from above and a little behind, and takes pointer events for colliders.
inline engine::Camera& LookDown(engine::SceneObject& rig) {
  engine::SceneObject& eye = engine::SceneObject::Create("Eye", rig.GetTransform());
  eye.GetTransform().SetLocalPosition({0, 12, -8});
  eye.GetTransform().LookAt(rig.GetTransform().Position());
  auto& camera = eye.AddComponent<engine::Camera>();
  eye.AddComponent<engine::ColliderRaycaster>();
  return camera;
}

/// A box of that size whose collider takes pointer hits.
inline engine::SceneObject& Box(std::string name, engine::Vector3 at, engine::Vector3 size,
                                engine::Handle<engine::Transform> parent = nullptr) {
  engine::SceneObject& object = engine::SceneObject::Create(std::move(name), parent);
  object.GetTransform().SetPosition(at);
  object.AddComponent<engine::BoxCollider>().size = size;
  return object;
}

/// Where a point of the world shows on the screen.
inline engine::Vector2 OnScreen(const engine::Camera& camera, engine::Vector3 point) {
  const engine::Vector3 screen = camera.WorldToScreenPoint(point);
  return {screen.x, screen.y};
}

}  // namespace test
