#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetRequest.h"
#include "engine/reflect/Type.h"

namespace engine {

class AssetStore;
class BundleFile;

/// An open bundle. It stays open until Unload, held or not, and tests as none from then on. While it is open, the
/// references of other bundles' assets lead into it. A file may be open twice. Main thread only.
///
/// An asset is named by its path or by its short name (see AssetName), in any case, and is made once per bundle. One
/// that is missing gives none; one that is corrupt gives none and a logged error.
class Bundle final : public Object {
 public:
  static void Reflect(Class<Bundle>& type);

  /// None, with a logged error, when the file is corrupt, and with a warning when it is missing.
  static Ref<Bundle> LoadFromFile(const std::string& path);
  static Ref<Bundle> LoadFromMemory(std::string bytes);
  static Ref<Bundle> Open(std::shared_ptr<const BundleFile> file);

  /// In the order of opening.
  static std::vector<Ref<Bundle>> AllLoaded();
  static void UnloadAll(bool destroyAssets);

  ~Bundle() override;

  const std::string& Name() const { return name_; }
  /// In the bundle's order; scenes are not among the assets.
  std::vector<std::string> AssetPaths() const;
  std::vector<std::string> ScenePaths() const;
  bool Contains(std::string_view name) const;

  /// The first asset of that name that is a `type`: a file's main asset, or else one of its sub-assets.
  Ref<Object> Load(std::string_view name, const ClassInfo& type = ClassOf<Object>());
  Ref<AssetRequest> LoadAsync(std::string_view name, const ClassInfo& type = ClassOf<Object>());
  /// Every asset and sub-asset that is a `type`, in the bundle's order.
  std::vector<Ref<Object>> LoadAll(const ClassInfo& type = ClassOf<Object>());

  template <class T>
  Ref<T> Load(std::string_view name) {
    return Cast<T>(Load(name, ClassOf<T>()));
  }
  template <class T>
  std::vector<Ref<T>> LoadAll() {
    std::vector<Ref<T>> assets;
    for (const Ref<Object>& asset : LoadAll(ClassOf<T>())) assets.push_back(Cast<T>(asset));
    return assets;
  }

  /// Closes the bundle. What was loaded from it is destroyed, or lives on for as long as it is used.
  void Unload(bool destroyAssets);

 private:
  explicit Bundle(std::shared_ptr<const BundleFile> file);

  AssetStore& Store() const;

  std::string name_;
  Ref<AssetStore> store_;
};

}  // namespace engine
