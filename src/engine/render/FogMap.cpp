/*
 * Turns revealer positions into a grid of seen cells and mirrors that grid in a mask texture.
 * Obstacle flags come from a height probe shared by the whole program, or from a data component
 * whose size must match. SetRevealers and SetColorBuffer only store their input and raise a flag;
 * RefreshTexture does the work, testing distance and then line of sight for each unseen cell in a
 * revealer's reach. Obstacles therefore have to be in place before the refresh that should respect
 * them, since a seen cell is not hidden again by later ones.
 */
#include "engine/render/FogMap.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

struct FogState {
  FogMapData::HeightProbe probe;
};

constexpr Color kSeen{1, 1, 1, 1};
constexpr Color kUnseen{0, 0, 0, 0};

// Either channel is enough, so in a buffer from outside an opaque black cell counts as seen, while
// a clear green one does not.
bool IsSeen(const Color& color) { return color.r > 0.5f || color.a > 0.5f; }

/// The cells on one side of a fog grid, at least 1. A grid becomes a texture, so it is no larger than one can be.
int Side(int cells) {
  if (cells > Bitmap::kLargestSide)
    Fail("a fog grid of {} cells on a side is larger than {}", cells, Bitmap::kLargestSide);
  return std::max(cells, 1);
}

}  // namespace

void FogRevealer::Reflect(Class<FogRevealer>& type) {
  type.Field("position", &FogRevealer::position).Field("radius", &FogRevealer::radius);
}

// Replaces the one probe for all maps; grids already computed keep their flags.
void FogMapData::SetHeightProbe(HeightProbe probe) { Singleton<FogState>().probe = std::move(probe); }

bool FogMapData::IsObstacle(int x, int z) const {
  if (x < 0 || z < 0 || x >= width || z >= height) return false;
  // The fields are public and reflected, so the list may be shorter than width times height; cells
  // past its end do not block.
  const auto index = static_cast<size_t>(z) * static_cast<size_t>(width) + static_cast<size_t>(x);
  return index < obstacles.size() && obstacles[index] != 0;
}

std::vector<uint8_t> FogMapData::Obstacles(Vector3 begin, float xSize, float zSize, int cellsX, int cellsZ,
                                           float heightRange) {
  cellsX = Side(cellsX), cellsZ = Side(cellsZ);
  std::vector<uint8_t> grid(static_cast<size_t>(cellsX) * static_cast<size_t>(cellsZ), 0);
  const HeightProbe& probe = Singleton<FogState>().probe;
  if (!probe) return grid;
  const float dx = xSize / static_cast<float>(cellsX), dz = zSize / static_cast<float>(cellsZ);
  for (int z = 0; z < cellsZ; ++z) {
    for (int x = 0; x < cellsX; ++x) {
      // Only the cell's centre is probed. With begin.x 10, xSize 20 and 10 cells, dx is 2 and cell
      // 3 is probed at x = 17.
      const Vector2 centre{begin.x + (static_cast<float>(x) + 0.5f) * dx,
                           begin.z + (static_cast<float>(z) + 0.5f) * dz};
      const std::optional<float> top = probe(centre);
      if (top && *top - begin.y > heightRange) grid[static_cast<size_t>(z * cellsX + x)] = 1;
    }
  }
  return grid;
}

void FogMapData::Generate(Vector3 begin, float xSize, float zSize, int cellsX, int cellsZ, float heightRange) {
  obstacles = Obstacles(begin, xSize, zSize, cellsX, cellsZ, heightRange);
  // Obstacles clamps its own copies of the counts, so the same clamp is needed here for the size
  // to match the list.
  width = std::max(cellsX, 1), height = std::max(cellsZ, 1);
}

void FogMapData::Reflect(Class<FogMapData>& type) {
  type.Field("width", &FogMapData::width)
      .Field("height", &FogMapData::height)
      .Field("obstacles", &FogMapData::obstacles)
      .Method("IsObstacle", &FogMapData::IsObstacle)
      .Method("Generate", &FogMapData::Generate);
}

