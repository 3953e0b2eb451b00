/*
 * Gives callers one place to load, instantiate and release assets, from bundles or from the
 * engine's resources. A bundle request first gets the bundle from AssetBundleHelper and then asks
 * it for the asset; a resource request keeps its record in resAssetPool. The scene, unit and
 * release methods that serve both sources choose by isUseBundle, so the switch has to stand the
 * same way when an asset is released as when it was loaded. Asynchronous records are queued with
 * LoaderUpdate, while synchronous ones load inside the call. The detail levels kept here are
 * separate from loading, and only the shader level informs listeners.
 */
#include "assets/AssetLoaderHelper.h"

#include <algorithm>

#include "assets/AssetBundleHelper.h"
#include "assets/AutoUnloadAB.h"
#include "assets/LoaderUpdate.h"
#include "assets/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/content/Bundle.h"
#include "engine/content/Resources.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/data/PathManager.h"

namespace pz::framework {
namespace {

using engine::Log;

constexpr int kShaderLodBase = 135;
constexpr int kShaderLodStep = 45;

}  // namespace

// SetLodLevel, SetSceneLOD and SetEffectLOD only store their value. SetShaderLOD is bound to a
// real method because it also changes the engine's limit and calls the listeners. Destory can be
// called but does nothing.
void AssetLoaderHelper::Reflect(engine::Class<AssetLoaderHelper>& type) {
  type.StaticProperty("Inst", &AssetLoaderHelper::Inst)
      .Field("shaderLodChange", &AssetLoaderHelper::shaderLodChange)
      .Field("LodLevel", &AssetLoaderHelper::LodLevel)
      .Field("SceneLevel", &AssetLoaderHelper::SceneLevel)
      .Field("EffectLevel", &AssetLoaderHelper::EffectLevel)
      .Field("ShaderLevel", &AssetLoaderHelper::ShaderLevel)
      .Field("m_showEffect", &AssetLoaderHelper::m_showEffect)
      .StaticField("isUseBundle", &isUseBundle)
      .StaticField("isUseAsync", &isUseAsync)
      .Method("LoadAssetAsync", &AssetLoaderHelper::LoadAssetAsync)
      .Method("LoadAsset", &AssetLoaderHelper::LoadAsset)
      .Method("LoadAssetResAsync", &AssetLoaderHelper::LoadAssetResAsync)
      .Method("LoadAssetRes", &AssetLoaderHelper::LoadAssetRes)
      .Method("LoadSceneAsync", &AssetLoaderHelper::LoadSceneAsync)
      .Method("UnLoadSceneAsync", &AssetLoaderHelper::UnLoadSceneAsync)
      .Method("LoadAssetAllAsync", &AssetLoaderHelper::LoadAssetAllAsync)
      .Method("PreLoadAssetAllAsync", &AssetLoaderHelper::PreLoadAssetAllAsync)
      .Method("LoadAssetUnit", &AssetLoaderHelper::LoadAssetUnit)
      .Method("LoadAssetUnitAsync", &AssetLoaderHelper::LoadAssetUnitAsync)
      .Method("CreateInstance", &AssetLoaderHelper::CreateInstance)
      .Method("UnLoad", &AssetLoaderHelper::UnLoad)
      .Method("UnLoadBundlePrefab", &AssetLoaderHelper::UnLoadBundlePrefab)
      .Method("DestoryUI", &AssetLoaderHelper::DestoryUI)
      .Method("DestoryInstance", &AssetLoaderHelper::DestoryInstance)
      .Method("Destory", [](AssetLoaderHelper&, const std::string&, const std::string&, bool) {})
      .Method("AddAutoUnloadABComp", &AssetLoaderHelper::AddAutoUnloadABComp)
      .Method("SetLodLevel", [](AssetLoaderHelper& self, int level) { self.LodLevel = level; })
      .Method("GetLodLevel", [](AssetLoaderHelper& self) { return self.LodLevel; })
      .Method("SetSceneLOD", [](AssetLoaderHelper& self, int level) { self.SceneLevel = level; })
      .Method("GetSceneLODLevel", [](AssetLoaderHelper& self) { return self.SceneLevel; })
      .Method("SetEffectLOD", [](AssetLoaderHelper& self, int level) { self.EffectLevel = level; })
      .Method("GetEffectLODLevel", [](AssetLoaderHelper& self) { return self.EffectLevel; })
      .Method("SetShaderLOD", &AssetLoaderHelper::SetShaderLOD)
      .Method("GetShaderLODLevel", [](AssetLoaderHelper& self) { return self.ShaderLevel; })
      .Method("ShowEffect", [](AssetLoaderHelper& self, bool show) { self.m_showEffect = show; })
      .Method("GetShowEffect", [](AssetLoaderHelper& self) { return self.m_showEffect; })
      .Method("GetLodString", &AssetLoaderHelper::GetLodString)
      .Method("SetScreenSize", &AssetLoaderHelper::SetScreenSize)
      .Method("SetTargetFrameRate", [](AssetLoaderHelper&, int frame) { engine::Application::targetFrameRate = frame; })
      .Method("SetQuailty", [](AssetLoaderHelper&, int level) { engine::QualitySettings::SetQualityLevel(level); });
}

AssetLoaderHelper& AssetLoaderHelper::Inst() { return engine::Singleton<AssetLoaderHelper>(); }

// Returns the loaded object if it is of the wanted class or one derived from it. Otherwise the
// same name is loaded again as that class, since one name can stand for objects of several types.
// A record without an object gives none.
engine::Ref<engine::Object> AssetLoaderHelper::AsType(const engine::Ref<AssetObject>& record,
                                                      const engine::ClassInfo& type) {
  if (!record || !record->m_obj) return nullptr;
  if (engine::ClassOf(*record->m_obj)->IsA(type)) return record->m_obj;
  // From where the record's own load took it.
  const AssetBundleObject* bundle = record->m_bundle.Get();
  // A record that has no bundle, or whose bundle has been closed, is looked up in the resources.
  return bundle && bundle->m_ab ? bundle->m_ab->Load(record->m_assetName, type)
                                : engine::Resources::Load(record->m_assetName, type);
}

void AssetLoaderHelper::LoadAssetAsync(const std::string& bundleName, const std::string& assetName,
                                       AssetCallback callBack, bool AddRefCount) {
  // Either empty name ends the request with a warning, and the callback is not called.
  if (assetName.empty()) return Log::Warning(" 预制 名字是空  bundleName " + bundleName);
  if (bundleName.empty()) return Log::Warning(" Bundle 名字是空  prefabName " + assetName);
  AssetBundleHelper::Inst().LoadAssetBundleAsync(
      bundleName,
      [assetName, callBack](engine::Ref<AssetBundleObject> bundle) {
        // A failed load can still deliver an object, one without m_ab. Its list of names is empty
        // if it never loaded, so LoadAssetObject_YiBu answers with none, just as the branch for a
        // missing object does.
        if (bundle) {
          bundle->LoadAssetObject_YiBu(assetName, callBack, false);
        } else if (callBack) {
          callBack(nullptr);
        }
      },
      AddRefCount);
}

// The callback is not certain to run: a bundle that fails to load synchronously runs no callbacks,
// and an asset that the bundle lacks is passed over in silence. Callers should treat a missing
// answer as a failure.
void AssetLoaderHelper::LoadAsset(const std::string& bundleName, const std::string& assetName, AssetCallback callBack,
                                  bool AddRefCount) {
  AssetBundleHelper::Inst().LoadAssetBundleSync(
      bundleName,
      [assetName, callBack](engine::Ref<AssetBundleObject> bundle) {
        if (bundle) {
          bundle->LoadAssetObject_TongBu(assetName, callBack);
        } else if (callBack) {
          callBack(nullptr);
        }
      },
      AddRefCount);
}

void AssetLoaderHelper::LoadAssetResAsync(const std::string& assetName, AssetCallback callBack) {
  LoadRes(assetName, std::move(callBack), true);
}

void AssetLoaderHelper::LoadAssetRes(const std::string& assetName, AssetCallback callBack) {
  LoadRes(assetName, std::move(callBack), false);
}

void AssetLoaderHelper::LoadRes(const std::string& assetName, AssetCallback callBack, bool async) {
  // The pool is keyed by the name exactly as given, so two spellings of one asset make two
  // records, and UnLoad needs the same spelling again.
  if (const engine::Ref<AssetObject> pooled = resAssetPool.Get(assetName)) {
    if (pooled->isLoading) {
      // The asset is loaded once for all who ask meanwhile; the callback joins those already
      // waiting on the record.
      pooled->AddLoadFinish(std::move(callBack));
    } else if (callBack) {
      callBack(pooled);
    }
    return;
  }
  const auto record = engine::New<AssetObject>(assetName);
  record->AddLoadFinish(std::move(callBack));
  record->isAsync = async;
  // Entered before the load starts, so that a request made from within it finds this record. If
  // the name is taken after all, the load goes on with a record that the pool does not hold.
  if (!resAssetPool.TryAdd(assetName, record)) {
    Log::Warning(" [Res] 还没有加载池中就已经有了素材 AssetName = " + assetName);
  }
  // The synchronous branch runs the callback before returning, which is why it was added to the
  // record above.
  async ? LoaderUpdate::Inst().AddLoadObject(*record) : record->LoadSync();
}

void AssetLoaderHelper::LoadSceneAsync(const std::string& sceneName, AssetCallback callBack) {
  if (isUseBundle) {
    // The scene "Main" is looked for in the bundle "scene_main.host3d". UnLoadSceneAsync builds
    // the same name, so the two must change together.
    AssetBundleHelper::Inst().LoadAssetBundleAsync(
        "scene_" + engine::ToLower(sceneName) + ".host3d",
        [sceneName, callBack](engine::Ref<AssetBundleObject> bundle) {
          if (bundle) {
            bundle->LoadAssetObject_YiBu(sceneName, callBack, true);
          } else if (callBack) {
            callBack(nullptr);
          }
        },
        true);
    return;
  }
  // The record finishes with the scene, so that the callback sees it loaded.
  const auto record = engine::New<AssetObject>(sceneName);
  // The record is not entered in resAssetPool, so a second request for the same scene makes a
  // record of its own.
  record->isScene = true;
  record->AddLoadFinish(std::move(callBack));
  LoaderUpdate::Inst().AddLoadObject(*record);
}

void AssetLoaderHelper::UnLoadSceneAsync(const std::string& sceneName) {
  AssetBundleHelper& registry = AssetBundleHelper::Inst();
  // Goes to the bundle registry whatever isUseBundle says, with the delay that is set for scenes.
  registry.UnloadAssetBundleAsync("scene_" + engine::ToLower(sceneName) + ".host3d", true, nullptr,
                                  registry.unloadSceneTime);
}

void AssetLoaderHelper::LoadAssetAllAsync(const std::string& bundleName, AssetCallback callBack) {
  LoadAll(bundleName, std::move(callBack), nullptr);
}

void AssetLoaderHelper::PreLoadAssetAllAsync(const std::string& bundleName, AssetCallback callBack,
                                             Progress load_progress) {
  LoadAll(bundleName, std::move(callBack), std::move(load_progress));
}

// Creates an instance of each asset in the bundle and hands it straight back to the pool, so that
// later requests find it there. The callback only signals the end: its argument is none after
// success as well as after failure.
void AssetLoaderHelper::LoadAll(const std::string& bundleName, AssetCallback callBack, Progress progress) {
  const auto finish = [callBack](const engine::Ref<AssetBundleObject>&) {
    if (callBack) callBack(nullptr);
  };
  AssetBundleHelper::Inst().LoadAssetBundleAsync(
      bundleName,
      [bundleName, finish, progress](engine::Ref<AssetBundleObject> bundle) {
        // Both tests are needed, because a failed asynchronous load reports an object whose m_ab
        // is none.
        if (!bundle || !bundle->m_ab) {
          Log::Warning("[ LoadAssetAllAsync ] ab load failed ; bundleName = " + bundleName);
          return finish(nullptr);
        }
        // A bundle without assets has nothing to wait for.
        if (bundle->all_assetNames.empty()) return finish(bundle);
        try {
          // Shared by the callbacks, which may run after this function has returned.
          const auto answers = std::make_shared<int>(0);
          const int total = static_cast<int>(bundle->all_assetNames.size());
          const std::string bucket = bundle->BundleName();
          // Walks a copy, since a callback that runs during the loop could change the bundle's own
          // list.
          for (const std::string& assetName : std::vector(bundle->all_assetNames)) {
            PoolManager::Inst().GetItemAsync(
                assetName, nullptr, bucket,
                [=](engine::Handle<engine::SceneObject> instance) {
                  // An asset that gives no instance is not pooled but still counts as answered;
                  // otherwise the total would not be reached.
                  if (instance) {
                    PoolManager::Inst().BindAssetToBundle(assetName, bucket);
                    PoolManager::Inst().ReturnItem(instance);
                  }
                  ++*answers;
                  if (progress) progress(*answers, total);
                  // With three assets the progress goes 1 of 3, 2 of 3, 3 of 3, and only the last
                  // answer calls finish. The captured bundle stays referenced until then.
                  if (*answers == total) finish(bundle);
                },
                false);
          }
        } catch (const std::exception& error) {
          Log::Warning(std::string("[ LoadAssetAllAsync ]") + error.what());
          Log::Warning("[ LoadAssetAllAsync ] bundleName = " + bundleName);
        }
      },
      false);
}

// The result stays none if the load gives no answer, as for a name that the bundle lacks.
// AddRefCount is false here but true in LoadAssetUnitAsync, so the two differ in what has to be
// given back later.
engine::Ref<engine::Object> AssetLoaderHelper::LoadAssetUnit(const std::string& assetName,
                                                             const std::string& bundleName,
                                                             const engine::ClassInfo& type) {
  engine::Ref<engine::Object> result;
  const AssetCallback take = [&result, &type](engine::Ref<AssetObject> record) { result = AsType(record, type); };
  isUseBundle ? LoadAsset(bundleName, assetName, take, false) : LoadAssetRes(assetName, take);
  return result;
}

void AssetLoaderHelper::LoadAssetUnitAsync(const std::string& assetName, const std::string& bundleName,
                                           const engine::ClassInfo& type,
                                           engine::Action<engine::Ref<engine::Object>> callBack) {
  // Captured as a pointer because the answer may come after this call has returned; the class
  // description must therefore outlive the load.
  const engine::ClassInfo* wanted = &type;
  const AssetCallback deliver = [wanted, callBack](engine::Ref<AssetObject> record) {
    if (callBack) callBack(AsType(record, *wanted));
  };
  isUseBundle ? LoadAssetAsync(bundleName, assetName, deliver, true) : LoadAssetResAsync(assetName, deliver);
}

engine::Handle<engine::SceneObject> AssetLoaderHelper::CreateInstance(const engine::Ref<AssetObject>& ass,
                                                                      engine::Vector3 startPos, Parent parentIns,
                                                                      const std::string&) {
  if (!ass) return nullptr;
  const engine::Handle<engine::SceneObject> instance = ass->CreateInstance();
  if (!instance) return nullptr;
  engine::Transform& transform = instance->GetTransform();
  // The parent comes first, since the scale and position set next are relative to it. Without a
  // parent the instance is put at the root. The prefab's own scale and position are overwritten,
  // while its rotation is not set here.
  transform.SetParent(parentIns ? engine::Handle<engine::Transform>(parentIns->GetTransform()) : nullptr, false);
  transform.SetLocalScale({1, 1, 1});
  transform.SetLocalPosition(startPos);
  return instance;
}

void AssetLoaderHelper::UnLoad(const std::string& assetName, const std::string& bundleName, bool isInstance,
                               bool deleteBundle, float delayTime) {
  if (!isUseBundle) {
    // In this mode bundleName, deleteBundle and delayTime have no effect.
    const engine::Ref<AssetObject> record = resAssetPool.Get(assetName);
    if (!record) return Log::Warning("[RES] 你正在尝试卸载一个不在池中的资源 " + assetName);
    if (isInstance) {
      record->UnLoadInstance();
      // The last instance takes the record out of the pool even if other references remain in the
      // total. The local reference keeps the record valid for the check below, and erasing the
      // name a second time changes nothing.
      if (record->m_instanceRefCount <= 0) resAssetPool.erase(assetName);
    } else {
      record->UnLoad();
    }
    if (record->TotalRefCount() <= 0) resAssetPool.erase(assetName);
    return;
  }
  // Bundle records are stored under reduced names, so the requested name is reduced before the
  // lookup, unlike in the resource branch above.
  const std::string key = PathManager::GetAssetName(assetName);
  AssetBundleHelper& registry = AssetBundleHelper::Inst();
  engine::Ref<AssetObject> record;
  std::string release;
  if (bundleName.empty()) {
    // Without a bundle name the registry searches by asset, and the bundle to release is taken
    // from the record. If the record has no owner, `release` stays empty and only the asset is
    // released.
    record = registry.GetAutoAssetObjectFromCache(key);
    if (!record) return Log::Warning("[BUNDLE] 你正在尝试卸载一个不在池中的资源 " + key);
    if (const AssetBundleObject* owner = record->m_bundle.Get()) release = owner->BundleName();
  } else {
    const engine::Ref<AssetBundleObject> bundle = registry.GetAssetBundleObjectFromCache(bundleName);
    if (!bundle) return Log::Warning("[BUNDLE] 你正在尝试卸载一个不在池中的Bundle " + bundleName);
    record = bundle->GetAssetObjectFromCache(key);
    // Only a warning, without a return: the bundle can still be released below when its asset
    // record is already gone. An unknown bundle, by contrast, ends the call.
    if (!record) Log::Warning("[BUNDLE] 你正在尝试卸载一个不在池中的资源 " + key);
    release = bundle->BundleName();
  }
  // The asset gives up its reference before the release of its bundle is requested.
  if (record) isInstance ? record->UnLoadInstance() : record->UnLoad();
  if (deleteBundle && !release.empty()) registry.UnloadAssetBundleAsync(release, false, nullptr, delayTime);
}

// Queues the unload however many references are left, zeroing the total as a forced UnLoad does. A
// bundle that is still loading is left alone.
void AssetLoaderHelper::UnLoadBundlePrefab(const std::string& bundleName) {
  const engine::Ref<AssetBundleObject> bundle = AssetBundleHelper::Inst().GetAssetBundleObjectFromCache(bundleName);
  if (!bundle || bundle->isLoading) return;
  bundle->m_totalRefCount = 0;
  LoaderUpdate::Inst().AddUnLoadObject(*bundle);
}

void AssetLoaderHelper::DestoryUI(Parent inst, const std::string& prefabName, const std::string& bundleName,
                                  bool deleteBundle, float delayTime) {
  if (!engine::Application::IsPlaying()) return;
  std::string released = prefabName;
  if (inst) {
    // The name has to be read before the instance is destroyed. It stands in only when the caller
    // gave no prefab name.
    if (released.empty()) released = inst->name;
    engine::Destroy(inst);
  }
  // Also reached without an instance if a prefab name was given. In resource mode the instance is
  // destroyed but its record keeps its counts.
  if (isUseBundle && !released.empty()) UnLoad(released, bundleName, true, deleteBundle, delayTime);
}

// Destroys the instance and nothing more; the names and the flag are ignored, and no asset or
// bundle reference is given back.
void AssetLoaderHelper::DestoryInstance(Parent inst, const std::string&, const std::string&, bool) {
  if (inst) engine::Destroy(inst);
}

// An object carries at most one such component from here, and the first bundle name stays: a
// second call with another name changes nothing.
void AssetLoaderHelper::AddAutoUnloadABComp(Parent obj, const std::string& ab_name) {
  if (!obj || obj->GetComponent<AutoUnloadAB>()) return;
  obj->AddComponent<AutoUnloadAB>().bundleName = ab_name;
}

void AssetLoaderHelper::SetShaderLOD(int level) {
  ShaderLevel = level;
  // Level 0 gives 135, level 2 gives 225. Computed in 64 bits, because level 50000000 would give
  // 2250000135, which does not fit an int and is clamped to the largest one.
  const int64_t lod = int64_t{level} * kShaderLodStep + kShaderLodBase;
  engine::Shader::globalMaximumLOD = static_cast<int>(std::clamp<int64_t>(lod, INT32_MIN, INT32_MAX));
  // Walks a copy, so that a listener may add or remove listeners; such a change takes effect at
  // the next call. Listeners get the level, not the limit computed from it.
  for (const engine::Action<int>& listener : std::vector(shaderLodChange)) {
    if (listener) listener(ShaderLevel);
  }
}

void AssetLoaderHelper::SetScreenSize(int level) const {
  constexpr std::pair<int, int> kDesignSizes[] = {{853, 480}, {1280, 720}, {1920, 1080}};
  // Level 1 selects 1280 by 720. A level outside 0 to 2 is ignored, as is the whole call while no
  // scaling function is set.
  if (level < 0 || level >= static_cast<int>(std::size(kDesignSizes)) || !setDesignContentScale) return;
  const auto [width, height] = kDesignSizes[level];
  setDesignContentScale(width, height);
}

// Depends on EffectLevel alone, not on LodLevel. A level other than 0 or 1 gives an empty string,
// so a name it is appended to stays unchanged.
std::string AssetLoaderHelper::GetLodString() const {
  if (EffectLevel == 0) return "_LOD0";
  if (EffectLevel == 1) return "_LOD1";
  return {};
}

}  // namespace pz::framework
