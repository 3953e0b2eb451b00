#include <gmock/gmock.h>

#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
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
  void SetUp() override {
    ClientTest::SetUp();
    engine::Random::Seed(7);
    engine::SceneObject& root = engine::SceneObject::Create("Needle");
    engine::SceneObject::Create("result", root.GetTransform()).SetActive(false);
    auto& behaviour = root.AddComponent<pz::framework::LuaBehaviour>();
    behaviour.RegistButtonClick([this](auto, std::string name, int) { events.push_back(name); });
    engine::SceneObject& needle = engine::SceneObject::Create("Pivot", root.GetTransform());
    engine::SceneObject& tip = engine::SceneObject::Create("Tip", needle.GetTransform());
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
    game->setFailCall([this] { events.push_back("fail"); });
    game->setPassCall([this] { events.push_back("pass"); });
  }

  float Distance() const {
    const engine::Vector3 tip = player->playerTransform->Position();
    return engine::Distance({tip.x, tip.y}, dotPosition->GetPosition());
  }

  void Tap(engine::Vector2 at = {640, 300}) {
    engine::Input::InjectMouseMove(at);
    engine::Input::InjectMouseButton(0, true);
    Step();
    engine::Input::InjectMouseButton(0, false);
    Step(1, 0.001);
  }

  /// Taps as soon as the tip is well inside the dot; false when it never gets there.
  bool TapOnTheDot(int frames = 400) {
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

TEST_F(NeedleTest, HittingEveryDotOfTwoLevelsWinsTheRun) {
  game->AddLevelData(3, 2);
  game->AddLevelData(2, 2);
  game->maxLevel = 2;
  game->FirstStartGame();
  Step();
  int hits = 0;
  while (hits < 5) {
    if (!game->gameIsStarted || game->numTotalOfMove <= 0) {
      Step(1, 0.05);
      continue;
    }
    ASSERT_TRUE(TapOnTheDot()) << "the needle reaches dot " << hits + 1;
    ++hits;
  }
  EXPECT_EQ(game->score, 25);
  EXPECT_THAT(events, ElementsAre("pass", "pass", "game_over_25"));
  EXPECT_TRUE(game->result->ActiveSelf());
}

TEST_F(NeedleTest, AMissFailsAtOnceAndShowsTheResultLater) {
  game->AddLevelData(3, 2);
  game->maxLevel = 1;
  game->FirstStartGame();
  Step();
  ASSERT_GT(Distance(), dotPosition->GetDotSize());
  Tap({640, 700});
  EXPECT_TRUE(events.empty()) << "a press in the top tenth counts for nothing";
  Tap();
  EXPECT_THAT(events, ElementsAre("fail", "game_over_0"));
  EXPECT_FALSE(game->result->ActiveSelf());
  StepSeconds(0.25);
  EXPECT_TRUE(game->result->ActiveSelf());
}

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
  game->AddLevelData(5, 100);
  game->maxLevel = 2;
  game->FirstStartGame();
  game->OnClickedNextLevel();
  EXPECT_EQ(game->curLevel, 2);
  StepSeconds(0.5);
  EXPECT_EQ(game->numTotalOfMove, 3) << "the level is set up 0.6 s later";
  StepSeconds(0.15);
  EXPECT_EQ(game->numTotalOfMove, 5);
  EXPECT_TRUE(game->gameIsStarted);
  game->OnClickedPreviousLevel();
  StepSeconds(0.65);
  EXPECT_EQ(game->curLevel, 1);
  EXPECT_EQ(game->numTotalOfMove, 3);
}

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
  runner.StartRoutine(ScreenMove::Move(rect, true));
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, static_cast<float>(engine::Screen::Width())) << "from the right edge";
  EXPECT_TRUE(ScreenMove::isMoving());
  StepSeconds(0.32);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 40) << "its height is kept";
  EXPECT_TRUE(ScreenMove::isMoving()) << "for 0.1 s more";
  StepSeconds(0.12);
  EXPECT_FALSE(ScreenMove::isMoving());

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
