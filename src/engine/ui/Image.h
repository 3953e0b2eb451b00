#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

/// Draws a sprite over its rectangle: stretched, in nine slices by the sprite's border, repeated in tiles of its own
/// size, or filled in part.
class Image : public MaskableGraphic, public LayoutSource {
 public:
  static void Reflect(Class<Image>& type);

  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const Ref<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite);
  /// Drawn in place of the sprite while set.
  const Ref<Sprite>& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(Ref<Sprite> sprite);
  Type GetType() const { return type_; }
  void SetType(Type type);
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  /// The corner, edge or side where the fill begins, counted from the lower left, or the bottom, one way round.
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool fill);

  /// The sprite's texture, or white.
  Texture& MainTexture() const override;
  /// Sprite pixels per canvas unit.
  float PixelsPerUnit() const;
  void SetNativeSize() override;
  /// Pointers pass where the sprite's alpha is below the threshold, when it is above 0.
  bool Raycast(Vector2 screenPoint, const Camera* eventCamera) override;

  float PreferredWidth() override;
  float PreferredHeight() override;
  float MinWidth() override { return 0; }
  float MinHeight() override { return 0; }
  float FlexibleWidth() override { return -1; }
  float FlexibleHeight() override { return -1; }

  float alphaHitTestMinimumThreshold = 0;
  float pixelsPerUnitMultiplier = 1;

 protected:
  void OnPopulateMesh(VertexHelper& mesh) final;
  bool ColorOnlyTintsMesh() const final { return true; }

 private:
  const Sprite* Active() const;
  /// The rectangle to draw in, which keeps the sprite's shape when asked to.
  Rect DrawingRect();
  void Simple(VertexHelper& mesh, const Sprite* sprite);
  void Sliced(VertexHelper& mesh, const Sprite& sprite);
  void Filled(VertexHelper& mesh, const Sprite* sprite);
  void Tiled(VertexHelper& mesh, const Sprite& sprite);

  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

/// Draws a texture, or a part of one through a UV rectangle that may reach beyond 0 to 1.
class RawImage final : public MaskableGraphic {
 public:
  static void Reflect(Class<RawImage>& type);

  const Ref<Texture>& GetTexture() const { return texture_; }
  void SetTexture(Ref<Texture> texture);
  Rect UvRect() const { return uvRect_; }
  void SetUvRect(Rect rect);

  Texture& MainTexture() const override;
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexHelper& mesh) override;
  bool ColorOnlyTintsMesh() const override { return true; }

 private:
  Ref<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
