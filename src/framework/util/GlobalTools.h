#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

/// Searches and listings of a transform tree, directions and distances on the ground plane, and layers. Searches
/// visit a node before its children and the children in their order; names compare exactly.
class GlobalTools {
 public:
  static void Reflect(engine::Class<GlobalTools>& type);

  /// The text between two double quotes.
  static std::string AddMarks(const std::string& text);
  /// The unit vector from `end` to `start`.
  static engine::Vector3 Dir3D(engine::Vector3 start, engine::Vector3 end);
  /// The same with both heights taken as 0.
  static engine::Vector3 Dir(engine::Vector3 start, engine::Vector3 end);
  /// The squared distance on the ground plane.
  static float Distance(engine::Vector3 start, engine::Vector3 end);
  /// A unit vector on the ground at right angles to `direction`.
  static engine::Vector3 GetVerticalDir(engine::Vector3 direction);

  /// Gives the object and all below it the layer, unless the object has it already.
  static void SetObjLayer(engine::Transform& transform, int layer);
  /// The root and all below it.
  static std::vector<engine::Handle<engine::Transform>> GetTransforms(engine::Transform& root);
  static void GetChildTransforms(engine::Transform& root, std::vector<engine::Handle<engine::Transform>>& list);
  /// Appends the names of all below the root, the root left out.
  static void GetAllTransform(engine::Transform& root, std::vector<std::string>& names);
  /// The first node with the name, the root included; none for a missing root.
  static engine::Handle<engine::Transform> FindTransform(engine::Handle<engine::Transform> root,
                                                         const std::string& name);
};
