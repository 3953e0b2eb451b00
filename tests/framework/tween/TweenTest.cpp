/*
 * Drives tweens that move, turn, scale and recolour a scene object, and pins when they finish,
 * complete or stop. TweenTool creates an item and enters it in the shared TweenHelper, whose
 * Update advances it; the tests keep the returned item just to look at its progress. A finished or
 * killed item leaves the helper in a later update, so the tests tick once more before they expect
 * it gone. Finishing and completing are separate: a killed or ownerless tween can be finished
 * without its callback ever running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Error.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/tween/TweenHelper.h"
#include "framework/tween/TweenTool.h"
#include "framework/tween/UIAnim.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::Vector3;
using E = TweenEaseType;

/// Steps the clock by hand and then the tween engine, as the Lua host does each frame.
class Tweens : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    owner = engine::SceneObject::Create("Mover");
  }

  // The clock goes first so that the update sees the time of the new frame. Several short frames
  // are not the same as one long one, since progress, finishing and removal are decided once per
  // update.
  void Tick(double seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Step(1, seconds);
      TweenHelper::Inst().Update();
    }
  }

  // The callback adds to the fixture's counter, so all tweens of a test that use it share one
  // total.
  engine::Action<> Counter() {
    return [this] { ++completions; };
  }

  Vector3 Position() const { return owner->GetTransform().Position(); }

  engine::Handle<engine::SceneObject> owner;
  int completions = 0;
};

TEST_F(Tweens, ProgressOfExactlyOneDoesNotFinish) {
  // One tick of 0.25 brings the progress to exactly 1, and a move finishes only beyond that, so it
  // takes the second tick to finish and complete.
  const auto item = TweenTool::MoveTo(owner, {4, 0, 0}, 0.25f, false, false, E::Linear, Counter());
  Tick(0.25);
  EXPECT_FLOAT_EQ(item->percentage, 1);
  EXPECT_FALSE(item->finish);
  EXPECT_EQ(completions, 0);
  Tick(0.25);
  EXPECT_TRUE(item->finish);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Position(), Vector3(4, 0, 0));
  EXPECT_EQ(TweenHelper::Inst().Count(), 1) << "a finished item leaves in the next call";
  Tick(0.25);
  EXPECT_EQ(TweenHelper::Inst().Count(), 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, NoTimeRunsForAHundredthOfASecond) {
  // A time of zero or less is raised to 0.01. After 0.005 the tween is half way, and 0.011 in
  // total is past the end.
  for (const float time : {0.0f, -2.0f}) {
    const auto item = TweenTool::MoveTo(owner, {1, 0, 0}, time, false, false, E::Linear, nullptr);
    Tick(0.005);
    EXPECT_FALSE(item->finish) << time;
    EXPECT_FLOAT_EQ(item->time, 0.01f);
    Tick(0.006);
    EXPECT_TRUE(item->finish) << time;
  }
}

TEST_F(Tweens, TheFrameThatEndsTheDelayAlsoRuns) {
  const auto item = TweenTool::RotaTo(owner, {0, 90, 0}, 1, false, false, 0.5f, E::Linear, nullptr);
  // The first tick uses up half the delay. The second ends it, and its whole 0.25 also counts
  // toward the turn, so the angle is 90 * 0.25 = 22.5.
  Tick(0.25);
  EXPECT_EQ(item->percentage, 0);
  Tick(0.25);
  EXPECT_FLOAT_EQ(item->percentage, 0.25f);
  EXPECT_NEAR(owner->GetTransform().EulerAngles().y, 22.5f, 1e-3f);
}

TEST_F(Tweens, TheEaseAtOneIsAppliedAfterTheFinish) {
  struct Case {
    E ease;
    float end;
  };
  const Case cases[] = {{E::EaseOutExpo, 10 * (1 - std::pow(2.0f, -10.0f))}, {E::EaseOutBack, 10}, {E::Linear, 10}};
  for (const Case& c : cases) {
    owner->GetTransform().SetPosition({});
    TweenTool::MoveTo(owner, {10, 0, 0}, 0.5f, false, false, c.ease, nullptr);
    // The third tick passes the end with 0.6 of 0.5 seconds. The finish puts the owner on 10, and
    // then the ease at progress 1 is written over it: expo out gives 1 - 1/1024 there, so the
    // owner rests near 9.99.
    Tick(0.2, 4);
    EXPECT_NEAR(Position().x, c.end, 1e-4f) << static_cast<int>(c.ease);
  }
}

TEST_F(Tweens, ClerpTurnsTheShortWayAcrossTheSeam) {
  struct Case {
    E ease;
    float halfway;
  };
  // Linear goes the long way, through (350 + 10) / 2 = 180, while clerp adds half of 20 degrees to
  // 350 and is at 360. The item's own rotation is read because the owner's angles might come back
  // wrapped to 0.
  for (const Case& c : {Case{E::Linear, 180}, Case{E::Clerp, 360}}) {
    owner->GetTransform().SetEulerAngles({0, 350, 0});
    const auto item = TweenTool::RotaTo(owner, {0, 10, 0}, 1, false, false, 0, c.ease, nullptr);
    Tick(0.25, 2);
    EXPECT_NEAR(item->rotation.y, c.halfway, 1e-3f) << static_cast<int>(c.ease);
  }
}

TEST_F(Tweens, KillPutsTheOwnerOnTheTargetWithoutCompleting) {
  TweenTool::MoveTo(owner, {5, 5, 0}, 1, false, false, E::Linear, Counter());
  const auto scale = TweenTool::ScaleTo(owner, {2, 2, 2}, 1, false, true, E::Linear, Counter());
  Tick(0.1);
  // A kill puts the owner on the target at once and marks the item finished, but the item itself
  // stays in the helper until the next update.
  TweenTool::KillAll();
  EXPECT_EQ(Position(), Vector3(5, 5, 0));
  EXPECT_EQ(owner->GetTransform().LocalScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(scale->finish);
  Tick(0.1);
  EXPECT_EQ(TweenHelper::Inst().Count(), 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, AnInactiveOwnerPausesAndAGoneOneHolds) {
  const auto item = TweenTool::MoveTo(owner, {8, 0, 0}, 1, false, false, E::Linear, Counter());
  Tick(0.25);
  owner->SetActive(false);
  // Time spent inactive is not made up later: after these three ticks the tween goes on from 0.25,
  // and the next tick takes it to 0.5.
  Tick(0.25, 3);
  EXPECT_FLOAT_EQ(item->percentage, 0.25f);
  owner->SetActive(true);
  Tick(0.25);
  EXPECT_FLOAT_EQ(item->percentage, 0.5f);
  EXPECT_FLOAT_EQ(Position().x, 4);

  // Two more seconds pass without an owner, twice the tween's time, and the item neither finishes
  // nor leaves. It takes KillAll and one more update to remove it.
  engine::DestroyImmediate(owner);
  Tick(0.25, 8);
  EXPECT_FALSE(item->finish);
  EXPECT_EQ(completions, 0);
  TweenTool::KillAll();
  Tick(0.25);
  EXPECT_EQ(TweenHelper::Inst().Count(), 0);
}

TEST_F(Tweens, UnscaledTweensRunWhileTimeStandsStill) {
  engine::Time::SetTimeScale(0);
  const auto scaled = TweenTool::MoveTo(owner, {1, 0, 0}, 1, false, false, E::Linear, nullptr);
  Tick(0.25);
  EXPECT_EQ(scaled->percentage, 0);
  TweenTool::SetUnScale(true);
  Tick(0.25);
  EXPECT_FLOAT_EQ(scaled->percentage, 0.25f) << "the switch acts on running tweens";
  // Both the switch and the time scale are global, so they are put back for whatever runs next.
  TweenTool::SetUnScale(false);
  engine::Time::SetTimeScale(1);
}

TEST_F(Tweens, WithoutAnOwnerMovesAndScalesFinishAtOnceAndNeverComplete) {
  // The caller still gets an item and not null, but one that is finished from the start. Code that
  // waits for the completion would wait for ever.
  const auto move = TweenTool::MoveTo(nullptr, {1, 1, 1}, 1, false, false, E::Linear, Counter());
  const auto rotate = TweenTool::RotaTo(nullptr, {1, 1, 1}, 1, false, false, 0, E::Linear, Counter());
  const auto curve = TweenTool::CurveTo(nullptr, {1, 1, 1}, 1, std::nullopt, false, Counter());
  EXPECT_TRUE(move->finish && rotate->finish && curve->finish);
  TweenTool::ColorTo(nullptr, engine::Color::Black(), 1, false, E::Linear, Counter());
  Tick(0.5, 4);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenHelper::Inst().Count(), 1) << "a colour tween without an owner waits for KillAll";
}

TEST_F(Tweens, ScaleNeverEasesBelowZero) {
  UIAnimDefault anim;
  anim.mOwner = owner;
  anim.Open(Counter());
  float largest = 0;
  // The scale is read after every tick, because the overshoot is gone again by the time the
  // animation ends.
  for (int i = 0; i < 12; ++i) {
    Tick(0.02);
    largest = std::max(largest, owner->GetTransform().LocalScale().x);
  }
  EXPECT_NEAR(largest, 1.1f, 0.02f) << "opening overshoots";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(owner->GetTransform().LocalScale(), Vector3::One());

  anim.Close(Counter());
  float least = 1;
  int zeroFrom = -1;
  for (int i = 0; i < 12; ++i) {
    Tick(0.02);
    const float x = owner->GetTransform().LocalScale().x;
    least = std::min(least, x);
    // Remembers the first tick at which the scale is exactly 0. The expectation below turns it
    // into progress: index 3 is the fourth tick, 4 * 0.02 / 0.2 = 0.4, so the scale is already
    // down well before the end and is held there.
    if (x == 0 && zeroFrom < 0) zeroFrom = i;
  }
  EXPECT_EQ(least, 0);
  EXPECT_NEAR((zeroFrom + 1) * 0.02f / 0.2f, 0.4f, 0.06f) << "the overshoot below zero is held at zero";
  EXPECT_EQ(completions, 2);

  // Without an owner neither call reports completion, so the count stays at the two from before.
  UIAnimDefault lonely;
  lonely.Open(Counter());
  lonely.Close(Counter());
  Tick(0.5);
  EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, ASpriteColourFinishesOnExactlyOneAndCompletesOnce) {
  auto& sprite = owner->AddComponent<engine::SpriteRenderer>();
  const engine::Color red{1, 0, 0, 1};
  TweenTool::ColorRenderTo(owner, red, 0.25f, false, E::Linear, Counter());
  // Unlike a move, a colour tween finishes at progress of exactly 1. The later ticks show that it
  // does not complete a second time.
  Tick(0.25);
  EXPECT_EQ(sprite.color, red);
  EXPECT_EQ(completions, 1);
  Tick(0.25, 3);
  EXPECT_EQ(completions, 1);

  // Each step eases from where the last left the colour.
  sprite.color = engine::Color::White();
  TweenTool::ColorRenderTo(owner, engine::Color::Black(), 1, false, E::Linear, nullptr);
  Tick(0.5);
  EXPECT_FLOAT_EQ(sprite.color.r, 0.5f);
  // The progress is now 0.75, applied to the 0.5 that was left: a quarter of it remains, 0.125,
  // where a straight fade would show 0.25. The result therefore depends on how many updates there
  // were, not just on the time.
  Tick(0.25);
  EXPECT_FLOAT_EQ(sprite.color.r, 0.5f * 0.25f);
}

TEST_F(Tweens, ALoopStartsEachLapAgainUntilKilled) {
  const auto item = TweenTool::MoveTo(owner, {2, 0, 0}, 0.5f, true, false, E::Linear, Counter());
  // Two ticks make 0.6 and end the first lap of 0.5. The surplus is dropped: the next 0.25 puts
  // the owner exactly half way, at 1, and another 0.3 ends the second lap.
  Tick(0.3, 2);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(item->finish);
  Tick(0.25);
  EXPECT_FLOAT_EQ(Position().x, 1);
  Tick(0.3);
  EXPECT_EQ(completions, 2);
  item->Kill();
  Tick(0.1);
  EXPECT_EQ(TweenHelper::Inst().Count(), 0);
}

TEST_F(Tweens, CompletionsMayStartAndKillTweens) {
  const engine::Handle<engine::SceneObject> other = engine::SceneObject::Create("Other");
  // This callback runs inside the helper's update, so items are added and killed while the helper
  // is still working through them. The new move is put on its target at once, and its own callback
  // never runs.
  TweenTool::MoveTo(owner, {1, 0, 0}, 0.1f, false, false, E::Linear, [&] {
    TweenTool::MoveTo(other, {3, 0, 0}, 0.1f, false, false, E::Linear, Counter());
    TweenTool::KillAll();
  });
  Tick(0.15);
  // The finished move and the killed one both wait for the next update to be removed.
  EXPECT_EQ(TweenHelper::Inst().Count(), 2);
  Tick(0.15);
  EXPECT_EQ(other->GetTransform().Position(), Vector3(3, 0, 0)) << "killed inside the completion";
  EXPECT_EQ(completions, 0);
  // Both moves end in the same update, and the first callback throws. The error is logged, and the
  // second must still complete.
  TweenTool::MoveTo(owner, {1, 0, 0}, 0.1f, false, false, E::Linear, [] { throw engine::Error("broken"); });
  TweenTool::MoveTo(other, {0, 0, 0}, 0.1f, false, false, E::Linear, Counter());
  Tick(0.15, 2);
  EXPECT_EQ(TakeError("broken"), 1);
  EXPECT_EQ(completions, 1) << "a failing completion does not stop the others";
}

TEST_F(Tweens, CurvesFollowTheirControlPointsToTheTarget) {
  // Three points: a cubic through the first two, the third ignored.
  const auto cubic =
      TweenTool::CurveTo(owner, {4, 0, 0}, 1, std::vector<Vector3>{{0, 4, 0}, {4, 4, 0}, {99, 99, 99}}, false, nullptr);
  EXPECT_EQ(cubic->BezierNum, 3);
  // Half way along a cubic the weights are 1/8, 3/8, 3/8 and 1/8: x is 4 * 3/8 + 4 * 1/8 = 2, and
  // y is 4 * 3/8 + 4 * 3/8 = 3.
  Tick(0.5);
  EXPECT_TRUE(engine::Approximately(Position(), {2, 3, 0}));
  Tick(0.3, 2);
  EXPECT_EQ(Position(), Vector3(4, 0, 0));

  // No points: half the way back from the target, plus eight units across.
  owner->GetTransform().SetPosition({10, 0, 0});
  const auto quadratic = TweenTool::CurveTo(owner, {0, 0, 0}, 1, std::nullopt, false, nullptr);
  EXPECT_EQ(quadratic->BezierNum, 2);
  // The middle between 10 and 0 is 5, and the eight units run at a right angle to the path, here
  // along negative z.
  EXPECT_TRUE(engine::Approximately(quadratic->controllerPoint1, {5, 0, -8}));
}

TEST_F(Tweens, ABezierSwingsAwayAndEndsOnItsMovingTarget) {
  auto& aim = engine::SceneObject::Create("Aim").GetTransform();
  aim.SetPosition({10, 0, 0});
  const auto item = TweenTool::Bezier(owner, aim, 1, BezierType::Bezier_Level2, 0, false, Counter());
  // The centre lies behind the owner as seen from the aim, so the path first leads to negative x,
  // away from a target at 10.
  EXPECT_TRUE(engine::Approximately(item->centers[0], {-13, 0, 0}));
  Tick(0.1);
  EXPECT_LT(Position().x, 0);
  Tick(0.3);
  // The aim is moved in mid-flight. Its position is read again as the tween runs, so the owner
  // ends at the new place.
  aim.SetPosition({0, 6, 0});
  Tick(0.3, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Position(), Vector3(0, 6, 0));

  owner->GetTransform().SetPosition({1, 1, 1});
  TweenTool::Bezier(owner, aim, 0.2f, static_cast<BezierType>(7), 0, false, Counter());
  Tick(0.15, 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(Position(), Vector3(1, 1, 1)) << "an unknown path never moves, and still completes";
}

TEST(VectorHelperTest, TurnsAndDirections) {
  // A quarter turn about y takes x to -z and z to x, and leaves the height alone: 1, 2, 3 becomes
  // 3, 2, -1.
  EXPECT_TRUE(engine::Approximately(VectorHelper::GetRotateAngleVec({1, 0, 0}, {0, 90, 0}), {0, 0, -1}));
  EXPECT_TRUE(engine::Approximately(VectorHelper::GetRotateAngleVec({1, 2, 3}, {0, 90, 0}), {3, 2, -1}));
  // Two equal points have no direction, and the zero vector comes back instead of the result of
  // dividing by a zero length. Otherwise the length is 1, and the last argument reverses the
  // direction.
  EXPECT_EQ(VectorHelper::GetDir({1, 1, 1}, {1, 1, 1}, false), Vector3());
  EXPECT_EQ(VectorHelper::GetDir({}, {0, 0, 2}, false), Vector3(0, 0, 1));
  EXPECT_EQ(VectorHelper::GetDir({}, {0, 0, 2}, true), Vector3(0, 0, -1));
  // The squared distance, without the root: 0 + 9 + 16 = 25.
  EXPECT_EQ(VectorHelper::GetSqrMagnitude({1, 0, 0}, {1, 3, 4}), 25);
}

}  // namespace
}  // namespace pz::framework
