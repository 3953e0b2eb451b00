/*
 * Drives the needle game through injected mouse input and hand-stepped time, then checks the
 * screen effects and the colour manager that belong to it. The fixture builds a bare scene in
 * which the needle's tip and the dot turn on circles of the same radius about the same centre, so
 * the distance between them tells whether a press is a hit. The game's pass and fail callbacks and
 * its Lua button reports land in one list, which lets a test check their order. Time moves only
 * when a test steps it, so the lengths of the steps decide how far the needle turns.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/base/Random.h"
#include "engine/content/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"
#include "luahost/LuaBehaviour.h"
#include "minigames/Needle.h"
#include "support/ClientTest.h"

namespace Quenbry::Spindral {
namespace {

using testing::ElementsAre;

/// A lock of radius 100 with a dot 20 across; the needle turns once in two seconds.
class NeedleTest : public test::ClientTest {
 protected:
  // No frame is stepped here, so each test can add its levels and set maxLevel before
  // FirstStartGame. The game reads its levels from what AddLevelData gave it and fails when the
  // list is too short.
  void SetUp() override {
    ClientTest::SetUp();
    // A fixed seed makes the engine's random numbers the same in each run, so a failure can be
    // repeated.
    engine::Random::Seed(7);
    engine::SceneObject& root = engine::SceneObject::Create("Needle");
    engine::SceneObject::Create("result", root.GetTransform()).SetActive(false);
    auto& behaviour = root.AddComponent<pz::framework::LuaBehaviour>();
    behaviour.RegistButtonClick([this](auto, std::string name, int) { events.push_back(name); });
    engine::SceneObject& needle = engine::SceneObject::Create("Pivot", root.GetTransform());
    engine::SceneObject& tip = engine::SceneObject::Create("Tip", needle.GetTransform());
    // The tip hangs 100 above its pivot, so turning the pivot carries it round a circle of radius
    // 100. The dot gets the same offset from its own pivot below, which is what lets the two meet.
    tip.GetTransform().SetLocalPosition({0, 100, 0});
    engine::SceneObject& dotPivot = engine::SceneObject::Create("DotPivot", root.GetTransform());
    engine::SceneObject& dot = engine::SceneObject::Create("Dot", dotPivot.GetTransform());
    auto& rect = dot.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({20, 20});
    rect.SetAnchoredPosition({0, 100});
    game = root.AddComponent<GameManager>();
    game->result = root.GetTransform().Find("result")->GetSceneObject();
    game->luaBehaviour = behaviour;
    player = needle.AddComponent<Player>();
    player->playerTransform = tip.GetTransform();
    dotPosition = dotPivot.AddComponent<DotPosition>();
    dotPosition->dotTransform = dot.GetTransform();
    dotPosition->dotRectTransform = rect;
    // Both callbacks write to the list that the Lua reports use, so a test can see that "fail"
    // comes before "game_over_0".
    game->setFailCall([this] { events.push_back("fail"); });
    game->setPassCall([this] { events.push_back("pass"); });
  }

  // Measured in the plane from world positions, because the tip and the dot have different parents
  // and their local positions do not change as the pivots turn.
  float Distance() const {
    const engine::Vector3 tip = player->playerTransform->Position();
    return engine::Distance({tip.x, tip.y}, dotPosition->GetPosition());
  }

  // The button is held for one ordinary step and let go in a step of a millisecond. At two seconds
  // a turn that second step moves the needle by just 0.18 degrees, so the release hardly disturbs
  // what the press left behind.
  void Tap(engine::Vector2 at = {640, 300}) {
    engine::Input::InjectMouseMove(at);
    engine::Input::InjectMouseButton(0, true);
    Step();
    engine::Input::InjectMouseButton(0, false);
    Step(1, 0.001);
  }

  /// Taps as soon as the tip is well inside the dot; false when it never gets there.
  bool TapOnTheDot(int frames = 400) {
    // 400 steps of 5 ms make 2 seconds, one full turn at the usual speed. Each step turns the
    // needle 0.9 degrees, about 1.6 units along the circle, so the tip does not jump over the dot
    // between two looks.
    for (int i = 0; i < frames; ++i) {
      if (Distance() <= dotPosition->GetDotSize() * 0.5f) {
        Tap();
        return true;
      }
      Step(1, 0.005);
    }
    return false;
  }

  engine::Handle<GameManager> game;
  engine::Handle<Player> player;
  engine::Handle<DotPosition> dotPosition;
  std::vector<std::string> events;
};

// Plays a level of three dots and one of two, each with a turn of two seconds, so the run ends
// after five hits.
TEST_F(NeedleTest, HittingEveryDotOfTwoLevelsWinsTheRun) {
  game->AddLevelData(3, 2);
  game->AddLevelData(2, 2);
  game->maxLevel = 2;
  game->FirstStartGame();
  Step();
  int hits = 0;
  while (hits < 5) {
    // Between two levels the game is not started or has no moves left, and a tap then would not be
    // a hit. Time goes on in steps of 50 ms until the next level is ready.
    if (!game->gameIsStarted || game->numTotalOfMove <= 0) {
      Step(1, 0.05);
      continue;
    }
    ASSERT_TRUE(TapOnTheDot()) << "the needle reaches dot " << hits + 1;
    ++hits;
  }
  // Five hits at 5 points each, counted across both levels.
  EXPECT_EQ(game->score, 25);
  EXPECT_THAT(events, ElementsAre("pass", "pass", "game_over_25"));
  EXPECT_TRUE(game->result->ActiveSelf());
}

TEST_F(NeedleTest, AMissFailsAtOnceAndShowsTheResultLater) {
  game->AddLevelData(3, 2);
  game->maxLevel = 1;
  game->FirstStartGame();
  Step();
  // The tip must start outside the dot, or the tap below would be a hit and not a miss.
  ASSERT_GT(Distance(), dotPosition->GetDotSize());
  Tap({640, 700});
  EXPECT_TRUE(events.empty()) << "a press in the top tenth counts for nothing";
  Tap();
  EXPECT_THAT(events, ElementsAre("fail", "game_over_0"));
  EXPECT_FALSE(game->result->ActiveSelf());
  // The failure is reported in the frame of the tap, but the panel waits a moment, so it is
  // checked both before and after this quarter of a second.
  StepSeconds(0.25);
  EXPECT_TRUE(game->result->ActiveSelf());
}

// Nothing is tapped here. 2.5 seconds is more than one turn of two seconds, so the tip meets the
// dot and leaves it again wherever the dot was placed.
TEST_F(NeedleTest, ANeedleThatPassesTheDotFailsTheRun) {
  game->AddLevelData(3, 2);
  game->maxLevel = 1;
  game->FirstStartGame();
  StepSeconds(2.5);
  EXPECT_THAT(events, ElementsAre("fail", "game_over_0"));
  EXPECT_TRUE(game->isGameOver);
}

TEST_F(NeedleTest, TheLevelButtonsStepTheLevelAndSetItUpLater) {
  // A slow needle, which meets no dot meanwhile.
  game->AddLevelData(3, 100);
  // At 100 seconds a turn the needle moves 3.6 degrees a second, which is under 5 degrees in the
  // 1.3 seconds that this test lasts.
  game->AddLevelData(5, 100);
  game->maxLevel = 2;
  game->FirstStartGame();
  // The level number changes at once, while the number of moves stays that of the old level until
  // the delayed set-up runs.
  game->OnClickedNextLevel();
  EXPECT_EQ(game->curLevel, 2);
  StepSeconds(0.5);
  EXPECT_EQ(game->numTotalOfMove, 3) << "the level is set up 0.6 s later";
  // 0.5 and 0.15 seconds add up to 0.65, just past the delay of 0.6.
  StepSeconds(0.15);
  EXPECT_EQ(game->numTotalOfMove, 5);
  EXPECT_TRUE(game->gameIsStarted);
  game->OnClickedPreviousLevel();
  StepSeconds(0.65);
  EXPECT_EQ(game->curLevel, 1);
  EXPECT_EQ(game->numTotalOfMove, 3);
}

// maxLevel promises one level but AddLevelData was never called, so both the start and the speed
// look into an empty list.
TEST_F(NeedleTest, ALevelThatLuaDidNotGiveIsAnError) {
  game->maxLevel = 1;
  EXPECT_THAT(test::ErrorOf([&] { game->FirstStartGame(); }), testing::HasSubstr("out of range"));
  EXPECT_THAT(test::ErrorOf([&] { game->GetSpeed(); }), testing::HasSubstr("out of range"));
}

}  // namespace
}  // namespace Quenbry::Spindral

namespace Quenbry::Spindral {
namespace {

/// Runs the screen effects as its own routines.
class Effects final : public engine::Component {};

TEST_F(NeedleTest, TheScreenSlidesInAndShakesAway) {
  RegisterOnce([] { engine::Register<Effects, engine::Component>("NeedleEffects"); });
  engine::SceneObject& panel = engine::SceneObject::Create("Panel");
  auto& rect = panel.AddComponent<engine::RectTransform>();
  rect.SetAnchoredPosition({0, 40});
  Effects& runner = panel.AddComponent<Effects>();
  // The routine runs up to its first wait inside StartRoutine, which is why the start position can
  // be checked before a frame is stepped.
  runner.StartRoutine(ScreenMove::Move(rect, true));
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, static_cast<float>(engine::Screen::Width())) << "from the right edge";
  EXPECT_TRUE(ScreenMove::isMoving());
  StepSeconds(0.32);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 40) << "its height is kept";
  EXPECT_TRUE(ScreenMove::isMoving()) << "for 0.1 s more";
  StepSeconds(0.12);
  EXPECT_FALSE(ScreenMove::isMoving());

  // The shake's state is shared, so the decay is set on the shared instance before the routine
  // starts.
  ScreenShake::Shared().shakeDecay = 0.05f;
  runner.StartRoutine(ScreenShake::Shake(panel.GetTransform()));
  EXPECT_TRUE(ScreenShake::Shared().isShaking);
  EXPECT_NE(panel.GetTransform().Position().x, 0) << "moved about where it stood";
  Step(7);
  EXPECT_FALSE(ScreenShake::Shared().isShaking) << "0.3 at 0.05 a frame dies in six frames";
  EXPECT_LT(ScreenShake::Shared().shakeIntensity, 0.01f);
}

}  // namespace
}  // namespace Quenbry::Spindral

namespace Quenbry::Spindral {
namespace {

// The press and the turn of the same frame pull against each other here: the press finds the tip
// inside the dot, and the step then carries it outside. The last hit must still count, and the
// needle must stop there.
TEST_F(NeedleTest, TheLastHitAtTheDotsEdgeStopsTheNeedleWhereItIs) {
  game->AddLevelData(1, 2);
  game->maxLevel = 1;
  game->FirstStartGame();
  Step();
  // Tap just before the tip leaves the dot, so that the same frame's step of the turn carries it out.
  const float radius = dotPosition->GetDotSize();
  // One counter limits both loops, so together they search about 2000 steps of 1 ms, one full
  // turn.
  int frames = 0;
  while (Distance() > radius && frames++ < 2000) Step(1, 0.001);
  float last = Distance();
  while (frames++ < 2000) {
    Step(1, 0.001);
    // A growing distance means that the tip is past the middle of the dot, and 0.8 of the limit
    // means that it is near the edge. A step of 1 ms moves it about 0.3 units, so the loop stops
    // while it is still inside.
    if (Distance() > last && Distance() > 0.8f * radius) break;
    last = Distance();
  }
  ASSERT_LE(Distance(), radius);
  const float before = player->GetRotation();
  const int direction = player->direction;
  engine::Input::InjectMouseMove({640, 300});
  engine::Input::InjectMouseButton(0, true);
  // Tap is not used because the frame of the press has to be 50 ms long. That turns the needle 9
  // degrees, nearly 16 units along the circle, from close to the edge to well outside.
  Step(1, 0.05);
  engine::Input::InjectMouseButton(0, false);
  // Adding 360 before the remainder keeps the angle from going below zero: from 4 degrees with
  // direction -1 it gives 355.
  EXPECT_NEAR(player->GetRotation(), std::fmod(before + direction * 9.0f + 360.0f, 360.0f), 0.01f)
      << "one step of 9 degrees, not a turn round to the dot again";
  // Time enough for a late failure to show, if the needle were still being watched after the last
  // hit.
  StepSeconds(0.5);
  EXPECT_THAT(events, ElementsAre("pass", "game_over_5"));
  EXPECT_FALSE(game->isGameOver);
}

}  // namespace
}  // namespace Quenbry::Spindral

namespace Quenbry::Spindral {
namespace {

TEST_F(NeedleTest, TheSkyOpensInTheLastColourKeptOrElseTheFirstOfThePalette) {
  struct Case {
    bool stored;
    engine::Color expected;
  };
  for (const Case& c : {Case{false, {0.2f, 0.4f, 0.8f, 0.5f}}, Case{true, {0.6f, 0.1f, 0.3f, 1}}}) {
    SCOPED_TRACE(c.stored ? "a colour kept" : "none kept");
    // Each pass ends by storing a colour, so the preferences are emptied before the next one sets
    // its own.
    engine::Preferences::DeleteAll();
    if (c.stored) {
      engine::Preferences::SetFloat("COLOR_R", 0.6f);
      engine::Preferences::SetFloat("COLOR_G", 0.1f);
      engine::Preferences::SetFloat("COLOR_B", 0.3f);
    }
    engine::SceneObject& sky = engine::SceneObject::Create("Sky");
    // The object stays inactive until the palette and the three images are set, since the colours
    // are applied when it becomes active.
    sky.SetActive(false);
    auto& colours = sky.AddComponent<ColorManager>();
    colours.colors = {{0.2f, 0.4f, 0.8f, 0.5f}, {1, 1, 0, 1}};
    colours.m_background = sky.AddComponent<engine::Image>();
    colours.m_clock = engine::SceneObject::Create("Dial").AddComponent<engine::Image>();
    colours.m_lock = engine::SceneObject::Create("Lock").AddComponent<engine::Image>();
    sky.SetActive(true);
    const engine::Color back = colours.m_background->GetColor();
    EXPECT_FLOAT_EQ(back.r, c.expected.r);
    EXPECT_FLOAT_EQ(back.g, c.expected.g);
    EXPECT_FLOAT_EQ(back.b, c.expected.b);
    EXPECT_FLOAT_EQ(back.a, c.expected.a);
    const engine::Color dial = colours.m_clock->GetColor();
    const engine::Color lock = colours.m_lock->GetColor();
    // The dial and the lock take the background's colour at half strength but have alphas of their
    // own, 1 and 0.6. A kept red of 0.6 gives a dial red of 0.3.
    EXPECT_FLOAT_EQ(dial.r, c.expected.r * 0.5f);
    EXPECT_FLOAT_EQ(dial.a, 1);
    EXPECT_FLOAT_EQ(lock.b, c.expected.b * 0.5f);
    EXPECT_FLOAT_EQ(lock.a, 0.6f);

    // Leaving keeps the colour shown for the next visit.
    colours.m_background->SetColor({0.9f, 0.8f, 0.7f, 1});
    sky.SetActive(false);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("COLOR_G"), 0.8f);
  }
}

}  // namespace
}  // namespace Quenbry::Spindral
