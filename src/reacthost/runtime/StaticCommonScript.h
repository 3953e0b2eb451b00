#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {

class PageAssets;

/// The page's per-frame driver, on the page's parent: frame listeners in the update phase, idle listeners in the
/// late phase, and the routines of the page. Its lists are static, so every part of the host reaches them; the page
/// close empties them.
class StaticCommonScript final : public engine::Component {
 public:
  static void Reflect(engine::Class<StaticCommonScript>& type);

  static void Init(StaticCommonScript& driver);
  static void AddFrameListener(engine::Ref<IFrameListener> listener);
  static void RemoveFrameListener(const IFrameListener& listener);
  static void AddFrameIdleListener(engine::Ref<IFrameIdleListener> listener);
  static void RemoveFrameIdleListener(const IFrameIdleListener& listener);
  /// Starts the routine on the live driver; false, and it never runs, without one.
  static bool StaticStartCoroutine(engine::Routine routine);
  /// Delivers a texture: "http" URIs from a pre-packed copy in the page's bundles, the cache or a download; "file"
  /// URIs from the cache or a download; any other URI is an asset name in the page's bundles. A failed download
  /// calls `error` with its text and caches nothing; `progress` hears 0 to 1 each frame of a download.
  static void LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> success,
                          engine::Action<std::string> error = nullptr, engine::Action<float> progress = nullptr);
  /// The same, with the bundles of `page` for the page's own textures: none without a page.
  static void LoadTexture(const std::string& uri, const PageAssets* page,
                          engine::Action<engine::Ref<engine::Texture>> success, engine::Action<std::string> error,
                          engine::Action<float> progress);
  /// A new clone of the template.
  static engine::Handle<engine::SceneObject> InstantiatePrefab(engine::Handle<engine::SceneObject> prefab);
  /// Only the ASCII letters and digits of the URL: the bundle name of a pre-packed network image.
  static std::string EncodeHttpToFile(std::string_view url);
  /// Stops the routines and empties the lists and the texture cache.
  static void Destroy();

  static size_t ListenerCount();

  /// How a network texture was had: milliseconds, whether it came from the page's bundles, and its URI.
  struct NetTextureInfo {
    int64_t duration = 0;
    bool hit = false;
    std::string uri;
  };
  /// By URI, the first of each; sent to telemetry and emptied by Destroy.
  static const std::map<std::string, NetTextureInfo, std::less<>>& NetTextureInfos();

 private:
  void Update() override;
  void LateUpdate() override;
};

}  // namespace reacthost
