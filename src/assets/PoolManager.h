#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/base/SlotMap.h"

namespace engine {
template <class T>
class Class;
class SceneObject;
}  // namespace engine

namespace pz::framework {

class PoolBundleItem;

/// The instances of one template in one bucket: those that are pooled, inactive and oldest first, and those lent out
/// that it tracks, which it destroys with itself.
class PoolItem : public engine::Object {
 public:
  static void Reflect(engine::Class<PoolItem>& type);

  PoolItem(PoolBundleItem& bucket, std::string itemName);

  int Count() const { return static_cast<int>(objs.size()); }
  bool isEmpty() const { return objs.empty(); }
  void ResetName();
  /// Takes an instance back.
  void AddObj(engine::Handle<engine::SceneObject> obj);
  void AddActiveObj(engine::Handle<engine::SceneObject> obj);
  /// The oldest live pooled instance, activated and tracked; none when there is none.
  engine::Handle<engine::SceneObject> GetObj();
  /// Destroys the holder, with the pooled instances, and the tracked lent ones.
  void Destory();

  engine::Handle<PoolBundleItem> m_bundle;
  std::vector<engine::Handle<engine::SceneObject>> objs;
  std::vector<engine::Handle<engine::SceneObject>> activeObjs;
  std::string assetName;
  engine::Handle<engine::SceneObject> obj_root;
  engine::Handle<engine::SceneObject> m_root;

 private:
  /// Whether `activeObjs` holds the instance, without a walk of the list. Scripts may change the list itself, so the
  /// set is rebuilt whenever the two no longer agree in size.
  bool IsTracked(const engine::Handle<engine::SceneObject>& obj);

  std::unordered_set<engine::Handle<engine::SceneObject>> tracked_;
};

/// The bucket of one bundle name.
class PoolBundleItem : public engine::Object {
 public:
  static void Reflect(engine::Class<PoolBundleItem>& type);

  PoolBundleItem(std::string bundleName, engine::SceneObject& root);

  int ObjNum() const { return m_objNum; }
  void SetObjNum(int count);
  void ResetName();
  bool isEmpty() const { return obj_items.empty(); }
  int GetPoolObjNum() const;
  void Refresh() { SetObjNum(GetPoolObjNum()); }
  /// Refuses a second item of the same name, with a warning.
  void AddItem(engine::Ref<PoolItem> item);
  void RemoveItem(const std::string& itemName);
  /// The existing item, or a new one.
  PoolItem& GetItem(const std::string& itemName);
  void Destroy();

  std::string m_bundleName;
  engine::Handle<engine::SceneObject> m_root;
  engine::Handle<engine::SceneObject> bundle_root;
  engine::SlotMap<std::string, engine::Ref<PoolItem>> obj_items;

 private:
  int m_objNum = 0;
};

/// Lends out instances of templates by name and bundle, and takes them back. Buckets are named after bundles and
/// are destroyed, lent instances included, when their bundle unloads; an instance given back after that is destroyed.
class PoolManager : public engine::Object {
 public:
  using LoadFinish = engine::Action<engine::Handle<engine::SceneObject>>;
  using Parent = engine::Handle<engine::SceneObject>;

  static void Reflect(engine::Class<PoolManager>& type);
  static PoolManager& Inst();

  /// For bundle "ui_prefabs", a path such as "Main/Login" names the bundle "ui_main_login". None on failure.
  engine::Handle<engine::SceneObject> GetItem(const std::string& name, Parent mParent, const std::string& bundleName,
                                              bool AddRefCount);
  void GetItemAsync(const std::string& name, Parent mParent, const std::string& bundleName, LoadFinish loadFinish,
                    bool AddRefCount);
  engine::Handle<engine::SceneObject> GetItemFromRes(const std::string& name, Parent mParent,
                                                     const std::string& bundleName);
  void GetItemFromResAsync(const std::string& name, Parent mParent, LoadFinish loadFinish);
  /// None is ignored.
  void ReturnItem(engine::Handle<engine::SceneObject> obj);
  /// Instances that cannot be loaded are left out.
  void RegisterItem(const std::string& name, const std::string& bundleName, int num, bool AddRefCount);
  bool HasObject(const std::string& name, const std::string& bundleName);
  PoolItem& GetPoolItem(const std::string& name, const std::string& bundleName);
  void RemovePoolItem(const std::string& name, const std::string& bundleName);
  void BindAssetToBundle(const std::string& assetName, const std::string& bundleName);
  int GetObjNum() const { return objNum; }
  void ClearItem();
  /// `bundleName` is the exact bucket name.
  void ClearBundleItems(const std::string& bundleName);

  engine::Handle<engine::SceneObject> poolRoot;
  engine::SlotMap<std::string, engine::Ref<PoolBundleItem>> mPool;
  engine::SlotMap<std::string, std::string> mAssetToBundle;
  /// Nothing counts it.
  int objNum = 0;
  engine::Vector3 startPosition{100000, 100000, 100000};

 private:
  /// Where an instance comes from when the item has none pooled: a bundle, or the built-in resources.
  enum class Source { Bundle, Resources };
  /// Whether the instance is made at once and returned, or loaded and handed to the caller's callback later.
  enum class Mode { Now, Later };
  struct Request {
    Source source;
    /// The name as the caller gave it, and as the item and its bucket keep it.
    std::string path, itemName, bucketName;
    /// The bundle as the caller gave it.
    std::string bundleName;
    Parent parent;
    /// A UI template of "ui_prefabs", which has a bundle of its own.
    bool ui = false;
    bool addRefCount = false;
    /// Whether an instance made for this request counts as lent: only those that the bundle getter loads later do.
    bool trackMade = false;
  };

  /// The one way to take from the pool: a pooled instance if the item has one, else a new one from the request's
  /// source. Now returns it (or none); Later returns none and calls `loadFinish` when it is there.
  engine::Handle<engine::SceneObject> Take(const Request& request, Mode mode, const LoadFinish& loadFinish);
  engine::Handle<engine::SceneObject> Create(const Request& request) const;
  void Init();
  std::string GetBundleName(const std::string& assetName) const;
  void SetInst(engine::Handle<engine::SceneObject> inst, const std::string& name, const Parent& parent,
               const LoadFinish& loadFinish) const;
  PoolBundleItem& Bucket(const std::string& bucketName);
  /// Both names as they are kept.
  PoolItem& Item(const std::string& bucketName, const std::string& itemName);
};

}  // namespace pz::framework
