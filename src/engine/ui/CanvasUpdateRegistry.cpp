#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/base/ScopeExit.h"
#include "engine/base/Singleton.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiState.h"

namespace engine {

void CanvasUpdateRegistry::RegisterLayoutRebuild(RectTransform& rect) {
  UiState& ui = Singleton<UiState>();
  RectTransform& root = LayoutRebuilder::LayoutRoot(rect);
  if (root.IsDestroyed() || std::exchange(root.layoutQueued_, true)) return;
  ui.layoutQueue.emplace_back(root);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() { return Singleton<UiState>().rebuildingLayout; }

std::vector<Handle<RectTransform>> CanvasUpdateRegistry::LayoutQueue() { return Singleton<UiState>().layoutQueue; }

void CanvasUpdateRegistry::RegisterGraphicRebuild(Graphic& graphic) {
  UiState& ui = Singleton<UiState>();
  if (std::exchange(graphic.queuedPass_, ui.graphicPass) == ui.graphicPass) return;
  ui.graphicQueue.emplace_back(graphic);
}

std::vector<Handle<Graphic>> CanvasUpdateRegistry::GraphicQueue() {
  std::vector<Handle<Graphic>> queue = Singleton<UiState>().graphicQueue;
  std::erase(queue, nullptr);
  return queue;
}

std::vector<Handle<Canvas>> CanvasUpdateRegistry::Canvases() {
  std::vector<Handle<Canvas>> canvases = Singleton<UiState>().canvases;
  std::erase(canvases, nullptr);
  return canvases;
}

// Head-up items come and go by the dozen each frame among thousands of canvases, so each canvas knows its place in
// the list, and one that goes takes the last one's place.
void CanvasUpdateRegistry::AddCanvas(Canvas& canvas) {
  UiState& ui = Singleton<UiState>();
  std::vector<Handle<Canvas>>& canvases = ui.canvases;
  const auto place = static_cast<size_t>(canvas.registered_);
  if (canvas.registered_ >= 0 && place < canvases.size() && canvases[place].Get() == &canvas) return;
  canvas.registered_ = static_cast<ptrdiff_t>(canvases.size());
  canvases.emplace_back(canvas);
  if (!ui.rootsStale && canvas.IsRootCanvas()) ui.rootCanvases.emplace_back(canvas);
}

void CanvasUpdateRegistry::RemoveCanvas(Canvas& canvas) {
  UiState& ui = Singleton<UiState>();
  std::vector<Handle<Canvas>>& canvases = ui.canvases;
  const auto place = static_cast<size_t>(std::exchange(canvas.registered_, -1));
  if (place >= canvases.size() || canvases[place].Get() != &canvas) return;
  if (place + 1 != canvases.size()) {
    canvases[place] = canvases.back();
    if (canvases[place]) canvases[place]->registered_ = static_cast<ptrdiff_t>(place);
  }
  canvases.pop_back();
  std::erase(ui.rootCanvases, Handle<Canvas>(canvas));
}

void CanvasUpdateRegistry::PerformUpdate() {
  UiState& ui = Singleton<UiState>();
  Graphic::AdvanceFades();
  // Each pass may queue more; a layout that keeps queuing itself stops after a few.
  for (int pass = 0; pass < 4 && !ui.layoutQueue.empty(); ++pass) {
    std::vector<Handle<RectTransform>>& queue = ui.layoutRebuilding;
    queue.clear();
    queue.swap(ui.layoutQueue);
    for (const Handle<RectTransform>& rect : queue)
      if (rect) rect->layoutQueued_ = false;
    ui.rebuildingLayout = true;
    const ScopeExit done([&ui] { ui.rebuildingLayout = false; });
    for (const Handle<RectTransform>& rect : queue) {
      if (rect) LogFailures([&] { LayoutRebuilder::ForceRebuildLayoutImmediate(*rect); });
    }
  }
  LogFailures([&] { ui.willRenderCanvases(); });
  if (std::exchange(ui.rootsStale, false)) {
    ui.rootCanvases.clear();
    for (const Handle<Canvas>& canvas : ui.canvases) {
      if (canvas && canvas->IsRootCanvas()) ui.rootCanvases.push_back(canvas);
    }
  }
  // Roots first, as the screen or their camera puts them; that moves whatever they draw.
  for (size_t i = 0; i < ui.rootCanvases.size(); ++i) {
    const Handle<Canvas> canvas = ui.rootCanvases[i];
    if (canvas && canvas->drawing_) LogFailures([&] { canvas->Place(); });
  }
  // Only canvases that changed are visited, each once: one that changes again after its own update waits for the
  // next pass.
  const uint64_t pass = ++ui.canvasPass;
  ui.canvasesLater.clear();
  for (size_t i = 0; i < ui.canvasQueue.size(); ++i) {
    const Handle<Canvas> canvas = ui.canvasQueue[i];
    if (!canvas) continue;
    if (canvas->updatedPass_ == pass) {
      ui.canvasesLater.push_back(canvas);
      continue;
    }
    canvas->queued_ = false;
    canvas->updatedPass_ = pass;
    LogFailures([&] { canvas->Refresh(); });
  }
  ui.canvasQueue.clear();
  ui.canvasQueue.swap(ui.canvasesLater);
  ui.graphicQueue.clear();
  ++ui.graphicPass;
}

}  // namespace engine
