/*
 * Turns the events of an EventTrigger into calls of virtual handlers. Awake connects each event
 * through Listen, while Update supplies the two calls that no event stands for: the one for each
 * frame under the pointer and the global release. Listen and Update share lastOver_, which is set
 * from enter to exit. ScrollRectController builds on this: a press records the starting values,
 * drags place the content relative to them, and the global release ends the drag.
 */
#include "framework/ui/UIEventHandler.h"

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/window/Input.h"

namespace pz::framework {

using engine::EventTriggerType;

void UIEventHandler::Reflect(engine::Class<UIEventHandler>& type) {
  type.Field("mRect", &UIEventHandler::mRect)
      .Field("isPointOn", &UIEventHandler::isPointOn)
      .Field("isFinial", &UIEventHandler::isFinial)
      .Method("EventAwake", &UIEventHandler::EventAwake)
      .Method("OnMouseClickHandler", &UIEventHandler::OnMouseClickHandler)
      .Method("OnMouseDownHandler", &UIEventHandler::OnMouseDownHandler)
      .Method("OnMouseUpHandler", &UIEventHandler::OnMouseUpHandler)
      .Method("OnMouseEnterHandler", &UIEventHandler::OnMouseEnterHandler)
      .Method("OnMouseExitHandler", &UIEventHandler::OnMouseExitHandler)
      .Method("OnMouseDragStartHandler", &UIEventHandler::OnMouseDragStartHandler)
      .Method("OnMouseDragingHandler", &UIEventHandler::OnMouseDragingHandler)
      .Method("OnMouseDragEndHandler", &UIEventHandler::OnMouseDragEndHandler)
      .Method("OnMouseOnHandler", &UIEventHandler::OnMouseOnHandler)
      .Method("OnMouseInHandler", &UIEventHandler::OnMouseInHandler)
      .Method("OnMouseOutHandler", &UIEventHandler::OnMouseOutHandler)
      .Method("OnMouseUpGlobalHandler", &UIEventHandler::OnMouseUpGlobalHandler);
}

// The listener has to be in place before the first Listen, which uses it unchecked. EventAwake
// comes last, so a subclass finds mRect set and its events connected there. A subclass that
// overrides Awake instead must call this one, or no handler is connected.
void UIEventHandler::Awake() {
  mRect = GetComponent<engine::Image>();
  listener_ = GetSceneObject().GetOrAddComponent<Listener>();
  Listen(EventTriggerType::PointerClick, &UIEventHandler::OnMouseClickHandler);
  Listen(EventTriggerType::PointerDown, &UIEventHandler::OnMouseDownHandler);
  Listen(EventTriggerType::PointerUp, &UIEventHandler::OnMouseUpHandler);
  Listen(EventTriggerType::PointerEnter, &UIEventHandler::OnMouseEnterHandler);
  Listen(EventTriggerType::PointerEnter, &UIEventHandler::OnMouseInHandler);
  Listen(EventTriggerType::PointerExit, &UIEventHandler::OnMouseExitHandler);
  Listen(EventTriggerType::PointerExit, &UIEventHandler::OnMouseOutHandler);
  Listen(EventTriggerType::BeginDrag, &UIEventHandler::OnMouseDragStartHandler);
  Listen(EventTriggerType::Drag, &UIEventHandler::OnMouseDragingHandler);
  Listen(EventTriggerType::EndDrag, &UIEventHandler::OnMouseDragEndHandler);
  EventAwake();
}

// The handler is a pointer to a virtual member, so naming the base method in Awake still calls the
// subclass's override.
void UIEventHandler::Listen(EventTriggerType type, void (UIEventHandler::*handler)(Data&, Listener&)) {
  listener_->AddListener(type, engine::WhileAlive(this, [this, type, handler](engine::BaseEventData& event) {
                           auto* data = dynamic_cast<Data*>(&event);
                           // The cast gives null for events that carry no pointer data; those are
                           // dropped, as are events that arrive while the component is inactive or
                           // disabled.
                           if (!data || !listener_ || !IsActiveAndEnabled()) return;
                           if (type == EventTriggerType::PointerEnter) lastOver_ = data;
                           if (type == EventTriggerType::PointerExit) lastOver_ = nullptr;
                           (this->*handler)(*data, *listener_);
                         }));
}

void UIEventHandler::Update() {
  if (lastOver_ && listener_) OnMouseOnHandler(*lastOver_, *listener_);
  // All sources are gathered into one flag, so the handler runs at most once a frame: two fingers
  // lifted together give one call. One finger lifted while another stays down counts as a release
  // too.
  bool released = engine::Input::GetMouseButtonUp(0);
  for (const engine::Touch& touch : engine::Input::Touches())
    released = released || touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
  if (released) OnMouseUpGlobalHandler();
}

void ScrollRectController::Reflect(engine::Class<ScrollRectController>& type) {
  type.Field("mContent", &ScrollRectController::mContent)
      .Field("mDir", &ScrollRectController::mDir)
      .Field("dragSpeedScale", &ScrollRectController::dragSpeedScale)
      .Field("downPos", &ScrollRectController::downPos)
      .Field("dragPos", &ScrollRectController::dragPos)
      .Field("objStartPos", &ScrollRectController::objStartPos)
      .Field("isMouseDownMe", &ScrollRectController::isMouseDownMe);
}

// Keeps the pointer and content positions along the chosen axis, from which every later drag event
// is worked out.
void ScrollRectController::OnMouseDownHandler(Data& data, Listener&) {
  isMouseDownMe = true;
  const bool vertical = mDir == DireationMode::Vertical;
  downPos = vertical ? data.position.y : data.position.x;
  if (mContent) objStartPos = vertical ? mContent->LocalPosition().y : mContent->LocalPosition().x;
}

void ScrollRectController::OnMouseDragingHandler(Data& data, Listener&) {
  // Ignores drags without a press on this object since the last release.
  if (!isMouseDownMe) return;
  const bool vertical = mDir == DireationMode::Vertical;
  dragPos = vertical ? data.position.y : data.position.x;
  if (!mContent) return;
  engine::Vector3 position = mContent->LocalPosition();
  // Measured from the press and not from the last event, so steps do not add up errors. With
  // objStartPos 100, a press at 300 and the pointer now at 350, a vertical drag at the default
  // scale gives 100 + 50 * 0.6 = 130, a horizontal one 150. The other axes keep their current
  // values.
  const float moved = dragPos - downPos;
  if (vertical) {
    position.y = objStartPos + moved * dragSpeedScale;
  } else {
    position.x = objStartPos + moved;
  }
  mContent->SetLocalPosition(position);
}

// Uses the global release, so that letting go outside the object ends the drag as well.
void ScrollRectController::OnMouseUpGlobalHandler() {
  UIEventHandler::OnMouseUpGlobalHandler();
  isMouseDownMe = false;
}

}  // namespace pz::framework
