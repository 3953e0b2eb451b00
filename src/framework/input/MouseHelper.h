#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace pz::framework {

/// Turns the pointer's hover and press on its object into callbacks, while switched on. The event system's pointer
/// events arrive as the notifications; a caller may also give them itself.
class MouseHelper : public engine::Component,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler {
 public:
  static void Reflect(engine::Class<MouseHelper>& type);

  void Begin() { check = true; }
  void End() { check = false; }

  /// The pointer came over the object (true) or left it (false).
  void OnHover(bool over);
  /// The pointer was pressed (true) or released (false) on the object.
  void OnPress(bool pressed);

  void OnPointerEnter(engine::PointerEventData&) override { OnHover(true); }
  void OnPointerExit(engine::PointerEventData&) override { OnHover(false); }
  void OnPointerDown(engine::PointerEventData&) override { OnPress(true); }
  void OnPointerUp(engine::PointerEventData&) override { OnPress(false); }

  bool check = false;
  bool isHover = false;
  bool isPress = false;
  engine::Action<> OnEnterHandler;
  engine::Action<> OnOutHandler;
  engine::Action<> OnMouseDownHandler;
  engine::Action<> OnMouseUpHandler;
  engine::Action<> OnMoveHandler;

 private:
  void Update() override;
};

}  // namespace pz::framework
