#include "framework/util/GlobalTools.h"

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

using engine::Handle;
using engine::Transform;
using engine::Vector3;

namespace {

template <class Visit>
bool VisitTree(Transform& node, const Visit& visit) {
  if (visit(node)) return true;
  for (Transform* child : node.ChildrenInPlace()) {
    if (VisitTree(*child, visit)) return true;
  }
  return false;
}

}  // namespace

std::string GlobalTools::AddMarks(const std::string& text) { return "\"" + text + "\""; }

Vector3 GlobalTools::Dir3D(Vector3 start, Vector3 end) { return (start - end).Normalized(); }

Vector3 GlobalTools::Dir(Vector3 start, Vector3 end) {
  start.y = 0;
  end.y = 0;
  return (start - end).Normalized();
}

float GlobalTools::Distance(Vector3 start, Vector3 end) {
  const float x = start.x - end.x, z = start.z - end.z;
  return x * x + z * z;
}

Vector3 GlobalTools::GetVerticalDir(Vector3 direction) {
  if (direction.z == 0) return {0, 0, -1};
  // Along x alone the formula has no value; its limit as x shrinks towards 0 from above is the answer.
  if (direction.x == 0) return {-engine::Sign(direction.z), 0, 0};
  return Vector3{-direction.z / direction.x, 0, 1}.Normalized();
}

void GlobalTools::SetObjLayer(Transform& transform, int layer) {
  if (transform.GetSceneObject().Layer() == layer) return;
  VisitTree(transform, [&](Transform& node) {
    node.GetSceneObject().SetLayer(layer);
    return false;
  });
}

std::vector<Handle<Transform>> GlobalTools::GetTransforms(Transform& root) {
  std::vector<Handle<Transform>> list;
  GetChildTransforms(root, list);
  return list;
}

void GlobalTools::GetChildTransforms(Transform& root, std::vector<Handle<Transform>>& list) {
  VisitTree(root, [&](Transform& node) {
    list.emplace_back(&node);
    return false;
  });
}

void GlobalTools::GetAllTransform(Transform& root, std::vector<std::string>& names) {
  VisitTree(root, [&](Transform& node) {
    if (&node != &root) names.push_back(node.GetSceneObject().name);
    return false;
  });
}

Handle<Transform> GlobalTools::FindTransform(Handle<Transform> root, const std::string& name) {
  if (!root) return nullptr;
  Transform* found = nullptr;
  VisitTree(*root, [&](Transform& node) {
    if (node.GetSceneObject().name != name) return false;
    found = &node;
    return true;
  });
  return found;
}

void GlobalTools::Reflect(engine::Class<GlobalTools>& type) {
  type.Static("AddMarks", &GlobalTools::AddMarks)
      .Static("Dir3D", &GlobalTools::Dir3D)
      .Static("Dir", &GlobalTools::Dir)
      .Static("Distance", &GlobalTools::Distance)
      .Static("GetVerticalDir", &GlobalTools::GetVerticalDir)
      .Static("SetObjLayer", &GlobalTools::SetObjLayer)
      .Static("GetTransforms", &GlobalTools::GetTransforms)
      .Static("GetChildTransforms", &GlobalTools::GetChildTransforms)
      .Static("GetAllTransform", &GlobalTools::GetAllTransform)
      .Static("FindTransform", &GlobalTools::FindTransform);
}
