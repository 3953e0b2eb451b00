/*
 * Loads one asset or scene, either at once or through a request that is polled, and hands the
 * result to the queued callbacks. LoadAsync only starts a request; CheckLoading has to be called
 * until it returns true, and it then stores the object and runs LoadFinish, which LoadSync calls
 * directly. The getters and CreateInstance work on the stored m_obj, so they give none before a
 * load has succeeded. Use is counted in two numbers, one for plain references and one for
 * instances.
 */
#include "assets/AssetObject.h"

#include "assets/AssetBundleObject.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/content/Pictures.h"
#include "engine/content/Resources.h"
#include "engine/content/Scenes.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace pz::framework {
namespace {

using engine::Log;

void LogTwice(void (*write)(std::string), const std::string& prefix, const std::exception& error) {
  write(prefix + error.what());
  write(prefix + engine::StackOf(error));
}

}  // namespace

void AssetObject::Reflect(engine::Class<AssetObject>& type) {
  type.Constructor<std::string>()
      .Field("m_assetName", &AssetObject::m_assetName)
      .Field("m_obj", &AssetObject::m_obj)
      .Field("isScene", &AssetObject::isScene)
      .Field("m_refCount", &AssetObject::m_refCount)
      .Field("m_instanceRefCount", &AssetObject::m_instanceRefCount)
      .Property("m_totalRefCount", &AssetObject::TotalRefCount)
      .Field("m_bundle", &AssetObject::m_bundle)
      .Method("AddLoadFinish", &AssetObject::AddLoadFinish)
      .Method("LoadFinish", &AssetObject::LoadFinish)
      .Method("UnLoad", &AssetObject::UnLoad)
      .Method("UnLoadInstance", &AssetObject::UnLoadInstance)
      .Method("CreateInstance", &AssetObject::CreateInstance)
      .Method("GetTextrue2D", &AssetObject::GetTextrue2D)
      .Method("GetSprite", &AssetObject::GetSprite)
      .Method("GetSpriteFromAtlas", &AssetObject::GetSpriteFromAtlas)
      // These have nothing to do.
      .Method("RefreshView", [](AssetObject&) {})
      .Method("UpdateRefCount", [](AssetObject&) {})
      .Method("CreateAssetObject", [](AssetObject&) {})
      .Method("CreateInstanceView", [](AssetObject&) {})
      .Method("DestoryAssetObject", [](AssetObject&) {});
}

AssetObject::AssetObject(std::string assetName) : m_assetName(std::move(assetName)) { name = m_assetName; }

void AssetObject::AddLoadFinish(AssetObjectLoadedCallBack callback) {
  if (callback) m_callBacks.push_back(std::move(callback));
}

void AssetObject::LoadSync() {
  if (m_assetName.empty()) return Log::Error(" AssetName 没有设置  !!!! ");
  try {
    const AssetBundleObject* bundle = m_bundle.Get();
    if (bundle && bundle->m_ab) {
      m_obj = bundle->m_ab->Load(m_assetName);
      isLoadDone = true;
    } else {
      m_obj = engine::Resources::Load(m_assetName);
    }
  } catch (const std::exception& error) {
    LogTwice(&Log::Error, " Load_TongBu 错误 ", error);
  }
  // Runs after a failed load too, so waiting callers are told. It stands outside the try block:
  // what a callback throws reaches the caller of LoadSync.
  LoadFinish();
}

