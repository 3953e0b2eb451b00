/*
 * Exercises the camera components of a scene by building small object trees, stepping simulated
 * frames and checking poses, masks, animator states and Lua events. The fixture boots the client
 * before each test, so Lua chunks can reach components by object name or through a Host singleton.
 * Many tests share one formation rig, which is built inactive, wired up and then woken, because
 * its wake code already uses the wired fields. After that the usual order is to set fields, step
 * time, then assert. Calls from C++ and from Lua act on the same live components.
 */
#include "game/world/SceneCameras.h"

#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "engine/physics/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layers.h"
#include "game/Figures.h"
#include "game/anim/PlayerLuaAnimator.h"
#include "game/motion/Movers.h"
#include "game/view/PlayerLuaViewHelper.h"
#include "game/world/PointerListeners.h"
#include "game/world/Scene.h"
#include "support/ClientTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using vesk::WuXingZhenCamera;

class SceneCameras : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    Boot();
  }

  /// The formation scene: the walkable "Trigger", the click bridge on "Scene" and the rig with its event relay.
  WuXingZhenCamera& Formation() {
    // Created only if absent, because the tap test makes its own "Trigger" box first and the rig
    // has to work with that one.
    if (!SceneObject::Find("Trigger")) SceneObject::Create("Trigger");
    SceneObject::Create("Scene").AddComponent<vesk::Scene3DObjectClickHelper>();
    SceneObject& rig = SceneObject::Create("Rig");
    // The relay hangs below the rig before the camera is added. No test assigns mEventMgr, so the
    // camera has to find the relay itself when it wakes.
    SceneObject& relay = SceneObject::Create("Relay", rig.GetTransform());
    relay.AddComponent<vesk::AnimEventMgr>();
    SceneObject& gate = SceneObject::Create("EnterTrigger");
    // Switched off while the camera is added, so that waking waits until enterTrigger is set.
    // Waking earlier would leave the camera without the gate it hides.
    rig.SetActive(false);
    auto& camera = rig.AddComponent<WuXingZhenCamera>();
    camera.enterTrigger = gate;
    rig.SetActive(true);
    return camera;
  }
};

TEST_F(SceneCameras, TheFormationCameraKeepsToTheFiguresXWithinItsRange) {
  WuXingZhenCamera& camera = Formation();
  SceneObject& figure = SceneObject::Create("Figure");
  camera.SetFollow(figure.GetTransform());
  camera.GetTransform().SetPosition({0, 5, -7});
  // The camera's x is clamped to -8..22: a figure at 30 gives 22, one at -10 gives -8, and 5
  // passes through unchanged. The figure's y of 1 and z of 3 must not reach the camera, which
  // keeps its own 5 and -7.
  for (const auto& [x, expected] : std::vector<std::pair<float, float>>{{30, 22}, {-10, -8}, {5, 5}, {22, 22}}) {
    figure.GetTransform().SetPosition({x, 1, 3});
    Step();
    EXPECT_EQ(camera.GetTransform().Position(), (Vector3{expected, 5, -7})) << x;
  }
  // Find passes over inactive objects, so an empty result here means the gate was switched off.
  EXPECT_FALSE(SceneObject::Find("EnterTrigger")) << "the entry trigger is hidden on wake";
}