FogMap::FogMap(FogMaskType type, Vector3 begin, float xSize, float zSize, int width, int height, float heightRange)
    : type_(type),
      begin_(begin),
      xSize_(xSize),
      zSize_(zSize),
      width_(Side(width)),
      height_(Side(height)),
      heightRange_(heightRange),
      buffer_(static_cast<size_t>(width_) * static_cast<size_t>(height_), kUnseen),
      texture_(New<Texture>(width_, height_)) {
  texture_->name = "FogMask";
  texture_->wrapMode = WrapMode::Clamp;
  texture_->filterMode = FilterMode::Bilinear;
}

void FogMap::SetMapData(const FogMapData& data) {
  if (data.width != width_ || data.height != height_) {
    // Obstacles set earlier stay in force after a mismatch.
    Log::Warning("the fog map has {} by {} cells, its obstacle data {} by {}; the data is left out", width_, height_,
                 data.width, data.height);
    return;
  }
  obstacles_ = data.obstacles;
  // Pads a short list with open cells, because Blocks indexes any list that isn't empty without
  // checking its length.
  obstacles_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

void FogMap::GenerateMapData() {
  obstacles_ = FogMapData::Obstacles(begin_, xSize_, zSize_, width_, height_, heightRange_);
}

void FogMap::SetRevealers(std::vector<FogRevealer> revealers) {
  revealers_ = std::move(revealers);
  handedOver_ = true;
}

bool FogMap::IsVisible(int x, int z) const {
  if (x < 0 || z < 0 || x >= width_ || z >= height_) return false;
  const auto index = static_cast<size_t>(z) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  return index < buffer_.size() && IsSeen(buffer_[index]);
}

bool FogMap::Blocks(int x, int z) const {
  if (obstacles_.empty() || x < 0 || z < 0 || x >= width_ || z >= height_) return false;
  return obstacles_[static_cast<size_t>(z * width_ + x)] != 0;
}

bool FogMap::Clear(Vector2 from, Vector2 to) const {
  const int startX = FloorToInt(from.x), startZ = FloorToInt(from.y);
  const int targetX = FloorToInt(to.x), targetZ = FloorToInt(to.y);
  const Vector2 way = to - from;
  // Three samples a cell cannot step over a cell, even across its corner.
  const int steps = std::max(1, CeilToInt(way.Magnitude() * 3));
  // The way from (0.5, 0.5) to (3.5, 0.5) has length 3 and so 9 steps; samples lie a third of a
  // cell apart, and i = 8 at x = 3.17 reaches the target cell. A way of a third of a cell or less
  // has one step and takes no samples.
  for (int i = 1; i < steps; ++i) {
    const Vector2 at = from + way * (static_cast<float>(i) / static_cast<float>(steps));
    const int x = FloorToInt(at.x), z = FloorToInt(at.y);
    // Tested before Blocks, so that a wall can itself be seen.
    if (x == targetX && z == targetZ) return true;
    // The starting cell is exempt, or a revealer standing in a blocked cell would see nothing
    // beyond it.
    if ((x != startX || z != startZ) && Blocks(x, z)) return false;
  }
  return true;
}

bool FogMap::Sees(Vector2 origin, int x, int z) const {
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  switch (type_) {
    case FogMaskType::Circular:
      return true;
    case FogMaskType::BasicFOV:
      return Clear(origin, {fx + 0.5f, fz + 0.5f});
    case FogMaskType::AccurateFOV:
      // Any part of the cell in view shows it, so that walls and corners are uncovered along their edges.
      for (const Vector2 point : {Vector2{0.5f, 0.5f}, Vector2{0.15f, 0.15f}, Vector2{0.85f, 0.15f},
                                  Vector2{0.15f, 0.85f}, Vector2{0.85f, 0.85f}}) {
        if (Clear(origin, {fx + point.x, fz + point.y})) return true;
      }
      return false;
  }
  return false;
}

bool FogMap::RefreshTexture() {
  // After Release there is nothing to refresh, and the pending flags stay as they are.
  if (!texture_) return false;
  const bool changed = handedOver_ || replaced_;
  // The texture follows the buffer cell by cell, so that a refresh costs what it uncovers; only a new buffer is
  // copied whole.
  const bool upload = replaced_;
  const float dx = xSize_ / static_cast<float>(width_), dz = zSize_ / static_cast<float>(height_);
  bool painted = false;
  if (dx > 0 && dz > 0) {
    for (const FogRevealer& revealer : revealers_) {
      // Written as a negation so that a NaN radius is skipped too.
      if (!(revealer.radius > 0)) continue;
      const float r = revealer.radius;
      // Sight lines run in cell units, but the distance test below stays in world units, so the
      // circle remains round when dx and dz differ.
      const Vector2 origin{(revealer.position.x - begin_.x) / dx, (revealer.position.z - begin_.z) / dz};
      // The square around the circle, cut to the map. With begin_.x 0, dx 2, position 7 and radius
      // 3 it spans cells 2 to 5; cell 5, centred at 11, then fails the distance test.
      const int x0 = std::max(0, FloorToInt((revealer.position.x - r - begin_.x) / dx));
      const int x1 = std::min(width_ - 1, FloorToInt((revealer.position.x + r - begin_.x) / dx));
      const int z0 = std::max(0, FloorToInt((revealer.position.z - r - begin_.z) / dz));
      const int z1 = std::min(height_ - 1, FloorToInt((revealer.position.z + r - begin_.z) / dz));
      for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
          const auto index = static_cast<size_t>(z * width_ + x);
          if (index >= buffer_.size() || IsSeen(buffer_[index])) continue;
          const float cx = begin_.x + (static_cast<float>(x) + 0.5f) * dx - revealer.position.x;
          const float cz = begin_.z + (static_cast<float>(z) + 0.5f) * dz - revealer.position.z;
          // The cheap distance test comes first and spares the walk along the sight line. It uses
          // the cell's centre for every mask type.
          if (cx * cx + cz * cz > r * r || !Sees(origin, x, z)) continue;
          buffer_[index] = kSeen;
          if (!upload) texture_->SetPixel(x, z, kSeen);
          painted = true;
        }
      }
    }
  }
  // Runs after the painting, so the copy includes cells uncovered in this same call.
  if (upload) {
    std::vector<Color32> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Color32::From(i < buffer_.size() ? buffer_[i] : kUnseen);
    texture_->SetPixels(pixels);
  }
  if (upload || painted) texture_->Apply();
  handedOver_ = replaced_ = false;
  // The first refresh answers true even without revealers, as replaced_ starts out set.
  return changed || painted;
}

void FogMap::SetColorBuffer(std::vector<Color> colors) {
  buffer_ = std::move(colors);
  replaced_ = true;
}

void FogMap::Release() {
  // The colour buffer is kept, so IsVisible goes on answering from it.
  texture_ = nullptr;
  revealers_.clear();
}

void FogMap::Reflect(Class<FogMap>& type) {
  type.Constructor<FogMaskType, Vector3, float, float, int, int, float>()
      .Property("type", &FogMap::Type)
      .Property("width", &FogMap::Width)
      .Property("height", &FogMap::Height)
      .Property("maskTexture", &FogMap::MaskTexture)
      .Property("colorBuffer", &FogMap::ColorBuffer, &FogMap::SetColorBuffer)
      .Method("SetMapData", &FogMap::SetMapData)
      .Method("GenerateMapData", &FogMap::GenerateMapData)
      .Method("SetRevealers", &FogMap::SetRevealers)
      .Method("IsVisible", &FogMap::IsVisible)
      .Method("RefreshTexture", &FogMap::RefreshTexture)
      .Method("Release", &FogMap::Release);
}

}  // namespace engine
