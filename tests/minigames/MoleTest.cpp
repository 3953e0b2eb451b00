#include <gmock/gmock.h>

#include "engine/anim/Skeleton.h"
#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"
#include "luahost/LuaBehaviour.h"
#include "minigames/Mole.h"
#include "minigames/Timer.h"
#include "support/ClientTest.h"

namespace minigames {
namespace {

using testing::ElementsAre;

// A mole's four poses, each a tenth of a second long.
constexpr std::string_view kMole = R"({
  "bones": [{"name": "root"}],
  "animations": {
    "animation1": {"duration": 0.1, "bones": {"root": {"translate": [[0, 0, 0], [0.1, 0, 1]]}}},
    "animation2": {"duration": 0.1, "bones": {"root": {"rotate": [[0, 0], [0.1, 5]]}}},
    "animation3": {"duration": 0.1, "bones": {"root": {"rotate": [[0, 0], [0.1, 20]]}}},
    "animation4": {"duration": 0.1, "bones": {"root": {"translate": [[0, 0, 1], [0.1, 0, 0]]}}}
  }})";

/// Two holes on an overlay canvas, the run timed by a level timer wired to the end.
class MoleTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    engine::Random::Seed(3);
    const engine::Ref<engine::SkeletonData> data = engine::SkeletonData::FromJson(engine::ParseJson(kMole), nullptr);
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& root = engine::SceneObject::Create("Moles", canvas.GetTransform());
    auto& behaviour = root.AddComponent<pz::framework::LuaBehaviour>();
    behaviour.RegistButtonClick([this](auto, std::string name, int) { reports.push_back(name); });
    manager = root.AddComponent<Mole_Manager>();
    manager->luaBehaviour = behaviour;
    manager->moleA = data;
    manager->moleB = data;
    manager->End_GUI = engine::SceneObject::Create("End", root.GetTransform());
    manager->SetWaitTimes(0.2f, 0.3f);
    engine::SceneObject& time = engine::SceneObject::Create("Time", root.GetTransform());
    time.AddComponent<engine::Text>();
    manager->timer = time.AddComponent<Timer>();
    manager->timer->timeOutObject = root;
    manager->timer->timeOutCallBack = "Game_End";
    for (float x : {-300.0f, 300.0f}) {
      engine::SceneObject& hole = engine::SceneObject::Create("Hole", root.GetTransform());
      hole.AddComponent<engine::RectTransform>().SetAnchoredPosition({x, 0});
      hole.GetComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
      hole.AddComponent<engine::Image>();
      hole.AddComponent<engine::SkeletonAnimation>().SetData(data);
      engine::SceneObject& hammer = engine::SceneObject::Create("hammer", hole.GetTransform());
      hammer.AddComponent<engine::SkeletonAnimation>().SetData(data);
      holes.push_back(hole.AddComponent<Mole_Touch>());
    }
    Step();
    manager->SetLimitTime(10);
    manager->StartGame();
    Step();
  }

  void Press(int hole) {
    engine::Input::InjectClick(hole == 0 ? engine::Vector2{340, 360} : engine::Vector2{940, 360});
    Step();
  }

  void WaitUntilUp(int hole) {
    for (int i = 0; i < 200 && !holes[static_cast<size_t>(hole)]->touch_possible; ++i) Step();
    ASSERT_TRUE(holes[static_cast<size_t>(hole)]->touch_possible);
  }

  engine::Handle<Mole_Manager> manager;
  std::vector<engine::Handle<Mole_Touch>> holes;
  std::vector<std::string> reports;
};

TEST_F(MoleTest, MolesRegisterAndAHitScoresOnceByKind) {
  ASSERT_EQ(manager->moles.size(), 2u);
  EXPECT_FLOAT_EQ(holes[0]->maxWaitTime, 0.3f) << "the manager's waits, copied as the moles came to life";
  Press(0);
  EXPECT_EQ(manager->GetScore(), 0) << "a hidden mole is not hit";
  WaitUntilUp(0);
  const bool common = holes[0]->BedMole;
  Press(0);
  Press(0);
  EXPECT_EQ(manager->GetScore(), common ? 5 : 0) << "two presses, one hit";
  EXPECT_TRUE(holes[0]->hammer->GetSceneObject().ActiveSelf()) << "the hammer swings";
  StepSeconds(0.2);
  EXPECT_FALSE(holes[0]->hammer->GetSceneObject().ActiveSelf());
}

TEST_F(MoleTest, TheRareKindNeverTakesTheScoreBelowZero) {
  manager->score = 2;
  int calls = 0;
  manager->setScoreCall([&calls] { ++calls; });
  manager->CatchCount_Up(false);
  EXPECT_EQ(manager->GetScore(), 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(MoleTest, TheTimerEndsTheRunAndEachEndReports) {
  StepSeconds(9.1);
  EXPECT_THAT(reports, ElementsAre("game_over_0"));
  EXPECT_TRUE(manager->End_GUI->ActiveSelf());
  EXPECT_TRUE(manager->Play) << "moles popped up meanwhile";
  manager->Game_End();
  EXPECT_THAT(reports, ElementsAre("game_over_0", "game_over_0"));
}

}  // namespace
}  // namespace minigames
