#pragma once

#include "engine/base/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Input.h"

namespace test {

/// A field from -10 to 10 with a square stone of side 2 at its centre, where nobody walks.
constexpr const char* kField = R"({
  "vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10],
               [-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1]],
  "triangles": [[0, 4, 5], [0, 5, 1], [1, 5, 6], [1, 6, 2], [2, 6, 7], [2, 7, 3], [3, 7, 4], [3, 4, 0]],
  "agent": {"radius": 0.4, "height": 2, "maxClimb": 0.3, "maxSlope": 45}, "cellSize": 0.1, "cellHeight": 0.1
})";

/// The field, built and made the mesh that agents walk on.
inline engine::Ref<engine::NavMesh> ActivateField() {
  engine::Ref<engine::NavMesh> mesh = engine::NavMesh::Load(engine::NavMesh::Build(engine::ParseJson(kField)));
  mesh->Activate();
  return mesh;
}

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
