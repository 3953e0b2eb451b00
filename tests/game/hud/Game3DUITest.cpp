/*
 * Tests the item that an anchor object shows in the HUD, and the effect component that switches
 * animator states. The fixture writes a small prefab, boots the client and puts one Game3DUI on an
 * object at a known place. The tests then advance frames and check alphas, positions and callback
 * counts, so the passing of time is what drives a result. The anchor holds the item it made in
 * uiObj and the item's pictures in imgs, which the fade and the flight both work on.
 */
#include "game/hud/Game3DUI.h"

#include <gmock/gmock.h>

#include "assets/AssetLoaderHelper.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "support/ClientTest.h"

namespace {

using engine::SceneObject;
using vesk::Game3DUI;

class Anchors : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The prefab must exist before Boot. Its root and its child each carry an Image, which is why
    // the first test expects two entries in imgs.
    data.Write("Resources/UI/Battle/Coin.prefab",
               R"({"components": {"RectTransform": {}, "Image": {}},
                   "children": [{"name": "Shine", "components": {"RectTransform": {}, "Image": {}}}]})");
    Boot();
    pz::framework::AssetLoaderHelper::isUseBundle = false;
    anchor = SceneObject::Create("Chest").AddComponent<Game3DUI>();
    anchor->GetTransform().SetPosition({1, 2, 0});
  }
  // The flag is static and would outlive the fixture, so it is put back here.
  void TearDown() override { pz::framework::AssetLoaderHelper::isUseBundle = true; }

  engine::Handle<Game3DUI> anchor;
};

TEST_F(Anchors, AnItemFollowsItsObjectAndFadesIn) {
  const engine::Handle<SceneObject> coin = anchor->CreateUI("Coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(anchor->imgs.size(), 2u);
  anchor->ShowLerp(0.4f);
  EXPECT_EQ(anchor->imgs[1]->GetColor().a, 0);
  // Ten frames cover 0.2 s of the 0.4 s fade, hence alpha 0.5. The fifteen that follow run past
  // its end.
  Step(10);
  EXPECT_NEAR(anchor->imgs[1]->GetColor().a, 0.5f, 1e-4f);
  EXPECT_EQ(coin->GetTransform().Position(), (engine::Vector3{1, 2, 0})) << "without cameras the mapping is none";
  Step(15);
  EXPECT_EQ(anchor->imgs[0]->GetColor().a, 1);
  anchor->ShowLerp(0);
  EXPECT_EQ(anchor->imgs[0]->GetColor().a, 1) << "no fade shows the item at once";
}

TEST_F(Anchors, AFlightStartsTwoSecondsLaterAndPoolsTheItemBeforeTheActionRuns) {
  SceneObject& counter = SceneObject::Create("Counter");
  // Only 0.1 away from the anchor, so the flight has almost no distance to cover.
  counter.GetTransform().SetPosition({1.1f, 2, 0});
  anchor->moveTarget = counter.GetTransform();
  anchor->CreateUI("Coin");
  int calls = 0;
  engine::Handle<SceneObject> made;
  anchor->DestoryUI([&] {
    ++calls;
    EXPECT_FALSE(anchor->uiObj) << "the item is already given back";
    made = anchor->CreateUI("Coin");
  });
  // Stops just short of the two seconds; the next 0.2 s crosses them.
  StepSeconds(1.9);
  EXPECT_TRUE(anchor->isFollowObj);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.2);
  EXPECT_EQ(calls, 1) << "a target within reach ends the flight on its first step";
  EXPECT_TRUE(made);
  EXPECT_EQ(anchor->uiObj, made) << "an item that the action makes is kept";

  Game3DUI& bare = SceneObject::Create("Bare").AddComponent<Game3DUI>();
  bare.DestoryUI([&] { ++calls; });
  StepSeconds(3);
  EXPECT_EQ(calls, 1) << "nothing to fly, nothing to call";
}

TEST_F(Anchors, AnEffectSwitchesItsAnimatorsStateInAHundredthOfASecond) {
  SceneObject& object = SceneObject::Create("Lid");
  // Kept inactive until the controller is set, so the effect wakes with a complete animator beside
  // it.
  object.SetActive(false);
  auto& animator = object.AddComponent<engine::Animator>();
  auto states = engine::New<engine::AnimatorController>();
  states->states = {{.name = "shut"}, {.name = "open"}};
  animator.SetController(states);
  auto& effect = object.AddComponent<vesk::Game3DEffect>();
  object.SetActive(true);
  ASSERT_TRUE(effect.mAnim) << "found when it wakes";
  Step();
  EXPECT_EQ(animator.CurrentStateName(), "shut");
  Lua("engine.SceneObject.Find('Lid'):GetComponent('Game3DEffect'):ChangeAnim('open')");
  EXPECT_TRUE(animator.IsInTransition());
  Step();
  EXPECT_EQ(animator.CurrentStateName(), "open");
  EXPECT_FALSE(animator.IsInTransition()) << "the fade is over within a frame";

  auto& plain = SceneObject::Create("Plain").AddComponent<vesk::Game3DEffect>();
  EXPECT_FALSE(plain.mAnim);
  // Without an animator the call must simply return.
  plain.ChangeAnim("open");
}

}  // namespace
