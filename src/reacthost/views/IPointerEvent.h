#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace reacthost {

/// Turns pointer input on its object into press-in, press-out, press, long-press and double-click callbacks, each
/// given the pointer's screen position. Times are seconds of the game clock: a paused game makes no long press.
/// A press held into a long press is not counted as a click for the double click.
class IPointerEvent final : public engine::Component,
                            public engine::PointerUpHandler,
                            public engine::PointerDownHandler,
                            public engine::PointerClickHandler {
 public:
  static void Reflect(engine::Class<IPointerEvent>& type);

  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

  /// Any value is taken, 0 and negative ones included.
  void SetLongPressTime(float seconds);
  void SetDoubleClickTime(float seconds);

  bool isPointDown = false;
  float startPressTime = 0;
  float longPressTimeDef = 1;
  bool isLongPressStatus = false;
  float doubleClickTimeDef = 0.2f;
  int32_t clickCount = 0;
  bool isPress = false;
  engine::Vector2 currentPosition;
  engine::Action<engine::Vector2> mLongPress, mPressIn, mPressUp, mPress, mDoubleClick;

 private:
  void Update() override;
};

}  // namespace reacthost
