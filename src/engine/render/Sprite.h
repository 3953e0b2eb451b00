#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture.
///
/// One that names an atlas in place of a texture is empty until that atlas has been supplied; see SpriteAtlas.
class Sprite final : public Asset {
 public:
  static void Reflect(Class<Sprite>& type);

  /// `rect` and `border` (left, bottom, right, top) are in pixels, `pivot` is a fraction of the rectangle.
  /// Throws unless the rectangle lies in the texture and `pixelsPerUnit` is above 0.
  static Ref<Sprite> Create(Texture& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                            Vector4 border = {});
  /// Over the whole texture, and with its name.
  static Ref<Sprite> Create(Texture& texture);
  /// Becomes the sprite `name` of the atlas `atlasName` when that is supplied.
  static Ref<Sprite> CreateInAtlas(std::string atlasName, std::string name);

  /// None while the sprite waits for its atlas.
  const Ref<Texture>& GetTexture() const { return texture_; }
  Rect GetRect() const { return rect_; }
  /// The rectangle in texture coordinates.
  Rect Uv() const;
  Vector2 Pivot() const { return pivot_; }
  Vector4 Border() const { return border_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  /// In units, about the pivot.
  Bounds GetBounds() const;

  /// Another sprite of the same name and picture.
  Ref<Sprite> Clone() const;

 private:
  friend class SpriteAtlas;

  Sprite() = default;
  void OnDestroy() override { texture_ = nullptr; }

  Ref<Texture> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  Vector4 border_;
  float pixelsPerUnit_ = 100;
};

}  // namespace engine
