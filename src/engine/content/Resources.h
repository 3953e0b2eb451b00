#pragma once

#include <string_view>
#include <vector>

#include "engine/content/AssetRequest.h"
#include "engine/reflect/Type.h"

namespace engine {

/// The built-in resources: the files under "Resources/" in the data folder, named by their path from there without
/// suffixes, in any case ("UI/Splash/Splash"). Results and failures are as for a Bundle. Main thread only.
class Resources {
 public:
  static void Reflect(Class<Resources>& type);

  static Ref<Object> Load(std::string_view path, const ClassInfo& type = ClassOf<Object>());
  static Ref<AssetRequest> LoadAsync(std::string_view path, const ClassInfo& type = ClassOf<Object>());
  /// Every asset and sub-asset that is a `type`, of the file at `path` or of all files below that folder, by path.
  static std::vector<Ref<Object>> LoadAll(std::string_view path, const ClassInfo& type = ClassOf<Object>());
  /// An asset that the engine itself provides, such as "Arial.ttf"; none for an unknown name.
  static Ref<Object> GetBuiltIn(std::string_view name);

  template <class T>
  static Ref<T> Load(std::string_view path) {
    return Cast<T>(Load(path, ClassOf<T>()));
  }
  template <class T>
  static std::vector<Ref<T>> LoadAll(std::string_view path) {
    std::vector<Ref<T>> assets;
    for (const Ref<Object>& asset : LoadAll(path, ClassOf<T>())) assets.push_back(Cast<T>(asset));
    return assets;
  }

  /// Frees the loaded files, of bundles too, that no Ref, script or registered field of a component leads to.
  /// They are loaded again when they are asked for.
  static void UnloadUnusedAssets();
};

}  // namespace engine
