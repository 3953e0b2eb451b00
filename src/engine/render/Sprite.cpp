/*
 * Makes sprites, either at once from a rectangle of a texture or empty, to be filled in when an
 * atlas arrives. Pixels are the stored unit: Uv divides them by the texture's size, and GetBounds
 * by the pixels per unit. CreateInAtlas registers the new sprite with SpriteAtlas, which later
 * writes the private fields directly.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

Ref<Sprite> Sprite::Create(Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
  // The rectangle may touch the texture's edges: in a texture 64 wide, x = 32 with width 32
  // passes.
  if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.x + rect.width > texture.Width() ||
      rect.y + rect.height > texture.Height())
    Fail("the rectangle ({}, {}, {}, {}) does not lie in the texture of {}x{}", rect.x, rect.y, rect.width, rect.height,
         texture.Width(), texture.Height());
  // Written as a negation so that NaN is refused as well; `pixelsPerUnit <= 0` would let it
  // through.
  if (!(pixelsPerUnit > 0)) Fail("a sprite needs more than 0 pixels per unit, not {}", pixelsPerUnit);
  Ref<Sprite> sprite = Ref<Sprite>::Adopt(new Sprite());
  sprite->texture_ = texture;
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  sprite->border_ = border;
  return sprite;
}

Ref<Sprite> Sprite::Create(Texture& texture) {
  Ref<Sprite> sprite =
      Create(texture, {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())});
  sprite->name = texture.name;
  return sprite;
}

Ref<Sprite> Sprite::CreateInAtlas(std::string atlasName, std::string name) {
  Ref<Sprite> sprite = Ref<Sprite>::Adopt(new Sprite());
  sprite->name = std::move(name);
  // The atlas looks its picture up by the sprite's name, so the name is set before the sprite
  // starts to wait.
  SpriteAtlas::Await(std::move(atlasName), *sprite);
  return sprite;
}

Rect Sprite::Uv() const {
  // Covers a sprite that still waits for its atlas, and avoids dividing by a size of 0.
  if (!texture_ || texture_->Width() == 0 || texture_->Height() == 0) return {0, 0, 1, 1};
  const auto width = static_cast<float>(texture_->Width()), height = static_cast<float>(texture_->Height());
  return {rect_.x / width, rect_.y / height, rect_.width / width, rect_.height / height};
}

Bounds Sprite::GetBounds() const {
  const Vector2 size = rect_.Size() / pixelsPerUnit_;
  // The pivot lies at the origin. A 200x100 rectangle at 100 pixels per unit with pivot (0.5, 0)
  // has size (2, 1) and reaches from (-1, 0) to (1, 1).
  const Vector2 low = Scale(-pivot_, size);
  return Bounds::FromCorners(ToVector3(low), ToVector3(low + size));
}

Ref<Sprite> Sprite::Clone() const {
  Ref<Sprite> copy = Ref<Sprite>::Adopt(new Sprite(*this));
  return copy;
}

void Sprite::Reflect(Class<Sprite>& type) {
  // One lambda for each argument count, because a function pointer does not carry default
  // arguments. "pivot" is given in pixels here, unlike Pivot(): (0.5, 0.5) of a 64x32 rectangle
  // reads as (32, 16).
  type.Static("Create", [](Texture& texture, Rect rect) { return Sprite::Create(texture, rect); })
      .Static("Create", [](Texture& texture, Rect rect, Vector2 pivot) { return Sprite::Create(texture, rect, pivot); })
      .Static("Create", [](Texture& texture, Rect rect, Vector2 pivot,
                           float pixelsPerUnit) { return Sprite::Create(texture, rect, pivot, pixelsPerUnit); })
      .Static("Create", [](Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                           Vector4 border) { return Sprite::Create(texture, rect, pivot, pixelsPerUnit, border); })
      .Property("texture", &Sprite::GetTexture)
      .Property("rect", &Sprite::GetRect)
      .Property("textureRect", &Sprite::GetRect)
      .Property("pivot", [](const Sprite& sprite) { return Scale(sprite.Pivot(), sprite.GetRect().Size()); })
      .Property("border", &Sprite::Border)
      .Property("pixelsPerUnit", &Sprite::PixelsPerUnit)
      .Property("bounds", &Sprite::GetBounds);
}

}  // namespace engine
