#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Event.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;

/// The UI's state for one client. Only the UI's own sources include this.
struct UiState {
  Event<> willRenderCanvases;
  std::vector<Handle<Canvas>> canvases;
  std::vector<Handle<RectTransform>> layoutQueue;
  /// The pass being rebuilt; it and layoutQueue trade their storage, so that a steady screen allocates nothing.
  std::vector<Handle<RectTransform>> layoutRebuilding;
  std::vector<Handle<Graphic>> graphicQueue;
  std::vector<Handle<Graphic>> fading;
  std::vector<Handle<Selectable>> selectables;
  bool rebuildingLayout = false;
  int64_t graphicsRebuilt = 0;
  int64_t canvasesUpdated = 0;
};

}  // namespace engine
