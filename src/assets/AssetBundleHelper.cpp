/*
 * Answers requests for asset bundles from a pool keyed by normalized name, so that repeated loads
 * of a bundle share one object and its reference count. The manifest must be read before any load,
 * because AddToPool creates objects only for names found in it. Asynchronous loads are handed to
 * LoaderUpdate, whereas synchronous ones run on the object itself. Single unloads are passed to
 * the pooled object, while batch unloads are first staged in name sets and then filtered. The
 * remaining code registers types for reflection and lists what is loaded.
 */
#include "assets/AssetBundleHelper.h"

#include <algorithm>

#include "assets/AssetLoaderHelper.h"
#include "assets/AutoUnloadAB.h"
#include "assets/BundleInfo.h"
#include "assets/LoaderUpdate.h"
#include "assets/PoolManager.h"
#include "assets/ResourcesHelper.h"
#include "assets/RoutineHost.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/content/Manifest.h"
#include "engine/reflect/Class.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/data/PathManager.h"
#include "framework/log/Logger.h"

namespace pz::framework {
namespace {

using engine::Log;

/// The two loads lower-case the name; everything else only gives it its suffix.
std::string LoadName(const std::string& name) { return PathManager::SetBundleName(engine::ToLower(name)); }

}  // namespace

// The quoted texts in these Reflect functions are the names that users of reflection see. Renaming
// a C++ member leaves them working, while changing a text breaks whoever looks the member up by
// it.
void BundleLoaderInfo::Reflect(engine::Class<BundleLoaderInfo>& type) {
  type.Field("Name", &BundleLoaderInfo::Name)
      .Field("Code", &BundleLoaderInfo::Code)
      .Field("Size", &BundleLoaderInfo::Size);
}

void BundleInfo::Reflect(engine::Class<BundleInfo>& type) {
  type.Field("xmlContent", &BundleInfo::xmlContent)
      .Field("verson", &BundleInfo::verson)
      .Field("infos", &BundleInfo::infos)
      .Method("GetCloneInfos", &BundleInfo::GetCloneInfos);
}

void BundleNumInfo::Reflect(engine::Class<BundleNumInfo>& type) {
  type.Field("name", &BundleNumInfo::name)
      .Field("bundle", &BundleNumInfo::bundle)
      .Field("re_count", &BundleNumInfo::re_count);
}

void AssetBundleData::Reflect(engine::Class<AssetBundleData>& type) {
  type.Field("hash", &AssetBundleData::hash).Field("depends", &AssetBundleData::depends);
}

void AutoUnloadAB::Reflect(engine::Class<AutoUnloadAB>& type) {
  type.Field("bundleName", &AutoUnloadAB::bundleName).Field("delayTime", &AutoUnloadAB::delayTime);
}

// Gives the bundle back when the component goes. The name only gets its suffix on this path, so
// bundleName must already be in the lower case under which the load pooled it.
void AutoUnloadAB::OnDestroy() {
  // Without a registry no bundle is loaded; the client's end must not make one.
  AssetBundleHelper* registry = engine::ExistingSingleton<AssetBundleHelper>();
  if (bundleName.empty() || !registry) return;
  registry->UnloadAssetBundleAsync(bundleName, false, nullptr, delayTime);
  // With the name emptied, a second call returns at the check above and cannot ask for the unload
  // twice.
  bundleName.clear();
}

// The pool, the manifest list and the three name sets are not registered, so users of reflection
// change them only through the methods here. alwaysCount is a plain field and can be changed while
// the client runs.
void AssetBundleHelper::Reflect(engine::Class<AssetBundleHelper>& type) {
  type.StaticProperty("Inst", &AssetBundleHelper::Inst)
      .Field("DwAllCacheCoroutine", &AssetBundleHelper::DwAllCacheCoroutine)
      .Field("alwaysCount", &AssetBundleHelper::alwaysCount)
      .Field("unloadBundleTime", &AssetBundleHelper::unloadBundleTime)
      .Field("unloadDependBundleTime", &AssetBundleHelper::unloadDependBundleTime)
      .Field("unloadSceneTime", &AssetBundleHelper::unloadSceneTime)
      .Method("LoadMainfest", &AssetBundleHelper::LoadMainfest)
      .Method("InitCache", &AssetBundleHelper::InitCache)
      .Method("LoadAssetBundleAsync", &AssetBundleHelper::LoadAssetBundleAsync)
      .Method("LoadAssetBundleSync", &AssetBundleHelper::LoadAssetBundleSync)
      .Method("UnloadAssetBundleAsync", &AssetBundleHelper::UnloadAssetBundleAsync)
      .Method("UnloadByRefCount", &AssetBundleHelper::UnloadByRefCount)
      .Method("IsABExist", &AssetBundleHelper::IsABExist)
      .Method("IsExistObj", &AssetBundleHelper::IsExistObj)
      .Method("GetAssetBundleObjectFromCache", &AssetBundleHelper::GetAssetBundleObjectFromCache)
      .Method("GetAutoAssetObjectFromCache", &AssetBundleHelper::GetAutoAssetObjectFromCache)
      .Method("RemoveBundleFromPool", &AssetBundleHelper::RemoveBundleFromPool)
      .Method("Clear", &AssetBundleHelper::Clear)
      .Method("UnLoadAll", &AssetBundleHelper::UnLoadAll)
      .Method("UnLoadAllNoDelay", &AssetBundleHelper::UnLoadAllNoDelay)
      .Method("SetAllUnLoadingDelayTime", &AssetBundleHelper::SetAllUnLoadingDelayTime)
      .Method("AddUnLoadFinish", &AssetBundleHelper::AddUnLoadFinish)
      .Method("AddLoadFinishCallBack", &AssetBundleHelper::AddLoadFinishCallBack)
      .Method("AddReadyUnloadBundle", &AssetBundleHelper::AddReadyUnloadBundle)
      .Method("AddCancelUnloadBundle", &AssetBundleHelper::AddCancelUnloadBundle)
      .Method("AddNoUnLoadBundle", &AssetBundleHelper::AddNoUnLoadBundle)
      .Method("StartUnLoadBundle", &AssetBundleHelper::StartUnLoadBundle)
      .Method("ClearUnloadAssetObject", &AssetBundleHelper::ClearUnloadAssetObject)
      .Method("ClearAllUnloadAssetObject", &AssetBundleHelper::ClearAllUnloadAssetObject)
      // Changes no set.
      .Method("SetList", [](AssetBundleHelper&, const engine::OptionalText&, int, bool) {})
      .Method("PrintAllLoadedAssetBundles", &AssetBundleHelper::PrintAllLoadedAssetBundles)
      .Method("PrintAllLoadedAssetBundlesByCache", &AssetBundleHelper::PrintAllLoadedAssetBundlesByCache)
      .Method("WriteAllLoadedAssetBundlesByCache", &AssetBundleHelper::WriteAllLoadedAssetBundlesByCache);
}

AssetBundleHelper& AssetBundleHelper::Inst() {
  return engine::Singleton<AssetBundleHelper, &AssetBundleHelper::Init>();
}

// The order matters: the prefetch walks the manifest's bundles, and its downloads need the cache
// folder to be set. Unless both flags are on, only the manifest step runs, and DwAllCacheCoroutine
// keeps its empty handle.
void AssetBundleHelper::Init() {
  LoadMainfest();
  if (AssetLoaderHelper::isUseAsync && AssetLoaderHelper::isUseBundle) {
    InitCache();
    DwAllCacheCoroutine = RoutineHost::Start(DownLoadAllCache());
  }
}

void AssetBundleHelper::LoadMainfest() {
  if (!AssetLoaderHelper::isUseBundle) return;
  // Counted before the reading is tried, so a failed reading also tells holders of earlier results
  // that these are out of date.
  ++manifestReadings_;
  // The old entries go first. If the reading then fails, the list stays empty, and new loads get a
  // null object until a later reading succeeds; bundles already pooled are still found.
  m_dependsDataList.clear();
  const engine::Ref<engine::Bundle> bundle = engine::Bundle::LoadFromFile(PathManager::GetMainfestPath("Android"));
  if (!bundle) return Log::Error("~~ 主依赖文件没有找到 ~~");
  const engine::Ref<engine::Manifest> manifest = bundle->Load<engine::Manifest>(engine::Manifest::kAssetName);
  if (!manifest) {
    bundle->Unload(true);
    return Log::Error("LoadMainfest NULL error !");
  }
  for (const engine::Manifest::Entry& entry : manifest->entries) {
    // The record takes the hash and the dependencies by value, so it needs nothing from the
    // manifest asset once the bundle is unloaded below.
    m_dependsDataList[entry.name] = engine::New<AssetBundleData>(entry.hash, entry.dependencies);
  }
  bundle->Unload(true);
  Log::Info("~~ 依赖数据准备完毕 ~~{}", m_dependsDataList.size());
}

void AssetBundleHelper::InitCache() {
  const std::string folder = PathManager::Path_Cache_Bundle();
  engine::CreateFolder(folder);
  engine::DownloadCache::SetFolder(folder);
}

// Has three outcomes: a bundle still loading queues the callback, a loaded one calls it before
// this method returns, and an unknown one is created and queued for loading. Callers must
// therefore be ready for a callback during the call itself. There is no check of the bundle mode;
// with an empty manifest list, AddToPool answers with null.
void AssetBundleHelper::LoadAssetBundleAsync(const std::string& name, LoadCallback callback, bool AddRefCount) {
  const std::string bundleName = LoadName(name);
  if (const engine::Ref<AssetBundleObject> pooled = m_bundle_pool.Get(bundleName)) {
    if (pooled->isLoading) {
      pooled->AddLoadFinish(std::move(callback));
    } else {
      // A pending unload has to be withdrawn before the object is handed out, or it would still
      // run on a bundle that has a new user.
      if (pooled->isUnLoading) LoaderUpdate::Inst().RemoveUnLoadObject(*pooled);
      if (callback) callback(pooled);
    }
    // Reached for pooled bundles only. Two loads of a new name, both with AddRefCount, leave two
    // references: one from the creation and one from here. The count goes up after the callback,
    // so a callback run above still sees the old one.
    if (AddRefCount) pooled->AddToRefCount(1);
    return;
  }
  if (const engine::Ref<AssetBundleObject> created = AddToPool(bundleName, callback, true)) {
    LoaderUpdate::Inst().AddLoadObject(*created);
  }
}

// Outside bundle mode the callback is not called at all, so a caller must not wait for it. For a
// pooled bundle the reference is added before the callback, the reverse of the asynchronous load.
void AssetBundleHelper::LoadAssetBundleSync(const std::string& name, LoadCallback callback, bool AddRefCount) {
  if (!AssetLoaderHelper::isUseBundle) return;
  const std::string bundleName = LoadName(name);
  if (const engine::Ref<AssetBundleObject> pooled = m_bundle_pool.Get(bundleName)) {
    if (pooled->isUnLoading) LoaderUpdate::Inst().RemoveUnLoadObject(*pooled);
    if (AddRefCount) pooled->AddToRefCount(1);
    if (callback) callback(pooled);
    return;
  }
  if (const engine::Ref<AssetBundleObject> created = AddToPool(bundleName, callback, false)) created->LoadSync();
}

// Expects a name that is already normalized, since it is used unchanged as the manifest and pool
// key. Callback and pool entry are both in place before the caller starts the load, so another
// request for the name during that load finds this object instead of making a second one.
engine::Ref<AssetBundleObject> AssetBundleHelper::AddToPool(const std::string& name, const LoadCallback& callback,
                                                            bool async) {
  if (!m_dependsDataList.contains(name)) {
    if (callback) callback(nullptr);
    return nullptr;
  }
  const auto created = engine::New<AssetBundleObject>(name, async);
  created->AddLoadFinish(callback);
  m_bundle_pool[name] = created;
  return created;
}

// The name is not lower-cased here. A load of "UI/Shop" pools the bundle under its lower-case
// name, so an unload has to ask for "ui/shop" to find it.
void AssetBundleHelper::UnloadAssetBundleAsync(const std::string& name, bool isForce, LoadCallback callback,
                                               float delay) {
  const engine::Ref<AssetBundleObject> pooled = m_bundle_pool.Get(PathManager::SetBundleName(name));
  if (!pooled || pooled->isLoading) return;
  // Callback and delay are stored on the object before UnLoad, so that they are in place when it
  // starts.
  pooled->AddUnLoadFinish(std::move(callback));
  pooled->unLoadDelayTime = delay;
  pooled->UnLoad(isForce);
}

// Works in two passes, because erasing from the pool while walking it would disturb the walk. The
// names are chosen by m_totalRefCount, but whether an object is really unloaded depends on
// RefCount after one reference is taken off.
void AssetBundleHelper::UnloadByRefCount() {
  if (!AssetLoaderHelper::isUseBundle) return;
  std::vector<std::string> unused;
  for (const auto& [name, object] : m_bundle_pool) {
    if (object->m_totalRefCount <= 0 && object->isLoadDone) unused.push_back(name);
  }
  for (const std::string& name : unused) {
    // Looked up again because unloading an earlier bundle may already have removed this one. The
    // local reference also keeps the object alive until its entry is erased.
    const engine::Ref<AssetBundleObject> object = m_bundle_pool.Get(name);
    if (!object) continue;
    if (!object->isLoading) {
      object->AddToRefCount(-1);
      if (object->RefCount() <= 0) object->UnloadMySelf();
    }
    // Erased whatever happened above: an object whose RefCount is still over zero is not unloaded
    // here, yet it leaves the pool too.
    m_bundle_pool.erase(name);
  }
}

bool AssetBundleHelper::IsExistObj(const std::string& bundleName, const std::string& assetName) const {
  const engine::Ref<AssetBundleObject> pooled = m_bundle_pool.Get(PathManager::SetBundleName(bundleName));
  return pooled && pooled->IsExistObj(assetName);
}

engine::Ref<AssetBundleObject> AssetBundleHelper::GetAssetBundleObjectFromCache(const std::string& name) const {
  return m_bundle_pool.Get(PathManager::SetBundleName(name));
}

// When several bundles have loaded an asset of this name, the pool's order decides which one is
// returned.
engine::Ref<AssetObject> AssetBundleHelper::GetAutoAssetObjectFromCache(const std::string& assetName) const {
  for (const auto& [name, object] : m_bundle_pool) {
    if (engine::Ref<AssetObject> asset = object->GetAssetObjectFromCache(assetName)) return asset;
  }
  return nullptr;
}

// Drops only the pool's own reference and unloads nothing; others that hold the object keep it. An
// unknown name just logs a warning.
void AssetBundleHelper::RemoveBundleFromPool(const std::string& name) {
  const std::string bundleName = PathManager::SetBundleName(name);
  if (!m_bundle_pool.erase(bundleName)) Log::Warning(" 卸载的bundle在池中不存在 m_bundleName = " + bundleName);
}

// A snapshot with its own references: callers can change or clear the pool while they walk it, and
// the objects live until the snapshot goes.
std::vector<engine::Ref<AssetBundleObject>> AssetBundleHelper::PooledObjects() const {
  std::vector<engine::Ref<AssetBundleObject>> objects;
  objects.reserve(m_bundle_pool.size());
  for (const auto& entry : m_bundle_pool) objects.push_back(entry.second);
  return objects;
}

// Asks for forced unloads from the last pooled object to the first. The pool is cleared right
// after the requests, without waiting for the short delay each of them carries, so later lookups
// find nothing.
void AssetBundleHelper::UnLoadAll() {
  const std::vector<engine::Ref<AssetBundleObject>> objects = PooledObjects();
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
    UnloadAssetBundleAsync((*object)->BundleName(), true, nullptr, 0.033f);
  }
  m_bundle_pool.clear();
  ClearAllUnloadAssetObject();
  ResourcesHelper::UnLoadMemeroy();
}

