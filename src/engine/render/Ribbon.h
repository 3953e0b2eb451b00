#pragma once

#include <span>

#include "engine/render/GeometryBuffer.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A strip through a row of points that faces the camera. Width and colour blend along its length, as does u.
class Ribbon : public Renderer {
 public:
  static void Reflect(Class<Ribbon>& type);

  Bounds GetBounds() override;

  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  /// Repeats the texture once a unit in place of stretching it.
  bool tileTexture = false;

 protected:
  /// Appends the points, in the world, from the start to the end.
  virtual void GetWorldPoints(std::vector<Vector3>& points) const = 0;

 private:
  void Draw(DrawContext& context, int part) override;
  std::string_view DefaultShader() const override { return "Sprites/Default"; }
  /// Fills `points_`, without repeats.
  void RefreshPoints();

  std::vector<Vector3> points_;
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  GeometryBuffer geometry_;
};

}  // namespace engine
