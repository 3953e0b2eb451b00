/*
 * Works out a rectangle from its anchors, pivot and parent, and keeps the transform, the listeners
 * and the children in step with it. A setter stores its value and runs Apply, which writes the
 * local position and, on a new size, tells the object's RectListeners and then applies the
 * children, so a change runs down the tree. A transform moved directly comes back the other way,
 * through OnLocalPoseChanged, as a new anchored position; applying_ tells the two directions
 * apart. The static functions cast a screen point onto the rectangle's plane.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Reflect(Class<RectTransform>& type) {
  // The offsets, rect and anchoredPosition3D carry no Stored: they are computed from the values
  // that do and from the transform.
  type.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Stored()
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Stored()
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Stored()
      .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      .Stored()
      .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
      .Stored()
      .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
      .Property("rect", &RectTransform::GetRect)
      .Property(
          "anchoredPosition3D",
          [](const RectTransform& self) {
            return ToVector3(self.AnchoredPosition(), self.GetTransform().LocalPosition().z);
          },
          [](RectTransform& self, Vector3 position) {
            self.SetAnchoredPosition(position.XY());
            // Read x and y back only after SetAnchoredPosition has moved the object; older ones
            // would put it back where it was when z is written.
            Transform& transform = self.GetTransform();
            transform.SetLocalPosition(ToVector3(transform.LocalPosition().XY(), position.z));
          })
      // Bottom left, top left, top right, bottom right. A script may leave out the list, or pass a table, and use the
      // list that comes back; a host list that it passes is filled as well.
      .Method("GetWorldCorners",
              [](const RectTransform& self) {
                const auto found = self.WorldCorners();
                return std::vector<Vector3>(found.begin(), found.end());
              })
      .Method("GetWorldCorners",
              [](const RectTransform& self, std::vector<Vector3>& corners) {
                const auto found = self.WorldCorners();
                corners.assign(found.begin(), found.end());
                return corners;
              })
      .Method("GetLocalCorners",
              [](const RectTransform& self) {
                const auto found = self.LocalCorners();
                return std::vector<Vector3>(found.begin(), found.end());
              })
      .Method("GetLocalCorners",
              [](const RectTransform& self, std::vector<Vector3>& corners) {
                const auto found = self.LocalCorners();
                corners.assign(found.begin(), found.end());
                return corners;
              })
      .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors)
      .Method("SetInsetAndSizeFromParentEdge", &RectTransform::SetInsetAndSizeFromParentEdge)
      .Method("ForceUpdateRectTransforms", &RectTransform::Refresh)
      .Static("ScreenPointToLocalPointInRectangle",
              [](const RectTransform& rect, Vector2 point, Handle<Camera> camera, Vector2& local) {
                return ScreenPointToLocalPointInRectangle(rect, point, camera.Get(), local);
              })
      .Static("ScreenPointToWorldPointInRectangle",
              [](const RectTransform& rect, Vector2 point, Handle<Camera> camera, Vector3& world) {
                return ScreenPointToWorldPointInRectangle(rect, point, camera.Get(), world);
              })
      .Static("RectangleContainsScreenPoint",
              [](const RectTransform& rect, Vector2 point, Handle<Camera> camera) {
                return RectangleContainsScreenPoint(rect, point, camera.Get());
              })
      .Defaults({Value()});
}

void RectTransform::OnAttached() {
  // The flag keeps the listener registered once however often the object is attached, and lets
  // OnDestroy remove it only if it was added.
  if (!std::exchange(listening_, true)) GetTransform().AddListener(*this);
  Apply();
}

void RectTransform::OnDestroy() {
  if (std::exchange(listening_, false)) GetTransform().RemoveListener(*this);
}

// The anchored position holds: the object moves to keep it in the new parent.
void RectTransform::OnTransformParentChanged() {
  Refresh();
  Restructure();
}

void RectTransform::Restructure() {
  if (IsDestroyed()) return;
  if (const Handle<Canvas> canvas = GetSceneObject().GetComponentInParent<Canvas>(true))
    canvas->DrawingCanvas().MarkStructureDirty();
}

// A child that comes or goes with graphics tells their canvases itself; what is left is the order of those drawn.
void RectTransform::OnTransformChildrenChanged() {
  if (IsDestroyed()) return;
  // Only the order under this transform is marked, a narrower notice than the MarkStructureDirty
  // of Restructure.
  if (const Handle<Canvas> canvas = GetSceneObject().GetComponentInParent<Canvas>(true))
    canvas->DrawingCanvas().MarkOrderDirty(GetTransform());
}

void RectTransform::OnLocalPoseChanged() {
  // Apply's own move must not come back here, or rounding in the subtraction could shift the
  // stored value. A move from elsewhere is taken over instead: with reference_ at x 30, a local x
  // of 50 becomes an anchored x of 20. The size is untouched.
  if (!applying_) anchoredPosition_ = GetTransform().LocalPosition().XY() - reference_;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  // Setting an equal value costs no pass over the children. The anchored position and sizeDelta_
  // hold when an anchor changes, so the rectangle itself may move and stretch.
  if (anchor == anchorMin_) return;
  anchorMin_ = anchor;
  Apply();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  if (anchor == anchorMax_) return;
  anchorMax_ = anchor;
  Apply();
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  if (position == anchoredPosition_) return;
  anchoredPosition_ = position;
  Apply();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  if (size == sizeDelta_) return;
  sizeDelta_ = size;
  Apply();
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  // Moves the lower left corner and leaves the upper right one alone, by sharing the change
  // between size and position. With sizeDelta 100, pivot 0.5 and anchored position 0, the offsets
  // are -50 and 50; setting the lower to -30 gives a change of 20, a sizeDelta of 80 and a
  // position of 10, so the offsets become -30 and 50.
  const Vector2 change = offset - OffsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += Scale(change, Vector2::One() - pivot_);
  Apply();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - OffsetMax();
  sizeDelta_ += change;
  // The pivot's share of the growth goes into the position, which keeps OffsetMin where it was.
  // With pivot 0 the position does not move at all.
  anchoredPosition_ += Scale(change, pivot_);
  Apply();
}

// Uses size_ as the last Apply left it. A size of 100 by 40 with pivot (0.5, 0) spans x from -50
// to 50 and y from 0 to 40.
Rect RectTransform::GetRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

std::array<Vector3, 4> RectTransform::LocalCorners() const {
  const Rect rect = GetRect();
  return {{{rect.x, rect.y, 0},
           {rect.x, rect.y + rect.height, 0},
           {rect.x + rect.width, rect.y + rect.height, 0},
           {rect.x + rect.width, rect.y, 0}}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  std::array<Vector3, 4> corners = LocalCorners();
  const Matrix4& world = GetTransform().LocalToWorld();
  for (Vector3& corner : corners) corner = world.MultiplyPoint(corner);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Rect parent = ParentRect();
  // The part of the size that the anchors already give. In a parent 400 wide with anchors at 0.25
  // and 0.75 it is 200, so a wanted width of 150 needs a sizeDelta of -50. The result fits the
  // parent as it is now; a later resize of the parent stretches it again.
  const float spread =
      (i == 0 ? parent.width * (anchorMax_.x - anchorMin_.x) : parent.height * (anchorMax_.y - anchorMin_.y));
  Vector2 delta = sizeDelta_;
  (i == 0 ? delta.x : delta.y) = size - spread;
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool far = edge == Edge::Right || edge == Edge::Top;
  const float anchor = far ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
  float& minAxis = horizontal ? min.x : min.y;
  float& maxAxis = horizontal ? max.x : max.y;
  minAxis = maxAxis = anchor;
  (horizontal ? delta.x : delta.y) = size;
  // The position is that of the pivot, measured from the edge, and negative on the far side. For
  // the right edge with inset 10, size 100 and pivot 0.5 it is -10 - 50 = -60, which puts the
  // right side at -10.
  const float pivot = horizontal ? pivot_.x : pivot_.y;
  (horizontal ? position.x : position.y) = far ? -inset - size * (1 - pivot) : inset + size * pivot;
  // Written straight to the fields so that one Apply sees all four; going through the setters
  // would resize and notify for the states in between.
  anchorMin_ = min, anchorMax_ = max, sizeDelta_ = delta, anchoredPosition_ = position;
  Apply();
}

void RectTransform::Refresh() { Apply(); }

Rect RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().ParentInPlace();
  if (!parent) return {};
  const Handle<RectTransform> rect = parent->GetSceneObject().GetComponent<RectTransform>();
  // An empty rectangle makes both anchor points fall on the parent's origin, so the size is then
  // sizeDelta_ alone.
  return rect ? rect->GetRect() : Rect{};
}

void RectTransform::Apply() {
  // The transform may call back while Apply sets its position; applying_ stops that call from
  // starting a second pass.
  if (IsDestroyed() || applying_) return;
  const Rect parent = ParentRect();
  const Vector2 low = parent.Min() + Scale(parent.Size(), anchorMin_);
  const Vector2 high = parent.Min() + Scale(parent.Size(), anchorMax_);
  // In a parent spanning x -200 to 200, anchors at 0.25 and 0.75 give low -100 and high 100. A
  // sizeDelta of -20 makes the width 180, and with pivot 0.5 reference_ is 0, so the local x
  // equals the anchored x.
  const Vector2 size = high - low + sizeDelta_;
  reference_ = low + Scale(high - low, pivot_);
  Transform& transform = GetTransform();
  applying_ = true;
  transform.SetLocalPosition(ToVector3(reference_ + anchoredPosition_, transform.LocalPosition().z));
  applying_ = false;
  // The children's rectangles lie around the pivot: a new pivot moves them even when the size stays.
  const bool pivotMoved = pivot_ != placedPivot_;
  placedPivot_ = pivot_;
  // A move alone ends here, since the children's places depend only on this rectangle's size and
  // pivot. The size starts equal to the default sizeDelta_, so a first pass with default values
  // tells no listener.
  if (size == size_) {
    if (pivotMoved) PlaceChildren();
    return;
  }
  // Stored before anyone is told, so listeners and children read the new size, and a nested Apply
  // that finds the same size stops. applying_ is already false, so a listener may change this
  // rectangle again.
  size_ = size;
  NotifyResized();
}

void RectTransform::NotifyResized() {
  SceneObject& object = GetSceneObject();
  object.ForEach<RectListener>([](RectListener& listener) { listener.OnRectTransformDimensionsChange(); });
  PlaceChildren();
}

void RectTransform::PlaceChildren() {
  for (const Handle<Transform>& child : GetTransform().Children()) {
    if (!child) continue;
    // The child works out its own values and goes deeper only if its size or pivot changed, which
    // ends the walk early for children of fixed size.
    if (const Handle<RectTransform> rect = child->GetSceneObject().GetComponent<RectTransform>()) rect->Apply();
  }
}

Ray RectTransform::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
  if (camera) return camera->ScreenPointToRay(screenPoint);
  // Without a camera, screen and world x and y are the same; the start lies far back in z so that
  // the ray meets planes at ordinary depths on its way forward.
  return {{screenPoint.x, screenPoint.y, -100000}, Vector3::Forward()};
}

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                       const Camera* camera, Vector3& worldPoint) {
  const Ray ray = ScreenPointToRay(camera, screenPoint);
  const Transform& transform = rect.GetTransform();
  const Vector3 normal = transform.Forward();
  const float along = Dot(ray.direction, normal);
  if (std::abs(along) < 1e-6f) return false;
  // Distance along the ray to the plane through the object's position. The division needs the
  // check above: a ray nearly parallel to the plane has no usable crossing.
  const float distance = Dot(transform.Position() - ray.origin, normal) / along;
  worldPoint = ray.GetPoint(distance);
  return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                       const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = rect.GetTransform().InverseTransformPoint(world).XY();
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
  // A rectangle scaled to nothing covers no point; its inverse would take every point to its centre.
  const Vector3 scale = rect.GetTransform().LossyScale();
  if (std::abs(scale.x) <= 1e-12f || std::abs(scale.y) <= 1e-12f) return false;
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  const Rect area = rect.GetRect();
  // The edges count as inside, so a point on the border shared by two rectangles lies in both.
  return local.x >= area.x && local.x <= area.x + area.width && local.y >= area.y && local.y <= area.y + area.height;
}

}  // namespace engine
