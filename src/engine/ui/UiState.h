#pragma once

#include <cstdint>
#include <unordered_set>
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
  /// The ids of what layoutQueue holds, so that queuing stays quick however long it grows.
  std::unordered_set<int64_t> layoutQueued;
  std::vector<Handle<Graphic>> graphicQueue;
  std::vector<Handle<Graphic>> fading;
  std::vector<Handle<Selectable>> selectables;
  bool rebuildingLayout = false;
  int64_t graphicsRebuilt = 0;
  int64_t canvasesUpdated = 0;
};

}  // namespace engine