TEST_F(SceneCameras, TheFormationPassesItsEventsAndReachedObjectsToLua) {
  WuXingZhenCamera& camera = Formation();
  // Each handler notes its key and the text it receives, so the one string compared further down
  // covers both the order of events and their arguments.
  Lua(R"(
    seen = {}
    local bridge = engine.SceneObject.Find("Scene"):GetComponent("Scene3DObjectClickHelper")
    for _, key in ipairs({"StopMove", "AnimOver", "ScreenBlack"}) do
      bridge:Register(key, function(object, text) seen[#seen + 1] = key .. " " .. text end)
    end
  )");
  EXPECT_EQ(camera.mClickHelper->mCamera.Get(), &camera);
  camera.mEventMgr->ScreenBlack();
  camera.mEventMgr->AnimOver();
  EXPECT_FALSE(camera.mEventMgr->GetSceneObject().ActiveSelf()) << "the relay goes out after the animation";
  SceneObject& stone = SceneObject::Create("Stone");
  // First of three identical calls. No figure is followed yet, so this one must send nothing.
  camera.AutoFindPoint(stone);
  camera.SetFollow(SceneObject::Create("Figure").GetTransform());
  // The argument says whether movement is allowed: false locks the figure, true frees it. The call
  // after this is therefore dropped, and the one after LockMove(true) yields the single "StopMove
  // Stone".
  camera.LockMove(false);
  camera.AutoFindPoint(stone);
  camera.LockMove(true);
  camera.AutoFindPoint(stone);
  EXPECT_EQ(Lua<std::string>("return table.concat(seen, ',')"), "ScreenBlack Scene,AnimOver Scene,StopMove Stone")
      << "only with a figure and while it may move";
  // Undoes the hiding done by AnimOver, so the relay can serve another run of the animation.
  camera.ResetAllSceneObj();
  EXPECT_TRUE(camera.mEventMgr->GetSceneObject().ActiveSelf());
}

TEST_F(SceneCameras, ATapOnTheTriggerWalksTheFigureUnlessMovingIsLocked) {
  const engine::Ref<engine::NavMesh> mesh = test::ActivateField();
  // Must come before Formation(), which then reuses this box. Its centre at -0.1 and height of 0.2
  // put the top face at y = 0, where the clicks are aimed.
  test::Box("Trigger", {0, -0.1f, 0}, {20, 0.2f, 20});
  WuXingZhenCamera& camera = Formation();
  const engine::Camera& eye = test::LookDown(SceneObject::Create("Eyes"));
  SceneObject& figure = SceneObject::Create("Figure");
  figure.AddComponent<engine::NavMeshAgent>().Warp({-4, 0, -4});
  camera.SetFollow(figure.GetTransform());
  camera.LockMove(false);
  // OnScreen turns a world point into the pixel at which this camera shows it, so the click passes
  // through the real picking path. The frames after it let the input be handled.
  engine::Input::InjectClick(test::OnScreen(eye, {4, 0, -4}));
  Step(3);
  EXPECT_FALSE(figure.GetComponent<engine::NavMeshAgent>()->HasPath()) << "locked";
  camera.LockMove(true);
  engine::Input::InjectClick(test::OnScreen(eye, {4, 0, -4}));
  Step(3);
  EXPECT_NEAR(camera.moveTarget.x, 4, 0.1f);
  // The way is a straight 8 units along z = -4, so the agent has to average about 2 units a second
  // to be there in time.
  StepSeconds(4);
  EXPECT_NEAR(figure.GetTransform().Position().x, 4, 0.1f);
  EXPECT_NEAR(figure.GetTransform().Position().z, -4, 0.1f);
}

TEST_F(SceneCameras, TheFiguresAnimatorRunsWhileItsAgentMovesAndIdlesWhenItStops) {
  const engine::Ref<engine::NavMesh> mesh = test::ActivateField();
  WuXingZhenCamera& camera = Formation();
  SceneObject& figure = SceneObject::Create("Figure");
  auto& agent = figure.AddComponent<engine::NavMeshAgent>();
  agent.Warp({-4, 0, -4});
  auto& view = figure.AddComponent<vesk::PlayerLuaViewHelper>();
  view.m_animator = engine::New<vesk::PlayerLuaAnimator>();
  engine::Animator& animator = vesk::figures::AddStates(figure);
  view.m_animator->Init(nullptr, animator, figure);
  camera.SetFollow(figure.GetTransform());
  Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");
  // The destination goes straight to the agent, with no click and no call on the camera. isRuning
  // must therefore come from the camera watching the agent it follows.
  agent.SetDestination({4, 0, -4});
  Step(3);
  EXPECT_TRUE(camera.isRuning);
  EXPECT_EQ(animator.CurrentStateName(), "run") << "a fade of no time";
  StepSeconds(4);
  EXPECT_FALSE(camera.isRuning);
  EXPECT_EQ(animator.CurrentStateName(), "idle");
}

TEST_F(SceneCameras, ScriptsCrossFadeTheOpeningAndLoginAnimatorsWhenTheyAreSet) {
  WuXingZhenCamera& camera = Formation();
  SceneObject& stones = SceneObject::Create("Stones");
  engine::Animator& opening = vesk::figures::AddStates(stones);
  SceneObject& eye = SceneObject::Create("Login");
  eye.SetActive(false);
  auto& login = eye.AddComponent<vesk::LoginCamera>();
  eye.SetActive(true);
  Step();
  // Both calls run before any animator is assigned. They must neither raise a Lua error nor start
  // a fade.
  Lua(R"(
    camera = engine.SceneObject.Find("Rig"):GetComponent("WuXingZhenCamera")
    camera:PlayOpenSceneAnim("run", 0.5)
    Host.LoginCamera.Inst:ChangeAnim("run", 0.5)
  )");
  EXPECT_EQ(opening.CurrentStateName(), "idle") << "neither camera has the animator yet";
  // Both cameras drive the same animator, so the login camera's fade back to "idle" starts from
  // the "run" state that the opening fade reached.
  camera.shitou_Anim = opening;
  login.m_animtor = opening;
  Lua(R"(camera:PlayOpenSceneAnim("run", 0.5))");
  // Five frames of 0.05 s are 0.25 s, inside the 0.5 s fade. Six more make 0.55 s, just past its
  // end.
  Step(5, 0.05);
  EXPECT_TRUE(opening.IsInTransition()) << "a quarter of a fixed half second";
  Step(6, 0.05);
  EXPECT_EQ(opening.CurrentStateName(), "run");
  Lua(R"(Host.LoginCamera.Inst:ChangeAnim("idle", 0.5))");
  Step(5, 0.05);
  EXPECT_TRUE(opening.IsInTransition());
  Step(6, 0.05);
  EXPECT_EQ(opening.CurrentStateName(), "idle");
}

TEST_F(SceneCameras, AProjectorsCameraDrawsItsShadowCastersIntoItsTexture) {
  SceneObject& lamp = SceneObject::Create("Lamp");
  // Kept inactive until size, layer mask and texture are set, because the camera is configured
  // from them on wake.
  lamp.SetActive(false);
  lamp.AddComponent<engine::Projector>().orthographicSize = 3.5f;
  auto& shadows = lamp.AddComponent<vesk::ProjectorCamera>();
  shadows.shadowCasterLayer = 1 << engine::Layers::NameToLayer("hero");
  shadows._renderTex = engine::New<engine::RenderTexture>(64, 64);
  lamp.SetActive(true);
  // The test adds no Camera itself, so finding one shows that ProjectorCamera created it. The
  // assertion stops the test before an empty handle is used.
  const engine::Handle<engine::Camera> eye = lamp.GetComponent<engine::Camera>();
  ASSERT_TRUE(eye);
  EXPECT_EQ(eye->cullingMask, shadows.shadowCasterLayer);
  EXPECT_TRUE(eye->orthographic);
  EXPECT_EQ(eye->orthographicSize, 3.5f);
  EXPECT_EQ(eye->clearFlags, engine::ClearFlags::SolidColor);
  EXPECT_EQ(eye->backgroundColor, (engine::Color{1, 1, 1, 0}));
  EXPECT_EQ(eye->targetTexture.Get(), shadows._renderTex.Get());
}

TEST_F(SceneCameras, TheSmokeShrinksIntoPlaceAndCompletesOnce) {
  WuXingZhenCamera& camera = Formation();
  camera.smokeEffect = SceneObject::Create("Smoke");
  Lua(R"(
    done = 0
    camera = engine.SceneObject.Find("Rig"):GetComponent("WuXingZhenCamera")
    camera:SmokeAnim(2, function() done = done + 1 end)
  )");
  // Checked without a step: SmokeAnim sets the starting scale at once, three times the final one
  // (1.58 * 3 = 4.74).
  EXPECT_TRUE(engine::Approximately(camera.smokeEffect->GetTransform().LocalScale(), {4.74f, 3.6f, 6.45f}));
  StepSeconds(1);
  // Halfway through the two seconds a linear shrink gives (4.74 + 1.58) / 2 = 3.16. The tolerance
  // allows for frames that do not land exactly on one second.
  EXPECT_NEAR(camera.smokeEffect->GetTransform().LocalScale().x, 3.16f, 0.05f);
  StepSeconds(1.1);
  EXPECT_TRUE(engine::Approximately(camera.smokeEffect->GetTransform().LocalScale(), {1.58f, 1.2f, 2.15f}));
  // An extra update after the end must not run the callback again, hence the count of 1.
  Lua("camera:UpdateSmoke()");
  EXPECT_EQ(Lua<int>("return done"), 1);
}

TEST_F(SceneCameras, FetchingAnItemOutsideTheListIsALuaError) {
  WuXingZhenCamera& camera = Formation();
  camera.itemList = {SceneObject::Create("First")};
  Lua("camera = engine.SceneObject.Find('Rig'):GetComponent('WuXingZhenCamera')");
  EXPECT_EQ(Lua<std::string>("return camera:GetGameObject(0).name"), "First");
  // Indices count from zero even when called from Lua, so with one item both -1 and 1 are out of
  // range. The error text has to name the method.
  for (const char* index : {"-1", "1"}) {
    EXPECT_THAT(LuaError(std::string("camera:GetGameObject(") + index + ")"), testing::HasSubstr("GetGameObject"))
        << index;
  }
}

TEST_F(SceneCameras, TheLoginCameraDrawsOneLayer) {
  SceneObject& eye = SceneObject::Create("Login");
  auto& view = eye.AddComponent<engine::Camera>();
  eye.SetActive(false);
  eye.AddComponent<vesk::LoginCamera>().m_camera = view;
  // Waking clears the mask of the assigned camera. SetLayer then replaces it with the single bit
  // of the named layer.
  eye.SetActive(true);
  EXPECT_EQ(view.cullingMask, 0) << "nothing until a script picks a layer";
  Lua(R"(Host.LoginCamera.Inst:SetLayer("hero"))");
  EXPECT_EQ(view.cullingMask, 1 << engine::Layers::NameToLayer("hero"));
}

TEST_F(SceneCameras, TheOpeningShotGlidesThenTheSwitchResetsCameraAndRoot) {
  SceneObject& eye = SceneObject::Create("Eye");
  SceneObject& goal = SceneObject::Create("Goal");
  goal.GetTransform().SetPosition({4, 2, 0});
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& land = SceneObject::Create("Land");
  land.GetTransform().SetPosition({-30, 0, 0});
  auto& shot = eye.AddComponent<vesk::CameraMove>();
  shot.target = goal.GetTransform();
  shot.root = root;
  shot.land = land.AddComponent<MoveLand>();
  Step();
  shot.StartMove();
  StepSeconds(1.1);
  EXPECT_TRUE(engine::Approximately(eye.GetTransform().Position(), {4, 2, 0}));
  // The switch takes effect about a second later: startMove still holds at 0.9 s and is cleared by
  // 1.1 s. Arriving at the goal does not clear it, and the root and the eye end at fixed positions
  // unrelated to the goal.
  shot.QiePing();
  StepSeconds(0.9);
  EXPECT_TRUE(shot.startMove);
  StepSeconds(0.2);
  EXPECT_FALSE(shot.startMove);
  EXPECT_TRUE(engine::Approximately(root.GetTransform().Position(), {9.8f, -3.6f, -7.1f}));
  EXPECT_TRUE(engine::Approximately(eye.GetTransform().Position(), {2.04f, 10.3f, 5.35f}));
}

TEST_F(SceneCameras, ACopyCameraTakesItsTargetsPoseAndView) {
  SceneObject& source = SceneObject::Create("Source");
  auto& original = source.AddComponent<engine::Camera>();
  original.fieldOfView = 35;
  source.GetTransform().SetPosition({1, 2, 3});
  SceneObject& copy = SceneObject::Create("Copy");
  copy.AddComponent<engine::Camera>();
  copy.AddComponent<vesk::CameraAutoCopy>().target = original;
  // The copy is never placed by hand, so its pose and its field of view of 35 can only come from
  // the target.
  Step(2);
  EXPECT_EQ(copy.GetTransform().Position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(copy.GetComponent<engine::Camera>()->fieldOfView, 35);
}

}  // namespace
