#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "framework/timer/TimeManager.h"
#include "framework/tween/TweenHelper.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

/// Tweens that scripts start, ticked by the host after the scripts each frame.
class LuaTweens : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    Boot(R"(
      local engine, fw = Host.engine, Host.pz.framework
      done = 0
      mover = engine.SceneObject("Mover")
      function go(arguments)
        arguments.completedaction = function() done = done + 1 end
        return fw.TweenTool.MoveTo(mover, arguments)
      end)");
  }

  float X() { return Lua<float>("return mover.transform.position.x"); }
};

TEST_F(LuaTweens, HoldUnderPauseAndStandingTime) {
  Lua("go { target = engine.Vector3(10, 0, 0), time = 0.2 }");
  Step(2);
  EXPECT_FLOAT_EQ(X(), 2);
  vesk::TimeManager::Inst().pause = true;
  Step(5);
  EXPECT_FLOAT_EQ(X(), 2) << "the host does not tick tweens while the battle is paused";
  vesk::TimeManager::Inst().pause = false;
  engine::Time::SetTimeScale(0);
  Step(5);
  EXPECT_FLOAT_EQ(X(), 2) << "nor do they advance on a stopped clock";
  Lua("Host.pz.framework.TweenTool.SetUnScale(true)");
  Step(9);
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_EQ(Lua<int>("return done"), 1);
  engine::Time::SetTimeScale(1);
}

TEST_F(LuaTweens, SurviveTheirOwnersDestruction) {
  Lua("item = go { target = engine.Vector3(10, 0, 0), time = 0.2 }  Host.engine.SceneObject.Destroy(mover)");
  Step(20);
  EXPECT_EQ(Lua<int>("return done"), 0);
  EXPECT_FALSE(Lua<bool>("return item.finish"));
  Lua("Host.pz.framework.TweenTool.KillAll()");
  Step(2);
  EXPECT_EQ(TweenHelper::Inst().Count(), 0);
  EXPECT_TRUE(Lua<bool>("return item.finish")) << "the script's item stays readable";
}

TEST_F(LuaTweens, NamedArgumentsHaveDefaults) {
  Lua(R"(
    mover.transform.position = engine.Vector3(3, 3, 3)
    Host.pz.framework.TweenTool.MoveTo(mover, { time = 0.1, completedaction = "not a function" }))");
  Step(7);
  EXPECT_FLOAT_EQ(Lua<float>("local p = mover.transform.position return math.abs(p.x) + math.abs(p.y) + math.abs(p.z)"),
                  0)
      << "to the origin, in world space";
  EXPECT_TRUE(Lua<bool>("return Host.pz.framework.TweenTool.MoveTo(mover, nil) == nil"));
  EXPECT_EQ(TakeError("移动参数不能为null"), 1);
  EXPECT_NE(LuaError("Host.pz.framework.TweenTool.ScaleTo(mover, { time = 'long' })"), "");
  EXPECT_EQ(Lua<float>("return Host.pz.framework.TweenTool.RotaTo(mover, { delay = 2 }).delay"), 2);
}

}  // namespace
}  // namespace pz::framework
