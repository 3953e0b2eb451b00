/*
 * Draws the graphics below a canvas from one shared vertex and index buffer, redoing only the
 * stages that a change touches. Changes set dirty flags; Refresh then gathers the elements in tree
 * order if the structure changed, rebuilds dirty meshes, and either assembles the whole buffer or
 * uploads the vertices that moved. Batches are made from the finished elements, and Collect and
 * Draw only read them. A canvas that is not separate draws nothing itself and leaves its graphics
 * to the nearest separate one above. Queues, counters and the stale-roots flag are shared by all
 * canvases through UiState.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiState.h"
#include "engine/window/Screen.h"

namespace engine {

// What an object inherits from those above it in the walk. It is passed by value, so what one
// branch adds never reaches its siblings. No clip means unclipped, which differs from an empty
// rectangle.
struct Canvas::State {
  uint8_t stencilDepth = 0;
  float alpha = 1;
  std::optional<Rect> clip;
};

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const Vector2 low{std::max(a->x, b.x), std::max(a->y, b.y)};
  const Vector2 high{std::min(a->Max().x, b.Max().x), std::min(a->Max().y, b.Max().y)};
  // Rectangles that do not meet give one of zero size, not a negative one: for 0 to 10 and 20 to
  // 30 on x, low is 20, high is 10 and gets raised to 20.
  return Rect::FromCorners(low, {std::max(low.x, high.x), std::max(low.y, high.y)});
}

}  // namespace

void Canvas::Reflect(Class<Canvas>& type) {
  type.Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode)
      .Stored()
      .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
      .Stored()
      .Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting)
      .Stored()
      .Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("pixelPerfect", &Canvas::pixelPerfect)
      .Property("isRootCanvas", &Canvas::IsRootCanvas)
      .Property("rootCanvas", [](Canvas& self) { return Handle<Canvas>(self.RootCanvas()); })
      .Property("drawCallCount", &Canvas::DrawCallCount)
      .StaticProperty("willRenderCanvases", &Canvas::WillRenderCanvases)
      .Static("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases);
}

Event<>& Canvas::WillRenderCanvases() { return Singleton<UiState>().willRenderCanvases; }

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }

int64_t Canvas::GraphicsRebuilt() { return Singleton<UiState>().graphicsRebuilt; }
int64_t Canvas::CanvasesUpdated() { return Singleton<UiState>().canvasesUpdated; }

// A nested canvas answers with the mode of its root; its own stored mode has no say until it
// becomes a root. The cast only reaches the non-const lookup, and nothing is modified.
RenderMode Canvas::GetRenderMode() const {
  if (IsRootCanvas()) return renderMode_;
  return const_cast<Canvas*>(this)->RootCanvas().renderMode_;
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  renderMode_ = mode;
  // The draw stage follows from the mode, so a canvas that is being drawn registers again. One
  // that is not drawing picks its stage in OnEnable.
  if (drawing_) StartDrawing(mode == RenderMode::ScreenSpaceOverlay ? DrawStage::Overlay : DrawStage::Cameras);
  MarkStructureDirty();
}

bool Canvas::IsRootCanvas() const {
  // A destroyed canvas answers without touching its transform.
  if (IsDestroyed()) return true;
  const Transform* parent = GetTransform().ParentInPlace();
  return !parent || !parent->GetSceneObject().GetComponentInParent<Canvas>();
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (Transform* at = GetTransform().ParentInPlace(); at; at = at->ParentInPlace()) {
    // The walk does not stop at a match, so the outermost active canvas wins, and inactive ones in
    // between are passed over.
    if (const Handle<Canvas> canvas = at->GetSceneObject().GetComponent<Canvas>();
        canvas && canvas->IsActiveAndEnabled())
      root = canvas.Get();
  }
  return *root;
}

Canvas& Canvas::DrawingCanvas() {
  for (Transform* at = &GetTransform(); at; at = at->ParentInPlace()) {
    const Handle<Canvas> canvas = at->GetSceneObject().GetComponent<Canvas>();
    // The canvas itself counts even while inactive, whereas one above must be active. If none is
    // separate, the canvas falls back on itself, so callers always get one.
    if (canvas && (canvas.Get() == this || canvas->IsActiveAndEnabled()) && canvas->IsSeparate()) return *canvas;
  }
  return *this;
}

int Canvas::SortingOrder() const {
  if (IsSeparate()) return sortingOrder_;
  return const_cast<Canvas*>(this)->DrawingCanvas().sortingOrder_;
}

// Nothing is marked dirty, because Collect reads the order anew each time it queues the canvas.
void Canvas::SetSortingOrder(int order) { sortingOrder_ = order; }

void Canvas::SetOverrideSorting(bool override) {
  if (override == overrideSorting_) return;
  const bool wasDrawing = drawing_;
  // The canvas leaves under the old setting and comes back under the new one. It may also have
  // been active without drawing, its graphics left to a canvas above, so OnEnable runs in that
  // case too.
  if (wasDrawing) OnDisable();
  overrideSorting_ = override;
  if (wasDrawing || IsActiveAndEnabled()) OnEnable();
}

float Canvas::ScaleFactor() const {
  if (IsRootCanvas()) return scaleFactor_;
  return const_cast<Canvas*>(this)->RootCanvas().scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  // Written as a negated comparison so that NaN is refused along with zero and negative factors;
  // Place divides by this value.
  if (!(factor > 0) || factor == scaleFactor_) return;
  scaleFactor_ = factor;
  // Texts draw their glyphs at the new size.
  MarkStructureDirty();
  for (const Handle<Graphic>& graphic : GetSceneObject().GetComponentsInChildren<Graphic>())
    graphic->SetVerticesDirty();
}

Camera* Canvas::EventCamera() const {
  Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
  if (root.renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  // Without a camera this mode behaves as an overlay, as it does in Place and Collect. Only a
  // world-space canvas falls back on the main camera.
  if (root.renderMode_ == RenderMode::ScreenSpaceCamera && !root.worldCamera) return nullptr;
  return root.worldCamera ? root.worldCamera.Get() : Camera::Main().Get();
}

// A canvas that comes or goes may make those below it roots, or no longer roots.
void Canvas::OnAttached() {
  // Place and Visit use the RectTransform without checking for it, so it has to exist from the
  // start.
  GetSceneObject().GetOrAddComponent<RectTransform>();
  Singleton<UiState>().rootsStale = true;
}

void Canvas::OnEnable() {
  // A canvas that draws with another hands its graphics back to that one.
  if (!IsSeparate()) {
    DrawingCanvas().MarkStructureDirty();
    return;
  }
  // Records that the canvas is registered for drawing and updates, so that StopGathering undoes
  // both exactly once.
  drawing_ = true;
  // In place at once, so that pointers find it in the frame that made it.
  if (IsRootCanvas()) Place();
  StartDrawing(GetRenderMode() == RenderMode::ScreenSpaceOverlay ? DrawStage::Overlay : DrawStage::Cameras);
  CanvasUpdateRegistry::AddCanvas(*this);
  MarkStructureDirty();
  // A graphic below that a canvas above drew tells that one as it moves here, so the canvas above gathers anew only
  // when it loses something.
  for (const Handle<Graphic>& graphic : GetSceneObject().GetComponentsInChildren<Graphic>()) graphic->FindCanvas();
}

void Canvas::OnDisable() {
  // Comes before the early return, so the canvas is unregistered even when nobody takes over its
  // graphics.
  StopGathering();
  // What lies below an inactive object is drawn by nobody, so the canvas above has nothing to take up: a head-up item
  // that goes back to its pool leaves the screen's canvas alone. Below a canvas that was only disabled or destroyed,
  // the canvas above draws the graphics from its next gathering.
  if (!IsDestroyed() && !GetSceneObject().ActiveInHierarchy()) return;
  if (const Transform* parent = GetTransform().ParentInPlace()) {
    if (const Handle<Canvas> above = parent->GetSceneObject().GetComponentInParent<Canvas>())
      above->DrawingCanvas().MarkStructureDirty();
  }
}

void Canvas::StopGathering() {
  if (drawing_) {
    drawing_ = false;
    StopDrawing();
    CanvasUpdateRegistry::RemoveCanvas(*this);
    elements_.clear();
    batches_.clear();
  }
  if (IsDestroyed()) return;
  // Also reached when the canvas was not drawing. Each graphic that still points here looks for
  // its canvas again; those already claimed by another are left alone.
  for (const Handle<Graphic>& graphic : GetSceneObject().GetComponentsInChildren<Graphic>(true)) {
    if (graphic->canvas_.Get() == this) graphic->FindCanvas();
  }
}

void Canvas::OnDestroy() {
  // The elements hold raw pointers to graphics, so they are not kept beyond this point.
  elements_.clear();
  Singleton<UiState>().rootsStale = true;
}

// Graphics that change canvases with the move tell both, so neither the canvas above the old place nor that above the
// new one gathers anew for a separate canvas: a pooled head-up item that moves in leaves the screen's canvas alone.
void Canvas::OnTransformParentChanged() {
  // An inactive canvas needs no work, since its next OnEnable looks at the new place anyway.
  if (!IsActiveAndEnabled()) return;
  StopGathering();
  OnEnable();
}

void Canvas::MarkStructureDirty() {
  structureDirty_ = true;
  // Refresh looks at structureDirty_ only after dirty_ has let it through, so the geometry is
  // marked as well.
  MarkGeometryDirty();
}

void Canvas::QueueUpdate() {
  queued_ = true;
  Singleton<UiState>().canvasQueue.emplace_back(*this);
}

// Regathers only if a change among the children of `parent` alters the drawing order. If A, B and
// C were gathered in that order and the children now run B, A, C, then A is found at 1, the search
// for B goes on from there and fails, and the structure is marked.
void Canvas::MarkOrderDirty(const Transform& parent) {
  if (structureDirty_) return;
  // The children of `parent` that hold what is drawn must still come in the order in which they were gathered. They
  // are read only once one of them is found to hold something, as reading closes the slots of those that left: a
  // canvas that draws nothing below a crowded parent, one of nested canvases, pays nothing when a child leaves it.
  std::span<Transform* const> children;
  auto next = children.begin();
  const Transform* last = nullptr;
  for (const Element& element : elements_) {
    // The handle is tested before the raw pointer beside it is followed.
    if (!element.handle) return MarkStructureDirty();
    const Transform* at = &element.graphic->GetTransform();
    while (at && at->ParentInPlace() != &parent) at = at->ParentInPlace();
    // Null means that the graphic does not lie below `parent`. A child's elements come in one run,
    // so comparing with the last child is enough to look each one up once.
    if (!at || at == last) continue;
    if (!last) children = parent.ChildrenInPlace(), next = children.begin();
    // The search resumes where the last one ended, which both checks the order and keeps the whole
    // pass linear in the number of children.
    next = std::find(next, children.end(), at);
    if (next == children.end()) return MarkStructureDirty();
    last = at;
  }
}

std::vector<Handle<Graphic>> Canvas::DrawnGraphics() {
  if (structureDirty_) Gather();
  std::vector<Handle<Graphic>> graphics;
  for (const Element& element : elements_) {
    // A mask has two elements, so its pop is skipped to list the graphic once.
    if (element.kind != Kind::MaskPop && element.handle) graphics.push_back(element.handle);
  }
  return graphics;
}

void Canvas::Place() {
  Transform& transform = GetTransform();
  RectTransform& rect = *GetSceneObject().GetComponent<RectTransform>();
  const RenderMode mode = renderMode_;
  if (mode == RenderMode::WorldSpace) return;
  const Camera* camera = mode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  if (!camera) {
    const Vector2Int screen = Screen::Size();
    const Vector2 size{static_cast<float>(screen.x), static_cast<float>(screen.y)};
    rect.SetAnchorMin({}), rect.SetAnchorMax({}), rect.SetPivot({0.5f, 0.5f});
    // The rectangle shrinks by the factor that the scale then restores, so that one world unit is
    // one pixel. On a 1920 x 1080 screen with factor 2 it measures 960 x 540, is scaled by 2 and
    // is centred at (960, 540).
    rect.SetSizeDelta(size / scaleFactor_);
    transform.SetRotation({});
    transform.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    transform.SetPosition(ToVector3(size / 2));
    return;
  }
  const Rect pixels = camera->PixelRect();
  // At least one pixel, as the next step divides by it.
  const float height = std::max(pixels.height, 1.0f);
  const Transform& eye = camera->GetTransform();
  // World units per canvas unit at the plane. With a half height of 5, 1000 pixels and a factor of
  // 2 this is 10 / 1000 * 2 = 0.02; the rectangle is 500 high, and 500 * 0.02 fills the view's
  // height of 10.
  const float unit = 2 * camera->HalfHeightAt(planeDistance) / height * scaleFactor_;
  rect.SetAnchorMin({}), rect.SetAnchorMax({}), rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(pixels.Size() / scaleFactor_);
  transform.SetRotation(eye.Rotation());
  transform.SetLocalScale({unit, unit, unit});
  transform.SetPosition(eye.Position() + eye.Forward() * planeDistance);
}

void Canvas::Gather() {
  // Cleared before the walk, so a mark made while it runs is not lost.
  structureDirty_ = false;
  elements_.clear();
  // Must precede the walk, which uses worldToCanvas_ to bring clip rectangles into canvas space.
  FollowTransform();
  Visit(GetTransform(), State{});
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (Graphic* graphic = elements_[i].graphic; elements_[i].kind != Kind::MaskPop) {
      // A later element is drawn over an earlier one, so the index serves as depth. Pops take up
      // indices too, so depths can skip numbers.
      graphic->depth_ = static_cast<int>(i);
      graphic->placeDirty_ = true;
    }
  }
}

// Adds an object before its children, so children are drawn over their parent. State from all
// components is collected before the element is added, so a group or clip affects the graphic on
// its own object whatever their order.
void Canvas::Visit(Transform& transform, State state) {
  SceneObject& object = transform.GetSceneObject();
  if (!object.ActiveInHierarchy()) return;
  Graphic* graphic = nullptr;
  Mask* mask = nullptr;
  for (const Ref<Component>& component : object.ComponentsInPlace()) {
    Component* part = component.Get();
    if (!part || !part->IsActiveAndEnabled()) continue;
    // Another separate canvas draws this whole subtree itself. Nothing has been added for the
    // object yet, so returning here leaves no trace.
    if (auto* canvas = ComponentCast<Canvas>(part); canvas && canvas != this && canvas->IsSeparate()) return;
    if (auto* group = ComponentCast<CanvasGroup>(part)) {
      // Nested groups multiply, so 0.5 within 0.5 gives 0.25; a group that ignores its parents
      // starts again from its own alpha.
      state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
    } else if (auto* clip = ComponentCast<RectMask2D>(part)) {
      const auto corners = clip->GetSceneObject().GetComponent<RectTransform>()->WorldCorners();
      Vector3 low{kInfinity, kInfinity, 0}, high{-kInfinity, -kInfinity, 0};
      for (const Vector3& corner : corners) {
        const Vector3 at = worldToCanvas_.MultiplyPoint(corner);
        // The clip is the upright bounding box in canvas space, so a rotated mask clips to a
        // larger area than its own outline.
        low = Min(low, at), high = Max(high, at);
      }
      state.clip = Intersect(state.clip, Rect::FromCorners(low.XY(), high.XY()));
    } else if (auto* found = ComponentCast<Graphic>(part); found && !graphic) {
      graphic = found;
    } else if (auto* stencil = ComponentCast<Mask>(part)) {
      mask = stencil;
    }
  }
  if (graphic) {
    graphic->canvas_ = *this;
    const auto* maskable = ComponentCast<MaskableGraphic>(graphic);
    const bool masked = !maskable || maskable->Maskable();
    // The depth is held in eight bits. A mask below 255 others would wrap it, so it is drawn as a
    // plain graphic instead.
    const bool pushes = mask && state.stencilDepth < 255;
    // A graphic that opts out of masking gets depth 0, which means no stencil test. One that
    // pushes keeps the real depth, because its children count on the increment starting there.
    elements_.push_back({.handle = *graphic,
                         .graphic = graphic,
                         .kind = pushes ? Kind::MaskPush : Kind::Draw,
                         .stencilDepth = masked || pushes ? state.stencilDepth : uint8_t{0},
                         .showGraphic = !pushes || mask->ShowMaskGraphic(),
                         .culled = false,
                         .alpha = state.alpha,
                         .clip = state.clip});
  }
  const bool pushed = graphic && mask && state.stencilDepth < 255;
  // Kept as an index because the children's elements may reallocate the vector. It is meaningful
  // only when `pushed` is true; with no elements the subtraction wraps.
  const size_t push = elements_.size() - 1;
  if (pushed) ++state.stencilDepth;
  for (Transform* child : transform.ChildrenInPlace()) Visit(*child, state);
  if (pushed) {
    // The pop repeats the mask's mesh after all of its children to undo the stencil. A mask M with
    // one child A gives push M, draw A, pop M.
    Element pop = elements_[push];
    pop.kind = Kind::MaskPop;
    pop.showGraphic = false;
    elements_.push_back(pop);
  }
}

Matrix4 Canvas::ToCanvas(const Graphic& graphic) const { return worldToCanvas_ * graphic.transform_->LocalToWorld(); }

// Fills the element's range of vertices_, which must already be as long as the mesh. Refresh
// ensures this by assembling anew whenever a vertex count changes.
void Canvas::WriteVertices(const Element& element) {
  const Graphic& graphic = *element.graphic;
  const Matrix4 matrix = ToCanvas(graphic);
  const std::vector<UIVertex>& source = graphic.Mesh().Vertices();
  UIVertex* target = vertices_.data() + element.firstVertex;
  const bool fades = element.alpha < 1;
  // On an overlay, whole pixels of the screen lie at whole multiples of 1 / scale from its lower left corner.
  const bool snaps = pixelPerfect && renderMode_ == RenderMode::ScreenSpaceOverlay;
  const Vector2 corner = snaps ? GetSceneObject().GetComponent<RectTransform>()->GetRect().Min() : Vector2{};
  const float scale = scaleFactor_;
  for (size_t i = 0; i < source.size(); ++i) {
    target[i] = source[i];
    target[i].position = matrix.MultiplyPoint(source[i].position);
    if (snaps) {
      Vector3& at = target[i].position;
      // With a scale of 2, an offset of 3.3 is 6.6 pixels, rounds to 7 and comes back as 3.5.
      at.x = corner.x + std::round((at.x - corner.x) * scale) / scale;
      at.y = corner.y + std::round((at.y - corner.y) * scale) / scale;
    }
    // The added half rounds to nearest: 255 at alpha 0.5 becomes 128. The colour was just copied
    // from the mesh, so repeated writes do not fade it further.
    if (fades) target[i].color.a = static_cast<uint8_t>(target[i].color.a * Clamp01(element.alpha) + 0.5f);
  }
}

void Canvas::Assemble() {
  vertices_.clear();
  indices_.clear();
  std::vector<uint32_t> pushes;
  for (Element& element : elements_) {
    const VertexHelper& mesh = element.graphic->Mesh();
    if (element.kind == Kind::MaskPop) {
      // Masks nest, so the last push still open is the matching one. The pop shares its vertices
      // and adds only indices.
      const Element& push = elements_[pushes.back()];
      pushes.pop_back();
      element.firstVertex = push.firstVertex;
      element.vertexCount = push.vertexCount;
    } else {
      element.firstVertex = static_cast<uint32_t>(vertices_.size());
      element.vertexCount = static_cast<uint32_t>(mesh.Vertices().size());
      vertices_.resize(vertices_.size() + mesh.Vertices().size());
      WriteVertices(element);
      if (element.kind == Kind::MaskPush) pushes.push_back(static_cast<uint32_t>(&element - elements_.data()));
    }
    element.firstIndex = static_cast<uint32_t>(indices_.size());
    // A culled element keeps its vertices and loses only its indices, so a change in culling needs
    // a new assembly.
    element.indexCount = element.culled ? 0 : static_cast<uint32_t>(mesh.Indices().size());
    if (!element.culled) {
      // Mesh indices count from the mesh's own first vertex: index 2 of an element that starts at
      // vertex 100 becomes 102.
      for (const uint32_t index : mesh.Indices()) indices_.push_back(index + element.firstVertex);
    }
  }
  geometry_.SetVertices(vertices_);
  geometry_.SetIndices(indices_);
}

void Canvas::MakeBatches() {
  batches_.clear();
  for (const Element& element : elements_) {
    // Culled and empty elements take up no indices, so the neighbours on either side still adjoin
    // and can share a batch.
    if (element.indexCount == 0) continue;
    const Graphic& graphic = *element.graphic;
    StencilState stencil;
    if (element.kind == Kind::MaskPush) {
      // An outermost mask has depth 0: it passes where the stencil is 0 and raises it to 1, its
      // children draw where it is 1, and the pop finds 1 and lowers it to 0 again.
      stencil = {Compare::Equal, StencilOp::Increment, element.stencilDepth};
    } else if (element.kind == Kind::MaskPop) {
      stencil = {Compare::Equal, StencilOp::Decrement, static_cast<uint8_t>(element.stencilDepth + 1)};
    } else if (element.stencilDepth > 0) {
      stencil = {Compare::Equal, StencilOp::Keep, element.stencilDepth, 255, 0};
    }
    const Batch next{
        &graphic.MaterialForRendering(), &graphic.MainTexture(), stencil,           element.clip, element.showGraphic,
        element.kind != Kind::Draw,      element.firstIndex,     element.indexCount};
    if (!batches_.empty()) {
      Batch& last = batches_.back();
      // Only the last batch is considered, since joining an earlier one would change the drawing
      // order. Ranges 0 to 6 and 6 to 12 become one of 12 indices.
      if (last.material == next.material && last.texture == next.texture && last.stencil == next.stencil &&
          last.clip == next.clip && last.writeColor == next.writeColor && last.clipAlpha == next.clipAlpha &&
          last.firstIndex + last.indexCount == next.firstIndex) {
        last.indexCount += next.indexCount;
        continue;
      }
    }
    batches_.push_back(next);
  }
}

void Canvas::FollowTransform() {
  const Matrix4& canvasToWorld = GetTransform().LocalToWorld();
  // Spares the inverse while the canvas stands still.
  if (canvasToWorld == canvasToWorld_) return;
  canvasToWorld_ = canvasToWorld;
  worldToCanvas_ = canvasToWorld.Inverse();
}

void Canvas::UpdateNow() {
  if (!drawing_ || IsDestroyed()) return;
  // Placed before the refresh, so that the meshes and clips are worked out for the current screen
  // or camera.
  if (IsRootCanvas()) Place();
  Refresh();
}

void Canvas::Refresh() {
  if (!drawing_ || IsDestroyed() || !dirty_) return;
  // Cleared before the work, so a mark raised by a rebuild below stays for the next refresh.
  dirty_ = false;
  UiState& ui = Singleton<UiState>();
  // A graphic that is gone without a word has its place gathered anew.
  for (size_t i = 0; i < elements_.size() && !structureDirty_; ++i) structureDirty_ = !elements_[i].handle;
  // Remembered here because Gather clears the flag.
  const bool whole = structureDirty_;
  if (structureDirty_) Gather();
  FollowTransform();
  bool reassemble = whole;
  // Batches change with what a graphic draws with, and with a new fill, which may bring a new texture.
  bool rebatch = whole;
  for (Element& element : elements_) {
    if (element.kind == Kind::MaskPop) continue;
    Graphic& graphic = *element.graphic;
    rebatch = rebatch || graphic.materialDirty_;
    graphic.materialDirty_ = false;
    if (graphic.colorDirty_ && !graphic.verticesDirty_) {
      // A change of colour alone tries the cheaper path; if the graphic cannot recolour its mesh,
      // it is rebuilt in full.
      if (graphic.Recolor()) {
        graphic.placeDirty_ = true;
      } else {
        graphic.verticesDirty_ = true;
      }
    }
    if (graphic.verticesDirty_) {
      const size_t vertices = graphic.Mesh().Vertices().size();
      // Saved before Rebuild overwrites the mesh. If the vertex count and the indices come out the
      // same, the index buffer still holds and only vertices need uploading. The copy is skipped
      // once a full assembly is certain.
      if (!reassemble) previousIndices_.assign(graphic.Mesh().Indices().begin(), graphic.Mesh().Indices().end());
      graphic.Rebuild();
      ++ui.graphicsRebuilt;
      reassemble =
          reassemble || vertices != graphic.Mesh().Vertices().size() || previousIndices_ != graphic.Mesh().Indices();
      rebatch = true;
      graphic.placeDirty_ = true;
    }
    if (graphic.placeDirty_ && element.clip) {
      // A graphic that lies wholly outside its clipping is left out.
      const Matrix4 matrix = ToCanvas(graphic);
      Vector2 low{kInfinity, kInfinity}, high{-kInfinity, -kInfinity};
      for (const UIVertex& vertex : graphic.Mesh().Vertices()) {
        const Vector2 at = matrix.MultiplyPoint(vertex.position).XY();
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
      }
      const bool culled = !element.clip->Overlaps(Rect::FromCorners(low, high));
      // Culling decides which indices are in the buffer, so a change either way forces an
      // assembly.
      reassemble = reassemble || culled != element.culled;
      element.culled = culled;
    }
  }
  // Pops follow their pushes' culling.
  for (Element& element : elements_) {
    if (element.kind == Kind::MaskPop) {
      for (const Element& other : elements_) {
        // A push without its pop would leave the stencil raised for all that follows, so the two
        // are culled together.
        if (other.kind == Kind::MaskPush && other.graphic == element.graphic) element.culled = other.culled;
      }
    }
  }
  ++ui.canvasesUpdated;
  if (reassemble) {
    Assemble();
  } else {
    // The vertices that moved go in one upload, from the first to the last, with what lies between.
    size_t first = vertices_.size(), end = 0;
    for (const Element& element : elements_) {
      if (element.kind == Kind::MaskPop) continue;
      Graphic& graphic = *element.graphic;
      if (!graphic.placeDirty_) continue;
      WriteVertices(element);
      if (element.vertexCount == 0) continue;
      first = std::min<size_t>(first, element.firstVertex);
      // The end is exclusive. If four vertices moved at 0 and four at 40, the range is 0 to 44.
      end = std::max<size_t>(end, element.firstVertex + element.vertexCount);
    }
    if (first < end) geometry_.UpdateVertices(first, std::span(vertices_).subspan(first, end - first));
  }
  for (const Element& element : elements_) {
    // Cleared only now, as both the culling and the vertex writing above depend on it.
    if (element.kind != Kind::MaskPop) element.graphic->placeDirty_ = false;
  }
  // Runs after Assemble, which sets the index ranges that batches are built from.
  if (reassemble || rebatch) MakeBatches();
}

void Canvas::Collect(DrawQueue& queue) {
  if (batches_.empty()) return;
  const RenderMode mode = renderMode_;
  const Camera* camera = queue.GetCamera();
  const bool overlay =
      mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !worldCamera);
  // A queue without a camera takes only overlays, and a queue with one takes only the rest.
  if (overlay != (camera == nullptr)) return;
  if (mode == RenderMode::ScreenSpaceCamera && worldCamera && camera != worldCamera.Get()) return;
  if (camera && !queue.Sees(GetSceneObject().Layer())) return;
  queue.Add(*this, {.sortingOrder = SortingOrder(), .position = GetTransform().Position()});
}

void Canvas::Draw(DrawContext& context, int /*part*/) {
  // Vertices are stored in canvas space, so when a canvas moves with all its graphics, this matrix
  // alone carries the move.
  const Matrix4& model = GetTransform().LocalToWorld();
  const bool world = renderMode_ == RenderMode::WorldSpace;
  for (const Batch& batch : batches_) {
    DrawCall call;
    call.material = batch.material;
    call.texture = batch.texture;
    call.firstIndex = batch.firstIndex;
    call.indexCount = batch.indexCount;
    call.model = model;
    call.stencil = batch.stencil;
    call.writeColor = batch.writeColor;
    // Only a canvas in the world can be hidden by the scene's depth; the screen-space modes draw
    // without the test.
    call.testDepth = world;
    call.clipAlpha = batch.clipAlpha;
    call.clipRect = batch.clip;
    context.Draw(geometry_, call);
  }
}

}  // namespace engine
