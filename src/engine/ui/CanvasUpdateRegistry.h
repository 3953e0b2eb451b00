#pragma once

#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

/// What waits to be laid out before the canvases draw. Main thread only.
///
/// Once a frame, and on demand, the layout runs for each queued rectangle, from the outermost in, and then each canvas
/// that changed rebuilds what changed.
class CanvasUpdateRegistry {
 public:
  /// Lays out the layout root above `rect` before the next drawing. Safe to call repeatedly.
  static void RegisterLayoutRebuild(RectTransform& rect);
  static bool IsRebuildingLayout();
  /// What waits, in the order of queuing.
  static std::vector<Handle<RectTransform>> LayoutQueue();
  /// Notes a graphic of a canvas whose mesh or material changed; the canvases rebuild it before the next drawing.
  static void RegisterGraphicRebuild(Graphic& graphic);
  /// The graphics that wait to be rebuilt, in the order of queuing.
  static std::vector<Handle<Graphic>> GraphicQueue();
  /// The canvases that draw on their own.
  static std::vector<Handle<Canvas>> Canvases();

  /// Lays out, raises Canvas::WillRenderCanvases and brings every canvas up to date.
  static void PerformUpdate();

 private:
  friend class Canvas;
  static void AddCanvas(Canvas& canvas);
  static void RemoveCanvas(Canvas& canvas);
};

}  // namespace engine
