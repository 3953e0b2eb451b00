/*
 * Turns drags, wheel notches and leftover speed into moves of the content's anchored position, and
 * keeps the content over the view. UpdateBounds measures view and content in the view's local
 * space; the other methods work from those cached bounds, so they must be refreshed after a move.
 * Drags and the wheel move the content at once, while LateUpdate springs it back or lets it coast,
 * then compares the frame with the last one to update the scrollbars and report. Scrollbars are
 * linked both ways: their events set the normalised position, and LateUpdate writes value and size
 * back without an event.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Softens a pull past the edge: the result keeps the sign of the pull and nears viewSize without
// reaching it. In a view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Sign(overStretching);
}

}  // namespace

void ScrollRect::Reflect(Class<ScrollRect>& type) {
  // Overload picks the setter that takes a Vector2, since a private one that takes a value and an
  // axis shares its name.
  type.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("velocity", &ScrollRect::velocity)
      .Transient()
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Transient()
      .Property("normalizedPosition", &ScrollRect::NormalizedPosition,
                Overload<Vector2>(&ScrollRect::SetNormalizedPosition))
      .Property("horizontalNormalizedPosition", &ScrollRect::HorizontalNormalizedPosition,
                &ScrollRect::SetHorizontalNormalizedPosition)
      .Property("verticalNormalizedPosition", &ScrollRect::VerticalNormalizedPosition,
                &ScrollRect::SetVerticalNormalizedPosition)
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Method("OnInitializePotentialDrag", &ScrollRect::OnInitializePotentialDrag)
      .Method("OnBeginDrag", &ScrollRect::OnBeginDrag)
      .Method("OnDrag", &ScrollRect::OnDrag)
      .Method("OnEndDrag", &ScrollRect::OnEndDrag)
      .Method("OnScroll", &ScrollRect::OnScroll);
}

void ScrollRect::OnEnable() {
  if (horizontalScrollbar)
    horizontalScrollbar->onValueChanged.Add({this, &ScrollRect::SetHorizontalNormalizedPosition});
  if (verticalScrollbar) verticalScrollbar->onValueChanged.Add({this, &ScrollRect::SetVerticalNormalizedPosition});
}

void ScrollRect::OnDisable() {
  if (horizontalScrollbar)
    horizontalScrollbar->onValueChanged.Remove({this, &ScrollRect::SetHorizontalNormalizedPosition});
  if (verticalScrollbar) verticalScrollbar->onValueChanged.Remove({this, &ScrollRect::SetVerticalNormalizedPosition});
  // With dragging_ still set, LateUpdate would neither coast nor spring back after the next
  // enable.
  dragging_ = false;
  velocity = {};
}

RectTransform& ScrollRect::ViewRect() {
  // Without a viewport the object's own rectangle serves, and is added if it is missing.
  return viewport ? *viewport : GetSceneObject().GetOrAddComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
  RectTransform& view = ViewRect();
  const Rect viewRect = view.GetRect();
  viewMin_ = viewRect.Min(), viewMax_ = viewRect.Max();
  if (!content) {
    // Bounds equal to the view's leave nothing hidden and nothing to correct.
    contentMin_ = viewMin_, contentMax_ = viewMax_;
    return;
  }
  const Matrix4 toView = view.GetTransform().WorldToLocal();
  Vector3 low{kInfinity, kInfinity, 0}, high{-kInfinity, -kInfinity, 0};
  // Content may be rotated or scaled against the view, so the upright box around all its corners
  // is taken.
  for (const Vector3& corner : content->WorldCorners()) {
    const Vector3 at = toView.MultiplyPoint(corner);
    low = Min(low, at), high = Max(high, at);
  }
  Vector2 min = low.XY(), max = high.XY();
  // Content smaller than the view counts as the view's size, about its pivot.
  const Vector2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // For a view 100 high and content 60 high, 40 is missing. With a pivot of 1 all of it is added
    // below, so the content hangs from the top; with 0.5 each side gets 20.
    const float missing = (Along(viewMax_, axis) - Along(viewMin_, axis)) - (Along(max, axis) - Along(min, axis));
    if (missing > 0) {
      Axis(min, axis) -= missing * Along(pivot, axis);
      Axis(max, axis) += missing * (1 - Along(pivot, axis));
    }
  }
  contentMin_ = min, contentMax_ = max;
}

// The further move that brings the content back over the view once it has moved by delta. With a
// view of 0 to 100 and content of -50 to 150, a delta of 70 puts the low edge at 20, so the offset
// is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float min = Along(contentMin_, axis) + Along(delta, axis);
    const float max = Along(contentMax_, axis) + Along(delta, axis);
    // The padding in UpdateBounds makes the content at least as large as the view, so only one
    // side can show a gap. The tolerance keeps rounding errors from counting as one.
    if (min > Along(viewMin_, axis) + 0.001f) {
      Axis(offset, axis) = Along(viewMin_, axis) - min;
    } else if (max < Along(viewMax_, axis) - 0.001f) {
      Axis(offset, axis) = Along(viewMax_, axis) - max;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  if (!content) return;
  const Vector2 current = content->AnchoredPosition();
  // A locked axis keeps its position, whatever the caller worked out for it.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// The share of the hidden length that lies before the view's low edge. Content of -25 to 175 in a
// view of 0 to 100 hides 100, which gives 0.25. Content pulled past an edge gives values below 0
// or above 1.
Vector2 ScrollRect::NormalizedPosition() {
  UpdateBounds();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden =
        (Along(contentMax_, axis) - Along(contentMin_, axis)) - (Along(viewMax_, axis) - Along(viewMin_, axis));
    // With nothing hidden the division would fail, so the result is one end or the other.
    if (std::abs(hidden) < 0.001f) {
      Axis(result, axis) = Along(viewMin_, axis) > Along(contentMin_, axis) ? 1.0f : 0.0f;
    } else {
      Axis(result, axis) = (Along(viewMin_, axis) - Along(contentMin_, axis)) / hidden;
    }
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!content || !std::isfinite(value)) return;
  UpdateBounds();
  const float hidden =
      (Along(contentMax_, axis) - Along(contentMin_, axis)) - (Along(viewMax_, axis) - Along(viewMin_, axis));
  // The inverse of NormalizedPosition: with a view starting at 0 and 100 hidden, 0.25 wants the
  // content's low edge at -25.
  const float wantedMin = Along(viewMin_, axis) - value * hidden;
  Vector2 position = content->AnchoredPosition();
  const float change = wantedMin - Along(contentMin_, axis);
  if (std::abs(change) > 0.001f) {
    Axis(position, axis) += change;
    content->SetAnchoredPosition(position);
    // Otherwise LateUpdate would coast on from the new place with the old speed.
    Axis(velocity, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button == InputButton::Left) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != InputButton::Left || !IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  pointerStart_ = {};
  // The press position counts, not the current one, so the distance covered before the drag began
  // is not lost.
  RectTransform::ScreenPointToLocalPointInRectangle(ViewRect(), data.pressPosition, data.PressEventCamera().Get(),
                                                    pointerStart_);
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || data.button != InputButton::Left || !IsActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(ViewRect(), data.position, data.PressEventCamera().Get(),
                                                         local))
    return;
  UpdateBounds();
  // Worked out from the start of the drag each time, so stretch and corrections from earlier
  // events do not add up.
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      if (Along(offset, axis) != 0) {
        const float viewSize = Along(viewMax_, axis) - Along(viewMin_, axis);
        // The offset has already put the content back at the edge; this lets it out again by the
        // softened amount. Pulled 100 too far in a view of 200, it stands about 43 past the edge.
        Axis(position, axis) -= RubberDelta(Along(offset, axis), viewSize);
      }
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = data.scrollDelta;
  // Notches up show what lies above.
  delta.y *= -1;
  // With one axis free, the larger of the two wheel components drives it, so a sideways wheel
  // scrolls a vertical list too.
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  // Elastic content may overshoot here; LateUpdate brings it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  UpdateBounds();
  const float dt = Time::UnscaledDeltaTime();
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && Along(offset, axis) != 0) {
        float speed = Along(velocity, axis);
        // The spring carries its speed in velocity from frame to frame, so content that coasts
        // over the edge slows and turns smoothly.
        Axis(position, axis) = SmoothDamp(Along(position, axis), Along(position, axis) + Along(offset, axis), speed,
                                          elasticity, kInfinity, dt);
        if (std::abs(speed) < 1) speed = 0;
        Axis(velocity, axis) = speed;
      } else if (inertia) {
        // The power makes the decay independent of the frame rate: at a rate of 0.135, a speed of
        // 500 falls to 67.5 after one second. Below 1 it is cut to zero, or it would creep on.
        Axis(velocity, axis) *= std::pow(decelerationRate, dt);
        if (std::abs(Along(velocity, axis)) < 1) Axis(velocity, axis) = 0;
        Axis(position, axis) += Along(velocity, axis) * dt;
      } else {
        Axis(velocity, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    // Has to run before previousPosition_ is overwritten below. Blending over several frames keeps
    // one jerky frame from setting the speed at release; at 0.02 seconds a frame, each counts for
    // a fifth.
    const Vector2 moved = (content->AnchoredPosition() - previousPosition_) / dt;
    velocity = LerpUnclamped(velocity, moved, std::min(1.0f, dt * 10));
  }
  const Vector2 position = content->AnchoredPosition();
  if (!hasPrevious_ || position != previousPosition_ || viewMin_ != previousViewMin_ || viewMax_ != previousViewMax_ ||
      contentMin_ != previousContentMin_ || contentMax_ != previousContentMax_) {
    // The first pass only records the state and sets the scrollbars, as there is nothing to
    // compare with.
    const bool report = hasPrevious_;
    hasPrevious_ = true;
    previousPosition_ = position;
    previousViewMin_ = viewMin_, previousViewMax_ = viewMax_;
    previousContentMin_ = contentMin_, previousContentMax_ = contentMax_;
    UpdateScrollbars(offset);
    if (report) {
      // A copy, so that a listener may change the event or destroy this component; no member is
      // touched after the call.
      const Event<Vector2> listeners = onValueChanged;
      listeners(NormalizedPosition());
    }
  }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  const Vector2 normalized = NormalizedPosition();
  const Handle<Scrollbar> bars[] = {horizontalScrollbar, verticalScrollbar};
  for (int axis = 0; axis < 2; ++axis) {
    const Handle<Scrollbar>& bar = bars[axis];
    if (!bar) continue;
    const float contentSize = Along(contentMax_, axis) - Along(contentMin_, axis);
    const float viewSize = Along(viewMax_, axis) - Along(viewMin_, axis);
    // Stretching shrinks the handle: a view of 100 over content of 400 gives 0.25, and 0.2 while
    // 20 past the edge.
    bar->SetSize(contentSize > 0 ? Clamp01((viewSize - std::abs(Along(offset, axis))) / contentSize) : 1);
    // An event here would come back through SetNormalizedPosition and could stop the movement.
    bar->SetValueWithoutNotify(Along(normalized, axis));
  }
}

}  // namespace engine
