/*
 * Starts tweens on an image and a transform, advances a simulated clock with Step, and reads the
 * component back. The checks cover the eased path, completion callbacks, both kinds of kill, a
 * stopped clock and a destroyed target.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

class SimpleTweens : public test::ClientTest {};

TEST_F(SimpleTweens, FadeAndMoveEaseToTheirEndAndComplete) {
  SceneObject& object = SceneObject::Create("Panel");
  auto& image = object.AddComponent<Image>();
  int done = 0;
  Tween::Fade(image, 0, 1)->OnComplete([&] { ++done; });
  Step(25, 0.02);
  EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-3f) << "halfway along a sine in and out";
  // At 0.7 s the sine has covered about 0.79 of the way, so alpha is near 0.21; a linear fade
  // would still be at 0.3.
  Step(10, 0.02);
  EXPECT_LT(image.GetColor().a, 0.5f - 0.2f);
  Step(20, 0.02);
  EXPECT_EQ(image.GetColor().a, 0);
  EXPECT_EQ(done, 1);

  const Ref<Tween> move = Tween::LocalMove(object.GetTransform(), {4, 0, 0}, 1);
  Step(25, 0.02);
  EXPECT_NEAR(object.GetTransform().LocalPosition().x, 2, 1e-3f);
  move->Kill();
  Step(25, 0.02);
  EXPECT_NEAR(object.GetTransform().LocalPosition().x, 2, 1e-3f) << "a kill leaves it where it was";
  Tween::LocalMove(object.GetTransform(), {0, 0, 0}, 1)->OnComplete([&] { ++done; });
  Step();
  // Read back with no Step in between, so the kill itself must set the end value, and the earlier
  // move has no frame to overwrite it.
  Tween::LocalMove(object.GetTransform(), {9, 9, 9}, 1)->Kill(true);
  EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3(9, 9, 9)) << "or at its end when it completes";
}

TEST_F(SimpleTweens, HoldOnAStoppedClockUnlessUnscaledAndEndWithTheirTarget) {
  SceneObject& object = SceneObject::Create("Mover");
  Time::SetTimeScale(0);
  const Ref<Tween> scaled = Tween::LocalMove(object.GetTransform(), {1, 0, 0}, 0.5f);
  const Ref<Tween> unscaled = Tween::LocalMove(object.GetTransform(), {0, 2, 0}, 0.5f);
  unscaled->ignoreTimeScale = true;
  // 0.6 s of unscaled time outlasts the 0.5 s tweens.
  Step(30, 0.02);
  Time::SetTimeScale(1);
  EXPECT_TRUE(scaled->IsPlaying());
  EXPECT_FALSE(unscaled->IsPlaying());
  int done = 0;
  scaled->OnComplete([&] { ++done; });
  DestroyImmediate(&object);
  Step();
  EXPECT_FALSE(scaled->IsPlaying());
  EXPECT_EQ(done, 0) << "a tween whose target is gone ends without completing";
}

}  // namespace
}  // namespace engine
