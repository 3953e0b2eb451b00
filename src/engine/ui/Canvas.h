#pragma once

#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/render/Drawable.h"
#include "engine/render/GeometryBuffer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;
class Mask;

enum class RenderMode {
  /// Over everything, in screen pixels divided by the scale factor.
  ScreenSpaceOverlay,
  /// On a plane `planeDistance` in front of `worldCamera`, filling its view; without a camera, as an overlay.
  ScreenSpaceCamera,
  /// Where its transform puts it, for every camera that sees its layer.
  WorldSpace,
};

/// Draws the graphics below it, in the order of the tree, in as few draw calls as their materials, textures, masks
/// and clipping allow.
///
/// A canvas below another belongs to that one's drawing unless it overrides the sorting; then it draws on its own with
/// its own sorting order, which it shares with renderers. The layout and the meshes are brought up to date before
/// rendering, and only what changed is rebuilt: a canvas on which nothing changes does no work and allocates nothing.
class Canvas final : public Component, public Drawable {
 public:
  static void Reflect(Class<Canvas>& type);

  /// Raised before canvases bring their meshes up to date, each frame and before a camera renders on demand.
  static Event<>& WillRenderCanvases();
  /// Lays out and rebuilds every canvas now.
  static void ForceUpdateCanvases();

  RenderMode GetRenderMode() const;
  void SetRenderMode(RenderMode mode);
  bool IsRootCanvas() const;
  /// The canvas that draws this one's graphics: itself when it is a root or overrides the sorting.
  Canvas& DrawingCanvas();
  Canvas& RootCanvas();

  int SortingOrder() const;
  void SetSortingOrder(int order);
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool override);
  /// That of the root canvas.
  float ScaleFactor() const;
  void SetScaleFactor(float factor);
  /// That of the root canvas, unless a screen-space camera canvas has none.
  Camera* EventCamera() const;

  /// Of its last rebuild; for tests and measurements.
  int DrawCallCount() const { return static_cast<int>(batches_.size()); }
  /// Graphics whose meshes were filled anew, in all canvases since the client began.
  static int64_t GraphicsRebuilt();
  /// Canvases whose vertices were sent anew, in part or whole.
  static int64_t CanvasesUpdated();

  /// The graphics that this canvas draws, topmost last, as of its last gathering.
  std::vector<Handle<Graphic>> DrawnGraphics();

  /// Gathers and rebuilds what changed. The UI runs this before rendering.
  void UpdateNow();

  // What graphics, masks and groups tell their canvas.
  void MarkStructureDirty();
  void MarkGeometryDirty() {
    dirty_ = true;
    if (drawing_ && !queued_) QueueUpdate();
  }
  /// The children of `parent` have come, gone or moved. Graphics that come or go tell their canvas themselves, so this
  /// gathers anew only when the order of what it draws has changed.
  void MarkOrderDirty(const Transform& parent);

  Handle<Camera> worldCamera;
  float planeDistance = 100;
  /// Puts the vertices of an overlay on whole screen pixels.
  bool pixelPerfect = false;

 private:
  friend class GraphicRaycaster;
  friend class CanvasUpdateRegistry;

  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

  void Collect(DrawQueue& queue) override;
  void Draw(DrawContext& context, int part) override;

  struct State;
  enum class Kind : uint8_t { Draw, MaskPush, MaskPop };
  struct Element {
    Handle<Graphic> handle;
    Graphic* graphic;
    Kind kind;
    uint8_t stencilDepth;
    bool showGraphic;
    bool culled;
    float alpha;
    std::optional<Rect> clip;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };
  struct Batch {
    const Material* material;
    Texture* texture;
    StencilState stencil;
    std::optional<Rect> clip;
    bool writeColor;
    bool clipAlpha;
    uint32_t firstIndex;
    uint32_t indexCount;
  };

  /// The flag first: head-up items override the sorting, and finding a root walks up the tree.
  bool IsSeparate() const { return overrideSorting_ || IsRootCanvas(); }
  /// Stops drawing and lets the graphics that it drew find their canvas again.
  void StopGathering();
  void Place();
  /// Rebuilds what changed, when anything did.
  void Refresh();
  void QueueUpdate();
  /// Takes up a move of the canvas itself.
  void FollowTransform();
  void Gather();
  void Visit(Transform& transform, State state);
  void Assemble();
  void MakeBatches();
  void WriteVertices(const Element& element);
  Matrix4 ToCanvas(const Graphic& graphic) const;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  bool drawing_ = false;
  bool structureDirty_ = true;
  bool dirty_ = true;
  /// In the update queue.
  bool queued_ = false;
  /// The update pass that last refreshed it.
  uint64_t updatedPass_ = 0;
  /// Its place in the list of canvases that draw on their own, or -1.
  ptrdiff_t registered_ = -1;
  Matrix4 canvasToWorld_;
  Matrix4 worldToCanvas_;
  std::vector<Element> elements_;
  std::vector<Batch> batches_;
  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
  /// The indices of the graphic being filled anew, as they were; kept to spare an allocation.
  std::vector<uint32_t> previousIndices_;
  GeometryBuffer geometry_;
};

}  // namespace engine
