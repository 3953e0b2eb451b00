#pragma once

#include <string>
#include <vector>

#include "assets/LoadObjectBase.h"
#include "engine/content/AssetRequest.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace pz::framework {

class AssetBundleObject;

/// One asset or scene, from a bundle or else from the built-in resources, and how much it is used. The counts
/// remove nothing by themselves. A failed load still runs the callbacks, and leaves `m_obj` none; so does one that
/// cannot start.
class AssetObject : public LoadObjectBase {
 public:
  using AssetObjectLoadedCallBack = engine::Action<engine::Ref<AssetObject>>;

  static void Reflect(engine::Class<AssetObject>& type);

  /// With one reference.
  explicit AssetObject(std::string assetName);

  bool CheckLoading() override;
  void LoadAsync() override;
  void LoadSync() override;
  void UnLoadAsset() override {}

  /// None is ignored.
  void AddLoadFinish(AssetObjectLoadedCallBack callback);
  /// Runs the callbacks, also those that they add. The first failure is thrown when all have run.
  void LoadFinish();

  void UnLoad();
  /// The last instance takes the plain references with it.
  void UnLoadInstance();
  int TotalRefCount() const { return m_refCount + m_instanceRefCount; }

  /// A new root, which counts as an instance; none unless the asset is a template.
  engine::Handle<engine::SceneObject> CreateInstance();
  /// These two add a reference. The sprite is a new one that covers the texture, with its pivot at the lower left.
  engine::Ref<engine::Object> GetTextrue2D();
  engine::Ref<engine::Object> GetSprite();
  engine::Ref<engine::Object> GetSpriteFromAtlas(const std::string& spriteName);

  std::string m_assetName;
  engine::Ref<engine::Object> m_obj;
  bool isScene = false;
  int m_refCount = 1;
  int m_instanceRefCount = 0;
  /// At most one of these runs: for an asset of the bundle, a built-in resource or a scene.
  engine::Ref<engine::AssetRequest> m_request;
  engine::Ref<engine::AssetRequest> m_res_request;
  engine::Ref<engine::AssetRequest> m_scene_request;
  /// The bundle owns its assets.
  engine::Handle<AssetBundleObject> m_bundle;
  std::vector<AssetObjectLoadedCallBack> m_callBacks;

 private:
  /// A load that could not even start ends as failed at the scheduler's next check.
  bool failedToStart_ = false;
};

}  // namespace pz::framework
