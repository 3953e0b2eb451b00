/*
 * Keeps instances for reuse in two levels: a bucket for each bundle name, and in it an item for
 * each template name. The getters describe what they want as a Request and go through Take, which
 * prefers a pooled instance and otherwise makes or loads one. ReturnItem has only the object to go
 * by, so it works back from the object's name to the item and, through mAssetToBundle, to the
 * bucket. An instance therefore has to keep the name that SetInst gave it. Destroying a bucket
 * destroys its items, their pooled instances and the lent ones they track.
 */
#include "assets/PoolManager.h"

#include <algorithm>

#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/ResourcesHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/data/PathManager.h"

namespace pz::framework {
namespace {

using engine::Handle;
using engine::Log;
using engine::SceneObject;

constexpr const char* kUiPrefabs = "ui_prefabs";

/// The clone suffix cut, then the last part of the path, in lower case.
std::string ItemName(const std::string& name) { return PathManager::GetRealName(PathManager::DeleteClone(name)); }

/// "Main/Login" of the UI templates lives in the bundle "ui_main_login".
std::string UiBundleName(const std::string& path) {
  // Every slash is replaced, so deeper paths flatten as well: "Shop/Item/Cell" becomes
  // "ui_shop_item_cell".
  std::string name = "ui_" + engine::ToLower(path);
  std::ranges::replace(name, '/', '_');
  return name;
}

Handle<engine::Transform> TransformOf(const Handle<SceneObject>& object) {
  // A missing object gives a null parent instead of a dereference, which lets callers pass an
  // optional parent straight through.
  return object ? Handle<engine::Transform>(object->GetTransform()) : nullptr;
}

}  // namespace

// ---- PoolItem

void PoolItem::Reflect(engine::Class<PoolItem>& type) {
  type.Field("m_bundle", &PoolItem::m_bundle)
      .Field("objs", &PoolItem::objs)
      .Field("activeObjs", &PoolItem::activeObjs)
      .Field("assetName", &PoolItem::assetName)
      .Field("obj_root", &PoolItem::obj_root)
      .Field("m_root", &PoolItem::m_root)
      .Property("Count", &PoolItem::Count)
      .Method("isEmpty", &PoolItem::isEmpty)
      .Method("ResetName", &PoolItem::ResetName)
      .Method("AddObj", &PoolItem::AddObj)
      .Method("AddActiveObj", &PoolItem::AddActiveObj)
      .Method("GetObj", &PoolItem::GetObj)
      .Method("Destory", &PoolItem::Destory);
}

PoolItem::PoolItem(PoolBundleItem& bucket, std::string itemName)
    : m_bundle(bucket), assetName(std::move(itemName)), m_root(bucket.bundle_root) {
  // The holder sits under the bucket's root. The item is not in the bucket's map yet, so the
  // refresh that ResetName triggers does not count it; being empty, it would add nothing.
  obj_root = SceneObject::Create(assetName, TransformOf(m_root));
  ResetName();
}

void PoolItem::ResetName() {
  if (obj_root) {
    std::string& holder = obj_root->name;
    holder.assign(assetName).append(" (").append(std::to_string(Count())).append(")");
  }
  // Every change in the count walks all items of the bucket to renew its total. The bucket is
  // reached through a handle and skipped when it is gone.
  if (PoolBundleItem* bucket = m_bundle.Get()) bucket->Refresh();
}

bool PoolItem::IsTracked(const Handle<SceneObject>& obj) {
  // The comparison relies on `activeObjs` holding no duplicates: with one, the sizes would never
  // agree and each call would rebuild the set.
  if (tracked_.size() != activeObjs.size()) tracked_ = {activeObjs.begin(), activeObjs.end()};
  return tracked_.contains(obj);
}

// Also accepts instances that were never tracked, which is how those made synchronously first
// enter the pool.
void PoolItem::AddObj(Handle<SceneObject> obj) {
  if (!obj) return;
  if (IsTracked(obj)) {
    // Instances mostly come back in the order they went out, so the oldest are looked for first.
    if (const auto at = std::ranges::find(activeObjs, obj); at != activeObjs.end()) activeObjs.erase(at);
    // Leaves the set together with the list, so that their sizes keep matching.
    tracked_.erase(obj);
  }
  // Giving the same instance back twice pools it once; otherwise GetObj could lend it to two
  // callers.
  if (std::ranges::find(objs, obj) == objs.end()) objs.push_back(obj);
  obj->SetActive(false);
  obj->GetTransform().SetParent(TransformOf(obj_root), false);
  ResetName();
}

void PoolItem::AddActiveObj(Handle<SceneObject> obj) {
  if (!obj || IsTracked(obj)) return;
  activeObjs.push_back(obj);
  tracked_.insert(obj);
}

Handle<SceneObject> PoolItem::GetObj() {
  Handle<SceneObject> found;
  // Handles whose object has been destroyed meanwhile are dropped on the way. From [dead, A, B]
  // this takes A and leaves [B].
  while (!found && !objs.empty()) {
    found = objs.front();
    objs.erase(objs.begin());
  }
  if (found) {
    // Tracked before it is activated, so anything that activation sets off already finds it listed
    // as lent.
    AddActiveObj(found);
    found->SetActive(true);
  }
  // Needed even when nothing was found, since dropping dead handles changes the count too.
  ResetName();
  return found;
}

void PoolItem::Destory() {
  if (obj_root) engine::Destroy(obj_root);
  tracked_.clear();
  // The list is emptied before the first instance is destroyed, so the loop runs over a list that
  // nothing else can change.
  for (const Handle<SceneObject>& lent : std::exchange(activeObjs, {})) {
    AssetLoaderHelper::Inst().DestoryInstance(lent, assetName, {}, false);
  }
  objs.clear();
}

// ---- PoolBundleItem

void PoolBundleItem::Reflect(engine::Class<PoolBundleItem>& type) {
  type.Field("m_bundleName", &PoolBundleItem::m_bundleName)
      .Field("m_root", &PoolBundleItem::m_root)
      .Field("bundle_root", &PoolBundleItem::bundle_root)
      .Property("ObjNum", &PoolBundleItem::ObjNum, &PoolBundleItem::SetObjNum)
      .Method("ResetName", &PoolBundleItem::ResetName)
      .Method("isEmpty", &PoolBundleItem::isEmpty)
      .Method("GetPoolObjNum", &PoolBundleItem::GetPoolObjNum)
      .Method("Refresh", &PoolBundleItem::Refresh)
      .Method("RemoveItem", &PoolBundleItem::RemoveItem)
      .Method("GetItem", &PoolBundleItem::GetItem)
      .Method("Destroy", &PoolBundleItem::Destroy);
}

PoolBundleItem::PoolBundleItem(std::string bundleName, SceneObject& root)
    : m_bundleName(std::move(bundleName)), m_root(root) {
  bundle_root = SceneObject::Create(m_bundleName, root.GetTransform());
  ResetName();
}

void PoolBundleItem::SetObjNum(int count) {
  // A count set from outside lasts until the next Refresh, which overwrites it with the sum over
  // the items.
  m_objNum = count;
  ResetName();
}

void PoolBundleItem::ResetName() {
  if (!bundle_root) return;
  std::string& holder = bundle_root->name;
  // The label is for display; `m_bundleName` stays the plain name. Two pooled instances in
  // "role3d_hero" give " @@@@@@ role3d_hero ( 2 ) ", while other buckets get no marker.
  holder.assign(engine::Contains(m_bundleName, "role3d_") ? " @@@@@@ " : "");
  holder.append(m_bundleName).append(" ( ").append(std::to_string(m_objNum)).append(" ) ");
}

int PoolBundleItem::GetPoolObjNum() const {
  int count = 0;
  // Counts pooled instances only; lent ones do not show in the bucket's number.
  for (const auto& entry : obj_items) count += entry.second->Count();
  return count;
}

void PoolBundleItem::AddItem(engine::Ref<PoolItem> item) {
  if (!obj_items.TryAdd(item->assetName, item)) Log::Warning(" 池物体添加重复 " + item->assetName);
}

void PoolBundleItem::RemoveItem(const std::string& itemName) {
  // Drops the record without destroying any instance. RemovePoolItem calls the item's Destory
  // first.
  obj_items.erase(itemName);
  Refresh();
}

PoolItem& PoolBundleItem::GetItem(const std::string& itemName) {
  if (const engine::Ref<PoolItem> found = obj_items.Get(itemName)) return *found;
  const auto item = engine::New<PoolItem>(*this, itemName);
  AddItem(item);
  // The map holds the item, so the reference lasts until the item is removed or the bucket is
  // destroyed.
  return *item;
}

void PoolBundleItem::Destroy() {
  // Items go before the root, because lent instances have been moved out from under it and would
  // survive its destruction.
  for (const auto& entry : obj_items) entry.second->Destory();
  obj_items.clear();
  if (bundle_root) engine::Destroy(bundle_root);
}

// ---- PoolManager

void PoolManager::Reflect(engine::Class<PoolManager>& type) {
  type.StaticProperty("Inst", &PoolManager::Inst)
      .Field("poolRoot", &PoolManager::poolRoot)
      .Field("objNum", &PoolManager::objNum)
      .Field("startPosition", &PoolManager::startPosition)
      .Method("GetItem", &PoolManager::GetItem)
      .Method("GetItemAsync", &PoolManager::GetItemAsync)
      .Method("GetItemFromRes", &PoolManager::GetItemFromRes)
      .Method("GetItemFromResAsync", &PoolManager::GetItemFromResAsync)
      .Method("ReturnItem", &PoolManager::ReturnItem)
      .Method("RegisterItem", &PoolManager::RegisterItem)
      .Method("RegisterItem",
              [](PoolManager& pool, Handle<SceneObject> obj, const std::string& bundleName, int num, bool addRef) {
                // This overload takes only the name from the object and instantiates from the
                // bundle; a null object registers nothing.
                if (obj) pool.RegisterItem(obj->name, bundleName, num, addRef);
              })
      .Method("HasObject", &PoolManager::HasObject)
      .Method("GetPoolItem", &PoolManager::GetPoolItem)
      .Method("RemovePoolItem", &PoolManager::RemovePoolItem)
      .Method("BindAssetToBundle", &PoolManager::BindAssetToBundle)
      .Method("GetObjNum", &PoolManager::GetObjNum)
      .Method("ClearItem", &PoolManager::ClearItem)
      .Method("ClearBundleItems", &PoolManager::ClearBundleItems);
}

PoolManager& PoolManager::Inst() { return engine::Singleton<PoolManager, &PoolManager::Init>(); }

void PoolManager::Init() {
  SceneObject& root = SceneObject::Create("PoolManager");
  // The pooled instances hang below this root, so they outlive a scene change with it.
  root.KeepAcrossScenes();
  poolRoot = root;
}

std::string PoolManager::GetBundleName(const std::string& assetName) const { return mAssetToBundle.Get(assetName); }

void PoolManager::SetInst(Handle<SceneObject> inst, const std::string& name, const Parent& parent,
                          const LoadFinish& loadFinish) const {
  if (inst) {
    // ReturnItem derives the item's key from this name.
    inst->name = name;
    inst->GetTransform().SetParent(TransformOf(parent), true);
    // Set after the move, so the instance ends at local scale 1 whatever the new parent did to it.
    // The callback comes last and gets a finished instance, or none after a failure.
    inst->GetTransform().SetLocalScale({1, 1, 1});
  }
  if (loadFinish) loadFinish(inst);
}

PoolBundleItem& PoolManager::Bucket(const std::string& bucketName) {
  if (const engine::Ref<PoolBundleItem> found = mPool.Get(bucketName)) return *found;
  // The root can be gone while the manager lives on, so it is made again before a new bucket needs
  // it.
  if (!poolRoot) Init();
  const auto bucket = engine::New<PoolBundleItem>(bucketName, *poolRoot);
  mPool[bucketName] = bucket;
  return *bucket;
}

PoolItem& PoolManager::GetPoolItem(const std::string& name, const std::string& bundleName) {
  // The item's name is the key of its binding.
  return Item(PathManager::SetBundleName(bundleName), ItemName(name));
}

PoolItem& PoolManager::Item(const std::string& bucketName, const std::string& itemName) {
  PoolBundleItem& bucket = Bucket(bucketName);
  // An item that exists has been bound already.
  if (const engine::Ref<PoolItem> found = bucket.obj_items.Get(itemName)) return *found;
  // The first binding wins. If "icon" is bound to bucket A and later taken from bucket B, it stays
  // bound to A, and ReturnItem files its instances there.
  mAssetToBundle.TryAdd(itemName, bucketName);
  return bucket.GetItem(itemName);
}

void PoolManager::BindAssetToBundle(const std::string& assetName, const std::string& bundleName) {
  // Stored as given; ReturnItem adds the suffix when it reads the binding.
  mAssetToBundle.TryAdd(ItemName(assetName), bundleName);
}

Handle<SceneObject> PoolManager::Take(const Request& request, Mode mode, const LoadFinish& loadFinish) {
  // Whether this lookup is the one that binds the name to its bucket.
  const bool firstBinding = !mAssetToBundle.contains(ItemName(request.itemName));
  PoolItem& item = GetPoolItem(request.itemName, request.bucketName);
  // Serves both modes. For a Later request the callback then runs inside this call, so callers
  // must be ready for it before they ask.
  if (const Handle<SceneObject> pooled = item.GetObj()) {
    SetInst(pooled, request.itemName, request.parent, loadFinish);
    return pooled;
  }
  if (mode == Mode::Now) {
    // Instances made here are not tracked as lent: they join the item when they are returned, and
    // destroying the item before that leaves them alone.
    const Handle<SceneObject> created = Create(request);
    if (created) SetInst(created, request.itemName, request.parent, nullptr);
    return created;
  }
  // The load may outlast the manager. The handle does not keep it alive, and if it is gone the
  // caller's callback is not run.
  const Handle<PoolManager> self(*this);
  const auto loaded = [self, request, loadFinish, firstBinding](engine::Ref<AssetObject> record) {
    PoolManager* pool = self.Get();
    if (!pool) return;
    if (!record || !record->m_obj) {
      // A lookup that found nothing leaves no binding behind: a bundle that does have the name may bind it, so that
      // its instances come back to its own bucket (a role's effect after the common one was tried).
      if (request.source == Source::Bundle && firstBinding &&
          pool->GetBundleName(ItemName(request.itemName)) == request.bucketName) {
        pool->mAssetToBundle.erase(ItemName(request.itemName));
      }
      if (loadFinish) loadFinish(nullptr);
      // The item made for the lookup goes too, and its bucket with it when nothing else is left
      // there.
      return pool->RemovePoolItem(request.itemName, request.bucketName);
    }
    const Handle<SceneObject> instance =
        AssetLoaderHelper::Inst().CreateInstance(record, pool->startPosition, request.parent);
    // Tracked before the caller has it, so that one given straight back counts as returned.
    if (instance && request.trackMade) pool->GetPoolItem(request.itemName, request.bucketName).AddActiveObj(instance);
    pool->SetInst(instance, request.itemName, request.parent, loadFinish);
  };
  if (request.source == Source::Bundle) {
    AssetLoaderHelper::Inst().LoadAssetAsync(request.bucketName, request.itemName, loaded, request.addRefCount);
  } else {
    AssetLoaderHelper::Inst().LoadAssetResAsync(request.itemName, loaded);
  }
  return nullptr;
}

Handle<SceneObject> PoolManager::Create(const Request& request) const {
  // The parent is left out here; Take sets it through SetInst. A UI template is loaded by the path
  // the caller gave, and others by the reduced asset name.
  if (request.source == Source::Resources)
    return ResourcesHelper::LoadFromRes(request.itemName, startPosition, nullptr);
  if (request.ui) return ResourcesHelper::LoadUIGameObject(request.path, {}, request.parent);
  return ResourcesHelper::LoadGameObject(request.itemName, startPosition, request.parent, request.bundleName,
                                         request.addRefCount);
}

Handle<SceneObject> PoolManager::GetItem(const std::string& name, Parent mParent, const std::string& bundleName,
                                         bool AddRefCount) {
  // "Main/Login" from "ui_prefabs" keeps its path as the instance name and gets the bucket name
  // "ui_main_login". The item's key is cut from that path later and becomes "login".
  const bool ui = bundleName == kUiPrefabs;
  const std::string itemName = ui ? name : PathManager::GetAssetName(name);
  return Take({.source = Source::Bundle,
               .path = name,
               .itemName = itemName,
               .bucketName = ui ? UiBundleName(name) : bundleName,
               .bundleName = bundleName,
               .parent = mParent,
               .ui = ui,
               .addRefCount = AddRefCount},
              Mode::Now, nullptr);
}

void PoolManager::GetItemAsync(const std::string& name, Parent mParent, const std::string& bundleName,
                               LoadFinish loadFinish, bool AddRefCount) {
  const std::string itemName = bundleName == kUiPrefabs ? name : PathManager::GetAssetName(name);
  Take({.source = Source::Bundle,
        .path = name,
        .itemName = itemName,
        .bucketName = PathManager::SetBundleName(bundleName),
        .bundleName = bundleName,
        .parent = mParent,
        .addRefCount = AddRefCount,
        .trackMade = true},
       Mode::Later, loadFinish);
}

Handle<SceneObject> PoolManager::GetItemFromRes(const std::string& name, Parent mParent,
                                                const std::string& bundleName) {
  // The name stays whole, since it is what the resource is loaded by; only the item's key is
  // shortened.
  return Take(
      {.source = Source::Resources, .path = name, .itemName = name, .bucketName = bundleName, .parent = mParent},
      Mode::Now, nullptr);
}

void PoolManager::GetItemFromResAsync(const std::string& name, Parent mParent, LoadFinish loadFinish) {
  // Without a bundle name, all requests made this way share one bucket.
  Take({.source = Source::Resources, .path = name, .itemName = name, .parent = mParent}, Mode::Later, loadFinish);
}

void PoolManager::ReturnItem(Handle<SceneObject> obj) {
  // An object on its way out, with its scene or its parent, cannot be kept.
  if (!obj || obj->IsBeingDestroyed()) return;
  const std::string itemName = ItemName(obj->name);
  // Bucket names are bound with their suffix.
  const std::string bucketName = PathManager::SetBundleName(GetBundleName(itemName));
  // When bundles are in use, only those still in the bundle pool get instances back. Pooling one
  // for an unloaded bundle would create its bucket anew, with nothing left to clear it.
  if (AssetLoaderHelper::isUseBundle && !AssetBundleHelper::Inst().m_bundle_pool.contains(bucketName)) {
    engine::Destroy(obj);
    return;
  }
  // Both names are in their kept form by now, so this goes to Item directly and skips
  // GetPoolItem's conversion.
  Item(bucketName, itemName).AddObj(obj);
}

void PoolManager::RegisterItem(const std::string& name, const std::string& bundleName, int num, bool AddRefCount) {
  PoolItem& item = GetPoolItem(name, bundleName);
  // Adds to what is pooled already: two calls with 3 leave six instances. A count of 0 still
  // creates the item and its binding. The first failure ends the loop and keeps those made so far.
  for (int count = 0; count < num; ++count) {
    const Handle<SceneObject> created = ResourcesHelper::LoadGameObject(name, {}, nullptr, bundleName, AddRefCount);
    if (!created) return;
    created->GetTransform().SetPosition(startPosition);
    item.AddObj(created);
  }
}

bool PoolManager::HasObject(const std::string& name, const std::string& bundleName) {
  // Asking creates the item, its bucket and its binding if they were missing.
  return !GetPoolItem(name, bundleName).isEmpty();
}

void PoolManager::RemovePoolItem(const std::string& name, const std::string& bundleName) {
  const std::string bucketName = PathManager::SetBundleName(bundleName);
  const engine::Ref<PoolBundleItem> bucket = mPool.Get(bucketName);
  if (!bucket) return;
  const std::string itemName = ItemName(name);
  if (const engine::Ref<PoolItem> item = bucket->obj_items.Get(itemName)) {
    // The instances are destroyed first, since RemoveItem only forgets the record. The binding
    // stays, so a later instance of the same name finds the same bucket.
    item->Destory();
    bucket->RemoveItem(itemName);
  } else {
    Log::Warning(" 你正在尝试 删除一个不在池中的物体 " + itemName);
  }
  if (bucket->isEmpty()) {
    // Out of the map before it is destroyed, so that a lookup during the destruction does not find
    // a dying bucket. The local reference keeps it alive until the end.
    mPool.erase(bucketName);
    bucket->Destroy();
  }
}

void PoolManager::ClearItem() {
  // Lent instances that are tracked go as well. The root and the name bindings stay, so the pool
  // can be used again at once.
  for (const auto& entry : mPool) entry.second->Destroy();
  mPool.clear();
}

void PoolManager::ClearBundleItems(const std::string& bundleName) {
  // An exact lookup without the suffix being added; an unknown name does nothing.
  const engine::Ref<PoolBundleItem> bucket = mPool.Get(bundleName);
  if (!bucket) return;
  mPool.erase(bundleName);
  bucket->Destroy();
}

}  // namespace pz::framework
