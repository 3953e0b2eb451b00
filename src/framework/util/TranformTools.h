#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

/// Paths of scene objects: the names from the top of the tree down, joined with a backslash.
class TranformBind {
 public:
  static void Reflect(engine::Class<TranformBind>& type);

  /// "A\B\C" for C under B under A.
  static std::string GetFullName(const engine::SceneObject& object);
  /// The parts of the full name from `level` on, 0 being the top; empty when there are not that many.
  static std::string GetFullNameLevel(const engine::SceneObject& object, int level);
};

/// Searches below a parent, which is never a match itself, by name or by path.
class TranfromTools {
 public:
  static void Reflect(engine::Class<TranfromTools>& type);

  static engine::Handle<engine::Transform> FindChildByName(engine::Transform& parent, const std::string& name);
  /// In visiting order; a match is not searched further, so one inside another is not listed.
  static std::vector<engine::Handle<engine::Transform>> FindChildsByName(engine::Transform& parent,
                                                                         const std::string& name);
  static engine::Handle<engine::Transform> FindChildByFullName(engine::Transform& parent, const std::string& fullName);
  static engine::Handle<engine::Transform> FindChildByFullNameLevel(engine::Transform& parent, const std::string& path,
                                                                    int level);
};
