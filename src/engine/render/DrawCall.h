#pragma once

#include <optional>

#include "engine/base/Math.h"

namespace engine {

class Material;
class Texture;

enum class Compare : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp : uint8_t { Keep, Zero, Replace, Increment, Decrement };
enum class Topology : uint8_t { Triangles, Lines };

/// A pixel is drawn when `reference` compares so with the stored value, which `pass` then changes. The stencil buffer
/// is 0 when a camera that clears, or the overlay pass, begins.
struct StencilState {
  Compare compare = Compare::Always;
  StencilOp pass = StencilOp::Keep;
  uint8_t reference = 0;
  uint8_t readMask = 255;
  uint8_t writeMask = 255;

  bool operator==(const StencilState&) const = default;
};

/// How to draw a range of indices. Everything here works with any material.
struct DrawCall {
  static constexpr uint32_t kAllIndices = UINT32_MAX;

  /// None, or a destroyed one, draws the placeholder.
  const Material* material = nullptr;
  /// Stands in for the material's "_MainTex".
  Texture* texture = nullptr;
  /// Cut to the indices that there are.
  uint32_t firstIndex = 0;
  uint32_t indexCount = kAllIndices;
  Topology topology = Topology::Triangles;
  /// From the vertices' space to the world; in the overlay pass, to screen pixels.
  Matrix4 model;
  /// Multiplies the vertex colours.
  Color tint = Color::White();

  StencilState stencil;
  bool writeColor = true;
  /// Off, it is drawn over whatever is there, whatever the shader says.
  bool testDepth = true;
  /// Leaves out pixels whose alpha is below 0.001, so that they do not reach the stencil buffer.
  bool clipAlpha = false;
  /// Only what lies inside is drawn. In the vertices' space.
  std::optional<Rect> clipRect;
  /// The same in the target's pixels, which is cheaper.
  std::optional<Rect> scissor;
};

}  // namespace engine
