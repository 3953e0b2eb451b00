#pragma once

#include <optional>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

/// How a fog map decides what a revealer sees: along lines that obstacles stop, tested at several points of each
/// cell or at its centre only, or the whole circle, obstacles or not.
enum class FogMaskType { AccurateFOV = 0, BasicFOV = 1, Circular = 2 };

/// Something that uncovers the fog within `radius` of its position.
struct FogRevealer {
  static void Reflect(Class<FogRevealer>& type);

  Vector3 position;
  float radius = 0;
};

/// Which cells of a fog map block the view, one flag a cell, row by row from the low-z edge; stored with a scene.
class FogMapData final : public Component {
 public:
  static void Reflect(Class<FogMapData>& type);

  /// The highest surface above a ground point, or none; the physics gives it.
  using HeightProbe = Callback<std::optional<float>(Vector2)>;
  static void SetHeightProbe(HeightProbe probe);

  /// False outside the grid.
  bool IsObstacle(int x, int z) const;
  /// Fills the grid with `cellsX` by `cellsZ` cells over the rectangle from `begin`: a cell blocks where the highest
  /// surface over its centre stands more than `heightRange` above the rectangle. With no probe, nothing blocks.
  void Generate(Vector3 begin, float xSize, float zSize, int cellsX, int cellsZ, float heightRange);
  static std::vector<uint8_t> Obstacles(Vector3 begin, float xSize, float zSize, int cellsX, int cellsZ,
                                        float heightRange);

  int width = 0;
  int height = 0;
  std::vector<uint8_t> obstacles;
};

/// The fog over a rectangle of the ground plane, as a grid of cells that revealers uncover for good. Its colour
/// buffer, one colour a cell with row 0 at the low-z edge, is what the mask texture shows: a cell that has been seen
/// is white, the rest clear. Main thread only.
class FogMap final : public Object {
 public:
  static void Reflect(Class<FogMap>& type);

  /// Sizes below one cell are taken as one.
  FogMap(FogMaskType type, Vector3 begin, float xSize, float zSize, int width, int height, float heightRange);

  FogMaskType Type() const { return type_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  /// Takes the obstacles of the component, which must have the map's cells; none blocks until some are given or made.
  void SetMapData(const FogMapData& data);
  /// Makes the obstacles from the scene's heights.
  void GenerateMapData();

  /// The revealers from now on. Each hand-over makes the next refresh answer that the mask changed.
  void SetRevealers(std::vector<FogRevealer> revealers);
  /// Whether the cell has been seen; false outside the map.
  bool IsVisible(int x, int z) const;
  /// Uncovers what the revealers see and brings the mask texture up to date. True after a hand-over of revealers or
  /// a new colour buffer, even when no pixel changed, and whenever a pixel did.
  bool RefreshTexture();
  /// None once released.
  Ref<Texture> MaskTexture() const { return texture_; }

  const std::vector<Color>& ColorBuffer() const { return buffer_; }
  /// Replaces the buffer, whatever its size; cells beyond it count as unseen.
  void SetColorBuffer(std::vector<Color> colors);
  void Release();

 private:
  /// Whether nothing blocks the way from `from` to the point `to`, both in cell units; the cell of `to` is never an
  /// obstacle to itself.
  bool Clear(Vector2 from, Vector2 to) const;
  bool Blocks(int x, int z) const;
  bool Sees(Vector2 origin, int x, int z) const;

  FogMaskType type_;
  Vector3 begin_;
  float xSize_, zSize_;
  int width_, height_;
  float heightRange_;
  /// A flag a cell, or empty.
  std::vector<uint8_t> obstacles_;
  std::vector<FogRevealer> revealers_;
  std::vector<Color> buffer_;
  Ref<Texture> texture_;
  bool handedOver_ = false;
  bool replaced_ = true;
};

}  // namespace engine
