#pragma once

#include <span>
#include <vector>

#include "engine/render/DrawCall.h"
#include "engine/render/Frustum.h"
#include "engine/render/Shader.h"

namespace engine {

class Camera;
class Device;
class Drawable;
class GeometryBuffer;
class Mesh;

/// Where something comes among what a camera draws. Opaque queues come before the others; within each of the two the
/// sorting order decides, then the queue, then the distance, and last the order of showing and adding.
struct DrawOrder {
  int sortingOrder = 0;
  int queue = RenderQueue::kTransparent;
  /// In the world. The overlay pass ignores it.
  Vector3 position;
  /// Opaque things with one number are drawn together, ahead of distance, to spare changes of state.
  uint16_t group = 0;
};

/// What one camera, or the overlay pass, is about to draw.
class DrawQueue {
 public:
  /// Null in the overlay pass.
  const Camera* GetCamera() const { return camera_; }
  bool Sees(int layer) const { return static_cast<uint32_t>(cullingMask_) >> (layer & 31) & 1; }
  bool Sees(const Bounds& worldBounds) const { return !camera_ || frustum_.Intersects(worldBounds); }

  /// Has `drawable.Draw(context, part)` called in its turn.
  void Add(Drawable& drawable, const DrawOrder& order, int part = 0);

 private:
  friend class Pipeline;

  struct Item {
    /// Opacity, sorting order and queue; then group and distance; then the place in the list and the count of adding.
    uint64_t rank;
    uint64_t distance;
    uint64_t sequence;
    Drawable* drawable;
    int part;
  };

  const Camera* camera_ = nullptr;
  int32_t cullingMask_ = -1;
  Frustum frustum_;
  Vector3 eye_;
  Vector3 forward_;
  std::vector<Item> items_;
};

/// Draws for one camera, or for the overlay pass, whose world is the screen in pixels and has no depth.
class DrawContext {
 public:
  /// Null in the overlay pass.
  const Camera* GetCamera() const { return camera_; }

  void Draw(GeometryBuffer& geometry, const DrawCall& call);
  /// The call's range counts within the submesh. `bones`, from the mesh's space to the model's, deform it.
  void Draw(Mesh& mesh, int submesh, const DrawCall& call, std::span<const Matrix4> bones = {});

 private:
  friend class Pipeline;

  DrawContext(Device& device, const Camera* camera) : device_(device), camera_(camera) {}

  Device& device_;
  const Camera* camera_;
};

enum class DrawStage : uint8_t {
  Cameras,
  /// Onto the screen, after all cameras.
  Overlay,
};

/// Something that is drawn: a renderer, a canvas, a debug window. Main thread only.
///
/// Collect and Draw may update buffers and textures, but must not run scripts, change the scene or draw a camera.
/// Without a device neither is called.
class Drawable {
 public:
  Drawable() = default;
  Drawable(const Drawable&) = delete;

  /// Adds what this camera, or the overlay pass, should draw. The drawable tests its own layer and bounds.
  virtual void Collect(DrawQueue& queue) = 0;
  virtual void Draw(DrawContext& context, int part) = 0;

 protected:
  virtual ~Drawable() { StopDrawing(); }

  /// Takes part in `stage`, and in no other, from now on.
  void StartDrawing(DrawStage stage = DrawStage::Cameras);
  void StopDrawing();

 private:
  friend class DrawQueue;
  friend class Pipeline;

  int32_t slot_ = -1;
  uint32_t shownAs_ = 0;
  DrawStage stage_ = DrawStage::Cameras;
};

}  // namespace engine
