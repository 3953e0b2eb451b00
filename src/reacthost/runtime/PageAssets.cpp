/*
 * Keeps a page's main bundle and its extra bundles, and answers asset lookups from them. General
 * lookups try the main bundle first and then the extras in load order, while fonts and templates
 * come from the main bundle alone. Loading goes through GameLinks: a missing main bundle throws, a
 * missing extra one is reported and gives false.
 */
#include "reacthost/runtime/PageAssets.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/reflect/Class.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "reacthost/runtime/GameLinks.h"
#include "reacthost/runtime/Util.h"

namespace reacthost {

void PageAssets::LoadMain(const std::string& path, const GameLinks& links) {
  main_ = links.LoadBundle(path);
  if (!main_) throw AssetBundleLoadException("load ab with host api failed, ab path: " + path);
}

// A null bundle is accepted and leaves the page without a main one.
void PageAssets::ReplaceMain(engine::Ref<engine::Bundle> bundle) {
  if (main_) main_->Unload(true);
  main_ = std::move(bundle);
}

engine::Ref<engine::Object> PageAssets::Load(std::string_view name, const engine::ClassInfo& type) const {
  // Holding the name settles the choice: if this load gives null for the requested type, the
  // extras are not tried.
  if (main_ && main_->Contains(name)) return main_->Load(name, type);
  for (const auto& [key, bundle] : extras_) {
    if (bundle && bundle->Contains(name)) return bundle->Load(name, type);
  }
  return nullptr;
}

engine::Ref<engine::Texture> PageAssets::Texture(std::string_view name) const {
  return engine::Cast<engine::Texture>(Load(name, engine::ClassOf<engine::Texture>()));
}

engine::Ref<engine::Object> PageAssets::Font(std::string_view name) const {
  return main_ ? main_->Load(name, engine::ClassOf<engine::Font>()) : nullptr;
}

engine::Handle<engine::SceneObject> PageAssets::Template(const std::string& id) const {
  if (!main_) return nullptr;
  const engine::Ref<engine::Object> asset = main_->Load(id, engine::ClassOf<engine::SceneObject>());
  // Gives a null handle both for a missing asset and for one that is not a scene object.
  return engine::Handle<engine::SceneObject>(dynamic_cast<engine::SceneObject*>(asset.Get()));
}

bool PageAssets::LoadExtra(const std::string& packages, const std::string& moduleName, const std::string& fileName,
                           const GameLinks& links) {
  const std::pair<std::string, std::string> key{moduleName, fileName};
  // Only successful loads are recorded, so a bundle that failed is tried again on the next call.
  if (std::ranges::any_of(extras_, [&](const auto& loaded) { return loaded.first == key; })) return true;
  std::string path;
  engine::Ref<engine::Bundle> bundle;
  try {
    path = Util::Inside(Util::Inside(packages, moduleName), fileName);
    bundle = links.LoadBundle(path);
  } catch (const engine::Error& error) {
    // AssetBundleLoadException among them.
    Util::LogAndReport(std::string("LoadAbFromOtherName! ") + error.what());
  }
  // A caught error also ends up here, because bundle is still null then.
  if (!bundle) {
    Util::LogAndReport(fmt::format("load ab return null, ab path: {}", path));
    return false;
  }
  // Appending keeps the load order, which decides which extra bundle Load prefers.
  extras_.emplace_back(key, bundle);
  return true;
}

std::vector<engine::Ref<engine::Bundle>> PageAssets::Loaded() const {
  std::vector<engine::Ref<engine::Bundle>> bundles;
  if (main_) bundles.push_back(main_);
  for (const auto& [key, bundle] : extras_) {
    if (bundle) bundles.push_back(bundle);
  }
  return bundles;
}

}  // namespace reacthost
