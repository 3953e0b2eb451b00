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
  /// The canvases that draw on their own; each knows its place here.
  std::vector<Handle<Canvas>> canvases;
  /// Those of them that are roots, which place themselves each frame; found anew when a canvas comes or goes above
  /// others.
  std::vector<Handle<Canvas>> rootCanvases;
  bool rootsStale = false;
  /// The canvases with something to rebuild, in the order in which they asked, and those that asked again after
  /// their update in this pass, for the next.
  std::vector<Handle<Canvas>> canvasQueue;
  std::vector<Handle<Canvas>> canvasesLater;
  uint64_t canvasPass = 0;
  std::vector<Handle<RectTransform>> layoutQueue;
  /// The pass being rebuilt; it and layoutQueue trade their storage, so that a steady screen allocates nothing.
  std::vector<Handle<RectTransform>> layoutRebuilding;
  std::vector<Handle<Graphic>> graphicQueue;
  /// Counts from 1, so that a graphic's 0 is never current.
  uint64_t graphicPass = 1;
  std::vector<Handle<Graphic>> fading;
  std::vector<Handle<Selectable>> selectables;
  bool rebuildingLayout = false;
  int64_t graphicsRebuilt = 0;
  int64_t canvasesUpdated = 0;
};

}  // namespace engine
