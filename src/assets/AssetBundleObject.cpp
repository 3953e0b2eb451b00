/*
 * Loads one bundle with its dependencies, hands out its assets and tears it down again. A
 * synchronous load runs inside LoadSync; an asynchronous one is started by LoadAsync and then
 * polled through CheckLoading. A bundle that arrives passes through Load_Finish, which fills the
 * list of asset names before the waiting callbacks run. Asset requests leave a record in m_assets,
 * so that later requests for the same key share it. Releasing only queues the object, and
 * UnLoadAsset does the teardown once it is called.
 */
#include "assets/AssetBundleObject.h"

#include <algorithm>

#include "assets/AssetBundleHelper.h"
#include "assets/LoaderUpdate.h"
#include "assets/PoolManager.h"
#include "assets/WebRequestTickMgr.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "framework/data/PathManager.h"

namespace pz::framework {
namespace {

using engine::Log;

constexpr std::string_view kFileScheme = "file://";

// Writes two entries, the message first and the stack second; `between` goes only into the first
// and `stackLabel` only into the second.
void LogTwice(const std::string& prefix, const std::string& between, const std::exception& error,
              const std::string& stackLabel = {}) {
  Log::Error(prefix + between + error.what());
  Log::Error(prefix + stackLabel + engine::StackOf(error));
}

/// Runs every callback, also those that are added meanwhile, whatever one of them throws.
void RunAll(std::vector<AssetBundleObject::AssetBundleLoadCallBack>& callbacks, AssetBundleObject& object) {
  // Keeps the object, and with it the vector, alive should a callback drop the last other
  // reference.
  const engine::Ref<AssetBundleObject> self(object);
  // Goes by index and reads the size anew on each pass, because a callback may append to this
  // vector and so invalidate iterators.
  for (size_t index = 0; index < callbacks.size(); ++index) {
    // A copy, since an append during the call can reallocate the vector and move the callback that
    // is running.
    const AssetBundleObject::AssetBundleLoadCallBack callback = callbacks[index];
    try {
      callback(self);
    } catch (const std::exception& error) {
      Log::Error(std::string("加载完成出现错误 ") + error.what());
      Log::Error(std::string("加载完成出现错误 ") + engine::StackOf(error));
    }
  }
  // Freed now, while it is in the cache, rather than when the bundle unloads.
  std::exchange(callbacks, {});
}

}  // namespace

void AssetBundleObject::Reflect(engine::Class<AssetBundleObject>& type) {
  type.Property("m_bundleName", &AssetBundleObject::BundleName, &AssetBundleObject::SetBundleName)
      .Property("m_path", &AssetBundleObject::Path)
      .Property("m_refCount", &AssetBundleObject::RefCount, &AssetBundleObject::SetRefCount)
      .Property(
          "m_assetRefCount", [](const AssetBundleObject& object) { return object.m_assetRefCount; },
          [](AssetBundleObject& object, int count) {
            // Setting 2 while m_refCount is 1 makes the total 3. A later SetRefCount overwrites
            // the total with its own count.
            object.m_assetRefCount = count;
            object.m_totalRefCount = count + object.m_refCount;
          })
      .Field("m_totalRefCount", &AssetBundleObject::m_totalRefCount)
      .Field("m_dependCount", &AssetBundleObject::m_dependCount)
      .Field("m_ab", &AssetBundleObject::m_ab)
      .Field("m_depends", &AssetBundleObject::m_depends)
      .Field("isSceneBundle", &AssetBundleObject::isSceneBundle)
      .Field("hash", &AssetBundleObject::hash)
      .Field("inLocal", &AssetBundleObject::inLocal)
      .Field("inCaching", &AssetBundleObject::inCaching)
      .Field("all_assetNames", &AssetBundleObject::all_assetNames)
      .Field("webLoadTick", &AssetBundleObject::webLoadTick)
      .Method("AddLoadFinish", &AssetBundleObject::AddLoadFinish)
      .Method("AddUnLoadFinish", &AssetBundleObject::AddUnLoadFinish)
      .Method("UnLoad", &AssetBundleObject::UnLoad)
      .Method("UnloadMySelf", &AssetBundleObject::UnloadMySelf)
      .Method("ClearAsset", &AssetBundleObject::ClearAsset)
      .Method("IsExistObj", &AssetBundleObject::IsExistObj)
      .Method("GetAssetObjectFromCache", &AssetBundleObject::GetAssetObjectFromCache)
      .Method("LoadAssetObject_TongBu", &AssetBundleObject::LoadAssetObject_TongBu)
      .Method("LoadAssetObject_YiBu", &AssetBundleObject::LoadAssetObject_YiBu)
      .Method("HandleSceneBundle", &AssetBundleObject::HandleSceneBundle)
      .Method("GetRealName", [](AssetBundleObject&, std::string_view text) { return PathManager::GetRealName(text); })
      .Method("GetDeleteSuffix",
              [](AssetBundleObject&, std::string_view text) { return PathManager::GetDeleteSuffix(text); })
      .Method("DeleteClone", [](AssetBundleObject&, std::string_view text) { return PathManager::DeleteClone(text); })
      // These have nothing to do.
      .Method("ResetName", [](AssetBundleObject&) {})
      .Method("UpdateAssetRefCount", [](AssetBundleObject&) {})
      .Method("UpdateAssetRef", [](AssetBundleObject&) {})
      .Method("CreateDepend", [](AssetBundleObject&) {})
      .Method("RemoveAsset", [](AssetBundleObject&) {})
      .Method("Destory", [](AssetBundleObject&) {});
}

AssetBundleObject::AssetBundleObject(std::string bundleName, bool async) : isAsync(async) {
  // Has to come before SetBundleName, which passes the hash to the download cache; in the other
  // order the lookup would use a hash that is not set yet.
  if (const auto* data = AssetBundleHelper::Inst().m_dependsDataList.Find(bundleName)) hash = (*data)->hash;
  SetBundleName(std::move(bundleName));
  if (!inLocal && !inCaching) webLoadTick = engine::Time::RealtimeSinceStartup();
  name = m_bundleName;
}

void AssetBundleObject::SetBundleName(std::string bundleName) {
  m_bundleName = std::move(bundleName);
  const AssetBundleHelper& registry = AssetBundleHelper::Inst();
  // The entry and the number of the reading it came from are stored as a pair; ManifestEntry
  // compares that number to tell whether the entry is out of date.
  data_ = registry.m_dependsDataList.Get(m_bundleName);
  dataReading_ = registry.ManifestReadings();
  m_path = PathManager::GetBundlePath(m_bundleName, inLocal);
  // The cache is not asked about a local file, so the two flags are not both true here. Both false
  // means that the bundle has to be downloaded, which is what the constructor and Load_Finish test
  // for.
  inCaching = !inLocal && engine::DownloadCache::IsCached(m_path, hash);
}

void AssetBundleObject::AddToRefCount(int change) { SetRefCount(m_refCount + change); }

// Only stores the callback, without looking whether the load is over. One that is added after
// Load_Finish has emptied the list waits until Load_Finish runs again.
void AssetBundleObject::AddLoadFinish(AssetBundleLoadCallBack callback) {
  if (callback) m_callBacks.push_back(std::move(callback));
}

void AssetBundleObject::AddUnLoadFinish(AssetBundleLoadCallBack callback) {
  if (callback) m_unloadCallBacks.push_back(std::move(callback));
}

// Searches the manifest again only if it was read since: an entry from reading 1 is replaced once
// the registry is at reading 2. The result may be none, and the reference is to a member that a
// later call can change.
const engine::Ref<AssetBundleData>& AssetBundleObject::ManifestEntry() {
  const AssetBundleHelper& registry = AssetBundleHelper::Inst();
  if (dataReading_ != registry.ManifestReadings()) {
    data_ = registry.m_dependsDataList.Get(m_bundleName);
    dataReading_ = registry.ManifestReadings();
  }
  return data_;
}

void AssetBundleObject::LoadDependencies(bool async) {
  AssetBundleHelper& registry = AssetBundleHelper::Inst();
  // Held, so that a manifest read again from a callback leaves the list as it is.
  const engine::Ref<AssetBundleData> data = ManifestEntry();
  if (!data || data->depends.empty()) return;
  const std::vector<std::string>& depends = data->depends;
  // Set to the full number before the first request, since a dependency can report inside its own
  // request. With three of them the count goes 3, 2, 1, 0, and CheckLoading goes on only at 0;
  // counting up along the way could show 0 too early.
  m_dependCount = static_cast<int>(depends.size());
  // A handle, so that a pending report does not keep this object alive; the report finds none and
  // returns if the object has gone.
  const engine::Handle<AssetBundleObject> self(*this);
  for (const std::string& dependency : depends) {
    AssetBundleLoadCallBack report = [self, async](engine::Ref<AssetBundleObject> loaded) {
      AssetBundleObject* object = self.Get();
      if (!object) return;
      // A surplus report is dropped here because it would take the count to -1, and CheckLoading
      // waits for exactly 0.
      if (async && object->m_dependCount <= 0) {
        return Log::Error("错误---> 依赖还没有减少已经变成了 0 " + (loaded ? loaded->name : std::string()));
      }
      --object->m_dependCount;
      object->m_depends.push_back(std::move(loaded));
    };
    async ? registry.LoadAssetBundleAsync(dependency, report, true)
          : registry.LoadAssetBundleSync(dependency, report, true);
  }
}

void AssetBundleObject::LoadSync() {
  try {
    LoadDependencies(false);
    if (inLocal) {
      m_ab = engine::Bundle::LoadFromFile(m_path);
    } else {
      // The request's stall time-out bounds the wait.
      const engine::Ref<engine::BundleRequest> request = engine::BundleRequest::Send(m_path, hash);
      request->Wait();
      if (!request->ErrorText().empty()) Log::Error("bundle load error" + request->ErrorText());
      m_ab = request->GetBundle();
    }
    // On this path m_async_request was not set, so Load_Finish leaves the m_ab taken above as it
    // is.
    if (m_ab) {
      Load_Finish();
    } else {
      Log::Warning(" 没有找到 bundleName = " + name + " 的bundle ");
    }
  } catch (const std::exception& error) {
    LogTwice(" 同步加载bundle出错 bundleName = " + name, "", error);
  }
}

void AssetBundleObject::LoadAsync() {
  try {
    LoadDependencies(true);
    if (inLocal) {
      const std::string address = engine::Contains(m_path, kFileScheme) ? m_path : std::string(kFileScheme) + m_path;
      m_async_request = engine::BundleRequest::Send(address);
    } else {
      m_async_request = engine::BundleRequest::Send(m_path, hash);
    }
  } catch (const std::exception& error) {
    // With no request stored, CheckLoading would return false at each call; the flag lets it go on
    // to Load_Finish, so that the callbacks still run.
    failedToStart_ = true;
    LogTwice(" 异步加载bundle出错 bundleName = " + name, " Error ", error, " Stack ");
  }
}

// Meant to be polled. False means that a dependency or the request is still pending; by the time
// it returns true, the load callbacks have run.
bool AssetBundleObject::CheckLoading() {
  if (m_dependCount != 0) return false;
  if (!std::exchange(failedToStart_, false)) {
    if (!m_async_request || !m_async_request->IsDone()) return false;
    // An error is only logged. Control still reaches Load_Finish, so that those who wait get their
    // answer, with m_ab none.
    if (!m_async_request->ErrorText().empty()) {
      Log::Error("bundle load error" + m_async_request->ErrorText());
      Log::Error("bundle load error path" + m_path);
    }
  }
  Load_Finish();
  return true;
}

void AssetBundleObject::Load_Finish() {
  // Taken out of the member first, so that the callbacks below already see no pending request. If
  // GetBundle throws, m_ab keeps its former value.
  if (const engine::Ref<engine::BundleRequest> request = std::exchange(m_async_request, nullptr)) {
    try {
      m_ab = request->GetBundle();
    } catch (const std::exception& error) {
      Log::Error("bundle load error" + std::string(error.what()));
    }
  }
  if (!inLocal && !inCaching && webLoadTick > 0) WebRequestTickMgr::Inst().AddWebRequestTick(name);
  if (m_ab) {
    // Emptied first, so that finishing twice does not list names twice. The names are stored in
    // reduced form, and a lookup must reduce the requested name alike, since IsExistObj compares
    // exactly.
    all_assetNames.clear();
    for (const std::string& path : m_ab->AssetPaths()) {
      all_assetNames.push_back(PathManager::GetDeleteSuffix(PathManager::GetRealName(path)));
    }
  }
  RunAll(m_callBacks, *this);
}

// With two references the first unforced call leaves one and queues nothing; the second reaches 0
// and queues the unload. A forced call zeroes only the total and leaves m_refCount as it was.
void AssetBundleObject::UnLoad(bool isForce) {
  if (isLoading) return;
  if (isForce) {
    m_totalRefCount = 0;
    UnloadMySelf();
    return;
  }
  AddToRefCount(-1);
  if (m_refCount <= 0) UnloadMySelf();
}

void AssetBundleObject::UnloadMySelf() { LoaderUpdate::Inst().AddUnLoadObject(*this); }

// A name that is absent from the pool does not count as replaced; only a different object under
// the same name does.
bool AssetBundleObject::IsReplaced() const {
  const engine::Ref<AssetBundleObject> pooled = AssetBundleHelper::Inst().m_bundle_pool.Get(m_bundleName);
  return pooled && pooled.Get() != this;
}

void AssetBundleObject::ReleaseDependencies() {
  AssetBundleHelper& registry = AssetBundleHelper::Inst();
  // Moved out before the loop, so that a repeated call finds an empty list and no dependency is
  // released twice for one report.
  const std::vector<engine::Ref<AssetBundleObject>> depends = std::exchange(m_depends, {});
  for (const engine::Ref<AssetBundleObject>& dependency : depends) {
    // A dependency that the manifest lacks reported none.
    if (dependency) {
      registry.UnloadAssetBundleAsync(dependency->BundleName(), false, nullptr, registry.unloadDependBundleTime);
    }
  }
}

void AssetBundleObject::UnLoadAsset() {
  // Leaving the pool below may drop the last other reference, and members are still used up to
  // that point.
  const engine::Ref<AssetBundleObject> self(*this);
  ReleaseDependencies();
  RunAll(m_unloadCallBacks, *this);
  // After the pool was emptied, a fresh load may own the name, its pool bucket and its lent instances.
  const bool replaced = IsReplaced();
  if (!replaced) PoolManager::Inst().ClearBundleItems(m_bundleName);
  if (m_ab) {
    m_assets.clear();
    // The member is emptied before the bundle closes. Passing true also destroys the objects
    // loaded from it, which is why the pooled instances and asset records are cleared beforehand.
    std::exchange(m_ab, nullptr)->Unload(true);
  } else {
    Log::Error(" 还没有卸载 AssetBundle 已经是 null 了 " + name);
  }
  // A bundle whose load failed leaves the pool too, so that the next load tries again.
  if (!replaced) AssetBundleHelper::Inst().RemoveBundleFromPool(m_bundleName);
}

bool AssetBundleObject::IsExistObj(const std::string& assetName) const {
  return std::ranges::find(all_assetNames, assetName) != all_assetNames.end();
}

// Removes the clone mark and lower-cases the name, so an instance's name finds its asset. The
// record returned may still be loading, as asynchronous requests store theirs before the load
// starts.
engine::Ref<AssetObject> AssetBundleObject::GetAssetObjectFromCache(const std::string& assetName) const {
  return m_assets.Get(engine::ToLower(PathManager::DeleteClone(assetName)));
}

engine::Ref<AssetObject> AssetBundleObject::AddAsset(const std::string& key) {
  const auto asset = engine::New<AssetObject>(key);
  asset->m_bundle = *this;
  m_assets[key] = asset;
  return asset;
}

void AssetBundleObject::LoadAssetObject_TongBu(const std::string& assetName, AssetCallback callback) {
  const std::string key = PathManager::GetAssetName(assetName);
  if (const engine::Ref<AssetObject> loaded = m_assets.Get(key)) {
    if (callback) callback(loaded);
    return;
  }
  if (!IsExistObj(key)) return;
  const engine::Ref<AssetObject> asset = AddAsset(key);
  // Must precede LoadSync, which finishes inside the call and would otherwise find no callback to
  // run.
  asset->AddLoadFinish(std::move(callback));
  asset->isAsync = false;
  asset->LoadSync();
}

void AssetBundleObject::LoadAssetObject_YiBu(const std::string& assetName, AssetCallback callback, bool isScene) {
  const std::string key = engine::ToLower(
      PathManager::DeleteClone(PathManager::GetDeleteSuffixNoLower(PathManager::GetRealName(assetName))));
  if (const engine::Ref<AssetObject> loaded = m_assets.Get(key)) {
    // Joins the load under way instead of starting a second one. If the asset is already there,
    // the callback runs before this method returns, so callers must be ready for an immediate
    // answer.
    if (loaded->isLoading) {
      loaded->AddLoadFinish(std::move(callback));
    } else if (callback) {
      callback(loaded);
    }
    return;
  }
  // A scene is requested even if all_assetNames does not list it.
  if (!isScene && !IsExistObj(key)) {
    if (callback) callback(nullptr);
    return;
  }
  const auto asset = engine::New<AssetObject>(key);
  asset->m_bundle = *this;
  isSceneBundle = isScene;
  if (isScene) {
    asset->AddLoadFinish({this, &AssetBundleObject::HandleSceneBundle});
  }
  asset->isScene = isScene;
  // Stored before it is queued, so that a request for the same key in the meantime finds this
  // record.
  m_assets[key] = asset;
  asset->isAsync = true;
  asset->AddLoadFinish(std::move(callback));
  LoaderUpdate::Inst().AddLoadObject(*asset);
}

void AssetBundleObject::HandleSceneBundle(engine::Ref<AssetObject> asset) {
  if (!asset) return;
  // The bundle is taken from the record. If it is gone or already closed, nothing is left to do.
  AssetBundleObject* bundle = asset->m_bundle.Get();
  if (!bundle || !bundle->m_ab) return;
  // False keeps the loaded objects alive, unlike the true in UnLoadAsset, because the scene goes
  // on using them. Once the name has left the pool, this closed object is no longer found under
  // it.
  std::exchange(bundle->m_ab, nullptr)->Unload(false);
  bundle->m_assets.erase(asset->m_assetName);
  AssetBundleHelper::Inst().RemoveBundleFromPool(bundle->m_bundleName);
}

}  // namespace pz::framework
