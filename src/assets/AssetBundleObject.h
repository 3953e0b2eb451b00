#pragma once

#include <string>
#include <vector>

#include "assets/AssetObject.h"
#include "engine/base/SlotMap.h"
#include "engine/content/BundleRequest.h"

namespace pz::framework {

class AssetBundleData;

/// One bundle of the manifest: where its file is, its dependencies, its references and the assets loaded from it.
/// A failed asynchronous load still runs the callbacks, and leaves `m_ab` none; a failed synchronous one runs none.
/// A download must have the manifest's hash; one that has not fails and is not cached.
class AssetBundleObject : public LoadObjectBase {
 public:
  using AssetBundleLoadCallBack = engine::Action<engine::Ref<AssetBundleObject>>;
  using AssetCallback = AssetObject::AssetObjectLoadedCallBack;

  static void Reflect(engine::Class<AssetBundleObject>& type);

  /// With one reference. Throws unless the manifest lists exactly this name.
  AssetBundleObject(std::string bundleName, bool async);

  bool CheckLoading() override;
  void LoadAsync() override;
  void LoadSync() override;
  /// Releases the dependencies, runs the unload callbacks, destroys what came from the bundle and leaves the pool.
  void UnLoadAsset() override;
  bool IsWaitingForDependency() const override { return m_dependCount > 0; }

  /// None is ignored.
  void AddLoadFinish(AssetBundleLoadCallBack callback);
  void AddUnLoadFinish(AssetBundleLoadCallBack callback);

  /// Takes a reference away and queues the unload when none is left, or by force. Does nothing while it is loading.
  void UnLoad(bool isForce);
  /// Queues the unload, with `unLoadDelayTime`.
  void UnloadMySelf();

  const std::string& BundleName() const { return m_bundleName; }
  /// Also finds out where the file is.
  void SetBundleName(std::string bundleName);
  /// A file's path or a download address.
  const std::string& Path() const { return m_path; }
  int RefCount() const { return m_refCount; }
  /// The total follows.
  void SetRefCount(int count) { m_refCount = m_totalRefCount = count; }
  void AddToRefCount(int change);

  /// The name must be exactly one of `all_assetNames`.
  bool IsExistObj(const std::string& assetName) const;
  engine::Ref<AssetObject> GetAssetObjectFromCache(const std::string& assetName) const;
  /// Loads inside the call. For an asset that the bundle lacks, the callback is not called.
  void LoadAssetObject_TongBu(const std::string& assetName, AssetCallback callback);
  /// Loads through the scheduler. For an asset that the bundle lacks, the callback gets none.
  void LoadAssetObject_YiBu(const std::string& assetName, AssetCallback callback, bool isScene);
  /// Closes the bundle that a scene came from, keeping what was loaded, and takes it out of the pool.
  void HandleSceneBundle(engine::Ref<AssetObject> asset);
  void ClearAsset() { m_assets.clear(); }

  /// Equal to RefCount, except that a forced release sets it to 0.
  int m_totalRefCount = 1;
  /// Dependencies that have not reported yet.
  int m_dependCount = 0;
  engine::Ref<engine::BundleRequest> m_async_request;
  engine::Ref<engine::Bundle> m_ab;
  /// In the order of reporting; none for one that the manifest lacks.
  std::vector<engine::Ref<AssetBundleObject>> m_depends;
  std::vector<AssetBundleLoadCallBack> m_callBacks;
  std::vector<AssetBundleLoadCallBack> m_unloadCallBacks;
  engine::SlotMap<std::string, engine::Ref<AssetObject>> m_assets;
  bool isSceneBundle = false;
  engine::Hash128 hash;
  /// As constructed; the scheduler reads the base's.
  bool isAsync;
  bool inLocal = false;
  bool inCaching = false;
  std::vector<std::string> all_assetNames;
  /// When it was made, if it has to be downloaded; else 0.
  float webLoadTick = 0;

 private:
  void LoadDependencies(bool async);
  const engine::Ref<AssetBundleData>& ManifestEntry();
  void OnDependencyLoaded(engine::Ref<AssetBundleObject> dependency);
  void Load_Finish();
  void ReleaseDependencies();
  /// After the pool has been emptied, a later load may have given the name to another object.
  bool IsReplaced() const;
  engine::Ref<AssetObject> AddAsset(const std::string& key);

  std::string m_bundleName;
  /// The manifest's entry for the name, found when the name is set, so that the load need not search the manifest
  /// again unless it has been read anew since.
  engine::Ref<AssetBundleData> data_;
  int dataReading_ = 0;
  std::string m_path;
  int m_refCount = 1;
  int m_assetRefCount = 0;
  /// A load that could not even start ends as failed at the scheduler's next check.
  bool failedToStart_ = false;
};

}  // namespace pz::framework
