/*
 * Turns touches, buttons, keys and tilt into game actions and a movement axis. On Android the
 * right half of the screen gives attack and swipes, the left half gives jump, and tilt gives the
 * horizontal axis; elsewhere buttons, keys and axes decide. The action queries read the current
 * input directly, while Update compares the axes with the values it stored last time, so it has to
 * run regularly for the IsPad flags to change.
 */
#include "framework/input/VPad.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"

namespace pz::framework {
namespace {

using engine::Input;
using engine::Key;
using engine::Touch;
using engine::TouchPhase;

bool TouchesDecide() { return engine::Application::GetPlatform() == engine::Platform::Android; }

// The width is halved as an integer: at 1081 pixels the right half starts at 540, and a touch
// exactly there counts as right.
bool OnRight(const Touch& touch) { return touch.position.x >= static_cast<float>(engine::Screen::Width() / 2); }

/// Upward speed in pixels per second (screen y grows upward); none for a touch without a time step.
std::optional<float> UpwardSpeed(const Touch& touch) {
  // Avoids a division by zero; callers read the missing speed as 0.
  if (touch.deltaTime == 0) return std::nullopt;
  return touch.deltaPosition.y / touch.deltaTime;
}

template <class Rule>
bool AnyOnRight(Rule rule) {
  return std::ranges::any_of(Input::Touches(), [&](const Touch& touch) { return OnRight(touch) && rule(touch); });
}

const Touch* FirstOnLeft() {
  for (const Touch& touch : Input::Touches()) {
    if (!OnRight(touch)) return &touch;
  }
  return nullptr;
}

// Takes the query functions as arguments so that pressed, held and released share one pair of
// button and key.
bool JumpButton(bool (*button)(std::string_view), bool (*key)(Key)) {
  return button("Jump") || key(Key::JoystickButton0);
}

}  // namespace

bool VPad::IsActionUse() {
  if (TouchesDecide() && AnyOnRight([](const Touch& t) { return UpwardSpeed(t).value_or(0) > kSwipeSpeed; })) {
    return true;
  }
  return Input::GetButtonDown("Fire2");
}

bool VPad::IsActionDrop() {
  if (TouchesDecide() && AnyOnRight([](const Touch& t) { return UpwardSpeed(t).value_or(0) < -kSwipeSpeed; })) {
    return true;
  }
  // Without a downward swipe, a drop is down held together with a new jump press.
  if (Input::GetKey(Key::Down) || Input::GetAxis("Vertical") < -0.5f) return IsActionJumpDown();
  return false;
}

bool VPad::IsActionJumpDown() {
  if (TouchesDecide()) {
    // When a left touch exists, it alone decides and the jump button is not read. Only the first
    // left touch counts, so a second one landing beside it does not start a jump.
    if (const Touch* touch = FirstOnLeft()) return touch->phase == TouchPhase::Began;
  }
  return JumpButton(&Input::GetButtonDown, &Input::GetKeyDown);
}

bool VPad::IsActionAttack() {
  if (TouchesDecide() && AnyOnRight([](const Touch& t) { return t.phase == TouchPhase::Began; })) return true;
  return Input::GetButtonDown("Fire1");
}

bool VPad::IsActionJump() {
  // True for as long as a left touch exists, whatever its phase; without one, the held button or
  // key decides.
  if (TouchesDecide() && FirstOnLeft() != nullptr) return true;
  return JumpButton(&Input::GetButton, &Input::GetKey);
}

bool VPad::IsActionJumpUp() {
  if (TouchesDecide()) {
    if (const Touch* touch = FirstOnLeft()) return touch->phase == TouchPhase::Ended;
  }
  return JumpButton(&Input::GetButtonUp, &Input::GetKeyUp);
}

void VPad::Start() {
  Input::multiTouchEnabled = true;
  Input::gyroEnabled = true;
}

void VPad::Update() {
  const float h = Input::GetAxis("Horizontal");
  const float v = Input::GetAxis("Vertical");
  // True only on the update where the axis crosses the threshold: going from 0 to kPadThreshold
  // sets it, and staying there clears it on the next update. The raw axis is read here, not
  // VPad::GetAxis, so tilt does not set these flags.
  IsPadRight = _fHorXPrev < kPadThreshold && h >= kPadThreshold;
  IsPadLeft = _fHorXPrev > -kPadThreshold && h <= -kPadThreshold;
  IsPadUp = _fHorYPrev < kPadThreshold && v >= kPadThreshold;
  IsPadDown = _fHorYPrev > -kPadThreshold && v <= -kPadThreshold;
  // Stored after the four comparisons, which need the values of the previous update.
  _fHorXPrev = h;
  _fHorYPrev = v;
}

float VPad::GetAxis(std::string_view name) {
  // Tilt replaces only the horizontal axis on Android; other names and platforms get the plain
  // input axis.
  if (name != "Horizontal" || !TouchesDecide()) return Input::GetAxis(name);
  const float x = Input::Gravity().x + Input::UserAcceleration().x;
  const float d = x - s_fGyroBaseOffset;
  if (std::abs(d) > s_fGyroFollowDist) {
    // Moves the rest position after a strong tilt. With a follow distance of 0.3, a base of 0 and
    // x at 0.5, the base becomes 0.2 before the clamp. This call still uses the old d of 0.5; the
    // next one at the same x gets about 0.3.
    s_fGyroBaseOffset = x > 0 ? x - s_fGyroFollowDist : x + s_fGyroFollowDist;
    s_fGyroBaseOffset = std::clamp(s_fGyroBaseOffset, -s_fBaseDistMaxOffset, s_fBaseDistMaxOffset);
  }
  const float a = d / s_fGyroMovingOff;
  // Squares the tilt but keeps its sign, so small tilts are softened: 0.5 gives 0.25 and -0.5
  // gives -0.25. The result is not limited to 1.
  return a * std::abs(a);
}

void VPad::Reflect(engine::Class<VPad>& type) {
  type.Static("IsActionUse", &VPad::IsActionUse)
      .Static("IsActionDrop", &VPad::IsActionDrop)
      .Static("IsActionJumpDown", &VPad::IsActionJumpDown)
      .Static("IsActionAttack", &VPad::IsActionAttack)
      .Static("IsActionJump", &VPad::IsActionJump)
      .Static("IsActionJumpUp", &VPad::IsActionJumpUp)
      .Static("Start", &VPad::Start)
      .Static("Update", &VPad::Update)
      .Static("GetAxis", &VPad::GetAxis)
      .StaticField("IsPadRight", &VPad::IsPadRight)
      .StaticField("IsPadLeft", &VPad::IsPadLeft)
      .StaticField("IsPadUp", &VPad::IsPadUp)
      .StaticField("IsPadDown", &VPad::IsPadDown)
      .StaticField("_fHorXPrev", &VPad::_fHorXPrev)
      .StaticField("_fHorYPrev", &VPad::_fHorYPrev)
      .StaticField("s_fGyroBaseOffset", &VPad::s_fGyroBaseOffset)
      .StaticField("s_fGyroMovingOff", &VPad::s_fGyroMovingOff)
      .StaticField("s_fBaseDistMaxOffset", &VPad::s_fBaseDistMaxOffset)
      .StaticField("s_fGyroFollowDist", &VPad::s_fGyroFollowDist);
}

}  // namespace pz::framework
