/*
 * Pointer handlers record when and where a press began, and Update polls the clock against that
 * record to decide on long presses and double clicks. Press-in, press-out and press are reported
 * straight from the handlers. Both sides share startPressTime, isPress and clickCount: a release
 * adds a click and a later Update judges the count.
 */
#include "reacthost/views/IPointerEvent.h"

#include <fmt/format.h>

#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {
void IPointerEvent::Reflect(engine::Class<IPointerEvent>& type) {
  type.Field("longPressTimeDef", &IPointerEvent::longPressTimeDef)
      .Field("doubleClickTimeDef", &IPointerEvent::doubleClickTimeDef)
      .Method("SetLongPressTime", &IPointerEvent::SetLongPressTime)
      .Method("SetDoubleClickTime", &IPointerEvent::SetDoubleClickTime);
}

void IPointerEvent::OnPointerDown(engine::PointerEventData& eventData) {
  isPointDown = true;
  isPress = false;
  startPressTime = engine::Time::Now();
  currentPosition = eventData.position;
  if (mPressIn) mPressIn(currentPosition);
}

void IPointerEvent::OnPointerUp(engine::PointerEventData& eventData) {
  isPointDown = false;
  isLongPressStatus = false;
  // A long press sets isPress and the next press clears it, so the release that ends a long press
  // adds no click.
  if (!isPress) ++clickCount;
  currentPosition = eventData.position;
  if (mPressUp) mPressUp(currentPosition);
}

void IPointerEvent::OnPointerClick(engine::PointerEventData& eventData) {
  if (eventData.button != engine::InputButton::Left) return;
  if (mPress) mPress(eventData.position);
}

void IPointerEvent::Update() {
  const float now = engine::Time::Now();
  if (isPointDown && !isLongPressStatus && now - startPressTime >= longPressTimeDef) {
    // Stays set until the release, so holding on gives no second long press.
    isLongPressStatus = true;
    isPress = true;
    startPressTime = now;
    if (mLongPress) mLongPress(currentPosition);
  }
  if (clickCount > 0) {
    // Counted from the latest press, not the release. With 0.2, presses at 0 and 0.15 and an
    // Update at the second release, 0.25, find 0.1 elapsed and two clicks: a double click.
    if (now - startPressTime > doubleClickTimeDef) {
      clickCount = 0;
    } else if (clickCount >= 2) {
      clickCount = 0;
      if (mDoubleClick) mDoubleClick(currentPosition);
    }
  }
}

void IPointerEvent::SetLongPressTime(float seconds) {
  longPressTimeDef = seconds;
  ZevHost::LogIfAny(fmt::format("------longPressTime is {}", seconds));
}

void IPointerEvent::SetDoubleClickTime(float seconds) {
  doubleClickTimeDef = seconds;
  ZevHost::LogIfAny(fmt::format("------doubleClickTimeDef is {}", seconds));
}

}  // namespace reacthost
