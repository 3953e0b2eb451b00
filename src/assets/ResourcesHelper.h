#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/base/SlotMap.h"

namespace engine {
template <class T>
class Class;
class Bundle;
class ClassInfo;
class SceneObject;
}  // namespace engine

namespace pz::framework {

/// What the sound engine's bank manager does for the resource facade. The sound facade installs one; without it the
/// facade only counts.
class SoundBankManager {
 public:
  virtual ~SoundBankManager() = default;
  virtual void LoadBank(const std::string& name) = 0;
  virtual void UnLoadBank(const std::string& name) = 0;
  virtual void PerformPendingUnloads() = 0;
  /// Forgets every bank it counted, and unloads them all.
  virtual void UnloadAllBanks() = 0;
};

/// The client-wide switches that the boot sets and that scripts and views read, and ready-made loads of the game's
/// asset kinds by their naming conventions.
class ResourcesHelper {
 public:
  using Parent = engine::Handle<engine::SceneObject>;
  using Instance = engine::Handle<engine::SceneObject>;

  static void Reflect(engine::Class<ResourcesHelper>& type);

  /// From bundle and asset name; none outside bundle mode or on failure.
  static Instance LoadGameObject(const std::string& prefabName, engine::Vector3 startPos, Parent parentIns,
                                 const std::string& bundleName, bool AddRefCount);
  /// "Main/Login" is the asset "Login" of the bundle "ui_main_login", with a reference added.
  static Instance LoadUIGameObject(const std::string& prefabName, engine::Vector3 startPos, Parent parentIns);
  static Instance LoadFromRes(const std::string& prefabName, engine::Vector3 startPos, Parent parentIns,
                              const std::string& bundleName = {});
  /// Without `loadFinish` the asset is loaded, but no instance is made.
  static void LoadGameObjectAsync(const std::string& prefabName, engine::Vector3 startPos, Parent parentIns,
                                  const std::string& bundleName, engine::Action<Instance> loadFinish);

  // These find their classes by name, so that a kind that is not there gives none.
  static engine::Ref<engine::Object> LoadTexture2D(const std::string& spriteName, const std::string& bundleName);
  /// A new sprite over the whole texture, pivot at the lower left, with the texture's name.
  static engine::Ref<engine::Object> LoadSprite(const std::string& spriteName, const std::string& bundleName);
  static engine::Ref<engine::Object> LoadFont(const std::string& fontName);
  /// The 2D skeleton data `sk_Name` of `bundleName`, loaded at once; none when it is missing or of another kind.
  static engine::Ref<engine::Object> GetSk(const std::string& sk_Name, const std::string& bundleName);
  static void LoadConfigObject(const std::string& config_name, engine::Action<engine::Ref<engine::Object>> callback,
                               bool AddRefCount);
  static void LoadConfigObjectRes(const std::string& config_name, engine::Action<engine::Ref<engine::Object>> callback);
  static void LoadMaterial(const std::string& mat_name, engine::Action<engine::Ref<engine::Object>> callback);
  static void LoadMaterialRes(const std::string& mat_name, engine::Action<engine::Ref<engine::Object>> callback);
  /// The asset "shakes" of the role's bundle, when it is a shake curve.
  static void LoadShakeCurve(const std::string& role_name, engine::Action<engine::Ref<engine::Object>> callback,
                             bool AddRefCount);
  static void LoadShakeCurveRes(const std::string& role_name, engine::Action<engine::Ref<engine::Object>> callback);
  /// The battle UI configuration "Data/GameGlobalConfig" of bundle "data_gameglobalconfig", loaded at once and
  /// initialised; none when it is missing or of another kind.
  static engine::Ref<engine::Object> LoadGameGloballConfig();
  /// A new material with the shader of that name, or the placeholder's.
  static engine::Ref<engine::Object> CreateMaterial(const std::string& shader_name);
  /// Calls `evt` with the name and `flag` once the scene has loaded; what it throws is logged.
  static void LoadScene(const std::string& sceneName, engine::Action<const std::string&, bool> evt, bool flag);

  /// Loaded with a reference added, which stays; none outside bundle mode.
  static engine::Ref<engine::Bundle> GetAssetBundle(const std::string& bundleName);
  static bool hasGameObject(const std::string& objName, const std::string& bundleName);
  static bool hasGameObjectFromRes(const std::string& objName, const std::string& bundleName = {});
  static engine::Ref<engine::Object> LoadMultipleSpriteFromRes(const std::string& textName,
                                                               const std::string& child_name);

  /// Collects the scripts' garbage and gives the bytes that their heap still uses; 0 before the client has given a
  /// meter.
  static float GetMonoUsedSize();
  static void SetHeapMeter(engine::Callback<double()> meter);

  /// Destroys every pool bucket and, in bundle mode, unloads every bundle, after a delay or at once.
  static void cleanBundle(bool delayFlag);
  /// Frees what nothing uses any more.
  static void UnLoadMemeroy();

  static void SetBankManager(std::shared_ptr<SoundBankManager> manager);
  static engine::SlotMap<std::string, int>& RoleSoundRef();
  static void LoadCommonBank();
  static void DoUnloadBanks();
  static void LoadRoleSound(const std::string& roleName) { LoadCounted(roleName); }
  static void UnLoadRoleSound(const std::string& roleName) { ReleaseCounted(roleName, "UnLoadRoleSoundRes"); }
  static void LoadRoleCV(const std::string& roleName) { LoadCounted(roleName + "_CV"); }
  static void UnLoadRoleCV(const std::string& roleName) { ReleaseCounted(roleName + "_CV", "UnLoadRoleCVRes"); }
  static void LoadBank(const std::string& bankName) { LoadCounted(bankName); }
  static void UnLoadBank(const std::string& bankName) { ReleaseCounted(bankName, "UnLoadBankRes"); }

  static inline Instance showDownloadProcessObj;
  static inline bool useAssetBundle = true;
  static inline bool loadEffect = true;
  static inline bool stopClientUpdate = false;
  static inline bool stopLuaUpdate = false;
  static inline bool hideScene = false;
  static inline bool hideUI = false;
  static inline bool hideFocusCamera = false;
  static inline bool hideBattleUICamera = false;
  static inline bool hideBattleHero = false;
  static inline bool useAnimation = true;
  static inline bool hideSkeleton = false;
  static inline bool useScreenshotBG = false;
  static inline bool useTest = true;
  static inline bool useHovBattle = true;

 private:
  static void LoadCounted(const std::string& bankName);
  static void ReleaseCounted(const std::string& bankName, const char* what);
};

}  // namespace pz::framework
