/*
 * Checks the animator's state machine and the playable director by reading one number, the
 * figure's x. Each clip holds x at a constant of its own, so a value between two constants shows
 * how far a fade has got. SetUp writes the clips, a controller and a timeline as content files,
 * and the tests then advance the clock in fixed steps and compare names, times and positions.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

/// A figure whose x shows the state: 0 when idle, 10 when walking, 20 when waving.
class Animators : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Both keys of a clip carry the same value, so x does not depend on where in the lap the clip
    // is, only on the state and the weight of a fade.
    for (const auto& [name, x] : {std::pair{"idle", 0}, {"walk", 10}, {"wave", 20}})
      data.Write(
          fmt::format("Resources/Figure/{}.anim.json", name),
          fmt::format(
              R"({{"loop": true, "curves": [{{"property": "localPosition.x", "keys": [[0, {0}], [1, {0}]]}}]}})", x));
    // The transition to "wave" names no source state, so it can be taken from "walk" too. The one
    // out of "wave" has no condition and waits for its exit time, one full lap.
    data.Write("Resources/Figure/figure.controller.json", R"({
      "defaultState": "idle",
      "parameters": [{"name": "walking", "type": "Bool"}, {"name": "hello", "type": "Trigger"}],
      "states": [{"name": "idle", "motion": "./idle.anim.json"}, {"name": "walk", "motion": "./walk.anim.json"},
                 {"name": "wave", "motion": "./wave.anim.json", "speed": 2}],
      "transitions": [
        {"from": "idle", "to": "walk", "duration": 0.2, "conditions": [{"parameter": "walking", "mode": "If"}]},
        {"from": "walk", "to": "idle", "duration": 0, "conditions": [{"parameter": "walking", "mode": "IfNot"}]},
        {"to": "wave", "duration": 0, "conditions": [{"parameter": "hello"}]},
        {"from": "wave", "to": "idle", "duration": 0, "exitTime": 1}
      ]})");
    // The clip starts at 0.5 s and lasts 1 s, which makes the timeline 1.5 s long.
    data.Write("Resources/Figure/show.timeline.json", R"({
      "tracks": [{"target": "Arm", "clips": [{"clip": "./walk.anim.json", "start": 0.5, "duration": 1}]}]})");
    figure = SceneObject::Create("Figure");
    animator = figure->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>("Figure/figure"));
  }

  float X() const { return figure->GetTransform().LocalPosition().x; }

  Handle<SceneObject> figure;
  Handle<Animator> animator;
};

TEST_F(Animators, BoolsAndTriggersTakeTransitions) {
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "idle");
  animator->SetBool("walking", true);
  // Five steps are 0.1 s, half of the 0.2 s fade from 0 to 10. One step moves x by 1, so the
  // tolerance of 0.6 allows for about half a step.
  Step(5, 0.02);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(X(), 5, 0.6f) << "halfway through a fixed-time fade of 0.2 s";
  Step(10, 0.02);
  EXPECT_EQ(animator->CurrentStateName(), "walk");
  EXPECT_FLOAT_EQ(X(), 10);

  animator->SetTrigger("hello");
  // "walking" stays true through the wave, which decides where the figure ends up afterwards.
  animator->SetBool("walking", true);
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "wave");
  EXPECT_FALSE(animator->GetBool("hello")) << "a trigger is spent by the transition it takes";
  // These steps last 0.8 s. The wave's lap of 1 s is over after 0.5 s, idle follows at once, and
  // the fade to "walk" takes another 0.2 s, so it is done by about 0.7 s.
  Step(40, 0.02);  // the wave plays at double speed, so its exit time comes after half a second
  EXPECT_EQ(animator->CurrentStateName(), "walk");

  // An unknown parameter is logged and otherwise ignored.
  animator->SetBool("nothing", true);
  EXPECT_EQ(Logged("Parameter 'nothing' does not exist."), 1);
  EXPECT_EQ(animator->AnimationClips().size(), 3u);
}

TEST_F(Animators, CrossFadesBySpeedAndClockAndKeepsSpeedAcrossDisable) {
  Step();
  animator->speed = 0.5f;
  animator->CrossFadeInFixedTime("wave", 0.2f);
  // Half speed turns 0.2 s into 0.1 s, half of the fade from 0 to 20, hence x near 10.
  Step(10, 0.02);  // 0.1 s of animator time
  EXPECT_NEAR(X(), 10, 0.01f);
  // Switched off in the middle of the fade, the animator must forget the fade but not its speed.
  animator->SetEnabled(false);
  Step();
  animator->SetEnabled(true);
  EXPECT_EQ(animator->speed, 0.5f);
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "idle") << "enabling again starts from the default state";

  Time::SetTimeScale(0);
  animator->speed = 1;
  animator->CrossFadeInFixedTime("wave", 0.1f);
  Step(10, 0.02);
  EXPECT_EQ(animator->CurrentStateName(), "idle") << "a stopped clock holds a scaled animator";
  animator->updateMode = Animator::UpdateMode::UnscaledTime;
  // These steps are 0.2 s of unscaled time, enough for the 0.1 s fade that the stopped clock held
  // back.
  Step(10, 0.02);

  EXPECT_EQ(animator->CurrentStateName(), "wave");
  // The time scale is shared by the whole program and has to be put back for whatever runs next.
  Time::SetTimeScale(1);

  animator->Play("nowhere");
  EXPECT_EQ(Logged("State could not be found: nowhere"), 1);
  EXPECT_EQ(animator->CurrentStateName(), "wave");
}

TEST_F(Animators, ATimelineHoldsLoopsOrStops) {
  const Ref<TimelineAsset> timeline = Resources::Load<TimelineAsset>("Figure/show");
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->Duration(), 1.5f);
  SceneObject& arm = SceneObject::Create("Arm", figure->GetTransform());
  auto& director = figure->AddComponent<PlayableDirector>();
  director.playableAsset = timeline;
  struct Case {
    DirectorWrapMode mode;
    double timeAfter;
    bool playing;
  };
  // Each case plays for 2 s in all, 0.5 s past the end. Hold stays at 1.5 and still counts as
  // playing, Loop is at 2 - 1.5 = 0.5, and None goes back to 0 and stops.
  for (const Case c : {Case{DirectorWrapMode::Hold, 1.5, true}, Case{DirectorWrapMode::Loop, 0.5, true},
                       Case{DirectorWrapMode::None, 0, false}}) {
    // Without this, the 10 left by the case before would satisfy the check even if the timeline
    // moved nothing.
    arm.GetTransform().SetLocalPosition({});
    director.extrapolationMode = c.mode;
    director.time = 0;
    director.Play();
    // One second in, the time lies within the clip's stretch from 0.5 s to 1.5 s, so the arm has
    // the walk clip's x of 10.
    Step(10, 0.1);
    EXPECT_FLOAT_EQ(arm.GetTransform().LocalPosition().x, 10) << static_cast<int>(c.mode);
    Step(10, 0.1);
    EXPECT_NEAR(director.time, c.timeAfter, 1e-4) << static_cast<int>(c.mode);
    EXPECT_EQ(director.IsPlaying(), c.playing);
    director.Stop();
  }
}

}  // namespace
}  // namespace engine
