#pragma once

#include <string>
#include <vector>

#include "assets/AssetBundleObject.h"
#include "engine/base/Text.h"
#include "engine/scene/Routine.h"

namespace pz::framework {

/// What the manifest says of one bundle.
class AssetBundleData : public engine::Record {
 public:
  static void Reflect(engine::Class<AssetBundleData>& type);

  AssetBundleData(engine::Hash128 hash, std::vector<std::string> depends) : hash(hash), depends(std::move(depends)) {}

  engine::Hash128 hash;
  /// Direct and indirect ones.
  std::vector<std::string> depends;
};

/// The registry of bundles: the manifest, and the pool of the bundles that are in use.
///
/// Names get their ".assetbundle" here. Only the two loads also lower-case them, and the three name sets take them
/// exactly as they come. Its first use reads the manifest and starts the background prefetch.
class AssetBundleHelper : public engine::Object {
 public:
  using LoadCallback = AssetBundleObject::AssetBundleLoadCallBack;
  using NameSet = engine::SlotMap<std::string, int>;

  static void Reflect(engine::Class<AssetBundleHelper>& type);
  static AssetBundleHelper& Inst();

  /// Reads the manifest again, in bundle mode.
  void LoadMainfest();
  /// Changes each time the manifest is read, so that what was found in it can be known to be still current.
  int ManifestReadings() const { return manifestReadings_; }
  /// Makes downloads go to the cache folder.
  void InitCache();

  /// A new bundle starts with one reference; `AddRefCount` adds one to a pooled one. The callback gets none for a name
  /// that the manifest lacks. A load cancels a pending unload.
  void LoadAssetBundleAsync(const std::string& name, LoadCallback callback, bool AddRefCount);
  /// Does nothing outside bundle mode. A bundle that is still loading is handed over as it is.
  void LoadAssetBundleSync(const std::string& name, LoadCallback callback, bool AddRefCount);
  /// Ignored, callback and all, for a bundle that is loading or not pooled.
  void UnloadAssetBundleAsync(const std::string& name, bool isForce, LoadCallback callback, float delay);
  /// Unloads the asynchronously loaded bundles that have no reference left, and takes them out of the pool at once.
  void UnloadByRefCount();
  void UnLoadAll();
  void UnLoadAllNoDelay();

  /// Whether the manifest has exactly this name.
  bool IsABExist(const std::string& name) const { return m_dependsDataList.contains(name); }
  bool IsExistObj(const std::string& bundleName, const std::string& assetName) const;
  engine::Ref<AssetBundleObject> GetAssetBundleObjectFromCache(const std::string& name) const;
  /// From the first pooled bundle that has loaded it.
  engine::Ref<AssetObject> GetAutoAssetObjectFromCache(const std::string& assetName) const;
  void RemoveBundleFromPool(const std::string& name);
  /// Empties the pool without unloading anything.
  void Clear() { m_bundle_pool.clear(); }

  // As those of LoaderUpdate.
  void SetAllUnLoadingDelayTime(float seconds);
  void AddUnLoadFinish(engine::Action<> action);
  void AddLoadFinishCallBack(engine::Action<> action);

  // A batch unload: StartUnLoadBundle unloads, by force, what is staged and neither spared nor in the no-unload set.
  void AddReadyUnloadBundle(const std::string& name) { m_ready_unload_bundles.TryAdd(name, 1); }
  void AddCancelUnloadBundle(const std::string& name) { m_cancal_unload_bundles.TryAdd(name, 1); }
  /// When the set holds more than `alwaysCount` names, `unloadBundName` leaves it first, or without one its first name.
  void AddNoUnLoadBundle(const engine::OptionalText& bundleName, const engine::OptionalText& unloadBundName,
                         bool remove);
  void StartUnLoadBundle();
  void ClearUnloadAssetObject();
  void ClearAllUnloadAssetObject();

  /// The background prefetch: caches, one at a time, the bundles of the manifest that are neither installed nor
  /// cached, from the position stored in the preferences, which it moves on after each.
  static engine::Routine DownLoadAllCache();

  void PrintAllLoadedAssetBundles() const;
  void PrintAllLoadedAssetBundlesByCache() const;
  /// Into "ab-COUNT.txt" of the read-write folder.
  void WriteAllLoadedAssetBundlesByCache() const;

  engine::SlotMap<std::string, engine::Ref<AssetBundleData>> m_dependsDataList;
  engine::RoutineHandle DwAllCacheCoroutine;
  NameSet m_ready_unload_bundles;
  NameSet m_cancal_unload_bundles;
  NameSet m_always_noload_bundles;
  int alwaysCount = 13;
  engine::SlotMap<std::string, engine::Ref<AssetBundleObject>> m_bundle_pool;
  /// Only scripts read it.
  float unloadBundleTime = 0;
  float unloadDependBundleTime = 0.033f;
  float unloadSceneTime = 0;

 private:
  void Init();
  /// A new object in the pool; none, after telling the callback, for a name that the manifest lacks.
  engine::Ref<AssetBundleObject> AddToPool(const std::string& name, const LoadCallback& callback, bool async);
  std::vector<engine::Ref<AssetBundleObject>> PooledObjects() const;

  int manifestReadings_ = 0;
};

}  // namespace pz::framework
