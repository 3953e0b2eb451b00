#pragma once

#include <string>
#include <vector>

#include "assets/AssetBundleObject.h"
#include "engine/base/Math.h"
#include "engine/reflect/Type.h"

namespace engine {
class SceneObject;
}

namespace pz::framework {

/// Loads assets by bundle and asset name, makes instances of templates and releases what was loaded. In bundle mode
/// everything goes through the bundle registry; otherwise through the built-in resources by path, kept in
/// `resAssetPool`. It also holds the quality switches.
class AssetLoaderHelper : public engine::Object {
 public:
  using AssetCallback = AssetObject::AssetObjectLoadedCallBack;
  using Progress = engine::Action<int, int>;
  using Parent = engine::Handle<engine::SceneObject>;

  static void Reflect(engine::Class<AssetLoaderHelper>& type);
  static AssetLoaderHelper& Inst();

  /// Empty names are refused with a warning, and nothing is called back.
  void LoadAssetAsync(const std::string& bundleName, const std::string& assetName, AssetCallback callBack,
                      bool AddRefCount);
  /// Calls back inside the call, in bundle mode only.
  void LoadAsset(const std::string& bundleName, const std::string& assetName, AssetCallback callBack, bool AddRefCount);
  void LoadAssetResAsync(const std::string& assetName, AssetCallback callBack);
  void LoadAssetRes(const std::string& assetName, AssetCallback callBack);
  void LoadSceneAsync(const std::string& sceneName, AssetCallback callBack);
  void UnLoadSceneAsync(const std::string& sceneName);
  /// Leaves one pooled instance of each asset of the bundle, then calls back with none.
  void LoadAssetAllAsync(const std::string& bundleName, AssetCallback callBack);
  void PreLoadAssetAllAsync(const std::string& bundleName, AssetCallback callBack, Progress load_progress);
  /// The record's asset as a `type`: its object, or else the sub-asset of that kind that its file holds under the
  /// same name, such as the atlas of a sprite sheet. None when there is neither.
  static engine::Ref<engine::Object> AsType(const engine::Ref<AssetObject>& record, const engine::ClassInfo& type);

  /// The asset as a `type`, or none.
  engine::Ref<engine::Object> LoadAssetUnit(const std::string& assetName, const std::string& bundleName,
                                            const engine::ClassInfo& type);
  void LoadAssetUnitAsync(const std::string& assetName, const std::string& bundleName, const engine::ClassInfo& type,
                          engine::Action<engine::Ref<engine::Object>> callBack);

  /// A new instance of the record's template, under `parentIns` at `startPos` with scale one; none without one.
  engine::Handle<engine::SceneObject> CreateInstance(const engine::Ref<AssetObject>& ass, engine::Vector3 startPos,
                                                     Parent parentIns, const std::string& bundleName = {});
  void UnLoad(const std::string& assetName, const std::string& bundleName, bool isInstance, bool deleteBundle,
              float delayTime);
  void UnLoadBundlePrefab(const std::string& bundleName);
  /// Without a template name, the instance's own name is released.
  void DestoryUI(Parent inst, const std::string& prefabName, const std::string& bundleName, bool deleteBundle,
                 float delayTime);
  void DestoryInstance(Parent inst, const std::string& prefabName, const std::string& bundleName, bool deleteBundle);
  void AddAutoUnloadABComp(Parent obj, const std::string& ab_name);

  void SetShaderLOD(int level);
  /// "_LOD0", "_LOD1" or empty.
  std::string GetLodString() const;
  /// 0, 1 and 2 ask for a design size of 853x480, 1280x720 and 1920x1080; any other level does nothing.
  void SetScreenSize(int level) const;

  /// Takes the design size; the game installs the screen's resolution helper here at start-up.
  engine::Action<int, int> setDesignContentScale;

  std::vector<engine::Action<int>> shaderLodChange;
  int LodLevel = 0;
  int SceneLevel = 0;
  int EffectLevel = 0;
  int ShaderLevel = 0;
  bool m_showEffect = true;
  static inline bool isUseBundle = true;
  static inline bool isUseAsync = true;
  engine::SlotMap<std::string, engine::Ref<AssetObject>> resAssetPool;

 private:
  void LoadAll(const std::string& bundleName, AssetCallback callBack, Progress progress);
  void LoadRes(const std::string& assetName, AssetCallback callBack, bool async);
};

}  // namespace pz::framework
