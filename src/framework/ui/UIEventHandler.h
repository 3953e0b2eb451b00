#pragma once

#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace pz::framework {

/// The base of components that react to the pointer on their object: a set of handlers that do nothing until a
/// subclass overrides them.
///
/// The object's EventTrigger reports the events; it is added when missing. Enter and exit also count as in and out;
/// "on" comes in each frame while the pointer is over the object, and the global release whenever the pointer is
/// let go, wherever that is.
class UIEventHandler : public engine::Component {
 public:
  static void Reflect(engine::Class<UIEventHandler>& type);

  using Data = engine::PointerEventData;
  using Listener = engine::EventTrigger;

  virtual void EventAwake() {}
  virtual void OnMouseClickHandler(Data&, Listener&) {}
  virtual void OnMouseDownHandler(Data&, Listener&) {}
  virtual void OnMouseUpHandler(Data&, Listener&) {}
  virtual void OnMouseEnterHandler(Data&, Listener&) {}
  virtual void OnMouseExitHandler(Data&, Listener&) {}
  virtual void OnMouseDragStartHandler(Data&, Listener&) {}
  virtual void OnMouseDragingHandler(Data&, Listener&) {}
  virtual void OnMouseDragEndHandler(Data&, Listener&) {}
  virtual void OnMouseOnHandler(Data&, Listener&) {}
  virtual void OnMouseInHandler(Data&, Listener&) {}
  virtual void OnMouseOutHandler(Data&, Listener&) {}
  virtual void OnMouseUpGlobalHandler() {}

  /// The image of its own object, its hit area, as it was on waking.
  engine::Handle<engine::Image> mRect;
  bool isPointOn = false;
  bool isFinial = false;

 protected:
  void Awake() override;

 private:
  void Update() override;
  void Listen(engine::EventTriggerType type, void (UIEventHandler::*handler)(Data&, Listener&));

  engine::Handle<Listener> listener_;
  engine::Ref<Data> lastOver_;
};

/// Moves a content object along one axis while the pointer that pressed on this object drags; vertical drags move
/// it by a share of the pointer's way. No bounds, inertia or snapping.
class ScrollRectController final : public UIEventHandler {
 public:
  static void Reflect(engine::Class<ScrollRectController>& type);

  enum class DireationMode { Horizontal = 0, Vertical = 1 };

  void OnMouseDownHandler(Data& data, Listener& listener) override;
  void OnMouseDragingHandler(Data& data, Listener& listener) override;
  void OnMouseUpGlobalHandler() override;

  engine::Handle<engine::Transform> mContent;
  DireationMode mDir = DireationMode::Vertical;
  float dragSpeedScale = 0.6f;
  float downPos = 0;
  float dragPos = 0;
  float objStartPos = 0;
  bool isMouseDownMe = false;
};

}  // namespace pz::framework
