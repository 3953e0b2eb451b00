/*
 * Passes pointer notifications on to handlers while check is on. OnHover and OnPress record the
 * state and call the matching handler, and Update repeats OnMoveHandler for as long as isHover
 * holds.
 */
#include "framework/input/MouseHelper.h"

#include "engine/reflect/Class.h"

namespace pz::framework {
namespace {

void Call(const engine::Action<>& handler) {
  if (handler) handler();
}

}  // namespace

void MouseHelper::OnHover(bool over) {
  // While switched off, notifications are dropped and isHover keeps its last value.
  if (!check) return;
  isHover = over;
  Call(over ? OnEnterHandler : OnOutHandler);
}

void MouseHelper::OnPress(bool pressed) {
  if (!check) return;
  // Set before the call, so a handler reads the new state.
  isPress = pressed;
  Call(pressed ? OnMouseDownHandler : OnMouseUpHandler);
}

void MouseHelper::Update() {
  // Runs on each update while hovering, even when the pointer stands still.
  if (check && isHover) Call(OnMoveHandler);
}

void MouseHelper::Reflect(engine::Class<MouseHelper>& type) {
  type.Method("Begin", &MouseHelper::Begin)
      .Method("End", &MouseHelper::End)
      .Method("OnHover", &MouseHelper::OnHover)
      .Method("OnPress", &MouseHelper::OnPress)
      .Field("check", &MouseHelper::check)
      .Field("isHover", &MouseHelper::isHover)
      .Field("isPress", &MouseHelper::isPress)
      .Field("OnEnterHandler", &MouseHelper::OnEnterHandler)
      .Field("OnOutHandler", &MouseHelper::OnOutHandler)
      .Field("OnMouseDownHandler", &MouseHelper::OnMouseDownHandler)
      .Field("OnMouseUpHandler", &MouseHelper::OnMouseUpHandler)
      .Field("OnMoveHandler", &MouseHelper::OnMoveHandler);
}

}  // namespace pz::framework
