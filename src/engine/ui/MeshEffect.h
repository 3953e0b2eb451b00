#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

/// A component that reworks the mesh of the graphic beside it. Turning it on or off redraws the graphic.
class BaseMeshEffect : public Component, public MeshModifier {
 public:
  static void Reflect(Class<BaseMeshEffect>& type);

  /// Redraws the graphic after a change of settings.
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }
  /// Appends copies of the mesh, moved by `offset` and coloured, ahead of the original, which stays on top and keeps
  /// its vertices in order after the copies.
  static void AddCopies(VertexHelper& mesh, std::span<const Vector2> offsets, Color color, bool useGraphicAlpha);
};

/// A copy of the graphic, offset and tinted, behind it.
class Shadow : public BaseMeshEffect {
 public:
  static void Reflect(Class<Shadow>& type);

  void ModifyMesh(VertexHelper& mesh) override;

  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
};

/// Four copies of the graphic, offset to each corner, behind it.
class Outline final : public Shadow {
 public:
  static void Reflect(Class<Outline>&) {}

  void ModifyMesh(VertexHelper& mesh) override;
};

/// Puts each vertex's position into its second UV set.
class PositionAsUV1 final : public BaseMeshEffect {
 public:
  static void Reflect(Class<PositionAsUV1>&) {}

  void ModifyMesh(VertexHelper& mesh) override;
};

/// An outline for text that stays closed at any width: eight copies around the glyphs, behind them.
class OutlineEx final : public BaseMeshEffect {
 public:
  static void Reflect(Class<OutlineEx>& type);

  void ModifyMesh(VertexHelper& mesh) override;

  Color OutlineColor = Color::Black();
  float OutlineWidth = 1;
};

}  // namespace engine
