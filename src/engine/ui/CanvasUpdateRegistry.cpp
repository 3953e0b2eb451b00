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
  const Handle<RectTransform> root = LayoutRebuilder::LayoutRoot(rect);
  if (!root || std::exchange(root->layoutQueued_, true)) return;
  ui.layoutQueue.push_back(root);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() { return Singleton<UiState>().rebuildingLayout; }

std::vector<Handle<RectTransform>> CanvasUpdateRegistry::LayoutQueue() { return Singleton<UiState>().layoutQueue; }

void CanvasUpdateRegistry::RegisterGraphicRebuild(Graphic& graphic) {
  if (std::exchange(graphic.queued_, true)) return;
  Singleton<UiState>().graphicQueue.emplace_back(graphic);
}

std::vector<Handle<Graphic>> CanvasUpdateRegistry::GraphicQueue() {
  std::vector<Handle<Graphic>> queue = Singleton<UiState>().graphicQueue;
  std::erase(queue, nullptr);
  return queue;
}

std::vector<Handle<Canvas>> CanvasUpdateRegistry::Canvases() { return Singleton<UiState>().canvases; }

void CanvasUpdateRegistry::AddCanvas(Canvas& canvas) {
  std::vector<Handle<Canvas>>& canvases = Singleton<UiState>().canvases;
  if (std::find(canvases.begin(), canvases.end(), Handle<Canvas>(canvas)) == canvases.end())
    canvases.emplace_back(canvas);
}

void CanvasUpdateRegistry::RemoveCanvas(Canvas& canvas) {
  std::erase(Singleton<UiState>().canvases, Handle<Canvas>(canvas));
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
  for (size_t i = 0; i < ui.canvases.size(); ++i) {
    const Handle<Canvas> canvas = ui.canvases[i];
    if (canvas) LogFailures([&] { canvas->UpdateNow(); });
  }
  std::erase(ui.canvases, nullptr);
  for (const Handle<Graphic>& graphic : ui.graphicQueue)
    if (graphic) graphic->queued_ = false;
  ui.graphicQueue.clear();
}

}  // namespace engine
