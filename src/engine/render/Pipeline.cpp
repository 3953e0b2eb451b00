/*
 * Decides what is drawn in a frame, in which order and into which target. Drawables enter a shared
 * list through StartDrawing. For each camera, and once more for the overlay, Collect asks those of
 * the matching stage to add items to a DrawQueue, sorts the items by keys worked out in
 * DrawQueue::Add, and DrawQueued calls each drawable back with a DrawContext. That context clips
 * index ranges and hands them to the device. Target and view have to be set before the queue is
 * drawn, as the draw calls use the device's current state.
 */
#include "engine/render/Pipeline.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <bit>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/FrameSteps.h"
#include "engine/render/GeometryBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Application.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/SceneObject.h"
#include "engine/window/Screen.h"

namespace engine {
namespace {

struct DrawableList {
  std::vector<Drawable*> drawables;
  // Counts up with each Add and never down, so it tells which drawable was shown later.
  uint32_t shown = 0;
  /// While drawing: what the list held when collecting began, so that a drawable may leave meanwhile.
  bool collecting = false;
};

DrawableList& List() { return Singleton<DrawableList>(); }

/// Orders floats, negative ones included, as unsigned integers.
uint32_t Sortable(float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  // Negative floats grow in bits as they fall in value, so they are inverted; the others get the
  // top bit to land above them. -2 becomes 0x3fffffff, -1 becomes 0x407fffff and 1 becomes
  // 0xbf800000.
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

}  // namespace

// Leaving first keeps a drawable from being listed twice. Calling this again also makes it the
// latest shown, so it draws after its equals.
void Drawable::StartDrawing(DrawStage stage) {
  StopDrawing();
  stage_ = stage;
  Pipeline::Add(*this);
}

void Drawable::StopDrawing() {
  if (slot_ >= 0) Pipeline::Remove(*this);
}

void Pipeline::Add(Drawable& drawable) {
  DrawableList& list = List();
  drawable.slot_ = static_cast<int32_t>(list.drawables.size());
  drawable.shownAs_ = ++list.shown;
  list.drawables.push_back(&drawable);
}

// Moves the last drawable into the gap, which takes constant time but changes the order of the
// list; drawing order therefore rests on shownAs_. The slot is set to -1 at the end because the
// drawable may itself be the last one, whose slot was just written.
void Pipeline::Remove(Drawable& drawable) {
  DrawableList* list = ExistingSingleton<DrawableList>();
  if (list && drawable.slot_ >= 0 && static_cast<size_t>(drawable.slot_) < list->drawables.size()) {
    Drawable* last = list->drawables.back();
    list->drawables[static_cast<size_t>(drawable.slot_)] = last;
    last->slot_ = drawable.slot_;
    list->drawables.pop_back();
  }
  drawable.slot_ = -1;
}

void DrawQueue::Add(Drawable& drawable, const DrawOrder& order, int part) {
  const bool transparent = order.queue > RenderQueue::kLastOpaque;
  const uint64_t sorting = static_cast<uint32_t>(order.sortingOrder) ^ 0x80000000u;
  const uint64_t queue = static_cast<uint64_t>(Clamp(order.queue, 0, 0xffff));
  Item item;
  // From the top: 1 bit for transparent, 32 for the sorting order, 16 for the queue. Flipping the
  // sign bit makes negative orders sort first: -1 becomes 0x7fffffff and 0 becomes 0x80000000. The
  // sorting order thus outweighs the queue, but cannot move a transparent item before an opaque
  // one.
  item.rank = (static_cast<uint64_t>(transparent) << 63) | (sorting << 31) | (queue << 15);
  const float distance = camera_ ? Dot(order.position - eye_, forward_) : 0.0f;
  // Opaque items go by group, then near to far. Transparent ones go far to near and ignore the
  // group, since blending needs what lies behind to be there already.
  item.distance =
      transparent ? 0xffffffffu - Sortable(distance) : (static_cast<uint64_t>(order.group) << 32) | Sortable(distance);
  // The item's index makes each sequence unique within the queue, so std::sort, which is not
  // stable, still gives one definite order.
  item.sequence = (static_cast<uint64_t>(drawable.shownAs_) << 32) | static_cast<uint32_t>(items_.size());
  item.drawable = &drawable;
  item.part = part;
  items_.push_back(item);
}

void DrawContext::Draw(GeometryBuffer& geometry, const DrawCall& call) {
  if (!geometry.Bind()) return;
  const auto count = static_cast<uint32_t>(geometry.IndexCount());
  // Limiting the start first keeps count - first from wrapping below zero. Of 12 indices, a call
  // for 6 from index 10 draws 2, and one from index 20 draws none.
  const uint32_t first = std::min(call.firstIndex, count);
  device_.Draw(call, first, std::min(call.indexCount, count - first));
}

void DrawContext::Draw(Mesh& mesh, int submesh, const DrawCall& call, std::span<const Matrix4> bones) {
  // Bind has to come before starts_ is read, because it may upload the mesh and fill that list
  // anew.
  if (submesh < 0 || submesh >= mesh.SubMeshCount() || !mesh.Bind()) return;
  const uint32_t start = mesh.starts_[static_cast<size_t>(submesh)];
  const uint32_t count = mesh.starts_[static_cast<size_t>(submesh) + 1] - start;
  const uint32_t first = std::min(call.firstIndex, count);
  device_.Draw(call, start + first, std::min(call.indexCount, count - first),
               mesh.IsSkinned() ? bones : std::span<const Matrix4>{});
}

void Pipeline::Collect(DrawQueue& queue, DrawStage stage) {
  queue.items_.clear();
  // A copy: collecting may make or end drawables.
  const std::vector<Drawable*> drawables = List().drawables;
  for (Drawable* drawable : drawables) {
    if (drawable->stage_ != stage) continue;
    // Wrapped one by one, so that a failure in one drawable does not cost the others their turn.
    LogFailures([&] { drawable->Collect(queue); });
  }
  std::sort(queue.items_.begin(), queue.items_.end(), [](const DrawQueue::Item& a, const DrawQueue::Item& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.sequence < b.sequence;
  });
}

void Pipeline::DrawQueued(Device& device, DrawQueue& queue) {
  DrawContext context(device, queue.camera_);
  for (const DrawQueue::Item& item : queue.items_) {
    // A drawable that left while others drew is no longer in the list.
    if (item.drawable->slot_ < 0) continue;
    LogFailures([&] { item.drawable->Draw(context, item.part); });
  }
}

// With image effects the camera draws into a temporary picture, which the effects then carry to
// the real target; without them it draws there directly.
void Pipeline::RenderCamera(Camera& camera) {
  Device* device = Device::Get();
  if (!device) return;
  RenderTexture* target = camera.targetTexture ? camera.targetTexture.Get() : nullptr;
  if (target && (target->Width() == 0 || target->Height() == 0)) return;

  std::vector<ImageEffect*> effects;
  for (const Ref<Component>& component : camera.GetSceneObject().ComponentsInPlace()) {
    if (auto* effect = ComponentCast<ImageEffect>(component.Get()); effect && component->Enabled())
      effects.push_back(effect);
  }
  RenderTexture& final = target ? *target : device->Screen();
  Ref<RenderTexture> picture;
  if (!effects.empty())
    picture = RenderTexture::GetTemporary(final.Width(), final.Height(), camera.depthTexture ? 24 : 0);
  RenderTexture& drawn = picture ? *picture : final;

  const Transform& pose = camera.GetTransform();
  ViewState view;
  view.view = camera.WorldToCamera();
  view.projection = camera.Projection();
  view.eye = pose.Position();
  view.camera = &camera;
  view.replacement = camera.replacementShader ? camera.replacementShader.Get() : nullptr;
  view.near = camera.nearClipPlane;
  view.far = camera.farClipPlane;
  view.orthographic = camera.orthographic;
  // The target comes first, as the viewport and the clearing apply to the one in use.
  device->UseTarget(&drawn);
  device->SetView(view);
  device->SetViewport(camera.PixelRect());
  switch (camera.clearFlags) {
    case ClearFlags::SolidColor:
      device->Clear(true, true, camera.backgroundColor);
      break;
    case ClearFlags::Depth:
      device->Clear(false, true, {});
      break;
    case ClearFlags::Nothing:
      break;
  }
  SceneLights::Gather(view.eye);

  DrawQueue queue;
  queue.camera_ = &camera;
  queue.cullingMask_ = camera.cullingMask;
  queue.frustum_ = camera.GetFrustum();
  queue.eye_ = view.eye;
  queue.forward_ = pose.Forward();
  Collect(queue, DrawStage::Cameras);
  DrawQueued(*device, queue);

  if (picture) {
    // The effects read the depth of what the camera drew.
    ViewState effectView = view;
    effectView.depthSource = camera.depthTexture ? picture.Get() : nullptr;
    device->SetView(effectView);
    // Each effect reads the result of the one before, and the last writes to the final target. Two
    // effects go from picture to a temporary to final. A source is released once it has been read;
    // final is never released, as the loop ends when it becomes the source.
    Ref<RenderTexture> source = picture;
    for (size_t i = 0; i < effects.size(); ++i) {
      const bool last = i + 1 == effects.size();
      Ref<RenderTexture> destination =
          last ? Ref<RenderTexture>(final) : RenderTexture::GetTemporary(final.Width(), final.Height(), 0);
      LogFailures([&] { effects[i]->OnRenderImage(*source, *destination); });
      RenderTexture::ReleaseTemporary(source);
      source = destination;
    }
  }
}

// Clears only the depth, so that the cameras' picture stays underneath. One unit is one pixel. The
// queue has no camera, so distances are all 0 and order comes from sorting order, queue, group and
// time of showing.
void Pipeline::DrawOverlay(Device& device) {
  device.UseTarget(nullptr);
  device.Clear(false, true, {});
  const Vector2Int size = Screen::Size();
  ViewState view;
  view.projection = OrthographicProjection({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, -1, 1);
  // No depth: whatever z a vertex has, it lies on the screen and is never clipped for it.
  view.projection.columns[2].z = 0;
  view.projection.columns[3].z = 0;
  view.depth = false;
  device.SetView(view);
  DrawQueue queue;
  Collect(queue, DrawStage::Overlay);
  DrawQueued(device, queue);
}

void Pipeline::RenderFrame() {
  Device* device = Device::Get();
  if (!device) return;
  FreeIdleTemporaryTargets();
  device->BeginFrame();
  // The handle is tested at each turn, since drawing one camera may end another.
  for (const Handle<Camera>& camera : Camera::All()) {
    if (camera) LogFailures([&] { RenderCamera(*camera); });
  }
  DrawOverlay(*device);
  RenderTexture::SetActive(nullptr);
}

// Kept apart from RenderFrame so that captures can be written in between.
void Pipeline::Present() {
  if (Device* device = Device::Get()) device->Present();
}

}  // namespace engine
