#include <gmock/gmock.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/base/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/window/Input.h"
#include "framework/timeline/FrameNode.h"
#include "game/camera/CameraController.h"
#include "game/testing/TestBehaviours.h"
#include "luahost/LuaTransformHelper.h"
#include "support/ClientTest.h"

namespace {

using engine::Input;
using engine::Key;
using engine::SceneObject;
using engine::Vector3;

using TestBehaviours = test::ClientTest;

TEST_F(TestBehaviours, AThrowArcsUpAndStopsInTheFirstFrameBelowItsTarget) {
  SceneObject& goal = SceneObject::Create("Goal");
  goal.GetTransform().SetPosition({0, 0, 20});
  SceneObject& stone = SceneObject::Create("Stone");
  auto& thrown = stone.AddComponent<TestAnimaton>();
  thrown.target = goal;
  Step();
  EXPECT_NEAR(thrown.verticalSpeed, 9.8f, 1e-4) << "a second up at 10 units a second over 20 units";
  EXPECT_NEAR(thrown.angle, 44.43f, 0.01f);
  float highest = 0;
  int frames = 0;
  for (; frames < 200 && stone.GetTransform().Position().y >= 0; ++frames) {
    Step();
    highest = std::max(highest, stone.GetTransform().Position().y);
  }
  ASSERT_LT(frames, 200);
  EXPECT_NEAR(highest, 4.9f, 0.15f) << "half of g over the first second";
  EXPECT_NEAR(stone.GetTransform().Position().z, 20, 0.5f) << "it lands at the target";
  const Vector3 landed = stone.GetTransform().Position();
  Step(5);
  EXPECT_EQ(stone.GetTransform().Position(), landed) << "below the target it no longer moves";
}

TEST_F(TestBehaviours, FreeMovementLetsTheLastHeldKeyWinAndPreparesTheUnits) {
  SceneObject& heroes = SceneObject::Create("hero_player");
  SceneObject& unit = SceneObject::Create("unit", heroes.GetTransform());
  unit.AddComponent<LuaTransformHelper>();
  SceneObject& camera = SceneObject::Create("3DCamera");
  SceneObject& mover = SceneObject::Create("move_obj");
  SceneObject& player = SceneObject::Create("Free");
  player.GetTransform().SetPosition({1, 0, 1});
  auto& free = player.AddComponent<FreePlayer>();
  Step();
  EXPECT_FALSE(camera.ActiveSelf());
  ASSERT_EQ(free.players.size(), 1u);
  EXPECT_TRUE(engine::Approximately(unit.GetTransform().LocalEulerAngles(), Vector3{0, 90, 0}));

  Input::InjectKey(Key::A, true);
  Input::InjectKey(Key::W, true);
  Step(1, 0.1);
  EXPECT_EQ(free.key, "w");
  EXPECT_TRUE(engine::Approximately(mover.GetTransform().Position(), Vector3{2, 0, 1})) << "own place + (d, 0, 0)";
  Input::InjectKey(Key::W, false);
  Step(1, 0.1);
  EXPECT_EQ(free.key, "a");
  EXPECT_TRUE(engine::Approximately(mover.GetTransform().Position(), Vector3{1, 0, 2}));
}

TEST_F(TestBehaviours, ASecondCrossFadePlaysTheLastClipFirstThenSamplesByHand) {
  SceneObject& body = SceneObject::Create("Body");
  auto& player = body.AddComponent<engine::Animation>();
  const char* clip = R"({"length": 0.2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.2, 4]]}]})";
  player.AddClip(engine::AnimationClip::FromJson(engine::ParseJson(clip)), "run");
  player.AddClip(engine::AnimationClip::FromJson(engine::ParseJson(clip)), "idle");
  auto& cross = body.AddComponent<AnimationCrossTest>();
  Step();
  Input::InjectKey(Key::W, true);
  Step();
  EXPECT_EQ(cross.lastAnim, "run");
  Input::InjectKey(Key::W, false);
  Step();
  Input::InjectKey(Key::W, true);
  Step();
  EXPECT_EQ(Logged("点击 _clip = run"), 2);
  EXPECT_TRUE(player.IsPlaying("run")) << "played, then faded to again";
  EXPECT_FALSE(cross.startSampleAnimation);

  Step(6);
  EXPECT_TRUE(cross.startSampleAnimation) << "stopped after the fade's 0.1 s";
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_GE(Logged(" 采样中 "), 1);
  EXPECT_GT(body.GetTransform().LocalPosition().x, 1) << "posed from the clip by hand";
  Step(10);
  EXPECT_EQ(cross.clip, "") << "past its end a clip that plays once is forgotten";
}

TEST_F(TestBehaviours, AShakeNeedsTheRolesCurvesAndAFrameNodeRunsWhenAsked) {
  data.Write("Resources/Role3d/hero/kick.data.json", R"({"class": "Curve3", "fields": {}})");
  data.Write("Resources/Role3d/hero/shakes.data.json",
             R"({"class": "ShakeCurve", "fields": {"curve3s": ["Resources/Role3d/hero/kick.data.json"]}})");
  SceneObject& rig = SceneObject::Create("EditorCamera");
  SceneObject& eye = SceneObject::Create("eye", rig.GetTransform());
  auto& shake = eye.AddComponent<vesk::CameraShake>();
  auto& controller = rig.AddComponent<EditorCameraController>();
  EXPECT_EQ(EditorCameraController::Inst.Get(), &controller);
  EXPECT_EQ(controller.m_shake.Get(), &shake);
  controller.Shake("nobody", 0);
  EXPECT_FALSE(shake.shaking) << "no curves for that role";
  controller.Shake("hero", 3);
  EXPECT_FALSE(shake.shaking) << "no such set";
  controller.Shake("hero", 0);
  EXPECT_TRUE(shake.shaking);
  controller.EnemyInjure();  // without an enemy, nothing to play

  pz::framework::AddPlane node;
  node.SetFrame(7);
  node.Run();
  EXPECT_EQ(node.Frame(), 7);
  EXPECT_EQ(Logged(" Hello Time line"), 1);
}

}  // namespace
