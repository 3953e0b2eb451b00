#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Bundle.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class ClassInfo;
class Texture;
}  // namespace engine

namespace reacthost {

class GameLinks;

/// The bundles of one page: its own bundle "zevbundles" and the extra ones that it loads by name, and the assets
/// that views take from them. The page's close unloads every one of them.
class PageAssets {
 public:
  /// Loads the page bundle at `path`; throws AssetBundleLoadException when there is none to be had.
  void LoadMain(const std::string& path, const GameLinks& links);
  /// The page bundle becomes `bundle`; the one before, if any, is unloaded.
  void ReplaceMain(engine::Ref<engine::Bundle> bundle);
  bool HasMain() const { return static_cast<bool>(main_); }

  /// The asset from the page bundle, else from the first extra bundle that holds it; null when none does.
  engine::Ref<engine::Object> Load(std::string_view name, const engine::ClassInfo& type) const;
  /// Load, for a texture.
  engine::Ref<engine::Texture> Texture(std::string_view name) const;
  /// The font in the page bundle alone.
  engine::Ref<engine::Object> Font(std::string_view name) const;
  /// The template in the page bundle alone.
  engine::Handle<engine::SceneObject> Template(const std::string& id) const;

  /// Loads the extra bundle `fileName` of the page `moduleName` from the package folder `packages`, once: true
  /// when it is loaded. A bundle that cannot be had is reported and gives false.
  bool LoadExtra(const std::string& packages, const std::string& moduleName, const std::string& fileName,
                 const GameLinks& links);

  /// The page bundle, then the extra bundles in the order loaded.
  std::vector<engine::Ref<engine::Bundle>> Loaded() const;

 private:
  engine::Ref<engine::Bundle> main_;
  /// By (module, file), in the order loaded: an asset that two of them hold comes from the first.
  std::vector<std::pair<std::pair<std::string, std::string>, engine::Ref<engine::Bundle>>> extras_;
};

}  // namespace reacthost