void AssetBundleHelper::UnLoadAllNoDelay() {
  // Both queues are emptied before the bundles are closed, so that no waiting load or unload is
  // later carried out on an object torn down here.
  LoaderUpdate::Inst().ClearUnLoadList();
  LoaderUpdate::Inst().ClearReadyLoadList();
  engine::Bundle::UnloadAll(true);
  const std::vector<engine::Ref<AssetBundleObject>> objects = PooledObjects();
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
    (*object)->ClearAsset();
    // The file is closed; what is left of the object must not close it again.
    (*object)->m_ab = nullptr;
  }
  m_bundle_pool.clear();
  ClearAllUnloadAssetObject();
  ResourcesHelper::UnLoadMemeroy();
}

void AssetBundleHelper::SetAllUnLoadingDelayTime(float seconds) {
  LoaderUpdate::Inst().SetAllUnLoadingDelayTime(seconds);
}

void AssetBundleHelper::AddUnLoadFinish(engine::Action<> action) {
  LoaderUpdate::Inst().AddUnLoadFinishCallBack(std::move(action));
}

void AssetBundleHelper::AddLoadFinishCallBack(engine::Action<> action) {
  LoaderUpdate::Inst().AddLoadFinishCallBack(std::move(action));
}

// The limit is tested before the addition, so with alwaysCount at 13 the set can reach 14 names:
// at 13 nothing leaves and the new name makes 14, while at 14 one leaves first. This trimming also
// happens when bundleName is empty or is being removed.
void AssetBundleHelper::AddNoUnLoadBundle(const engine::OptionalText& bundleName,
                                          const engine::OptionalText& unloadBundName, bool remove) {
  if (!m_always_noload_bundles.empty() && static_cast<int64_t>(m_always_noload_bundles.size()) > alwaysCount) {
    if (!unloadBundName || unloadBundName->empty()) {
      // Copied, because a reference to the key would point into the very entry that erase
      // destroys.
      const std::string first = m_always_noload_bundles.begin()->first;
      m_always_noload_bundles.erase(first);
    } else {
      m_always_noload_bundles.erase(*unloadBundName);
    }
  }
  if (!bundleName || bundleName->empty()) return;
  if (remove) {
    m_always_noload_bundles.erase(*bundleName);
  } else {
    m_always_noload_bundles.TryAdd(*bundleName, 1);
  }
}

