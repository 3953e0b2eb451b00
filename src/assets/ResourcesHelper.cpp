/*
 * Turns the game's naming conventions into calls on AssetLoaderHelper, AssetBundleHelper and
 * SpriteAtlasHelper, and counts the users of sound banks. Immediate loads return what
 * LoadAssetUnit gives, or fill a local variable from a callback that runs before the call returns.
 * Asynchronous asset loads wrap the caller's callback, so that a missing asset reaches it as null.
 * Counted bank loads and releases meet in LoadCounted and ReleaseCounted, which share one table
 * with the property role_sound_ref. The bank manager and the heap meter are handed in through
 * setters, and until then the methods that use them do without.
 */
#include "assets/ResourcesHelper.h"

#include <algorithm>

#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/PoolManager.h"
#include "assets/SpriteAtlasHelper.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Pictures.h"
#include "engine/content/Resources.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/PathManager.h"
#include "framework/log/Logger.h"

namespace pz::framework {
namespace {

using engine::Log;
using engine::Ref;

// Names under which the registry is asked for a kind at the time of a load. They must match the
// registered class names, since the kinds are not known here as C++ types.
constexpr const char* kFontClass = "engine.Font";
constexpr const char* kSkeletonDataClass = "engine.SkeletonData";
constexpr const char* kMaterialClass = "engine.Material";
constexpr const char* kShakeCurveClass = "ShakeCurve";
constexpr const char* kGlobalConfigClass = "GameGlobalConfig";

// State shared by the bank methods and the heap meter. `counts` holds the number of users by bank
// name; an entry is made with 1 and erased when a release brings it to 0. `manager` and
// `heapMeter` may be empty, and their users test for that.
struct Banks {
  engine::SlotMap<std::string, int> counts;
  std::shared_ptr<SoundBankManager> manager;
  engine::Callback<double()> heapMeter;
};

Banks& GetBanks() { return engine::Singleton<Banks>(); }

/// The asset class of that name; the Object class, which nothing loaded is only, when it is not registered.
const engine::ClassInfo* KindNamed(const char* name) { return engine::Registry::Find(name); }

// False for a null object and for a null kind, so callers need no checks of their own.
bool IsA(const Ref<engine::Object>& object, const engine::ClassInfo* kind) {
  return object && kind && engine::ClassOf(*object)->IsA(*kind);
}

/// Hands the record's object to `callback` when it is of the kind, else none.
AssetLoaderHelper::AssetCallback Deliver(engine::Action<Ref<engine::Object>> callback, const engine::ClassInfo* kind) {
  // The callback and the kind are captured by value, because an asynchronous load can finish after
  // the method that asked for it has returned.
  return [callback, kind](Ref<AssetObject> record) {
    if (!callback) return;
    const Ref<engine::Object> object = record ? record->m_obj : nullptr;
    // An object of another kind is passed on as null, just like a failed load. The callback
    // therefore runs in both cases, and its receiver has to test for null.
    callback(IsA(object, kind) ? object : nullptr);
  };
}

// The shared last step of the three prefab loads, bundle, resource and asynchronous: it makes a
// scene instance from a loaded record.
ResourcesHelper::Instance Instantiated(const Ref<AssetObject>& record, engine::Vector3 position,
                                       const ResourcesHelper::Parent& parent) {
  return AssetLoaderHelper::Inst().CreateInstance(record, position, parent);
}

}  // namespace

// Publishes the switches and methods under string names, which callers by name depend on; renaming
// one here breaks them even though the C++ still compiles. For the sound banks the plain name and
// the "Res" name lead to the same function, while the asset loads have a separate function for
// each. SetHeapMeter and SetBankManager are left out, so they can be reached from C++ only.
void ResourcesHelper::Reflect(engine::Class<ResourcesHelper>& type) {
  type.StaticField("showDownloadProcessObj", &showDownloadProcessObj)
      .StaticField("useAssetBundle", &useAssetBundle)
      .StaticField("loadEffect", &loadEffect)
      .StaticField("stopClientUpdate", &stopClientUpdate)
      .StaticField("stopLuaUpdate", &stopLuaUpdate)
      .StaticField("hideScene", &hideScene)
      .StaticField("hideUI", &hideUI)
      .StaticField("hideFocusCamera", &hideFocusCamera)
      .StaticField("hideBattleUICamera", &hideBattleUICamera)
      .StaticField("hideBattleHero", &hideBattleHero)
      .StaticField("useAnimation", &useAnimation)
      .StaticField("hideSkeleton", &hideSkeleton)
      .StaticField("useScreenshotBG", &useScreenshotBG)
      .StaticField("useTest", &useTest)
      .StaticField("useHovBattle", &useHovBattle)
      .StaticProperty("role_sound_ref", &ResourcesHelper::RoleSoundRef)
      .Static("LoadGameObject", &ResourcesHelper::LoadGameObject)
      .Static("LoadUIGameObject", &ResourcesHelper::LoadUIGameObject)
      .Static("LoadFromRes", &ResourcesHelper::LoadFromRes)
      .Static("LoadGameObjectAsync", &ResourcesHelper::LoadGameObjectAsync)
      .Static("LoadTexture2D", &ResourcesHelper::LoadTexture2D)
      .Static("LoadSprite", &ResourcesHelper::LoadSprite)
      .Static("LoadFont", &ResourcesHelper::LoadFont)
      .Static("GetSk", &ResourcesHelper::GetSk)
      .Static("LoadConfigObject", &ResourcesHelper::LoadConfigObject)
      .Static("LoadConfigObjectRes", &ResourcesHelper::LoadConfigObjectRes)
      .Static("LoadMaterial", &ResourcesHelper::LoadMaterial)
      .Static("LoadMaterialRes", &ResourcesHelper::LoadMaterialRes)
      .Static("LoadGameGloballConfig", &ResourcesHelper::LoadGameGloballConfig)
      .Static("LoadShakeCurve", &ResourcesHelper::LoadShakeCurve)
      .Static("LoadShakeCurveRes", &ResourcesHelper::LoadShakeCurveRes)
      .Static("CreateMaterial", &ResourcesHelper::CreateMaterial)
      .Static("LoadScene", &ResourcesHelper::LoadScene)
      .Static("GetAssetBundle", &ResourcesHelper::GetAssetBundle)
      .Static("hasGameObject", &ResourcesHelper::hasGameObject)
      .Static("hasGameObjectFromRes", &ResourcesHelper::hasGameObjectFromRes)
      .Static("LoadMultipleSpriteFromRes", &ResourcesHelper::LoadMultipleSpriteFromRes)
      .Static("GetMonoUsedSize", &ResourcesHelper::GetMonoUsedSize)
      .Static("cleanBundle", &ResourcesHelper::cleanBundle)
      .Static("UnLoadMemeroy", &ResourcesHelper::UnLoadMemeroy)
      // Shaders need no warming up.
      .Static("WarmupAllShaders", [] {})
      .Static("WarmupAllShadersRes", [] {})
      .Static("LoadCommonBank", &ResourcesHelper::LoadCommonBank)
      .Static("LoadCommonBankRes", &ResourcesHelper::LoadCommonBank)
      .Static("DoUnloadBanks", &ResourcesHelper::DoUnloadBanks)
      .Static("LoadRoleSound", &ResourcesHelper::LoadRoleSound)
      .Static("LoadRoleSoundRes", &ResourcesHelper::LoadRoleSound)
      .Static("UnLoadRoleSound", &ResourcesHelper::UnLoadRoleSound)
      .Static("UnLoadRoleSoundRes", &ResourcesHelper::UnLoadRoleSound)
      .Static("LoadRoleCV", &ResourcesHelper::LoadRoleCV)
      .Static("LoadRoleCVRes", &ResourcesHelper::LoadRoleCV)
      .Static("UnLoadRoleCV", &ResourcesHelper::UnLoadRoleCV)
      .Static("UnLoadRoleCVRes", &ResourcesHelper::UnLoadRoleCV)
      .Static("LoadBank", &ResourcesHelper::LoadBank)
      .Static("LoadBankRes", &ResourcesHelper::LoadBank)
      .Static("UnLoadBank", &ResourcesHelper::UnLoadBank)
      .Static("UnLoadBankRes", &ResourcesHelper::UnLoadBank);
}

ResourcesHelper::Instance ResourcesHelper::LoadGameObject(const std::string& prefabName, engine::Vector3 startPos,
                                                          Parent parentIns, const std::string& bundleName,
                                                          bool AddRefCount) {
  Instance instance;
  // The lambda writes to locals by reference, so this relies on LoadAsset calling it before it
  // returns. If it is not called, `instance` stays null and that is the result.
  AssetLoaderHelper::Inst().LoadAsset(
      bundleName, prefabName, [&](Ref<AssetObject> record) { instance = Instantiated(record, startPos, parentIns); },
      AddRefCount);
  return instance;
}

ResourcesHelper::Instance ResourcesHelper::LoadUIGameObject(const std::string& prefabName, engine::Vector3 startPos,
                                                            Parent parentIns) {
  // Every part of the path goes into the bundle name, but only the last part names the asset:
  // "Shop/Gift/Item" gives bundle "ui_shop_gift_item" and asset "Item".
  std::string bundleName = "ui_" + engine::ToLower(prefabName);
  std::ranges::replace(bundleName, '/', '_');
  // The asset name keeps its capitals. Without a slash rfind gives npos, and npos + 1 wraps to 0,
  // so "Login" is taken whole.
  const std::string assetName = prefabName.substr(prefabName.rfind('/') + 1);
  return LoadGameObject(assetName, startPos, parentIns, bundleName, true);
}

// The last parameter is ignored; it lets callers pass the same leading arguments as for a bundle
// load. As in LoadGameObject, the lambda has to run before LoadAssetRes returns.
ResourcesHelper::Instance ResourcesHelper::LoadFromRes(const std::string& prefabName, engine::Vector3 startPos,
                                                       Parent parentIns, const std::string&) {
  Instance instance;
  AssetLoaderHelper::Inst().LoadAssetRes(
      prefabName, [&](Ref<AssetObject> record) { instance = Instantiated(record, startPos, parentIns); });
  return instance;
}

void ResourcesHelper::LoadGameObjectAsync(const std::string& prefabName, engine::Vector3 startPos, Parent parentIns,
                                          const std::string& bundleName, engine::Action<Instance> loadFinish) {
  // Position, parent and callback are copied into the lambda, which may run long after this call.
  // The final `true` asks for a reference to be added, as AddRefCount does in LoadGameObject.
  AssetLoaderHelper::Inst().LoadAssetAsync(
      bundleName, prefabName,
      [startPos, parentIns, loadFinish](Ref<AssetObject> record) {
        // A missing record is reported as a null instance, so the caller hears of a failure too.
        if (loadFinish) loadFinish(record ? Instantiated(record, startPos, parentIns) : nullptr);
      },
      true);
}

Ref<engine::Object> ResourcesHelper::LoadTexture2D(const std::string& spriteName, const std::string& bundleName) {
  const engine::ClassInfo* texture = engine::Pictures::Get().texture;
  // LoadAssetUnit takes the asset name first and the bundle second, the reverse of LoadAsset and
  // LoadAssetAsync. Both are strings, so the compiler does not notice a swap.
  return texture ? AssetLoaderHelper::Inst().LoadAssetUnit(spriteName, bundleName, *texture) : nullptr;
}

Ref<engine::Object> ResourcesHelper::LoadSprite(const std::string& spriteName, const std::string& bundleName) {
  // Only the texture is looked up in the bundle; the sprite is then built from it, so `spriteName`
  // has to be the name of a texture.
  return engine::Pictures::SpriteOfTexture(LoadTexture2D(spriteName, bundleName));
}

Ref<engine::Object> ResourcesHelper::LoadFont(const std::string& fontName) {
  const engine::ClassInfo* font = KindNamed(kFontClass);
  // All fonts come from the one bundle "fonts", so the font name alone is enough.
  return font ? AssetLoaderHelper::Inst().LoadAssetUnit(fontName, "fonts", *font) : nullptr;
}

Ref<engine::Object> ResourcesHelper::GetSk(const std::string& sk_Name, const std::string& bundleName) {
  const engine::ClassInfo* skeleton = KindNamed(kSkeletonDataClass);
  return skeleton ? AssetLoaderHelper::Inst().LoadAssetUnit(sk_Name, bundleName, *skeleton) : nullptr;
}

void ResourcesHelper::LoadConfigObject(const std::string& config_name, engine::Action<Ref<engine::Object>> callback,
                                       bool AddRefCount) {
  // Only the bundle name is put in lower case: "HeroList" is the asset "HeroList" of the bundle
  // "data_herolist". The kind is DataAsset itself, so an object of a class derived from it is
  // delivered as well.
  AssetLoaderHelper::Inst().LoadAssetAsync("data_" + engine::ToLower(config_name), config_name,
                                           Deliver(std::move(callback), &engine::ClassOf<engine::DataAsset>()),
                                           AddRefCount);
}

void ResourcesHelper::LoadConfigObjectRes(const std::string& config_name,
                                          engine::Action<Ref<engine::Object>> callback) {
  // The resource path keeps the capitals of the name: "HeroList" becomes "Data/HeroList".
  AssetLoaderHelper::Inst().LoadAssetResAsync("Data/" + config_name,
                                              Deliver(std::move(callback), &engine::ClassOf<engine::DataAsset>()));
}

void ResourcesHelper::LoadMaterial(const std::string& mat_name, engine::Action<Ref<engine::Object>> callback) {
  // All materials share the bundle "material", and a reference is added with each load; the
  // resource form below has no such flag.
  AssetLoaderHelper::Inst().LoadAssetAsync("material", mat_name,
                                           Deliver(std::move(callback), KindNamed(kMaterialClass)), true);
}

void ResourcesHelper::LoadMaterialRes(const std::string& mat_name, engine::Action<Ref<engine::Object>> callback) {
  AssetLoaderHelper::Inst().LoadAssetResAsync("Material/" + mat_name,
                                              Deliver(std::move(callback), KindNamed(kMaterialClass)));
}

Ref<engine::Object> ResourcesHelper::LoadGameGloballConfig() {
  const engine::ClassInfo* kind = KindNamed(kGlobalConfigClass);
  // Without the registered class there is no kind to ask for, so nothing is loaded.
  if (!kind) return nullptr;
  Ref<engine::Object> config =
      AssetLoaderHelper::Inst().LoadAssetUnit("Data/GameGlobalConfig", "data_gameglobalconfig", *kind);
  // The configuration's class lives with the battle, above this library, so its set-up is called by name.
  if (config) engine::CallByName(*config, "Init");
  return config;
}

void ResourcesHelper::LoadShakeCurve(const std::string& role_name, engine::Action<Ref<engine::Object>> callback,
                                     bool AddRefCount) {
  // The role name is used as the bundle name unchanged, without a prefix or lower case, unlike the
  // configuration bundles. The asset has the same name for every role, so the bundle alone tells
  // the curves apart.
  AssetLoaderHelper::Inst().LoadAssetAsync(role_name, "shakes",
                                           Deliver(std::move(callback), KindNamed(kShakeCurveClass)), AddRefCount);
}

void ResourcesHelper::LoadShakeCurveRes(const std::string& role_name, engine::Action<Ref<engine::Object>> callback) {
  // Here the role is a folder: "Knight" gives "Role3d/Knight/shakes".
  AssetLoaderHelper::Inst().LoadAssetResAsync("Role3d/" + role_name + "/shakes",
                                              Deliver(std::move(callback), KindNamed(kShakeCurveClass)));
}

Ref<engine::Object> ResourcesHelper::CreateMaterial(const std::string& shader_name) {
  return engine::New<engine::Material>(engine::Shader::FindOrPlaceholder(shader_name));
}

void ResourcesHelper::LoadScene(const std::string& sceneName, engine::Action<const std::string&, bool> evt, bool flag) {
  // Name, callback and flag are copied, since the scene finishes loading later. The record is not
  // looked at, so `evt` gets no word on whether one came.
  AssetLoaderHelper::Inst().LoadSceneAsync(sceneName, [sceneName, evt, flag](Ref<AssetObject>) {
    if (!evt) return;
    // Keeps an exception of the callback from travelling up into the loader that called it. Only
    // types derived from std::exception are caught.
    try {
      evt(sceneName, flag);
    } catch (const std::exception& error) {
      Log::Error(std::string("LoadScene CallBack Error : ") + error.what());
    }
  });
}

Ref<engine::Bundle> ResourcesHelper::GetAssetBundle(const std::string& bundleName) {
  Ref<engine::Bundle> bundle;
  // The lambda fills a local by reference, which works because this load is synchronous. A missing
  // bundle object leaves `bundle` null.
  AssetBundleHelper::Inst().LoadAssetBundleSync(
      bundleName,
      [&](Ref<AssetBundleObject> object) {
        if (object) bundle = object->m_ab;
      },
      true);
  return bundle;
}

// Asks the bundle itself, so the check loads it by way of GetAssetBundle. The name goes through
// PathManager::GetRealName first, and a bundle that cannot be had counts as "no".
bool ResourcesHelper::hasGameObject(const std::string& objName, const std::string& bundleName) {
  const Ref<engine::Bundle> bundle = GetAssetBundle(bundleName);
  return bundle && bundle->Contains(PathManager::GetRealName(objName));
}

// Looks for a file on disk and loads nothing: "UI/Login" is sought as "UI/Login.prefab" below the
// resources path. The second parameter is ignored.
bool ResourcesHelper::hasGameObjectFromRes(const std::string& objName, const std::string&) {
  return engine::FileExists(PathManager::Path_Resources() + objName + ".prefab");
}

Ref<engine::Object> ResourcesHelper::LoadMultipleSpriteFromRes(const std::string& textName,
                                                               const std::string& child_name) {
  // A child that is already known is returned without touching `textName`. Otherwise all the
  // sprites of that picture are stored by name and the child is looked up again, which gives null
  // if it is not among them.
  if (Ref<engine::Object> known = SpriteAtlasHelper::GetMultipleSprite(child_name)) return known;
  SpriteAtlasHelper::LoadMultipleSprite(textName);
  return SpriteAtlasHelper::GetMultipleSprite(child_name);
}

float ResourcesHelper::GetMonoUsedSize() {
  const engine::Callback<double()>& meter = GetBanks().heapMeter;
  // The meter gives a double; a float holds whole numbers exactly only up to 16,777,216, so larger
  // byte counts come out rounded.
  return meter ? static_cast<float>(meter()) : 0;
}

void ResourcesHelper::SetHeapMeter(engine::Callback<double()> meter) { GetBanks().heapMeter = std::move(meter); }

void ResourcesHelper::cleanBundle(bool delayFlag) {
  // The pools are emptied first and in both modes, so that pooled items are gone before the
  // bundles they may come from are unloaded.
  PoolManager::Inst().ClearItem();
  if (!AssetLoaderHelper::isUseBundle) return;
  // True takes the delayed unload, false the immediate one.
  delayFlag ? AssetBundleHelper::Inst().UnLoadAll() : AssetBundleHelper::Inst().UnLoadAllNoDelay();
}

void ResourcesHelper::UnLoadMemeroy() {
  Logger::log(" 卸载内存 ~~~~~~~~ ");
  engine::Resources::UnloadUnusedAssets();
}

// Replaces the manager but leaves the counts alone. A bank that is already counted is not loaded
// again on the new manager; the next load only raises its count.
void ResourcesHelper::SetBankManager(std::shared_ptr<SoundBankManager> manager) {
  GetBanks().manager = std::move(manager);
}

// Gives the live table, not a copy, so a change made through it alters what LoadCounted and
// ReleaseCounted do next.
engine::SlotMap<std::string, int>& ResourcesHelper::RoleSoundRef() { return GetBanks().counts; }

// Reloads the two shared banks. They bypass the count table, so ReleaseCounted does not know them
// from here.
void ResourcesHelper::LoadCommonBank() {
  SoundBankManager* manager = GetBanks().manager.get();
  if (!manager) return;
  for (const char* bank : {"AudioSettings", "UI_SoundBank"}) manager->UnLoadBank(bank);
  // Has to stand between the two loops: the unloads just asked for may still be pending, and they
  // should be carried out before the same banks are loaded again.
  manager->PerformPendingUnloads();
  for (const char* bank : {"AudioSettings", "UI_SoundBank"}) manager->LoadBank(bank);
}

void ResourcesHelper::DoUnloadBanks() {
  // The counts go even without a manager. A later release of a bank counted before this finds no
  // entry and ends in the warning of ReleaseCounted.
  GetBanks().counts.clear();
  if (SoundBankManager* manager = GetBanks().manager.get()) manager->UnloadAllBanks();
}

// Only the first user loads the bank; later ones raise the count. Role sounds, voices and plain
// banks share the table, so LoadRoleSound("Knight") and LoadBank("Knight") count the same bank,
// while LoadRoleCV("Knight") counts "Knight_CV".
void ResourcesHelper::LoadCounted(const std::string& bankName) {
  Banks& banks = GetBanks();
  if (int* count = banks.counts.Find(bankName)) {
    ++*count;
    return;
  }
  // The bank is counted even without a manager, so that loads and releases still balance.
  if (banks.manager) banks.manager->LoadBank(bankName);
  banks.counts[bankName] = 1;
}

// The counterpart of LoadCounted: after two loads the first release takes the count from 2 to 1
// and returns, and the second reaches 0 and unloads. A third finds no entry and only logs a
// warning, in which `what` names the calling operation.
void ResourcesHelper::ReleaseCounted(const std::string& bankName, const char* what) {
  Banks& banks = GetBanks();
  int* count = banks.counts.Find(bankName);
  if (!count) return Log::Warning("{} bank 多卸载了 {}", what, bankName);
  if (--*count != 0) return;
  // `count` points into the table and must not be used after this erase.
  banks.counts.erase(bankName);
  if (banks.manager) banks.manager->UnLoadBank(bankName);
}

}  // namespace pz::framework
