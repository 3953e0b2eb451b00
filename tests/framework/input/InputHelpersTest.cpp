/*
 * Checks the helpers that sit on the engine's raw input: the virtual pad, the integer position
 * type and the mouse callback component. The pad tests inject keys, motion or touches, take an
 * engine step so that the input becomes current, and then query the pad's static functions. The
 * tilt level and the previous axis value carry over from one call to the next, so the order of the
 * queries matters. Position arithmetic is checked from C++ and again through Lua, and the pointer
 * test records the names of its callbacks in order.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/window/Input.h"
#include "framework/input/MouseHelper.h"
#include "framework/input/Pos.h"
#include "framework/input/VPad.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vector2;

// The screen is 1280 wide, so the right half starts at x 640; the platform is Android unless a test says otherwise.
constexpr Vector2 kLeft{100, 300};
// Only x differs between the two points: 100 is left of 640 and 900 is right of it.
constexpr Vector2 kRight{900, 300};

using VirtualPad = test::ClientTest;

TEST_F(VirtualPad, APadDirectionIsSetOnlyOnTheUpdateThatReachesIt) {
  std::vector<float> axis;
  std::vector<bool> right;
  Input::InjectKey(Key::D, true);
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    // The pad compares the axis with the value it kept from the update before, so it has to be
    // updated once after each step for a crossing to be seen.
    VPad::Update();
    axis.push_back(Input::GetAxis("Horizontal"));
    right.push_back(VPad::IsPadRight);
  }
  // The key stays down for all forty frames, yet the flag is true once: on the update where the
  // axis first reaches 0.8. It drops again although the axis stays high.
  ASSERT_EQ(std::ranges::count(right, true), 1);
  const auto reached = std::ranges::find(right, true) - right.begin();
  EXPECT_GE(axis[reached], 0.8f);
  EXPECT_LT(axis[reached - 1], 0.8f) << "the update before it was still short of the threshold";
  EXPECT_FALSE(VPad::IsPadLeft || VPad::IsPadUp || VPad::IsPadDown);

  Input::InjectKey(Key::D, false);
  Input::InjectKey(Key::A, true);
  int left = 0;
  // The axis now has to come back from the right end, through zero, to the left threshold, so this
  // loop gets twice the frames. Again one update counts, however long A is held.
  for (int frame = 0; frame < 80; ++frame) {
    Step();
    VPad::Update();
    left += VPad::IsPadLeft ? 1 : 0;
  }
  EXPECT_EQ(left, 1);
  EXPECT_LE(VPad::_fHorXPrev, -0.8f);
}

TEST_F(VirtualPad, TiltGivesASignedSquareAroundALevelThatFollowsFarTilts) {
  Input::InjectMotion({0.2f, 0, 0});
  Step();
  EXPECT_EQ(VPad::GetAxis("Horizontal"), 0) << "the sensors are off until the pad starts";
  VPad::Start();
  // The tilt is scaled by ten and squared with its sign kept, so 0.2 gives 2 and then 4. The query
  // itself then moves the level that tilt is measured from, so asking again in the same frame
  // gives another answer: 0.2 less the new level 0.05 is 0.15, and 1.5 squared is 2.25.
  EXPECT_NEAR(VPad::GetAxis("Horizontal"), 4, 1e-4) << "d 0.2, a 2";
  EXPECT_NEAR(VPad::s_fGyroBaseOffset, 0.05f, 1e-6) << "0.08, clamped";
  EXPECT_NEAR(VPad::GetAxis("Horizontal"), 2.25f, 1e-4) << "d 0.15 from the new level";

  Input::InjectMotion({-0.05f, 0, 0}, {0.03f, 0, 0});
  Step();
  // Gravity -0.05 plus acceleration 0.03 is -0.02; less the level 0.05 that is -0.07. Scaled to
  // -0.7 and squared with its sign, it gives -0.49.
  EXPECT_NEAR(VPad::GetAxis("Horizontal"), -0.49f, 1e-4) << "gravity and acceleration add: d -0.07, a -0.7";
  EXPECT_NEAR(VPad::s_fGyroBaseOffset, 0.05f, 1e-6) << "within the follow distance it stays";
}

TEST_F(VirtualPad, TouchesDecideOnAndroidAndButtonsElsewhere) {
  // The left touch drives the jump queries and the right one attack, use and drop, so two touches
  // that begin together trigger a jump and an attack in the same step.
  Input::InjectTouch(1, TouchPhase::Began, kLeft);
  Input::InjectTouch(2, TouchPhase::Began, kRight);
  Step();
  EXPECT_TRUE(VPad::IsActionJumpDown());
  EXPECT_TRUE(VPad::IsActionJump());
  EXPECT_TRUE(VPad::IsActionAttack());
  EXPECT_FALSE(VPad::IsActionJumpUp());

  // The first left touch decides, even against a newer one that just began.
  Input::InjectTouch(1, TouchPhase::Moved, kLeft + Vector2{5, 0});
  Input::InjectTouch(3, TouchPhase::Began, Vector2{200, 200});
  // 60 pixels up in 0.02 s is 3000 pixels a second.
  Input::InjectTouch(2, TouchPhase::Moved, kRight + Vector2{0, 60});
  Step();
  EXPECT_FALSE(VPad::IsActionJumpDown());
  EXPECT_TRUE(VPad::IsActionUse());
  EXPECT_FALSE(VPad::IsActionDrop());
  EXPECT_FALSE(VPad::IsActionAttack());

  // The offsets count from kRight and not from the last position. Going from 60 to 30 is 30 pixels
  // down, too slow to count; going from 30 to -30 is 60 down, 3000 a second, which is a drop.
  Input::InjectTouch(2, TouchPhase::Moved, kRight + Vector2{0, 30});
  Step();
  EXPECT_FALSE(VPad::IsActionUse()) << "30 pixels down in 0.02 s is 1500 a second: neither";
  EXPECT_FALSE(VPad::IsActionDrop());
  Input::InjectTouch(2, TouchPhase::Moved, kRight + Vector2{0, -30});
  Step();
  EXPECT_TRUE(VPad::IsActionDrop());

  // The jump ends with touch 1, although the test never lifts touch 3, which is also in the left
  // half.
  Input::InjectTouch(1, TouchPhase::Ended, kLeft);
  Step();
  EXPECT_TRUE(VPad::IsActionJumpUp());

  // Elsewhere the touches count for nothing.
  environment.settings.Set("platform", "Editor");
  Restart();
  Input::InjectTouch(1, TouchPhase::Began, kLeft);
  Step();
  EXPECT_FALSE(VPad::IsActionJumpDown());
  EXPECT_FALSE(VPad::IsActionJump());
  Input::InjectKey(Key::Space, true);
  Step();
  EXPECT_TRUE(VPad::IsActionJumpDown());
  EXPECT_TRUE(VPad::IsActionJump());
  EXPECT_FALSE(VPad::IsActionDrop()) << "dropping also needs down";
  // Space is let go in the same step in which Down and the pad's button are pressed, so a single
  // step shows both the end of a jump and a drop.
  Input::InjectKey(Key::Space, false);
  Input::InjectKey(Key::JoystickButton0, true);
  Input::InjectKey(Key::Down, true);
  Step();
  EXPECT_TRUE(VPad::IsActionJumpUp()) << "Jump let go";
  EXPECT_TRUE(VPad::IsActionDrop()) << "down held, and the pad's button pressed";
  // Nothing is released here, and still the drop turns false: Down may be merely held, but the
  // button must be pressed on this very step.
  Input::InjectKey(Key::LeftControl, true);
  Input::InjectKey(Key::LeftAlt, true);
  Step();
  EXPECT_TRUE(VPad::IsActionAttack());
  EXPECT_TRUE(VPad::IsActionUse());
  EXPECT_FALSE(VPad::IsActionDrop()) << "the pad's button is held, not pressed";
}

TEST(Pos, ArithmeticIsByComponentAndDivisionByZeroGivesZero) {
  // A zero divisor affects its own component alone: x is 7 / 2 cut to 3, while y becomes 0.
  EXPECT_EQ(Pos(7, -7) / Pos(2, 0), Pos(3, 0));
  EXPECT_EQ(Pos(-7, 9) / Pos(2, -4), Pos(-3, -2)) << "toward zero";
  EXPECT_EQ(Pos(3, 4) + Pos(1, -6), Pos(4, -2));
  EXPECT_EQ(Pos(3, 4) - Pos(1, -6), Pos(2, 10));
  EXPECT_EQ(Pos(3, 4) * Pos(-2, 5), Pos(-6, 20));
  // In C++ this quotient does not fit in 32 bits and is undefined, and some processors trap on it,
  // so the operator cannot leave this pair to the plain division.
  EXPECT_EQ(Pos(INT32_MIN, 0) / Pos(-1, 1), Pos(INT32_MIN, 0)) << "wraps instead of trapping";
  EXPECT_NE(Pos(1, 2), Pos(2, 1));
  EXPECT_EQ(Pos(12, -3).ToString(), "[ 12_-3 ]");
  EXPECT_EQ(Pos::Zero, Pos());
}

using PosInLua = test::ClientTest;

// The Lua binding has to follow the same rules, including the zero divisor, and compare positions
// by value: each Pos call makes a new object, so comparison by identity would fail here.
TEST_F(PosInLua, TakesLuasOperatorsComparisonAndText) {
  Lua(R"(
    local Pos = Host.pz.framework.Pos
    local a, b = Pos(7, -7), Pos(2, 0)
    assert(a / b == Pos(3, 0) and a + b == Pos(9, -7) and a - b == Pos(5, -7) and a * b == Pos(14, 0))
    assert(a ~= b and Pos.Zero == Pos(0, 0) and tostring(a) == "[ 7_-7 ]"))");
}

using Pointer = test::ClientTest;

TEST_F(Pointer, TheMouseHelperCallsBackOnlyWhileSwitchedOn) {
  engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::GraphicRaycaster>();
  // The area is 200 wide around the middle of the screen, so x runs from 540 to 740: 640 and 650
  // lie inside, 0 outside.
  engine::SceneObject& area = engine::SceneObject::Create("Area", canvas.GetTransform());
  area.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
  area.AddComponent<engine::Image>();
  MouseHelper& mouse = area.AddComponent<MouseHelper>();
  std::vector<std::string> heard;
  mouse.OnEnterHandler = [&] { heard.push_back("enter"); };
  mouse.OnOutHandler = [&] { heard.push_back("out"); };
  mouse.OnMouseDownHandler = [&] { heard.push_back("down"); };
  mouse.OnMoveHandler = [&] { heard.push_back("move"); };

  Input::InjectMouseMove({640, 360});
  Step();
  EXPECT_THAT(heard, testing::IsEmpty()) << "off";
  EXPECT_FALSE(mouse.isHover);

  mouse.Begin();
  Input::InjectMouseMove({0, 0});
  Step();
  Input::InjectMouseMove({650, 360});
  // The pointer rests here from now on, yet a move is reported on each step while it hovers: two
  // for these steps, one after the press and one with the release.
  Step(2);
  Input::InjectMouseButton(0, true);
  Step();
  EXPECT_TRUE(mouse.isHover);
  EXPECT_TRUE(mouse.isPress);
  Input::InjectMouseButton(0, false);
  Step();
  EXPECT_FALSE(mouse.isPress) << "the release has no handler, and none is needed";
  mouse.End();
  Input::InjectMouseMove({0, 0});
  Step();
  EXPECT_TRUE(mouse.isHover) << "switched off, it no longer follows";
  // The pointer was over the area before the helper was on: leaving is the first notification it hears.
  EXPECT_THAT(heard, testing::ElementsAre("out", "enter", "move", "move", "down", "move", "move"));
}

}  // namespace
}  // namespace pz::framework