// If A, B and C are staged, B is spared and C is in the no-unload set, only A is unloaded. The
// sets compare names exactly as given, so a name must be spelled alike in all of them, including
// case and suffix.
void AssetBundleHelper::StartUnLoadBundle() {
  for (const std::string& name : m_ready_unload_bundles.Keys()) {
    if (m_cancal_unload_bundles.contains(name) || m_always_noload_bundles.contains(name)) continue;
    Logger::log(" bundleName " + name, "");
    // Items that PoolManager keeps for the bundle are cleared before its forced unload is
    // requested.
    PoolManager::Inst().ClearBundleItems(name);
    UnloadAssetBundleAsync(name, true, nullptr, 0.033f);
  }
  // Staged and spared names last for one batch, while the no-unload set is kept for the next ones.
  ClearUnloadAssetObject();
  LoaderUpdate::Inst().CheckUnloadFinish();
}

void AssetBundleHelper::ClearUnloadAssetObject() {
  m_ready_unload_bundles.clear();
  m_cancal_unload_bundles.clear();
}

void AssetBundleHelper::ClearAllUnloadAssetObject() {
  ClearUnloadAssetObject();
  m_always_noload_bundles.clear();
}

void AssetBundleHelper::PrintAllLoadedAssetBundles() const {
  int count = 0;
  for (const engine::Ref<engine::Bundle>& bundle : engine::Bundle::AllLoaded()) {
    Log::Warning("LoadedAssetBundle name = {} ; count = {}", bundle->Name(), ++count);
  }
  Log::Warning("PrintAllLoadedAssetBundles count = {}", count);
}

