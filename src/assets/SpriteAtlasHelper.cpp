/*
 * Loads sprite atlases and multi-sprite pictures, and keeps them by name in one shared State.
 * Atlas requests try the pool through Cached first and go to the asset loader only on a miss. In
 * bundle mode a load also adds a reference to the atlas's bundle, which Clear gives back; when the
 * bundle's total falls to zero, the pool entry goes too. Sprites of multi-sprite pictures live in
 * a separate table, filled by LoadMultipleSprite and read by GetMultipleSprite.
 */
#include "assets/SpriteAtlasHelper.h"

#include <algorithm>

#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/content/Bundle.h"
#include "engine/content/Pictures.h"
#include "engine/content/Resources.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Asset.h"
#include "framework/log/Logger.h"

namespace pz::framework {
namespace {

using engine::Log;
using engine::Pictures;
using engine::Ref;
using Sprites = std::vector<Ref<engine::Object>>;

// Gives an empty list when the sprite class is not there or the bundle cannot be loaded. The
// lambda fills a local by reference, which relies on the load being synchronous.
Sprites SpritesOfBundle(const std::string& bundleName) {
  Sprites sprites;
  const engine::ClassInfo* sprite = Pictures::Get().sprite;
  if (!sprite) return sprites;
  AssetBundleHelper::Inst().LoadAssetBundleSync(
      bundleName,
      [&](Ref<AssetBundleObject> bundle) {
        if (bundle && bundle->m_ab) sprites = bundle->m_ab->LoadAll(*sprite);
      },
      true);
  return sprites;
}

}  // namespace

void SpriteAtlasHelper::Reflect(engine::Class<SpriteAtlasHelper>& type) {
  type.Static("LoadSpriteAtlas", &SpriteAtlasHelper::LoadSpriteAtlas)
      .Static("LoadSpriteAtlasAnsyc", &SpriteAtlasHelper::LoadSpriteAtlasAnsyc)
      .Static("GetSprite", &SpriteAtlasHelper::GetSprite)
      .Static("GetSpriteEx", &SpriteAtlasHelper::GetSpriteEx)
      .Static("Clear", &SpriteAtlasHelper::Clear)
      .Static("UpdateBundleRefCount", &SpriteAtlasHelper::UpdateBundleRefCount)
      .Static("Register", &SpriteAtlasHelper::Register)
      .Static("LoadAlways", &SpriteAtlasHelper::LoadAlways)
      .Static("addPool", &SpriteAtlasHelper::addPool)
      .Static("reset", &SpriteAtlasHelper::reset)
      .Static("GetAtlasBundleName", &SpriteAtlasHelper::GetAtlasBundleName)
      .Static("GetMultipleSprite", &SpriteAtlasHelper::GetMultipleSprite)
      .Static("LoadMultipleSprite", &SpriteAtlasHelper::LoadMultipleSprite)
      .Static("LoadMultipleSpritesUseBundle", &SpriteAtlasHelper::LoadMultipleSpritesUseBundle)
      .Static("LoadMultipleSpriteUseBundle", &SpriteAtlasHelper::LoadMultipleSpriteUseBundle)
      .Static("LoadMultipleSpritesUseBundle2", &SpriteAtlasHelper::LoadMultipleSpritesUseBundle2)
      .Static("LoadMultipleSpriteUseRes", &SpriteAtlasHelper::LoadMultipleSpriteUseRes);
}

SpriteAtlasHelper::State& SpriteAtlasHelper::Get() { return engine::Singleton<State>(); }

std::string SpriteAtlasHelper::GetAtlasBundleName(const std::string& atlasName) {
  return "atlas_" + engine::ToLower(atlasName);
}

// Looks up without adding a reference, so callers that hand the atlas out for keeping do that
// themselves.
SpriteAtlasHelper::Atlas SpriteAtlasHelper::Cached(const std::string& atlasName) {
  State& state = Get();
  const Atlas atlas = state.spriteAtlaPools.Get(atlasName);
  // One destroyed with its bundle is loaded again.
  if (!atlas) state.spriteAtlaPools.erase(atlasName);
  return atlas;
}

// Does nothing outside bundle mode or while the bundle is not in the cache, so a load has to come
// before the reference that is added for it.
void SpriteAtlasHelper::UpdateBundleRefCount(const std::string& atlasName, bool add) {
  if (!AssetLoaderHelper::isUseBundle) return;
  const Ref<AssetBundleObject> bundle =
      AssetBundleHelper::Inst().GetAssetBundleObjectFromCache(GetAtlasBundleName(atlasName));
  if (!bundle || !bundle->m_ab) return;
  bundle->SetRefCount(bundle->RefCount() + (add ? 1 : -1));
  // The test is on the total count, not on the count just changed. Dropping the entry makes the
  // next request load the atlas again.
  if (bundle->m_totalRefCount <= 0) Get().spriteAtlaPools.erase(atlasName);
}

SpriteAtlasHelper::Atlas SpriteAtlasHelper::LoadSpriteAtlas(const std::string& atlasName) {
  if (const Atlas cached = Cached(atlasName)) {
    // A pooled atlas still gets one more reference per call, so each load can be matched by one
    // Clear.
    UpdateBundleRefCount(atlasName, true);
    return cached;
  }
  const engine::ClassInfo* kind = Pictures::Get().atlas;
  const Atlas atlas =
      kind ? AssetLoaderHelper::Inst().LoadAssetUnit(atlasName, GetAtlasBundleName(atlasName), *kind) : nullptr;
  // Comes after the load, because only then can the bundle be found in the cache.
  UpdateBundleRefCount(atlasName, true);
  if (atlas) Get().spriteAtlaPools[atlasName] = atlas;
  return atlas;
}

void SpriteAtlasHelper::LoadSpriteAtlasAnsyc(const std::string& atlasName, engine::Action<Atlas> localFinish) {
  if (const Atlas cached = Cached(atlasName)) {
    UpdateBundleRefCount(atlasName, true);
    if (localFinish) localFinish(cached);
    return;
  }
  // The mode is read once, at the request: it picks the loader below and tells `arrived` whether
  // to add a reference.
  const bool counted = AssetLoaderHelper::isUseBundle;
  const AssetObject::AssetObjectLoadedCallBack arrived = [atlasName, localFinish, counted](Ref<AssetObject> record) {
    // A failed load is still reported, as null, so the caller is not left waiting.
    if (!record || !record->m_obj) {
      if (localFinish) localFinish(nullptr);
      return;
    }
    const engine::ClassInfo* kind = Pictures::Get().atlas;
    const Atlas atlas = kind ? AssetLoaderHelper::AsType(record, *kind) : nullptr;
    if (counted) UpdateBundleRefCount(atlasName, true);
    if (!localFinish) return;
    // addPool keeps an entry that is already there, so when two requests for one atlas overlap,
    // the first to arrive stays in the pool.
    if (atlas) addPool(atlasName, atlas);
    localFinish(atlas);
  };
  if (counted) {
    AssetLoaderHelper::Inst().LoadAssetAsync(GetAtlasBundleName(atlasName), atlasName, arrived, true);
  } else {
    // Outside bundle mode the atlas is a resource: "Hero" is loaded from "Atlas/Hero" instead of
    // the bundle "atlas_hero".
    AssetLoaderHelper::Inst().LoadAssetResAsync("Atlas/" + atlasName, arrived);
  }
}

Ref<engine::Object> SpriteAtlasHelper::GetSprite(const std::string& spriteName, const std::string& atlasName) {
  try {
    // Asking the pool directly keeps repeated sprite lookups from adding references; only a miss
    // goes through LoadSpriteAtlas, which adds one.
    Atlas atlas = Cached(atlasName);
    if (!atlas) atlas = LoadSpriteAtlas(atlasName);
    if (!atlas) {
      Log::Warning(atlasName + " Atlas 没有找到 ");
      return nullptr;
    }
    if (Ref<engine::Object> sprite = Pictures::SpriteOfAtlas(atlas, spriteName)) return sprite;
    Log::Warning(spriteName + " Sprite 没有找到 ");
  } catch (const std::exception& error) {
    Logger::logError(error.what());
    Logger::logError(engine::StackOf(error));
  }
  return nullptr;
}

// Searches only the pooled atlases and loads nothing. If several hold a sprite of that name, the
// first in the pool's order wins.
Ref<engine::Object> SpriteAtlasHelper::GetSpriteEx(const std::string& spriteName) {
  for (const auto& [name, atlas] : Get().spriteAtlaPools) {
    if (Ref<engine::Object> sprite = Pictures::SpriteOfAtlas(atlas, spriteName)) return sprite;
  }
  return nullptr;
}

// Gives back one reference instead of removing the atlas outright. Atlases named through Register
// are skipped, so they keep theirs.
void SpriteAtlasHelper::Clear(const std::string& atlasName) {
  const std::vector<std::string>& always = Get().alwaysAsset;
  if (std::ranges::find(always, atlasName) == always.end()) UpdateBundleRefCount(atlasName, false);
}

// Duplicates are kept: a name registered twice is loaded twice by LoadAlways, and so gets two
// references in bundle mode.
void SpriteAtlasHelper::Register(const std::string& atlasName) { Get().alwaysAsset.push_back(atlasName); }

void SpriteAtlasHelper::LoadAlways() {
  // Walks over a copy, so a change to the list during a load cannot invalidate the loop.
  for (const std::string& name : std::vector(Get().alwaysAsset)) LoadSpriteAtlas(name);
}

void SpriteAtlasHelper::addPool(const std::string& atlasName, Atlas atlas) {
  Get().spriteAtlaPools.TryAdd(atlasName, std::move(atlas));
}

// Forgets the atlases and the registered names without touching bundle references. The table of
// multiple sprites keeps its entries.
void SpriteAtlasHelper::reset() {
  State& state = Get();
  state.alwaysAsset.clear();
  state.deleteAsset.clear();
  state.spriteAtlaPools.clear();
}

Ref<engine::Object> SpriteAtlasHelper::GetMultipleSprite(const std::string& spriteName) {
  return Get().multipleSprites.Get(spriteName);
}

void SpriteAtlasHelper::LoadMultipleSprite(const std::string& name) {
  for (const Ref<engine::Object>& sprite : LoadMultipleSpriteUseRes(name)) {
    // The name that serves as the key belongs to engine::Asset, so objects of other types are
    // skipped. A later sprite of the same name replaces the earlier one.
    if (const auto* asset = dynamic_cast<const engine::Asset*>(sprite.GetObject())) {
      Get().multipleSprites[asset->name] = sprite;
    }
  }
}

// Appends to the caller's list and leaves what is already in it. Unlike
// LoadMultipleSpriteUseBundle, it does not test for bundle mode itself.
void SpriteAtlasHelper::LoadMultipleSpritesUseBundle(const std::string& bundleName, Sprites& sprites) {
  for (Ref<engine::Object>& sprite : SpritesOfBundle(bundleName)) sprites.push_back(std::move(sprite));
}

Sprites SpriteAtlasHelper::LoadMultipleSpriteUseBundle(const std::string& bundleName) {
  return AssetLoaderHelper::isUseBundle ? SpritesOfBundle(bundleName) : Sprites();
}

Sprites SpriteAtlasHelper::LoadMultipleSpritesUseBundle2(const std::string& bundleName) {
  return SpritesOfBundle(bundleName);
}

// Reads the sprites afresh from the resources and stores nothing; LoadMultipleSprite is the one
// that keeps them.
Sprites SpriteAtlasHelper::LoadMultipleSpriteUseRes(const std::string& pathName) {
  const engine::ClassInfo* sprite = Pictures::Get().sprite;
  return sprite ? engine::Resources::LoadAll(pathName, *sprite) : Sprites();
}

}  // namespace pz::framework
