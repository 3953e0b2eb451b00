#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/SlotMap.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// The UI's sprite atlases, one loaded atlas per name, each in its bundle "atlas_" + the name in lower case. Each
/// request adds a reference to that bundle and each Clear takes one away; an atlas that reaches none, or that was
/// destroyed with its bundle, leaves the cache. Atlases, sprites and textures are the renderer's, reached through
/// engine::Pictures.
class SpriteAtlasHelper {
 public:
  using Atlas = engine::Ref<engine::Object>;

  static void Reflect(engine::Class<SpriteAtlasHelper>& type);

  /// One reference step up per call.
  static Atlas LoadSpriteAtlas(const std::string& atlasName);
  static void LoadSpriteAtlasAnsyc(const std::string& atlasName, engine::Action<Atlas> localFinish);
  /// None, with a warning, when the atlas or the sprite is missing.
  static engine::Ref<engine::Object> GetSprite(const std::string& spriteName, const std::string& atlasName);
  /// From the first cached atlas that has it.
  static engine::Ref<engine::Object> GetSpriteEx(const std::string& spriteName);
  /// One step down, unless the atlas is always kept.
  static void Clear(const std::string& atlasName);
  static void UpdateBundleRefCount(const std::string& atlasName, bool add);
  static void Register(const std::string& atlasName);
  static void LoadAlways();
  static void addPool(const std::string& atlasName, Atlas atlas);
  /// Forgets everything, without touching the counts.
  static void reset();
  static std::string GetAtlasBundleName(const std::string& atlasName);

  static engine::Ref<engine::Object> GetMultipleSprite(const std::string& spriteName);
  /// Every sprite of a built-in resource, by its own name.
  static void LoadMultipleSprite(const std::string& name);
  static void LoadMultipleSpritesUseBundle(const std::string& bundleName,
                                           std::vector<engine::Ref<engine::Object>>& sprites);
  static std::vector<engine::Ref<engine::Object>> LoadMultipleSpriteUseBundle(const std::string& bundleName);
  static std::vector<engine::Ref<engine::Object>> LoadMultipleSpritesUseBundle2(const std::string& bundleName);
  static std::vector<engine::Ref<engine::Object>> LoadMultipleSpriteUseRes(const std::string& pathName);

  struct State {
    engine::SlotMap<std::string, Atlas> spriteAtlaPools;
    engine::SlotMap<std::string, engine::Ref<engine::Object>> multipleSprites;
    std::vector<std::string> deleteAsset;
    std::vector<std::string> alwaysAsset;
  };
  static State& Get();

 private:
  /// The cached atlas, unless it has been destroyed.
  static Atlas Cached(const std::string& atlasName);
};

}  // namespace pz::framework
