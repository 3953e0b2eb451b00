/*
 * Checks the ways a unit is animated: a wrapper that sets the engine animator's speed from a
 * script's array, clips that are advanced by hand and sampled onto a model, and a state that
 * counts fixed time steps. Time is passed straight to the Update calls, so each expected value can
 * be worked out from the numbers in the test.
 */
#include "game/anim/PlayerLuaAnimator.h"

#include <gmock/gmock.h>

#include "assets/ResourcesHelper.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimeManager.h"
#include "game/Figures.h"
#include "game/anim/PlayerAnimator.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

class UnitAnimators : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    Boot();
    // Drops what booting logged, so that the error counts below cover the test's own calls.
    ClearLog();
  }

  // The clips turn 90 degrees a second, so this angle divided by 90 is the time last sampled.
  float Turn(const engine::SceneObject& object) { return object.GetTransform().LocalEulerAngles().y; }
};

TEST_F(UnitAnimators, TheEngineAnimatorRunsAtTheScriptsFactorTimesTheLocalSpeed) {
  // Slot 11, counted from 1 as Lua does, holds the factor: 1.5 times the local speed 2 gives the 3
  // expected below.
  Lua(R"(
    slots = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.5}
    access = Host.engine.PinnedArray()
    lua_safe_pin_bind(slots, access)
  )");
  engine::SceneObject& model = engine::SceneObject::Create("model");
  engine::Animator& animator = figures::AddStates(model);
  auto wrapper = engine::New<PlayerLuaAnimator>();
  wrapper->Init(nullptr, animator, model);
  Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle") << "it starts idle";

  wrapper->Update(2);
  EXPECT_EQ(animator.speed, 1) << "without an array nothing changes";
  wrapper->SetTable(Lua<engine::Ref<engine::PinnedArray>>("return access"));
  wrapper->Update(2);
  EXPECT_EQ(animator.speed, 3);
  // Changed behind the wrapper's back. The product is still 1.5 * 2 = 3, so the next Update writes
  // nothing; the new factor 0.5 makes it 1 and is written.
  animator.speed = 7;
  wrapper->Update(2);
  EXPECT_EQ(animator.speed, 7) << "the speed is written only when the product changes";
  Lua("slots[11] = 0.5");
  wrapper->Update(2);
  EXPECT_EQ(animator.speed, 1);

  wrapper->Destory();
  Lua("slots[11] = 2");
  wrapper->Update(2);
  EXPECT_EQ(animator.speed, 1) << "a stopped wrapper leaves the speed";
  // SetTable is not called again: the array bound earlier survives Destory and Init, and 2 * 2
  // gives 4.
  wrapper->Init(nullptr, animator, model);
  wrapper->Update(2);
  EXPECT_EQ(animator.speed, 4) << "Init starts it again";

  // A fade of 0 seconds lets the single Step below complete the switch.
  wrapper->CrossFadeInFixedTime("run", 0);
  Step();
  EXPECT_EQ(animator.CurrentStateName(), "run");
  Lua("slots[11] = 'fast'");
  wrapper->Update(2);
  EXPECT_EQ(TakeError("no number at index 11"), 1) << "a bad slot is logged, not thrown";

  auto bare = engine::New<PlayerLuaAnimator>();
  bare->Init(nullptr, nullptr, model);
  EXPECT_FALSE(bare->runing);
  EXPECT_EQ(TakeError("has no animator"), 1);
}

TEST_F(UnitAnimators, BattleClipsFollowBattleTimeAndLoopFromTheStart) {
  Player unit;
  engine::SceneObject& model = figures::Animate(unit, 1);
  EXPECT_EQ(figures::PlayingClip(unit), "idle");
  // 0.9 s at 90 degrees a second is 81 degrees. A further 0.3 s makes 1.2 s, past the 1 s length,
  // and the clip restarts at 0 rather than 0.2.
  unit.m_animator->Update(0.9f);
  EXPECT_NEAR(Turn(model), 81, 1e-3) << "the clip is sampled onto the model";
  unit.m_animator->Update(0.3f);
  EXPECT_EQ(figures::ClipTime(unit), 0) << "a loop starts again at 0, the overshoot dropped";

  unit.m_animator->animSpeed = 2;
  unit.m_animator->Update(0.25f);
  EXPECT_NEAR(figures::ClipTime(unit), 0.5, 1e-6);

  unit.m_animator->CrossFadeInFixedTime("wave");
  EXPECT_EQ(TakeError("wave 动画没有注册 "), 1);
  EXPECT_EQ(figures::PlayingClip(unit), "") << "an unknown clip stops the current one and plays none";
  EXPECT_EQ(Logged(" 切换动画 wave"), 1);

  // A clip that does not loop stops past its end.
  AnimationClip once;
  auto clip = figures::TurningClip("once", 1);
  clip->wrapMode = engine::ClipWrapMode::Once;
  once.Init(unit, clip);
  once.Play();
  // The time is not cut back to the length of 1 s: the second step stops the clip and leaves 0.6 +
  // 0.6 = 1.2.
  once.Update(0.6f);
  once.Update(0.6f);
  EXPECT_FALSE(once.playing);
  EXPECT_NEAR(once.curTime, 1.2, 1e-6);
}

TEST_F(UnitAnimators, AnOffsetClipReturnsToItsOffsetAndSamplesOnlyWhenAnimationsAreOn) {
  engine::SceneObject& object = engine::SceneObject::Create("figure");
  PlayerLuaAnimationClip clip;
  clip.Init(figures::TurningClip("spin", 2), object);
  // The offset is a fraction of the length: 0.5 of 2 s starts the clip at 1 s. Adding 1.5 s gives
  // 2.5 s, past the end, so it goes back to 1 s.
  clip.Play(0.5f);
  EXPECT_EQ(clip.curTime, 1);
  EXPECT_NEAR(Turn(object), 90, 1e-3);
  clip.Update(1.5f, 1);
  EXPECT_EQ(clip.curTime, 1) << "past the end a looping clip returns to its offset";

  // A static switch, so it has to be turned on again at the end or later tests in the same process
  // would sample nothing.
  pz::framework::ResourcesHelper::useAnimation = false;
  clip.Update(0.5f, 1);
  EXPECT_EQ(clip.curTime, 1.5f) << "time runs on";
  EXPECT_NEAR(Turn(object), 90, 1e-3) << "but nothing is sampled";
  pz::framework::ResourcesHelper::useAnimation = true;
}

TEST_F(UnitAnimators, AStateCountsWholeStepsAndNoneWhileTheStepIsNotAboveZero) {
  PlayerAnimStateBase state;
  int completed = 0;
  state.onComplete = [&] { ++completed; };
  state.Update(1);
  EXPECT_EQ(state.runTimeFrame, 0) << "a state that has not entered counts nothing";
  state.Enter();
  // Steps of 0.033 s fit into 0.1 s three times, with 0.001 s carried over. That small remainder
  // also shows that the second passed before Enter was not kept.
  state.Update(0.1f);
  EXPECT_EQ(state.runTimeFrame, 3);
  EXPECT_NEAR(state.timeForFrame, 0.001, 1e-5);
  for (float step : {0.0f, -0.033f}) {
    TimeManager::Inst().TimeUpdateDelaTime = step;
    state.Update(0.1f);
    EXPECT_EQ(state.runTimeFrame, 3) << step;
  }
  // The time manager is shared, so the usual step is put back for whatever runs next.
  TimeManager::Inst().TimeUpdateDelaTime = 0.033f;
  state.Exit();
  EXPECT_TRUE(state.Finish());
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace vesk
