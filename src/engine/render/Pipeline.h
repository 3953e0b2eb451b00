#pragma once

#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

class Camera;
class Device;

/// Draws a frame: each enabled camera by rising depth, then the overlay pass, then shows the picture.
class Pipeline {
 public:
  /// The frame's Render phase.
  static void RenderFrame();
  /// The frame's Present phase, after the routines that wait for the end of the frame.
  static void Present();
  /// Draws one camera now.
  static void RenderCamera(Camera& camera);

 private:
  friend class Drawable;

  static void Add(Drawable& drawable);
  static void Remove(Drawable& drawable);
  static void Collect(DrawQueue& queue, DrawStage stage);
  static void DrawQueued(Device& device, DrawQueue& queue);
  static void DrawOverlay(Device& device);
};

}  // namespace engine
