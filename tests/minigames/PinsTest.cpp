/*
 * Plays the pin game on a small tree of objects with real colliders, a real clip and injected
 * clicks. A tap sends the waiting pin to the board, where it either sticks or touches another pin
 * and ends the run. When a level's pins are used up, a clip moves the board away and the event at
 * its end starts the next level. Results reach the tests through the Lua button reports, so the
 * simulated time after a tap has to cover the flight and, on a cleared level, the clip too.
 */
#include <gmock/gmock.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/base/Json.h"
#include "engine/content/Preferences.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"
#include "luahost/LuaBehaviour.h"
#include "minigames/Pins.h"
#include "support/ClientTest.h"

namespace minigames {
namespace {

using testing::ElementsAre;

// The cleared board leaves in a quarter of a second, and the clip's end starts the next level.
constexpr std::string_view kLeave = R"({
  "length": 0.25,
  "curves": [{"path": "MoveWhirl", "property": "localPosition.x", "keys": [[0, 0], [0.25, 600]]}],
  "events": [{"time": 0.25, "functionName": "RunAnimEnd", "stringParameter": "whirl_move"}]})";

/// The game's tree: the board at the origin, pins made below it and waiting lower down; each pin's tail is a
/// sensor with a body of its own.
class PinsTest : public test::ClientTest {
 protected:
  // The root is inactive while the tree is built, so that the components wake together when it is
  // switched on, with their children and the Lua behaviour in place. The step at the end lets the
  // game do its first set-up.
  void SetUp() override {
    ClientTest::SetUp();
    engine::SceneObject& root = engine::SceneObject::Create("Pins");
    root.SetActive(false);
    auto place = [&root](const char* name, engine::Vector3 at) -> engine::SceneObject& {
      engine::SceneObject& object = engine::SceneObject::Create(name, root.GetTransform());
      object.GetTransform().SetLocalPosition(at);
      return object;
    };
    place("StartPos", {0, -300, 0});
    place("GeneratePos", {0, -400, 0});
    place("MoveWhirl", {});
    place("arr", {});
    place("level", {}).AddComponent<engine::Text>();
    engine::SceneObject& board = place("Whirl", {});
    // A board that stands still makes each pin arrive at the same spot, so a second pin is certain
    // to hit the first.
    board.AddComponent<Whirl>().Speed = 0;
    // Stuck pins are gathered below "parent", while "1" and "3" are layouts, of which the current
    // level shows one.
    for (const char* part : {"parent", "Image", "1", "3"}) engine::SceneObject::Create(part, board.GetTransform());
    engine::SceneObject& result = place("result", {});
    engine::SceneObject::Create("win", result.GetTransform());
    engine::SceneObject::Create("lose", result.GetTransform());
    engine::SceneObject& pin = place("PinTemplate", {});
    pin.SetActive(false);
    pin.AddComponent<Pin>();
    engine::SceneObject& tail = engine::SceneObject::Create("Shit", pin.GetTransform());
    // The tail sits 40 below the pin with a radius of 10. It has no gravity, so it moves with its
    // pin and does not fall.
    tail.GetTransform().SetLocalPosition({0, -40, 0});
    tail.AddComponent<engine::CircleCollider2D>().isTrigger = true;
    tail.GetComponent<engine::CircleCollider2D>()->radius = 10;
    auto& body = tail.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;
    tail.AddComponent<Shit>();

    auto& behaviour = root.AddComponent<pz::framework::LuaBehaviour>();
    behaviour.RegistButtonClick([this](auto, std::string name, int) { reports.push_back(name); });
    auto& animation = root.AddComponent<engine::Animation>();
    animation.AddClip(engine::AnimationClip::FromJson(engine::ParseJson(kLeave)), "whirl_move");
    game = root.AddComponent<UIGame>();
    game->luaBehaviour = behaviour;
    root.SetActive(true);
    Step();
  }

  void Tap() {
    engine::Input::InjectClick({640, 200});
    Step();
  }

  engine::Handle<UIGame> game;
  std::vector<std::string> reports;
};

// Two taps bring the count from 8 to 6, but the second pin did not stick. The score counts the one
// that did, hence the 1 taken off.
TEST_F(PinsTest, APinThatTouchesAnotherLosesTheRun) {
  EXPECT_EQ(game->_lv, 1);
  EXPECT_EQ(game->arrNum, 8) << "the table the game is built with";
  EXPECT_TRUE(game->levelObj[0]->ActiveSelf()) << "layout \"1\"";
  EXPECT_FALSE(game->levelObj[1]->ActiveSelf());
  // Gives the first pin time to move from where it is made to where it waits, before the tap sends
  // it off.
  StepSeconds(0.3);
  Tap();
  StepSeconds(0.5);
  ASSERT_EQ(game->GetTransform().Find("Whirl/parent")->ChildCount(), 1) << "the first pin stuck";
  EXPECT_TRUE(reports.empty());
  Tap();
  StepSeconds(0.5);
  // The board does not turn, so the second pin lands on the first.
  EXPECT_THAT(reports, ElementsAre("game_over_5")) << "5 x (8 - 6 - 1)";
  EXPECT_TRUE(game->lose->ActiveSelf());
  EXPECT_FALSE(game->win->ActiveSelf());
  Tap();
  EXPECT_EQ(game->arrNum, 6) << "taps are over";
}

TEST_F(PinsTest, ClearedLevelsLeaveAndTheLastWinsTheRun) {
  // The player's level is stored apart from the run. It is set to 2 so that winning on level 2
  // raises it to 3.
  engine::Preferences::SetInt("myLV", 2);
  game->ClearLevelData();
  // One level with layout 1 and one with layout 3, a single pin each, and opposite directions.
  // Each level is therefore cleared by one tap, and the two pins make the final 10 points.
  game->AddLevelData(1, 1, 1);
  game->AddLevelData(3, 1, -1);
  StepSeconds(0.3);  // the first pin reaches its place, out of the new one's way
  game->RestartGame();
  Step();
  EXPECT_TRUE(game->levelObj[0]->ActiveSelf()) << "layout \"1\"";
  Tap();
  // Covers the pin's flight and the quarter of a second of the clip, whose end event starts level
  // 2.
  StepSeconds(1.5);
  EXPECT_EQ(game->_lv, 2) << "the board left and the next level began";
  EXPECT_TRUE(game->levelObj[1]->ActiveSelf()) << "layout \"3\"";
  EXPECT_EQ(game->GetTransform().Find("Whirl/parent")->ChildCount(), 0) << "the stuck pins left with the board";
  Tap();
  StepSeconds(1.5);
  EXPECT_THAT(reports, ElementsAre("game_over_10"));
  EXPECT_TRUE(game->win->ActiveSelf());
  EXPECT_EQ(UIGame::playerLv(), 3) << "won on level 2 while the player's level was 2";
  game->OnClickNext();
  EXPECT_THAT(reports, ElementsAre("game_over_10")) << "the result panel is already shown";
}

// The three lists are read side by side with the same index. Going on from level 1 needs the
// second entry of each, and two of them have just one.
TEST_F(PinsTest, LevelListsShorterThanTheTableAreAnError) {
  game->ClearLevelData();
  game->levelCount = {1, 3};
  game->levelArrCount = {2};
  game->levelDirection = {1};
  game->_lv = 1;
  EXPECT_THAT(test::ErrorOf([&] { game->OnClickNext(); }), testing::HasSubstr("out of range"));
}

}  // namespace
}  // namespace minigames
