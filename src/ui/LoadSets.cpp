/*
 * Loads a texture, sprite or skeleton from a named bundle, puts it on the component beside it, and
 * gives the bundle back when the asset is replaced or the object destroyed. The two image setters
 * are synchronous and share Replace, which keeps the held bundle name and the shown asset in step.
 * The skeleton setter is asynchronous, so its callback first checks a state shared with the
 * component to learn whether its result is still wanted. On each path a bundle reference that was
 * taken ends up either recorded in `_bundleName` or released.
 */
#include "ui/LoadSets.h"

#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/ResourcesHelper.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/log/Logger.h"

namespace pz::framework {
namespace {

constexpr float kReleaseDelay = 0.033f;

void ReleaseBundle(const std::string& bundle) {
  // An empty name stands for no bundle held, so callers may pass one.
  if (!bundle.empty()) AssetBundleHelper::Inst().UnloadAssetBundleAsync(bundle, false, nullptr, kReleaseDelay);
}

void Hold(const std::string& bundle) { AssetBundleHelper::Inst().LoadAssetBundleSync(bundle, nullptr, true); }

std::string Missing(const std::string& name, const std::string& bundle) {
  return "  没有加载到 SpriteName = " + name + " BundleName = " + bundle;
}

using Loader = engine::Ref<engine::Object> (*)(const std::string&, const std::string&);

/// Gives back the bundle that `held` names when something is shown, then loads `name` from `bundle` with a
/// reference of its own. A load that fails gives that reference back at once, so that nothing is shown or held.
bool Replace(std::string& held, engine::Ref<engine::Object>& shown, const std::string& name, const std::string& bundle,
             Loader load) {
  if (shown) ReleaseBundle(held);
  // Name and asset are cleared together before the load, so a failure leaves both empty and a
  // later release has nothing to give back twice.
  held.clear();
  shown = nullptr;
  Hold(bundle);
  engine::Ref<engine::Object> loaded = load(name, bundle);
  if (!loaded) {
    ReleaseBundle(bundle);
    Logger::logError(Missing(name, bundle));
    return false;
  }
  held = bundle;
  shown = std::move(loaded);
  return true;
}

}  // namespace

void RawImageLoadSet::Reflect(engine::Class<RawImageLoadSet>& type) {
  type.Field("spriteName", &RawImageLoadSet::spriteName)
      .Field("bundleName", &RawImageLoadSet::bundleName)
      .Method("SetTexture", &RawImageLoadSet::SetTexture);
}

void RawImageLoadSet::SetTexture(const std::string& name, const std::string& bundle) {
  if (!Replace(_bundleName, tex, name, bundle, &ResourcesHelper::LoadTexture2D)) return;
  if (!m_Img) m_Img = GetComponent<engine::RawImage>();
  // The cast is unchecked and relies on the loader passed to Replace, LoadTexture2D, returning a
  // texture. The same pairing holds for sprites below.
  if (m_Img) m_Img->SetTexture(engine::Ref<engine::Texture>(static_cast<engine::Texture*>(tex.Get())));
}

void RawImageLoadSet::OnDestroy() {
  // `tex` is set exactly when `_bundleName` names a bundle this component holds, so it decides
  // whether there is anything to release.
  if (tex) ReleaseBundle(_bundleName);
  tex = nullptr;
}

void TextureLoadSet::Reflect(engine::Class<TextureLoadSet>& type) {
  type.Field("spriteName", &TextureLoadSet::spriteName)
      .Field("bundleName", &TextureLoadSet::bundleName)
      .Method("SetSprite", &TextureLoadSet::SetSprite);
}

void TextureLoadSet::SetSprite(const std::string& name, const std::string& bundle) {
  if (bundle == _bundleName) return;
  // Replace empties `_bundleName` on failure, so a request that failed can be repeated and is not
  // mistaken for one already held.
  if (!Replace(_bundleName, spr, name, bundle, &ResourcesHelper::LoadSprite)) return;
  if (!m_Img) m_Img = GetComponent<engine::Image>();
  if (m_Img) m_Img->SetSprite(engine::Ref<engine::Sprite>(static_cast<engine::Sprite*>(spr.Get())));
}

void TextureLoadSet::OnDestroy() {
  if (spr) ReleaseBundle(_bundleName);
  spr = nullptr;
}

void SkeletonLoadSet::Reflect(engine::Class<SkeletonLoadSet>& type) {
  type.Field("skeletonName", &SkeletonLoadSet::skeletonName)
      .Field("bundleName", &SkeletonLoadSet::bundleName)
      .Method("SetSkeleton", &SkeletonLoadSet::SetSkeleton)
      .Method("UnloadRes", &SkeletonLoadSet::UnloadRes);
}

void SkeletonLoadSet::Awake() {
  m_skeleton = GetComponent<engine::SkeletonAnimation>();
  pending_->destroyed = false;
}

void SkeletonLoadSet::OnDestroy() {
  UnloadRes();
  // A load still under way finds this flag when it arrives and returns its bundle itself, since
  // UnloadRes only covers what has been delivered.
  pending_->destroyed = true;
}

void SkeletonLoadSet::UnloadRes() {
  if (skeletonData && !_bundleName.empty()) ReleaseBundle(_bundleName);
  // Clearing both fields makes a second call harmless, which matters because scripts can call this
  // and OnDestroy calls it again.
  skeletonData = nullptr;
  _bundleName.clear();
}

void SkeletonLoadSet::SetSkeleton(const std::string& name, const std::string& bundle, const std::string& animName,
                                  int trackIndex, bool isLoop) {
  // Comes before UnloadRes, so a request with an empty name or bundle leaves the present skeleton
  // as it is.
  if (name.empty() || bundle.empty()) return;
  UnloadRes();
  // Each request takes the next number. If request 5 is still loading when request 6 is made,
  // `current` is 6, and 5 sees on arrival that it has been overtaken, whichever of them arrives
  // first.
  const unsigned load = ++pending_->current;
  // The callback holds its own share of this state, so it can still read the flag and the number
  // after the component is gone.
  const std::shared_ptr<Pending> pending = pending_;
  const engine::Handle<SkeletonLoadSet> self = *this;
  AssetLoaderHelper::Inst().LoadAssetUnitAsync(
      name, bundle, engine::ClassOf<engine::SkeletonData>(),
      [pending, load, self, name, bundle, animName, trackIndex, isLoop](engine::Ref<engine::Object> asset) {
        // Overtaken by a later load or by the component's end: the bundle this load took goes back.
        if (pending->destroyed || load != pending->current || !self) {
          ReleaseBundle(bundle);
          return;
        }
        SkeletonLoadSet& set = *self;
        if (!asset) {
          // The bundle reference counts even when the asset is missing from it, so it has to be
          // returned here too.
          ReleaseBundle(bundle);
          Logger::logError("  没有加载到 " + name + " " + bundle);
          return;
        }
        // From here the component owns the reference and UnloadRes will return it, even if no
        // skeleton component is found below.
        set._bundleName = bundle;
        set.skeletonData = engine::Ref<engine::SkeletonData>(static_cast<engine::SkeletonData*>(asset.Get()));
        if (!set.m_skeleton) set.m_skeleton = set.GetComponent<engine::SkeletonAnimation>();
        if (!set.m_skeleton) return;
        // The order matters: the data goes in first, Initialize builds from it, and only then is
        // there something to play an animation on.
        set.m_skeleton->SetData(set.skeletonData);
        set.m_skeleton->Initialize(true);
        if (animName.empty()) return;
        try {
          set.m_skeleton->SetAnimation(trackIndex, animName, isLoop);
        } catch (const std::exception& error) {
          Logger::logError("SkeletonLoadSet " + bundle + " " + animName + ": " + error.what());
        }
      });
}

}  // namespace pz::framework
