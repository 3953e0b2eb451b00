#pragma once

#include <memory>
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Error.h"
#include "engine/base/Value.h"
#include "engine/content/Bundle.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace reacthost {

class PageAssets;

/// The page bundle is missing or cannot be loaded: host error "1010".
class AssetBundleLoadException : public engine::Error {
 public:
  using Error::Error;
};

/// The game's resources and features lent to pages. The game installs its own with ZevMain.
class IRhGameAdvancedInjection {
 public:
  virtual ~IRhGameAdvancedInjection() = default;
  virtual void GetTextureByIDAsync(const std::string& id, engine::Action<engine::Ref<engine::Texture>> action) = 0;
  virtual void ReleaseTexture(const std::string& id, engine::Ref<engine::Texture> texture) = 0;
  virtual void GetGameObjectByIDAsync(const std::string& id,
                                      engine::Action<engine::Handle<engine::SceneObject>> action) = 0;
  virtual engine::Ref<engine::Object> PlayUIEffect(const std::string& id, engine::Handle<engine::Transform> parent) = 0;
  virtual void DestroyUIEffect(engine::Ref<engine::Object> ob) = 0;
  virtual void PlayAudio(const std::string& id) = 0;
  virtual void PauseAudio(const std::string& id) = 0;
  virtual void OpenGameUI(const std::string& id, const engine::ValueMap& p) = 0;
};

/// What the game lends to every page, across pages: its resources and features through its injection, and its
/// bundle loader. Without an injection the game's features log and do nothing, and "game://" resources are none.
class GameLinks {
 public:
  using LoadFromFile = engine::Callback<engine::Ref<engine::Bundle>(const std::string& path)>;

  void SetInjection(std::shared_ptr<IRhGameAdvancedInjection> injection) { injection_ = std::move(injection); }
  void SetLoadFromFile(LoadFromFile load) { loadFromFile_ = std::move(load); }

  /// The bundle file at `path`, through the game's loader when it set one. Throws AssetBundleLoadException when
  /// the file is missing, the game's loader fails or gives none.
  engine::Ref<engine::Bundle> LoadBundle(const std::string& path) const;

  /// "game://" ids from the game (null without an injection); others through the page's driver, from `page`'s
  /// bundles, the cache or a download.
  void LoadTexture(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                   engine::Action<std::string> error, engine::Action<float> progress, const PageAssets* page) const;
  /// "game://" ids from the game (none without an injection); others are templates in `page`'s bundle, none
  /// without a page. `action` runs once.
  void LoadTemplate(const std::string& id, engine::Action<engine::Handle<engine::SceneObject>> action,
                    const PageAssets* page) const;
  /// Gives a "game://" texture back to the game; others belong to the page and are left alone.
  void ReleaseTexture(const std::string& id, engine::Ref<engine::Texture> texture) const;

  engine::Ref<engine::Object> PlayUIEffect(const std::string& id, engine::Handle<engine::Transform> parent) const;
  void DestroyUIEffect(engine::Ref<engine::Object> ob) const;
  void PlayAudio(const std::string& id) const;
  void PauseAudio(const std::string& id) const;
  void OpenGameUI(const std::string& id, const engine::ValueMap& p) const;

 private:
  std::shared_ptr<IRhGameAdvancedInjection> injection_;
  LoadFromFile loadFromFile_;
};

}  // namespace reacthost