void AssetObject::LoadAsync() {
  if (m_assetName.empty()) {
    failedToStart_ = true;
    return Log::Error(" AssetName 没有设置  !!!!");
  }
  try {
    const AssetBundleObject* bundle = m_bundle.Get();
    const engine::Ref<engine::Bundle> file = bundle ? bundle->m_ab : nullptr;
    if (file && isScene) {
      const std::vector<std::string> scenes = file->ScenePaths();
      // front() on an empty list would be undefined, so a bundle without scenes ends in the catch
      // block and counts as a load that could not start.
      if (scenes.empty()) engine::Fail("the bundle {} has no scene", file->Name());
      m_scene_request = engine::Scenes::LoadAsync(scenes.front());
    } else if (file) {
      m_request = file->LoadAsync(m_assetName);
    } else if (isScene) {
      m_scene_request = engine::Scenes::LoadAsync(m_assetName);
    } else {
      m_res_request = engine::Resources::LoadAsync(m_assetName);
    }
  } catch (const std::exception& error) {
    failedToStart_ = true;
    LogTwice(&Log::Error, " Load_YiBu 错误 ", error);
  }
}

// Gives false while a request runs and true in the call that finishes the load. LoadFinish drops
// the requests, so a further call without a new load gives false again. A failed start is reported
// once, since its flag is cleared here.
bool AssetObject::CheckLoading() {
  if (failedToStart_) {
    failedToStart_ = false;
  } else if (m_request && m_request->IsDone()) {
    m_obj = m_request->GetAsset();
  } else if (m_res_request && m_res_request->IsDone()) {
    m_obj = m_res_request->GetAsset();
  } else if (!m_scene_request || !m_scene_request->IsDone()) {
    return false;
  }
  try {
    LoadFinish();
  } catch (const std::exception& error) {
    // A throwing callback is only logged, so the load still counts as finished.
    LogTwice(&Log::Warning, "[ CheckLoading LoadFinish ]", error);
  }
  return true;
}

void AssetObject::LoadFinish() {
  // Cleared before the callbacks run, so a load that a callback starts keeps its new request.
  m_request = nullptr;
  m_res_request = nullptr;
  m_scene_request = nullptr;
  const engine::Ref<AssetObject> self(*this);
  std::exception_ptr first;
  // Callbacks that are added meanwhile run too.
  for (size_t index = 0; index < m_callBacks.size(); ++index) {
    // Copied because a callback may add another, and the growing vector could then move the one
    // that is running. With two queued and the first adding a third, the size is 3 at the next
    // check and index 2 runs as well.
    const AssetObjectLoadedCallBack callback = m_callBacks[index];
    try {
      callback(self);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  m_callBacks.clear();
  if (first) std::rethrow_exception(first);
}

void AssetObject::UnLoad() { --m_refCount; }

// With 3 plain references and 2 instances, the first call leaves 3 and 1, a total of 4; the second
// leaves 0 and 0.
void AssetObject::UnLoadInstance() {
  if (--m_instanceRefCount <= 0) m_refCount = 0;
}

engine::Handle<engine::SceneObject> AssetObject::CreateInstance() {
  const engine::Ref<engine::SceneObject> original = engine::Cast<engine::SceneObject>(m_obj);
  if (!original) return nullptr;
  ++m_instanceRefCount;
  return engine::Instantiate(*original);
}

engine::Ref<engine::Object> AssetObject::GetTextrue2D() {
  if (!m_obj) {
    Log::Error(" 你需要获取 Texture2D 是空");
    return nullptr;
  }
  if (!engine::Pictures::IsTexture(m_obj.GetObject())) {
    Log::Error(" 你需要加载 Texture2D 但是实际的物体类型不是 Texture2D ");
    return nullptr;
  }
  ++m_refCount;
  return m_obj;
}

engine::Ref<engine::Object> AssetObject::GetSprite() {
  if (!m_obj) {
    Log::Error(" 你需要获取 Sprite 是空");
    return nullptr;
  }
  // GetTextrue2D checks the type and adds the reference, so nothing is counted here.
  return engine::Pictures::SpriteOfTexture(GetTextrue2D());
}

engine::Ref<engine::Object> AssetObject::GetSpriteFromAtlas(const std::string& spriteName) {
  if (!m_obj) {
    Log::Error(" 你需要获取 Sprite 是空");
    return nullptr;
  }
  return engine::Pictures::SpriteOfAtlas(m_obj, spriteName);
}

}  // namespace pz::framework