void AssetBundleHelper::PrintAllLoadedAssetBundlesByCache() const {
  int count = 0;
  for (const auto& [name, object] : m_bundle_pool) {
    Log::Info("LoadedAssetBundle name = {} ; totalRefCount = {} ; count = {}", name, object->m_totalRefCount, ++count);
  }
  Log::Info("PrintAllLoadedAssetBundles count = {}", count);
}

// Sorted by name so that two dumps can be compared line by line; only the snapshot is reordered,
// not the pool. With 12 objects the file is "ab-12.txt", its lines count from 0 to 11, and its
// last line says 12. If the file cannot be opened, only the log entry is made.
void AssetBundleHelper::WriteAllLoadedAssetBundlesByCache() const {
  std::vector<engine::Ref<AssetBundleObject>> objects = PooledObjects();
  std::ranges::sort(objects, {}, [](const engine::Ref<AssetBundleObject>& object) { return object->BundleName(); });
  std::string text;
  for (size_t index = 0; index < objects.size(); ++index) {
    text += fmt::format("name = {} ; totalRefCount = {} ; count = {}\n", objects[index]->BundleName(),
                        objects[index]->m_totalRefCount, index);
  }
  text += fmt::format("PrintAllLoadedAssetBundles count = {}", objects.size());
  const LuaFileHelper& files = LuaFileHelper::Inst();
  if (const auto stream = files.OpenFile(files.GetReadAndWritePath(fmt::format("ab-{}.txt", objects.size())),
                                         engine::FileMode::Create)) {
    files.WriteText(stream, text);
    files.CloseStream(stream);
  }
  Log::Info("WriteAllLoadedAssetBundlesByCache count = {}", objects.size());
}

}  // namespace pz::framework
