#pragma once

#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/content/AssetRequest.h"

namespace engine {

/// Replaces the scene by that of a ".scene.json" file; objects that are kept across scenes stay. A scene is named by
/// its path or its short name, and looked for in the open bundles and then among the built-in resources. When it is
/// missing or corrupt, an error is logged and the present scene stays.
class Scenes {
 public:
  static void Reflect(Class<Scenes>& type);

  static bool Load(std::string_view name);
  static Ref<AssetRequest> LoadAsync(std::string_view name);

  /// The short name of the scene that was loaded last; empty for the first, built-in one.
  static std::string ActiveName();
  /// Raised with that name when a scene's objects have woken.
  static Event<const std::string&>& Loaded();
};

}  // namespace engine
