#pragma once

#include <array>

#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

namespace engine {

class Camera;

/// Told, through SceneObject::ForEach, when the rectangle of its object changes size or place within its parent.
class RectListener {
 public:
  virtual void OnRectTransformDimensionsChange() = 0;

 protected:
  ~RectListener() = default;
};

/// A rectangle in the plane of its object, placed within the rectangle of its parent. y is up.
///
/// The anchors are fractions of the parent's rectangle; where they meet, the rectangle keeps its size, and where they
/// stand apart, it stretches with the parent. The pivot, a fraction of the rectangle itself, is where the object's
/// local position lies. An object whose parent has no RectTransform sits in an empty rectangle at the parent's origin.
///
/// It may be added to any object; it takes over the x and y of the transform's local position. A new parent keeps the
/// anchored position, so the object moves into place in the parent's rectangle.
class RectTransform final : public Component, TransformListener {
 public:
  static void Reflect(Class<RectTransform>& type);

  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  /// Of the pivot from the point between the anchors that the pivot names.
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  /// The size beyond the distance between the anchors.
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  /// Keeps the anchored position: the rectangle moves about the object.
  void SetPivot(Vector2 pivot);
  void SetAnchoredPosition(Vector2 position);
  void SetSizeDelta(Vector2 size);

  /// Of the lower left and upper right corners from their anchors.
  Vector2 OffsetMin() const { return anchoredPosition_ - Scale(sizeDelta_, pivot_); }
  Vector2 OffsetMax() const { return anchoredPosition_ + Scale(sizeDelta_, Vector2::One() - pivot_); }
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);

  /// In the object's own space, about the pivot.
  Rect GetRect() const;
  Vector2 Size() const { return size_; }
  /// Lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> LocalCorners() const;
  std::array<Vector3, 4> WorldCorners() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Puts both anchors on that edge of the parent and the rectangle `inset` from it, `size` across.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Follows the parent again; the layout calls this after moving objects by their transforms.
  void Refresh();

  /// Where the screen point meets the rectangle's plane, seen through `camera` (none for an overlay canvas).
  /// False when the ray runs along the plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
  /// The ray from the camera, or straight into the screen from an overlay canvas.
  static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);

 private:
  void OnAttached() override;
  void OnDestroy() override;
  void OnEnable() override { Restructure(); }
  void OnDisable() override { Restructure(); }
  void OnTransformParentChanged() override;
  void OnTransformChildrenChanged() override;
  void OnLocalPoseChanged() override;

  /// The parent's rectangle in its own space.
  Rect ParentRect() const;
  /// Moves the object and resizes the rectangle as the values ask; tells whoever needs it.
  void Apply();
  void NotifyResized();
  void PlaceChildren();
  /// Tells the canvas that draws the object that what it draws, or its order, may have changed.
  void Restructure();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 size_{100, 100};
  /// The pivot that the children were last placed for: their rectangles lie around it.
  Vector2 placedPivot_{0.5f, 0.5f};
  /// The point between the anchors that the pivot names, in the parent's space.
  Vector2 reference_;
  bool applying_ = false;
  bool listening_ = false;
  /// In the layout rebuild queue, so that queuing again costs nothing.
  bool layoutQueued_ = false;
  friend class CanvasUpdateRegistry;
};

}  // namespace engine
