#pragma once

#include "engine/render/GeometryBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a sprite in the world, facing -z, its pivot at the object.
class SpriteRenderer final : public Renderer {
 public:
  static void Reflect(Class<SpriteRenderer>& type);

  Bounds GetBounds() override;

  Ref<Sprite> sprite;
  /// Multiplies the sprite's pixels; clamped when drawn.
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

 private:
  void Draw(DrawContext& context, int part) override;
  std::string_view DefaultShader() const override { return "Sprites/Default"; }

  GeometryBuffer geometry_;
};

}  // namespace engine
