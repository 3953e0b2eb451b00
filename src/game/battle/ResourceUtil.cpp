#include "game/battle/ResourceUtil.h"

#include "assets/AssetLoaderHelper.h"
#include "assets/PoolManager.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"

namespace vesk {

void ResourceUtil::Reflect(engine::Class<ResourceUtil>& type) {
  type.NotConstructible()
      .Static("GetItem", &ResourceUtil::GetItem)
      .Static("GetUIItem", &ResourceUtil::GetUIItem)
      .Static("LoadRole3d", &ResourceUtil::LoadRole3d);
}

engine::Handle<engine::SceneObject> ResourceUtil::GetItem(const std::string& name,
                                                          engine::Handle<engine::SceneObject> parent,
                                                          const std::string& bundleName) {
  using pz::framework::PoolManager;
  const std::string bundle = engine::ToLower(bundleName);
  return pz::framework::AssetLoaderHelper::isUseBundle ? PoolManager::Inst().GetItem(name, parent, bundle, true)
                                                       : PoolManager::Inst().GetItemFromRes(name, parent, bundle);
}

engine::Handle<engine::SceneObject> ResourceUtil::GetUIItem(const std::string& name,
                                                            engine::Handle<engine::SceneObject> parent,
                                                            const std::string& bundleName) {
  if (pz::framework::AssetLoaderHelper::isUseBundle) return GetItem(name, parent, bundleName);
  return pz::framework::PoolManager::Inst().GetItemFromRes("UI/" + name, parent, engine::ToLower(bundleName));
}

engine::Handle<engine::SceneObject> ResourceUtil::LoadRole3d(const std::string& path,
                                                             engine::Handle<engine::SceneObject> parent) {
  const std::vector<std::string> parts = engine::Split(path, "/");
  if (parts.size() < 2) engine::Fail("the model path '{}' has no '/'", path);
  const std::string& model = parts[1];
  return GetItem("Role3d/" + model + "/" + model, parent, "role3d_" + model);
}

}  // namespace vesk
