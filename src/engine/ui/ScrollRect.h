#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scrollbar;

/// Moves its content within its viewport as the pointer drags or scrolls, with inertia, and keeps the content
/// within bounds: elastically, strictly, or not at all.
///
/// onValueChanged reports the normalised position whenever the content moves, also when code moved it.
class ScrollRect final : public Component,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
 public:
  static void Reflect(Class<ScrollRect>& type);

  enum class MovementType { Unrestricted, Elastic, Clamped };

  /// 0 at the left and at the bottom, 1 at the right and at the top.
  Vector2 NormalizedPosition();
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position, 0); }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(position, 1); }
  void StopMovement() { velocity = {}; }

  // Public, so that a parent or a script may pass its drags on.
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  Handle<RectTransform> content;
  /// None is the scroll rectangle's own.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  /// The share of its speed that the content keeps each second.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;
  /// In canvas units per second.
  Vector2 velocity;
  Event<Vector2> onValueChanged;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  RectTransform& ViewRect();
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  void UpdateScrollbars(Vector2 offset);

  Vector2 viewMin_, viewMax_, contentMin_, contentMax_;
  Vector2 pointerStart_, contentStart_;
  Vector2 previousPosition_;
  Vector2 previousViewMin_, previousViewMax_, previousContentMin_, previousContentMax_;
  bool dragging_ = false;
  bool hasPrevious_ = false;
};

}  // namespace engine
