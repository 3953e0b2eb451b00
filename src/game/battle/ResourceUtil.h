#pragma once

#include <string>

#include "engine/scene/SceneObject.h"

namespace vesk {

/// Where the battle gets its objects: from bundles through the pool, or from the built-in resources.
class ResourceUtil {
 public:
  static void Reflect(engine::Class<ResourceUtil>& type);

  /// A pooled instance, or none when it cannot be loaded.
  static engine::Handle<engine::SceneObject> GetItem(const std::string& name,
                                                     engine::Handle<engine::SceneObject> parent,
                                                     const std::string& bundleName);
  /// A pooled UI instance: in bundle mode as GetItem, otherwise the built-in resource "UI/" + `name`.
  static engine::Handle<engine::SceneObject> GetUIItem(const std::string& name,
                                                       engine::Handle<engine::SceneObject> parent,
                                                       const std::string& bundleName);
  /// "Role3d/NAME" gives the model NAME of bundle "role3d_name". A path without "/" is an error.
  static engine::Handle<engine::SceneObject> LoadRole3d(const std::string& path,
                                                        engine::Handle<engine::SceneObject> parent);
};

}  // namespace vesk
