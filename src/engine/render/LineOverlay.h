#pragma once

#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/GeometryBuffer.h"

namespace engine {

/// Draws the debug lines over the main camera's picture in the editor, and the screen lines of this frame.
class LineOverlay final : public Drawable {
 public:
  struct ScreenLine {
    Vector2 from;
    Vector2 to;
    Color color;
  };

  /// The one of the overlay pass, for screen lines; its lines last one frame.
  static LineOverlay& Screen();
  /// The one of the cameras, for debug lines.
  static LineOverlay& World();

  explicit LineOverlay(DrawStage stage) { StartDrawing(stage); }
  ~LineOverlay() override = default;
  void Collect(DrawQueue& queue) override;
  void Draw(DrawContext& context, int part) override;

  std::vector<ScreenLine> screenLines;

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  GeometryBuffer geometry_;
};

}  // namespace engine
