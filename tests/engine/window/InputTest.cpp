/*
 * Feeds made-up keys, clicks, touches and focus changes into the input system and checks what a
 * frame then sees. Injected events wait until Step, which applies them and starts the next frame.
 * "Down" and "up" answers, keystrokes and entered text belong to one frame, while held keys and
 * fingers last until they are released. No window takes part, so the screen size and the clipboard
 * are the client's own.
 */
#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/scene/Application.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

using test::ClientTest;
using test::ErrorOf;

using InputTest = ClientTest;

// One injected click spans two frames, so a game that looks once a frame sees both edges. It shows
// as mouse button 0, as the key Mouse0 and as the button "Fire1".
TEST_F(InputTest, AClickIsAPressInOneFrameAndAReleaseInTheNext) {
  Input::InjectClick({10, 20});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(Key::Mouse0));
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysTypeTextAndRepeatsAndOnlyStateChangesCount) {
  Input::InjectKey(Key::LeftShift, true);
  Input::InjectKey(Key::A, true);
  Input::InjectKey(Key::A, true);
  Input::InjectText("A");
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
  EXPECT_TRUE(Input::AnyKeyDown());
  // Three key events and one text make four keystrokes. The second press of A comes while it is
  // held, so it types again without a release.
  ASSERT_EQ(Input::Keystrokes().size(), 4u);
  EXPECT_EQ(Input::Keystrokes()[1].key, Key::A);
  EXPECT_TRUE(Input::Keystrokes()[1].shift);
  EXPECT_EQ(Input::Keystrokes()[2].key, Key::A) << "a repeat types again";
  EXPECT_EQ(Input::InputString(), "A");
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::A));
  EXPECT_TRUE(Input::GetKey(Key::A));
  // The key is still held, but keystrokes last for one frame only.
  EXPECT_TRUE(Input::Keystrokes().empty());
}

TEST_F(InputTest, CompositionLastsUntilTextIsEntered) {
  Input::InjectComposition("ni");
  Step();
  EXPECT_EQ(Input::Composition(), "ni");
  Input::InjectText("你");
  Step();
  // Entering text ends the composition without an empty one being injected.
  EXPECT_EQ(Input::Composition(), "");
  EXPECT_EQ(Input::InputString(), "你");
}

TEST_F(InputTest, TouchesListInTheOrderTheyBeganAndTheFirstActsAsTheMouse) {
  // Finger 7 begins before finger 3, so index 0 goes to it although its id is higher.
  Input::InjectTouch(7, TouchPhase::Began, {5, 5});
  Input::InjectTouch(3, TouchPhase::Began, {50, 50});
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), (Vector2{5, 5}));

  Input::InjectTouch(7, TouchPhase::Moved, {8, 9});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From (5, 5) to (8, 9) is a move of (3, 4) since the last frame. Finger 3 sent nothing and
  // counts as stationary.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{3, 4}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  // A finger that lifts in the frame it touched down waits for the next one.
  Input::InjectTouch(9, TouchPhase::Began, {1, 1});
  // This lift is held back so that a frame can see the touch begin. The lift of finger 7, queued
  // behind it, also shows only in the frame after, which keeps the events in order.
  Input::InjectTouch(9, TouchPhase::Ended, {1, 1});
  Input::InjectTouch(7, TouchPhase::Ended, {8, 9});
  Step();
  ASSERT_EQ(Input::TouchCount(), 3);
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::TouchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Ended);
  Step();
  // Ended touches are listed for one frame and then dropped, leaving finger 3.
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_THAT(ErrorOf([] { Input::GetTouch(1); }), testing::HasSubstr("out of range"));
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEverything) {
  Input::InjectKey(Key::W, true);
  Input::InjectMouseButton(1, true);
  Input::InjectTouch(1, TouchPhase::Began, {3, 3});
  Step();
  // No release is injected: the loss of focus itself has to let go of key and button, and the
  // touch ends as Canceled rather than Ended.
  Input::InjectFocus(false);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Application::IsFocused());
}

TEST_F(InputTest, AxesEaseTowardsTheKeysAndUnknownNamesThrow) {
  Input::InjectKey(Key::D, true);
  Step(1, 0.1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  // The eased axis gains 3 per second, so 0.1 s gives 0.3 while the raw one is at 1 at once. Ten
  // more steps would give 3.3, which is held at 1.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
  Step(10, 0.1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  // Sets a known starting point, so that the next move is 30 wide; the axis reports a tenth of
  // that, 3.
  Input::InjectMouseMove({100, 0});
  Step();
  Input::InjectMouseMove({130, 0});
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
  // Axis names depend on case, unlike the key names given to FindKey.
  for (const char* name : {"Sideways", "mouse x"}) {
    EXPECT_THAT(ErrorOf([&] { Input::GetAxis(name); }), testing::HasSubstr("no input axis")) << name;
  }
  EXPECT_THAT(ErrorOf([] { Input::GetButton("Fly"); }), testing::HasSubstr("no input button"));
  EXPECT_THAT(ErrorOf([] { Input::GetMouseButton(3); }), testing::HasSubstr("no mouse button"));
}

TEST_F(InputTest, KeysAreFoundByNameWhateverTheCaseAndBlanks) {
  EXPECT_EQ(FindKey("down"), Key::Down);
  EXPECT_EQ(FindKey("Left Shift"), Key::LeftShift);
  EXPECT_EQ(FindKey("f1"), Key::F1);
  EXPECT_EQ(FindKey("space"), Key::Space);
  EXPECT_EQ(FindKey("Mouse 0"), Key::Mouse0);
  EXPECT_EQ(FindKey("nothing"), std::nullopt);
  // Prints as "false" only if Lua knows both the function and the key constant.
  EXPECT_EQ(Lua<std::string>("return tostring(engine.Input.GetKey(engine.KeyCode.Space))"), "false");
}

TEST_F(InputTest, WithoutAWindowTheScreenHasTheSizeAskedForAndTheClipboardIsTheClients) {
  EXPECT_EQ(Screen::Size(), (Vector2Int{environment.width, environment.height}));
  Screen::SetResolution(800, 600);
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_THAT(ErrorOf([] { Screen::SetResolution(0, 10); }), testing::HasSubstr("not possible"));
  EXPECT_FLOAT_EQ(Screen::Dpi(), 96);
  Input::SetClipboard("copied");
  EXPECT_EQ(Input::Clipboard(), "copied");
}

}  // namespace
}  // namespace engine
