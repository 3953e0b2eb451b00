/*
 * Runs the behaviours used for trying things out by hand, with injected keys and stepped frames in
 * place of a person at the keyboard. The tests cover a thrown object, free movement of units,
 * loading and unloading of an asset bundle, cross-fading of animation clips, and camera shakes
 * with a frame node. Injected keys take effect in the next frame, so a key change is followed by a
 * step before its result is read. Results come from component fields, transforms and the log.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <thread>

#include "assets/AssetBundleHelper.h"
#include "assets/PoolManager.h"
#include "assets/ResourcesHelper.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/base/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/window/Input.h"
#include "framework/timeline/FrameNode.h"
#include "game/Figures.h"
#include "game/camera/CameraController.h"
#include "game/testing/TestBehaviours.h"
#include "luahost/LuaTransformHelper.h"
#include "support/Bundles.h"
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
  // The first frame works out the throw. 20 units at 10 units a second take 2 s, so the stone
  // rises for 1 s and needs 9.8 x 1 upwards; the angle is the arctangent of 9.8 / 10, about 44.4
  // degrees.
  Step();
  EXPECT_NEAR(thrown.verticalSpeed, 9.8f, 1e-4) << "a second up at 10 units a second over 20 units";
  EXPECT_NEAR(thrown.angle, 44.43f, 0.01f);
  float highest = 0;
  int frames = 0;
  // The loop ends with the first frame that finds the stone below the ground. The limit of 200
  // frames keeps a stone that never falls from hanging the test, and the assertion after the loop
  // tells the two endings apart.
  for (; frames < 200 && stone.GetTransform().Position().y >= 0; ++frames) {
    Step();
    highest = std::max(highest, stone.GetTransform().Position().y);
  }
  ASSERT_LT(frames, 200);
  // The peak after 1 s is 9.8 x 1 - 9.8 / 2 = 4.9. The tolerance covers the error of moving in
  // whole frames.
  EXPECT_NEAR(highest, 4.9f, 0.15f) << "half of g over the first second";
  EXPECT_NEAR(stone.GetTransform().Position().z, 20, 0.5f) << "it lands at the target";
  const Vector3 landed = stone.GetTransform().Position();
  Step(5);
  EXPECT_EQ(stone.GetTransform().Position(), landed) << "below the target it no longer moves";
}

TEST_F(TestBehaviours, FreeMovementLetsTheLastHeldKeyWinAndPreparesTheUnits) {
  // None of these objects is handed to the player component. It is their names that connect them,
  // so a changed name breaks the test.
  SceneObject& heroes = SceneObject::Create("hero_player");
  SceneObject& unit = SceneObject::Create("unit", heroes.GetTransform());
  SceneObject& model = SceneObject::Create("model", unit.GetTransform());
  engine::Animator& animator = vesk::figures::AddStates(model);
  // The animator starts switched off so that its being on later can be put down to the component.
  animator.SetEnabled(false);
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
  EXPECT_TRUE(animator.Enabled()) << "the units' animators are switched on";
  EXPECT_TRUE(animator.IsInState("idle"));

  // Both keys are down in the same frame, and W is the one that counts.
  Input::InjectKey(Key::A, true);
  Input::InjectKey(Key::W, true);
  Step(1, 0.1);
  EXPECT_EQ(free.key, "w");
  EXPECT_TRUE(engine::Approximately(mover.GetTransform().Position(), Vector3{2, 0, 1})) << "own place + (d, 0, 0)";
  EXPECT_TRUE(animator.IsInState("run")) << "the key that won was pressed in this frame";
  Input::InjectKey(Key::W, false);
  Step(1, 0.1);
  EXPECT_EQ(free.key, "a");
  // The offset is taken from the player's own place (1, 0, 1) and not from where the mover stood:
  // A gives (1, 0, 2), with nothing left of W's step along x.
  EXPECT_TRUE(engine::Approximately(mover.GetTransform().Position(), Vector3{1, 0, 2}));
  EXPECT_TRUE(animator.IsInState("run")) << "W was let go, but the key is now A, which is still down";
  Input::InjectKey(Key::A, false);
  Step();
  // The key keeps its last value after the release, so it cannot tell whether the units are
  // moving; the animator's state can.
  EXPECT_EQ(free.key, "a");
  EXPECT_TRUE(animator.IsInState("idle"));
}

using BundleBehaviours = TestBehaviours;

TEST_F(BundleBehaviours, TheBundleTestTicksTheLoaderLoadsOnWReturnsASecondLaterAndUnloadsOnA) {
  using pz::framework::AssetBundleHelper;
  using pz::framework::PoolManager;
  // The bundle has to be written before the tester's first frame, so that there is something to
  // load once W is pressed.
  test::BundleSet bundles;
  bundles.Add("commoneffect", {test::BundleSet::Template("CommonEffect/fx_ui_shangzhen_01.prefab")});
  bundles.Write(data, persistent);
  // Set to false first, so that the check after the step shows the tester itself turning bundles
  // on.
  pz::framework::ResourcesHelper::useAssetBundle = false;
  SceneObject::Create("Tester").AddComponent<TestDeleteBundle>();
  Step();
  EXPECT_TRUE(pz::framework::ResourcesHelper::useAssetBundle);

  // Holds a key for exactly one frame. The release is seen by the frame after it, so a later press
  // counts as a new one.
  const auto press = [&](Key key) {
    Input::InjectKey(key, true);
    Step();
    Input::InjectKey(key, false);
  };
  // Bundles are read on other threads, and nothing but the tester ticks the loader. Those threads may wait long
  // on a busy machine: the frames give them twenty seconds at least.
  const auto stepUntil = [&](const std::function<bool()>& condition) {
    // Each round waits 1 ms of real time for the loading threads but also moves game time by just
    // 1 ms. The end of the load is thus noticed early in the second for which the effect stays
    // out.
    for (int frame = 0; frame < 20000 && !condition(); ++frame) {
      Step(1, 0.001);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  };
  const auto pooled = [] { return PoolManager::Inst().HasObject("CommonEffect/fx_ui_shangzhen_01", "commoneffect"); };
  press(Key::W);
  ASSERT_TRUE(stepUntil([&] { return Logged(" fx_ui_shangzhen_01 加载完成 ") == 1; }));
  EXPECT_FALSE(pooled()) << "the effect is out for a second";
  // The looks at 0.9 s and 1.1 s stand on either side of the one second after which the effect
  // goes back to the pool.
  StepSeconds(0.9);
  EXPECT_FALSE(pooled());
  StepSeconds(0.2);
  EXPECT_TRUE(pooled()) << "and then given back";

  const auto loaded = [] { return bool(AssetBundleHelper::Inst().GetAssetBundleObjectFromCache("commoneffect")); };
  // The bundle must be in the cache at this point, or the wait for its unloading would succeed
  // without an unload.
  ASSERT_TRUE(loaded());
  press(Key::A);
  EXPECT_TRUE(stepUntil([&] { return !loaded(); })) << "unloaded after its short delay";
  EXPECT_FALSE(pooled()) << "with the pooled effect";
}

TEST_F(TestBehaviours, ASecondCrossFadePlaysTheLastClipFirstThenSamplesByHand) {
  SceneObject& body = SceneObject::Create("Body");
  auto& player = body.AddComponent<engine::Animation>();
  // The clip moves x from 0 to 4 in 0.2 s, which is 20 units a second. Both names share the same
  // curve, so the position tells how far a clip has run but not which one.
  const char* clip = R"({"length": 0.2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.2, 4]]}]})";
  player.AddClip(engine::AnimationClip::FromJson(engine::ParseJson(clip)), "run");
  player.AddClip(engine::AnimationClip::FromJson(engine::ParseJson(clip)), "idle");
  auto& cross = body.AddComponent<AnimationCrossTest>();
  Step();
  Input::InjectKey(Key::W, true);
  Step();
  EXPECT_EQ(cross.lastAnim, "run");
  // The release needs a frame of its own; without it the second press would look like one long
  // hold.
  Input::InjectKey(Key::W, false);
  Step();
  Input::InjectKey(Key::W, true);
  Step();
  EXPECT_EQ(Logged("点击 _clip = run"), 2);
  EXPECT_TRUE(player.IsPlaying("run")) << "played, then faded to again";
  EXPECT_FALSE(cross.startSampleAnimation);

  // Six frames carry the fade past its 0.1 s, after which the player is stopped and the component
  // sets the pose itself.
  Step(6);
  EXPECT_TRUE(cross.startSampleAnimation) << "stopped after the fade's 0.1 s";
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_GE(Logged(" 采样中 "), 1);
  // An x above 1 means that the sampled time is past 0.05 s.
  EXPECT_GT(body.GetTransform().LocalPosition().x, 1) << "posed from the clip by hand";
  // Ten more frames take the sampling past the clip's 0.2 s, where the name is cleared.
  Step(10);
  EXPECT_EQ(cross.clip, "") << "past its end a clip that plays once is forgotten";
}

TEST_F(TestBehaviours, AShakeNeedsTheRolesCurvesAndAFrameNodeRunsWhenAsked) {
  // The role's shake file names its curve files by path. It lists a single curve, so index 0
  // exists and index 3 does not.
  data.Write("Resources/Role3d/hero/kick.data.json", R"({"class": "Curve3", "fields": {}})");
  data.Write("Resources/Role3d/hero/shakes.data.json",
             R"({"class": "ShakeCurve", "fields": {"curve3s": ["Resources/Role3d/hero/kick.data.json"]}})");
  SceneObject& rig = SceneObject::Create("EditorCamera");
  SceneObject& eye = SceneObject::Create("eye", rig.GetTransform());
  // The shake is added before the controller, which looks for it below itself as soon as it is
  // added.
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

  // The node is run directly, without a timeline. Its frame number is kept as data and does not
  // delay the run.
  pz::framework::AddPlane node;
  node.SetFrame(7);
  node.Run();
  EXPECT_EQ(node.Frame(), 7);
  EXPECT_EQ(Logged(" Hello Time line"), 1);
}

}  // namespace
