#pragma once

#include <memory>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/ui/Image.h"

namespace pz::framework {

/// Shows a texture loaded by name from a bundle on the raw image beside it, holding the bundle while it does.
class RawImageLoadSet final : public engine::Component {
 public:
  static void Reflect(engine::Class<RawImageLoadSet>& type);

  void SetTexture(const std::string& spriteName, const std::string& bundleName);

  std::string spriteName;
  std::string bundleName;

 private:
  void Awake() override { m_Img = GetComponent<engine::RawImage>(); }
  void OnDestroy() override;

  engine::Handle<engine::RawImage> m_Img;
  std::string _bundleName;
  engine::Ref<engine::Object> tex;
};

/// Shows a sprite made from a texture of a bundle on the image beside it; another sprite of the bundle it holds is
/// not loaded.
class TextureLoadSet final : public engine::Component {
 public:
  static void Reflect(engine::Class<TextureLoadSet>& type);

  void SetSprite(const std::string& spriteName, const std::string& bundleName);

  std::string spriteName;
  std::string bundleName;

 private:
  void Awake() override { m_Img = GetComponent<engine::Image>(); }
  void OnDestroy() override;

  engine::Handle<engine::Image> m_Img;
  std::string _bundleName;
  engine::Ref<engine::Object> spr;
};

/// Loads skeleton data from a bundle in the background and plays it on the skeleton beside it. Each load keeps its
/// own bundle: one that a later load or the component's end overtook gives its bundle back and shows nothing.
class SkeletonLoadSet final : public engine::Component {
 public:
  static void Reflect(engine::Class<SkeletonLoadSet>& type);

  void SetSkeleton(const std::string& skeletonName, const std::string& bundleName, const std::string& animName,
                   int trackIndex, bool isLoop);
  void UnloadRes();

  std::string skeletonName;
  std::string bundleName;
  engine::Ref<engine::SkeletonData> skeletonData;

 private:
  /// Shared with the load under way, which outlives the component.
  struct Pending {
    unsigned current = 0;
    bool destroyed = false;
  };

  void Awake() override;
  void OnDestroy() override;

  engine::Handle<engine::SkeletonAnimation> m_skeleton;
  std::string _bundleName;
  std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

}  // namespace pz::framework
