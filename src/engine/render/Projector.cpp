/*
 * Draws meshes a second time with the projector's material. Collect does the culling and stores
 * each receiver in `receivers_`, giving the queue its index as the part number; Draw turns that
 * part back into the receiver. The indices therefore hold only until the next Collect refills the
 * list.
 */
#include "engine/render/Projector.h"

#include "engine/reflect/Class.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Matrix4 keeps its columns, so a row takes the same component of each. Stepping on from `x` needs
// the four floats of a column to lie side by side, and `row` to be 0 to 3.
Vector4 Row(const Matrix4& m, int row) {
  return {(&m.columns[0].x)[row], (&m.columns[1].x)[row], (&m.columns[2].x)[row], (&m.columns[3].x)[row]};
}

}  // namespace

Matrix4 Projector::WorldToClip() const {
  const Transform& pose = GetTransform();
  // The scale is fixed at one, so scaling the object leaves the projected view as it is.
  const Matrix4 view = Matrix4::TRS(pose.Position(), pose.Rotation(), Vector3::One()).Inverse();
  // With a size of 10 and an aspect of 1.5 the rectangle starts at -15, -10 and is 30 wide and 20
  // high.
  const Matrix4 projection = orthographic
                                 ? OrthographicProjection({-orthographicSize * aspectRatio, -orthographicSize,
                                                           2 * orthographicSize * aspectRatio, 2 * orthographicSize},
                                                          nearClipPlane, farClipPlane)
                                 : PerspectiveProjection(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
  return projection * view;
}

void Projector::Collect(DrawQueue& queue) {
  // Draw uses the material without a test, and relies on nothing being queued here when there is
  // none.
  if (!material) return;
  const Frustum frustum(WorldToClip());
  receivers_.clear();
  for (const Handle<MeshRenderer>& renderer : SceneObject::FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    const int layer = renderer->GetSceneObject().Layer();
    // One bit for each layer: an `ignoreLayers` of 40 skips layers 3 and 5, as 40 >> 3 is 5, which
    // is odd, and keeps layer 4, as 40 >> 4 is 2.
    if (!queue.Sees(layer) || (static_cast<uint32_t>(ignoreLayers) >> layer & 1)) continue;
    const Bounds bounds = renderer->GetBounds();
    if (!frustum.Intersects(bounds) || !queue.Sees(bounds)) continue;
    // The size before the push is the index that the receiver is about to get. The sorting order
    // and position are the receiver's, but the queue is that of the projector's material.
    queue.Add(*this, {.sortingOrder = renderer->sortingOrder, .queue = material->Queue(), .position = bounds.center},
              static_cast<int>(receivers_.size()));
    receivers_.push_back(renderer);
  }
}

void Projector::Draw(DrawContext& context, int part) {
  if (part < 0 || static_cast<size_t>(part) >= receivers_.size() || !receivers_[static_cast<size_t>(part)]) return;
  MeshRenderer& receiver = *receivers_[static_cast<size_t>(part)];
  const Handle<MeshFilter> filter = receiver.GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  const Matrix4 toClip = WorldToClip();
  material->SetVector("_ProjectorRow0", Row(toClip, 0));
  material->SetVector("_ProjectorRow1", Row(toClip, 1));
  material->SetVector("_ProjectorRow3", Row(toClip, 3));
  DrawCall call;
  call.material = material.Get();
  call.model = receiver.GetTransform().LocalToWorld();
  for (int submesh = 0; submesh < filter->mesh->SubMeshCount(); ++submesh) context.Draw(*filter->mesh, submesh, call);
}

void Projector::Reflect(Class<Projector>& type) {
  type.Field("material", &Projector::material)
      .Field("nearClipPlane", &Projector::nearClipPlane)
      .Field("farClipPlane", &Projector::farClipPlane)
      .Field("fieldOfView", &Projector::fieldOfView)
      .Field("aspectRatio", &Projector::aspectRatio)
      .Field("orthographic", &Projector::orthographic)
      .Field("orthographicSize", &Projector::orthographicSize)
      .Field("ignoreLayers", &Projector::ignoreLayers);
}

}  // namespace engine
