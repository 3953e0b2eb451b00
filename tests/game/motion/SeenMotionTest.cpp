/*
 * Checks components that move, connect or animate an object, by building a small scene in code and
 * stepping it a fixed number of frames. Each test adds the component under test to an object,
 * drives it with time, camera position, injected keys or direct calls, then reads the result from
 * the transform, the joint or the animator. The frame counts are chosen against the delays and
 * speeds being tested, so changing a step length means recomputing them. The projection test needs
 * no frames.
 */
#include <gmock/gmock.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderFixture.h"
#include "engine/window/Input.h"
#include "game/motion/Movers.h"
#include "game/motion/Turners.h"

namespace {

using engine::Vector3;

/// Motion that depends on what a camera sees, what a key does or what the object is joined to.
class SeenMotion : public test::RenderTest {};

TEST_F(SeenMotion, AFloaterRisesOnlyWhileSeenAfterItsDelayAndStartsAgainAboveThirty) {
  MakeCamera();
  engine::MeshRenderer& quad = MakeQuad({0, 0, 0}, 4, engine::Color::White());
  auto& floater = quad.GetSceneObject().AddComponent<PingpongMove>();
  floater.speed = 10;
  // 95 frames of 0.02 s are 1.9 s, just short of the smaller delay of 2 s. The 60 frames after
  // them bring the total to 3.1 s, past the larger delay of 3 s.
  Step(95, 0.02);
  EXPECT_EQ(quad.GetTransform().Position().y, 0) << "the delay is 2 or 3 seconds";
  Step(60, 0.02);
  const float risen = quad.GetTransform().Position().y;
  EXPECT_GT(risen, 0) << "after at most 3 seconds it rises";

  // Out of the camera's sight it waits where it is.
  quad.GetTransform().SetPosition({500, risen, 0});
  // A few frames pass before the height is recorded, so that the loss of sight has taken effect
  // first.
  Step(3, 0.02);
  const float seen = quad.GetTransform().Position().y;
  Step(30, 0.02);
  EXPECT_EQ(quad.GetTransform().Position().y, seen);

  // Back in sight it climbs past 30 and jumps back to where it woke.
  quad.GetTransform().SetPosition({0, 20, 0});
  engine::SceneObject::Find("Camera")->GetTransform().SetPosition({0, 20, -10});
  float highest = 0;
  // At speed 10 a frame of 0.02 s adds 0.2, so the climb from 20 to 30 takes about 50 of these 80
  // frames.
  for (int frame = 0; frame < 80; ++frame) {
    Step(1, 0.02);
    highest = std::max(highest, quad.GetTransform().Position().y);
    if (quad.GetTransform().Position().y == 0) break;
  }
  EXPECT_GT(highest, 29.5) << "the frame that passes 30 already puts it back";
  EXPECT_EQ(quad.GetTransform().Position(), (Vector3{0, 0, 0}));
}

TEST_F(SeenMotion, AJointConnectsToItsParentsBodyOnWaking) {
  engine::SceneObject& parent = engine::SceneObject::Create("hips");
  auto& body = parent.AddComponent<engine::Rigidbody>();
  engine::SceneObject& limb = engine::SceneObject::Create("leg", parent.GetTransform());
  auto& joint = limb.AddComponent<engine::CharacterJoint>();
  // Added after the joint, because it looks for the joint as it wakes, and on an active object
  // that happens inside AddComponent.
  limb.AddComponent<AutoConnectJoint>();
  EXPECT_EQ(joint.GetConnectedBody().Get(), &body);

  // Without a parent, or without a joint, it leaves things alone.
  engine::SceneObject& alone = engine::SceneObject::Create("alone");
  auto& free = alone.AddComponent<engine::CharacterJoint>();
  alone.AddComponent<AutoConnectJoint>();
  EXPECT_FALSE(free.GetConnectedBody());
  engine::SceneObject::Create("bare", parent.GetTransform()).AddComponent<AutoConnectJoint>();
}

TEST_F(SeenMotion, KeysAndScriptsCrossFadeTheFigureToItsMoods) {
  engine::SceneObject& figure = engine::SceneObject::Create("figure");
  auto controller = engine::New<engine::AnimatorController>();
  for (const char* name : {"idle", "shy", "talk_xushu", "happy"}) {
    auto clip = engine::New<engine::AnimationClip>();
    clip->name = name;
    clip->SetCurve("", "", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 1, 1));
    controller->states.push_back({name, clip, 1});
  }
  figure.AddComponent<engine::Animator>().SetController(controller);
  auto& moods = figure.AddComponent<XianControll>();
  const engine::Animator& animator = *figure.GetComponent<engine::Animator>();
  Step();
  ASSERT_EQ(animator.CurrentStateName(), "idle");

  const std::pair<engine::Key, const char*> keys[] = {
      {engine::Key::W, "shy"}, {engine::Key::Q, "talk_xushu"}, {engine::Key::S, "happy"}};
  for (const auto& [key, state] : keys) {
    // The key is down for exactly one frame. The 10 frames after its release last 0.2 s, twice the
    // fade.
    engine::Input::InjectKey(key, true);
    Step();
    engine::Input::InjectKey(key, false);
    Step(10, 0.02);
    EXPECT_EQ(animator.CurrentStateName(), state) << "a tenth of a second's fade";
  }
  moods.CrossFadeInFixedTime("  shy \n", 0.1f);
  Step(10, 0.02);
  EXPECT_EQ(animator.CurrentStateName(), "shy") << "the name is trimmed";
}

TEST_F(SeenMotion, AProjectionTakesTheOffsetFromTheTargetAlongTheNormal) {
  engine::SceneObject& object = engine::SceneObject::Create("object");
  object.GetTransform().SetPosition({3, 4, 5});
  engine::SceneObject& target = engine::SceneObject::Create("target");
  target.GetTransform().SetPosition({1, 1, 1});
  // The offset is (3,4,5) - (1,1,1) = (2,3,4). The normal's length of 2 must not scale the result:
  // 6 / 4 * (0,2,0) = (0,3,0).
  EXPECT_EQ(LnvasionVector3::ProjectionVector3(object, Vector3{1, 1, 1}, {0, 2, 0}), (Vector3{0, 3, 0}));
  EXPECT_EQ(LnvasionVector3::ProjectionVector3(object, target.GetTransform(), {0, 0, 1}), (Vector3{0, 0, 4}));
  EXPECT_EQ(LnvasionVector3::ProjectionVector3(object, Vector3{}, {}), (Vector3{})) << "a zero normal";
}

}  // namespace
