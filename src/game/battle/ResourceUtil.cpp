/*
 * Turns the short names that the battle uses into bundle and path names, then passes the load to
 * the pool, the asset loader or the sprite atlas helper. The calls are static and hold no state of
 * their own, so each one reads the current bundle switch and picks its source by it. Synchronous
 * loads return an instance and asynchronous ones end in a callback. The role effect loads build on
 * the common effect loads: a shared effect wins, and the role's own bundle is the fallback.
 */
#include "game/battle/ResourceUtil.h"

#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/PoolManager.h"
#include "assets/ResourcesHelper.h"
#include "assets/SpriteAtlasHelper.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/Material.h"
#include "framework/data/PathManager.h"
#include "framework/log/Logger.h"

namespace vesk {
namespace {

using pz::framework::AssetLoaderHelper;
using pz::framework::AssetObject;
using pz::framework::PoolManager;

// Already in lower case, because LoadParticleSystemPlan hands it to the loader directly, while
// GetItem and HasGameObject lower the names they get.
constexpr const char* kCommonEffectBundle = "commoneffect";
constexpr const char* kParticlePlan = "CommonEffect/ParticleSystemPlan";

bool UseBundle() { return AssetLoaderHelper::isUseBundle; }

}  // namespace

void ResourceUtil::Reflect(engine::Class<ResourceUtil>& type) {
  type.NotConstructible()
      .Static("GetItem", &ResourceUtil::GetItem)
      .Static("GetItemAsync", &ResourceUtil::GetItemAsync)
      .Static("GetUIItem", &ResourceUtil::GetUIItem)
      .Static("GetMaterial", &ResourceUtil::GetMaterial)
      .Static("LoadRole3d", &ResourceUtil::LoadRole3d)
      .Static("GetSprite", &ResourceUtil::GetSprite)
      .Static("LoadCommonEffectAsync", &ResourceUtil::LoadCommonEffectAsync)
      .Static("LoadRole3dEffectAsync", &ResourceUtil::LoadRole3dEffectAsync)
      .Static("LoadCommonEffect", &ResourceUtil::LoadCommonEffect)
      .Static("LoadRole3dEffect", &ResourceUtil::LoadRole3dEffect)
      .Static("HasGameObject", &ResourceUtil::HasGameObject)
      .Static("LoadParticleSystemPlan", &ResourceUtil::LoadParticleSystemPlan);
}

ResourceUtil::Instance ResourceUtil::GetItem(const std::string& name, Parent parent, const std::string& bundleName) {
  // Only the bundle name is lowered; the item name keeps its case in both modes.
  const std::string bundle = engine::ToLower(bundleName);
  return UseBundle() ? PoolManager::Inst().GetItem(name, parent, bundle, true)
                     : PoolManager::Inst().GetItemFromRes(name, parent, bundle);
}

void ResourceUtil::GetItemAsync(const std::string& name, Parent parent, const std::string& bundleName, Arrival callBack,
                                bool AddRefCount) {
  if (UseBundle()) {
    PoolManager::Inst().GetItemAsync(name, parent, engine::ToLower(bundleName), std::move(callBack), AddRefCount);
  } else {
    // The resource call takes neither the bundle name nor AddRefCount, so both matter in bundle
    // mode only.
    PoolManager::Inst().GetItemFromResAsync(name, parent, std::move(callBack));
  }
}

ResourceUtil::Instance ResourceUtil::GetUIItem(const std::string& name, Parent parent, const std::string& bundleName) {
  if (UseBundle()) return GetItem(name, parent, bundleName);
  return PoolManager::Inst().GetItemFromRes("UI/" + name, parent, engine::ToLower(bundleName));
}

void ResourceUtil::GetMaterial(const std::string& name, engine::Action<engine::Ref<engine::Material>> callBack) {
  // The callback is captured by value because the load may finish after this method has returned.
  // A missing record still reaches the callback, as none, so a caller waiting for the answer is
  // not left hanging.
  AssetLoaderHelper::AssetCallback arrived = [callBack](engine::Ref<AssetObject> record) {
    if (!callBack) return;
    callBack(record ? engine::Cast<engine::Material>(record->m_obj) : nullptr);
  };
  if (UseBundle()) {
    // The bundle is fixed and the name goes in bare; the folder prefix belongs to the resource
    // path alone.
    AssetLoaderHelper::Inst().LoadAssetAsync("material", name, std::move(arrived), true);
  } else {
    AssetLoaderHelper::Inst().LoadAssetResAsync("Material/" + name, std::move(arrived));
  }
}

// Only the second part of the path counts: the first is not checked and later ones are ignored.
// "Role3d/Hero" asks for the item "Role3d/Hero/Hero" in the bundle "role3d_Hero", which GetItem
// lowers to "role3d_hero".
ResourceUtil::Instance ResourceUtil::LoadRole3d(const std::string& path, Parent parent) {
  const std::vector<std::string> parts = engine::Split(path, "/");
  // The model's name is the second part; a path that has none is the script's mistake, and says so.
  if (parts.size() < 2 || parts[1].empty()) engine::Fail("the model path '{}' names no model after its '/'", path);
  const std::string& model = parts[1];
  return GetItem("Role3d/" + model + "/" + model, parent, "role3d_" + model);
}

// The atlas name is passed on in the case it came in; only the resource path gets the "Atlas/"
// folder.
engine::Ref<engine::Object> ResourceUtil::GetSprite(const std::string& spriteName, const std::string& atlasName) {
  return pz::framework::SpriteAtlasHelper::GetSprite(spriteName, UseBundle() ? atlasName : "Atlas/" + atlasName);
}

void ResourceUtil::LoadCommonEffectAsync(const std::string& name, Parent parent, Arrival callBack, bool AddRefCount) {
  GetItemAsync("CommonEffect/" + name, parent, kCommonEffectBundle, std::move(callBack), AddRefCount);
}

// Tries the common effect by loading it, without asking HasGameObject first, and starts the role's
// own load only when that comes back empty. The inner callback owns copies of its arguments, since
// it may run after the caller's strings are gone.
void ResourceUtil::LoadRole3dEffectAsync(const std::string& role, const std::string& name, Parent parent,
                                         Arrival callBack, bool AddRefCount) {
  LoadCommonEffectAsync(
      name, parent,
      [role, name, parent, callBack, AddRefCount](Instance common) {
        if (common) {
          if (callBack) callBack(common);
          return;
        }
        // The suffix goes into both the asset name and the bundle name, so the two must be built
        // together. For role "Hero", effect "Hit" and a suffix "_Low" they are "Fx/Hero/Hit_Low"
        // and "fx_hero_low".
        const std::string suffix = AssetLoaderHelper::Inst().GetLodString();
        GetItemAsync("Fx/" + role + "/" + name + suffix, parent, "fx_" + engine::ToLower(role + suffix), callBack,
                     AddRefCount);
      },
      AddRefCount);
}

// Checks that the effect exists before asking the pool, so an absent one is a quiet none that
// LoadRole3dEffect can fall back from.
ResourceUtil::Instance ResourceUtil::LoadCommonEffect(const std::string& name, Parent parent) {
  const std::string path = "CommonEffect/" + name;
  return HasGameObject(path, kCommonEffectBundle) ? GetItem(path, parent, kCommonEffectBundle) : nullptr;
}

// The fallback here uses the plain name, with no level of detail suffix.
ResourceUtil::Instance ResourceUtil::LoadRole3dEffect(const std::string& role, const std::string& name, Parent parent) {
  if (Instance common = LoadCommonEffect(name, parent)) return common;
  return GetItem("Fx/" + role + "/" + name, parent, "fx_" + engine::ToLower(role));
}

bool ResourceUtil::HasGameObject(const std::string& name, const std::string& bundleName) {
  const std::string bundle = engine::ToLower(bundleName);
  // Built-in resources are looked up by the whole path, so "CommonEffect/Hit" stays as it is here,
  // while the bundle branch asks for "Hit".
  if (!pz::framework::ResourcesHelper::useAssetBundle)
    return pz::framework::ResourcesHelper::hasGameObjectFromRes(name, bundle);
  // A bundle lists its assets by their file names, the way the pool takes them from a path.
  return pz::framework::AssetBundleHelper::Inst().IsExistObj(
      bundle, PathManager::GetDeleteSuffix(PathManager::GetRealName(name)));
}

void ResourceUtil::LoadParticleSystemPlan(Arrival callBack) {
  AssetLoaderHelper::AssetCallback arrived = [callBack](engine::Ref<AssetObject> record) {
    // A missing record and a record without an object are treated alike: both are logged and give
    // the callback none.
    const engine::Ref<engine::Object> object = record ? record->m_obj : nullptr;
    if (!object) {
      Logger::log("Resources文件夹下未发现指定Fbx!", "");
      if (callBack) callBack(nullptr);
      return;
    }
    // An object of another type fails the cast, so the callback gets none here too, but without
    // the log line.
    if (callBack) callBack(engine::Cast<engine::SceneObject>(object).Get());
  };
  if (UseBundle()) {
    AssetLoaderHelper::Inst().LoadAsset(kCommonEffectBundle, kParticlePlan, std::move(arrived), true);
  } else {
    AssetLoaderHelper::Inst().LoadAssetRes(kParticlePlan, std::move(arrived));
  }
}

}  // namespace vesk
