/*
 * Checks two routes by which battle settings reach the client's shared state: a controller
 * component that copies its fields into ResourcesHelper's statics as it wakes, and a script call
 * that sets the screen resolution.
 */
#include "game/battle/GameController.h"

#include <gmock/gmock.h>

#include "assets/ResourcesHelper.h"
#include "engine/window/Screen.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

using pz::framework::ResourcesHelper;

class BattleSwitches : public test::ClientTest {};

TEST_F(BattleSwitches, AWakingControllerHandsItsSwitchesToTheFacade) {
  Boot("frames = 0 function GameMain.update() frames = frames + 1 end");
  ASSERT_TRUE(ResourcesHelper::useAnimation);
  auto& object = engine::SceneObject::Create("controller");
  // The object stays inactive until the fields are written, because the switches are handed over
  // on waking; an object active from the start would wake with the defaults.
  object.SetActive(false);
  auto& controller = object.AddComponent<GameController>();
  controller.stopLuaUpdate = true;
  controller.hideUI = true;
  controller.loadEffect = false;
  Step();
  // No frame runs between this reading and the activation, so an equal count after three more
  // frames means that no update got through.
  const int before = Lua<int>("return frames");
  object.SetActive(true);
  EXPECT_TRUE(ResourcesHelper::stopLuaUpdate);
  EXPECT_TRUE(ResourcesHelper::hideUI);
  EXPECT_FALSE(ResourcesHelper::loadEffect);
  EXPECT_FALSE(ResourcesHelper::useAnimation) << "the component's default turns unit clips off";
  EXPECT_FALSE(ResourcesHelper::hideScene);
  Step(3);
  EXPECT_EQ(Lua<int>("return frames"), before) << "the scripts' per-frame update stops";
}

TEST_F(BattleSwitches, TheDesignSizeBecomesAFullScreenResolution) {
  Boot();
  Lua("Host.vesk.PhoneHelper.setDesignContentScale(1280, 720)");
  Step();
  EXPECT_EQ(engine::Screen::CurrentResolution(), (engine::Vector2Int{1280, 720}));
  EXPECT_TRUE(engine::Screen::IsFullScreen());
}

}  // namespace
}  // namespace vesk
