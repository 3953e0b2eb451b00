/*
 * Exercises the camera rig and the components that sit on its cameras: view width, focus, shake,
 * following a target, dragging, sampled clips and walks along points. The rig moves its own
 * transform while a shake offsets the camera's, and the two must not disturb each other. The rig
 * and the shake component each register themselves as the current one, and static calls such as
 * Shake reach whichever is registered. A plain Step is 0.02 s long, so the frame counts below
 * stand for times: 25 frames are half a second.
 */
#include "game/camera/CameraController.h"

#include <gmock/gmock.h>

#include "app/LuaGameLaunch.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"
#include "framework/timer/TimeManager.h"
#include "game/hud/GameGlobalConfig.h"
#include "game/scenefx/EffectComponents.h"
#include "support/ClientTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using vesk::CameraController;
using vesk::CameraShake;

class CameraRig : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    Boot();
  }

  /// A rig whose 3D camera has a design view of 60 degrees at `aspect`.
  CameraController& Rig(float aspect) {
    SceneObject& rig = SceneObject::Create("Rig");
    SceneObject& eye = SceneObject::Create("Camera3D", rig.GetTransform());
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 60;
    camera.SetAspect(aspect);
    // The camera is configured and assigned before the rig wakes, because the rig takes the design
    // view and works out the widened one at that moment.
    rig.SetActive(false);
    auto& controller = rig.AddComponent<CameraController>();
    controller.Camera_3D = camera;
    rig.SetActive(true);
    return controller;
  }

  static engine::Ref<vesk::Curve3> Curves(std::vector<engine::Keyframe> x, std::vector<engine::Keyframe> y,
                                          std::vector<engine::Keyframe> z) {
    auto curves = engine::New<vesk::Curve3>();
    curves->x_curve->SetKeys(std::move(x));
    curves->y_curve->SetKeys(std::move(y));
    curves->z_curve->SetKeys(std::move(z));
    return curves;
  }
};

TEST_F(CameraRig, NarrowScreensWidenTheViewSoThatItIsAsWideAsAt16By9) {
  struct Case {
    float aspect, fov, expected;
  };
  // The half angle's tangent is scaled by 16:9 over the aspect. At 4:3 that is tan 30° times
  // 1.333, or 0.770, which gives 75.18 degrees. Screens of 16:9 and wider keep their angle.
  for (const Case& c :
       {Case{4.0f / 3, 60, 75.18f}, Case{16.0f / 9, 60, 60}, Case{21.0f / 9, 60, 60}, Case{9.0f / 16, 40, 98.0f}}) {
    EXPECT_NEAR(CameraController::CameraView(c.aspect, c.fov), c.expected, 0.05f) << c.aspect;
  }
  CameraController& rig = Rig(4.0f / 3);
  EXPECT_NEAR(rig.Camera_3D->fieldOfView, 75.18f, 0.05f);
  // The design angle is kept apart from the camera's field, which now holds the widened one;
  // widening the camera's value a second time would go too far.
  EXPECT_EQ(rig.baseFov, 60);
  EXPECT_EQ(CameraController::Inst().Get(), &rig);
}

TEST_F(CameraRig, AFocusNarrowsTheViewAndReturnsToTheWidenedViewOfANarrowScreen) {
  CameraController& rig = Rig(4.0f / 3);
  SceneObject& unit = SceneObject::Create("Unit");
  unit.GetTransform().SetPosition({3, 0, 0});
  rig.Focus(unit.GetTransform());
  Step(5);
  EXPECT_LT(rig.Camera_3D->fieldOfView, 60);
  EXPECT_GT(rig.GetSceneObject().GetTransform().Position().x, 1);
  Step(60);
  EXPECT_FALSE(rig.FocusTarget);
  // The tolerance of 1.5 still tells the widened 75.18 degrees from the design view of 60, to
  // which a focus must not return on this screen.
  EXPECT_NEAR(rig.Camera_3D->fieldOfView, 75.18f, 1.5f) << "the view of this screen, not the design view";
}

TEST_F(CameraRig, AScreenShorterThan1080PixelsMovesTheAdjustedCameraBack) {
  SceneObject& eye = SceneObject::Create("Eye");
  eye.AddComponent<engine::Camera>();
  auto& screen = eye.AddComponent<vesk::CameraAutoScreen>();
  ASSERT_EQ(engine::Screen::Height(), 720);
  EXPECT_NEAR(eye.GetTransform().Position().z, -1.2857f, 1e-4f);
  // Adding the component has already shifted the camera once. The shift is added to the current
  // position, so a second call doubles it from -1.2857 to -2.5714.
  screen.ResetScreen();
  EXPECT_NEAR(eye.GetTransform().Position().z, -2.5714f, 1e-4f) << "each call shifts again";
}

TEST_F(CameraRig, AShakeMovesTheCameraByItsCurvesOnTopOfItsOwnMotion) {
  SceneObject& eye = SceneObject::Create("Eye");
  eye.AddComponent<engine::Camera>();
  auto& effect = eye.AddComponent<vesk::ScreenEffect>();
  // Switched off first, so that the checks below show whether the shake itself turns it on.
  effect.SetEnabled(false);
  auto& shake = eye.AddComponent<CameraShake>();
  ASSERT_EQ(CameraShake::cur_camera().Get(), &shake);
  // The x curve holds 0.5 for one second and the z curve has no keys. The position is therefore
  // easy to predict, and the shake is over after 1.1 s.
  CameraShake::Shake(Curves({{0, 0.5f}, {1, 0.5f}}, {{0, 0}, {1, 0}}, {}));
  Step();
  EXPECT_TRUE(engine::Approximately(eye.GetTransform().Position(), {0.5f, 0, 0}));
  // Another mover shifts the camera in the middle of the shake. The shake takes back its last
  // offset before adding the new one, so x stays at 0.5 and does not grow to 1, and the 2 in y is
  // kept.
  eye.GetTransform().SetPosition(eye.GetTransform().Position() + Vector3{0, 2, 0});
  Step();
  EXPECT_TRUE(engine::Approximately(eye.GetTransform().Position(), {0.5f, 2, 0})) << "its own motion survives";
  EXPECT_FALSE(effect.Enabled()) << "no depth, no screen effect";
  StepSeconds(1.1);
  EXPECT_FALSE(shake.shaking);

  // Here the z curve rises to 1, and this depth is what switches the screen effect on.
  CameraShake::Shake(Curves({}, {{0, 0}, {1, 0}}, {{0, 0}, {0.5f, 1}}));
  Step(3);
  EXPECT_TRUE(effect.Enabled());
}

TEST_F(CameraRig, OnlyTheRegisteredShakeComponentClearsItselfWhenDestroyed) {
  SceneObject& old = SceneObject::Create("Old");
  old.AddComponent<engine::Camera>();
  old.AddComponent<CameraShake>();
  SceneObject& eye = SceneObject::Create("New");
  eye.AddComponent<engine::Camera>();
  auto& current = eye.AddComponent<CameraShake>();
  engine::Destroy(old);
  // The later component has taken over the registration, so the end of the older one must leave it
  // alone; clearing it without a comparison would make the next Shake reach nothing.
  Step();
  EXPECT_EQ(CameraShake::cur_camera().Get(), &current);
  CameraShake::Shake(Curves({{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}, {}));
  EXPECT_TRUE(current.shaking);
}

TEST_F(CameraRig, ATargetAfterNoneIsReachedByAGlideAndAReplacedOneIsJumpedTo) {
  CameraController& rig = Rig(16.0f / 9);
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B");
  a.GetTransform().SetPosition({4, 0, 0});
  b.GetTransform().SetPosition({-4, 0, 2});
  rig.camera_move = true;
  // One frame without a target comes first, so the rig sees the change from none to A, which is
  // the case that glides.
  Step();
  rig.Target = a.GetTransform();
  Step(25);
  const float halfway = rig.GetSceneObject().GetTransform().Position().x;
  EXPECT_GT(halfway, 0.5f);
  EXPECT_LT(halfway, 3.9f);
  Step(30);
  EXPECT_EQ(rig.GetSceneObject().GetTransform().Position(), (Vector3{4, 0, 0}));
  rig.Target = b.GetTransform();
  // A single frame is enough here: going straight from A to B is a jump, with no glide between.
  Step();
  EXPECT_EQ(rig.GetSceneObject().GetTransform().Position(), (Vector3{-4, 0, 2}));
}

TEST_F(CameraRig, DraggingMovesTheRigByThePointersWayInsideItsRectangle) {
  CameraController& rig = Rig(16.0f / 9);
  engine::Transform& at = rig.GetSceneObject().GetTransform();
  SceneObject& low = SceneObject::Create("LeftTop");
  SceneObject& high = SceneObject::Create("RightBottom");
  low.GetTransform().SetPosition({-3, 0, -3});
  high.GetTransform().SetPosition({3, 0, 3});
  rig.left_top_area = low.GetTransform();
  rig.right_bottom_area = high.GetTransform();
  rig.CanDrag = true;
  // Scales the drag along x, so the rig should go twice the pointer's way.
  rig.x_drag = 2;
  // Makes one whole drag and returns the pointer's way in the world. The press gets a frame of its
  // own before the move, so the rig has a starting point to measure from.
  const auto press = [&](engine::Vector2 from, engine::Vector2 to) {
    engine::Input::InjectMouseMove(from);
    engine::Input::InjectMouseButton(0, true);
    Step();
    // The pointer's way in the world, 11.8 units before the camera as it stood when the pointer moved.
    const Vector3 way = rig.Camera_3D->ScreenToWorldPoint({to.x, to.y, -11.8f}) -
                        rig.Camera_3D->ScreenToWorldPoint({from.x, from.y, -11.8f});
    engine::Input::InjectMouseMove(to);
    Step();
    engine::Input::InjectMouseButton(0, false);
    Step();
    return way;
  };
  const Vector3 way = press({100, 100}, {110, 100});
  ASSERT_NE(way.x, 0);
  EXPECT_NEAR(at.Position().x, 2 * way.x, 1e-4) << "twice the pointer's way along x";
  EXPECT_EQ(at.Position().y, 0);
  // Twenty long drags in the same direction would carry the rig far out. The size of x is checked
  // without its sign, as the way may point to either side.
  for (int i = 0; i < 20; ++i) press({100, 100}, {400, 100});
  EXPECT_LE(std::abs(at.Position().x), 3) << "held inside the rectangle";

  // A press on a followed target drops the target after a fifth of a second, and moves nothing before.
  SceneObject& hero = SceneObject::Create("Hero");
  rig.Target = hero.GetTransform();
  const Vector3 before = at.Position();
  engine::Input::InjectMouseButton(0, true);
  Step();
  engine::Input::InjectMouseMove({300, 200});
  // The button has now been held for six frames, 0.12 s, which is short of the fifth of a second;
  // ten more make 0.32 s. The pointer has moved meanwhile, yet the rig must stay where it is.
  Step(5);
  EXPECT_TRUE(rig.Target);
  EXPECT_EQ(at.Position(), before);
  Step(10);
  EXPECT_FALSE(rig.Target);
  engine::Input::InjectMouseButton(0, false);
  Step();
}

TEST_F(CameraRig, TheRigWalksItsPointsInTurnAndSamplesItsClips) {
  auto controller = engine::New<engine::AnimatorController>();
  for (const auto& [name, loops] : {std::pair{"rest", true}, std::pair{"rise", false}, std::pair{"sway", true}}) {
    auto clip = engine::New<engine::AnimationClip>();
    clip->name = name;
    clip->wrapMode = loops ? engine::ClipWrapMode::Loop : engine::ClipWrapMode::Once;
    // The clip "rest" is bound to a child called "Nothing", so it leaves the rig's scale alone.
    // The other two raise the rig's own y scale from 1 to 5 within a second, and differ in whether
    // they loop.
    clip->SetCurve(std::string(name) == "rest" ? "Nothing" : "", "", "localScale.y",
                   engine::AnimationCurve::Linear(0, 1, 1, 5));
    controller->states.push_back({name, clip, 1});
  }
  CameraController& rig = Rig(16.0f / 9);
  engine::Transform& at = rig.GetSceneObject().GetTransform();
  rig.GetSceneObject().AddComponent<engine::Animator>().SetController(controller);
  rig.Init();  // the clips are taken as the rig wakes

  rig.PlayAnim("rise");
  EXPECT_EQ(at.LocalScale().y, 1) << "sampled at once at 0";
  Step(25);
  EXPECT_NEAR(at.LocalScale().y, 3, 0.01);
  Step(30);
  EXPECT_FALSE(rig.running) << "a clip that does not loop ends";
  rig.PlayAnim("sway");
  // 55 frames are 1.1 s, so the looping clip is 0.1 s into its second round and the scale is near
  // 1.4.
  Step(55);
  EXPECT_TRUE(rig.running);
  EXPECT_LT(at.LocalScale().y, 2) << "a looping one starts again";
  rig.Clear();
  rig.PlayAnim("missing");
  EXPECT_FALSE(rig.running);

  // Makes a mark in the scene and a point that refers to it; the seconds are the time taken to
  // reach this point from the one before.
  const auto point = [](const char* name, Vector3 where, Vector3 facing, float seconds) {
    SceneObject& mark = SceneObject::Create(name);
    mark.GetTransform().SetPosition(where);
    mark.GetTransform().SetForward(facing);
    auto made = engine::New<vesk::CameraMovePoint>();
    made->pos = mark.GetTransform();
    made->time = seconds;
    return made;
  };
  rig.usePoints = true;
  // A none entry, at the start or between points, is passed over.
  rig.points = {nullptr, point("P0", {0, 0, 0}, {0, 0, 1}, 1), point("P1", {4, 0, 0}, {1, 0, 0}, 1), nullptr,
                point("P2", {4, 0, 8}, {1, 0, 0}, 2)};
  // Puts the rig on the first real point without waiting for a frame, passing over the none entry
  // at the front.
  rig.ResetStart();
  EXPECT_EQ(at.Position(), (Vector3{0, 0, 0})) << "at the first point at once";
  Step(1);
  Step(25);
  EXPECT_NEAR(at.Position().x, 2, 0.1) << "half way to the second point in half its time";
  Step(26);
  EXPECT_NEAR(at.Position().x, 4, 1e-4);
  EXPECT_TRUE(engine::Approximately(at.Forward(), Vector3{1, 0, 0}));
  Step(50);
  // The leg is 8 units in 2 s, or 0.08 a frame, so the tolerance of 0.2 allows for a frame or two
  // spent on the change of points.
  EXPECT_NEAR(at.Position().z, 4, 0.2) << "the third point takes two seconds";
  Step(60);
  EXPECT_EQ(at.Position(), (Vector3{4, 0, 8}));
  EXPECT_FALSE(rig.curPoint) << "after the last point the rig rests";
  Step(10);
  EXPECT_EQ(at.Position(), (Vector3{4, 0, 8}));
}

}  // namespace

namespace {

TEST_F(CameraRig, HidingTheGameHidesTheRigsFocusAndUiCameras) {
  CameraController& rig = Rig(16.0f / 9);
  SceneObject& focus = SceneObject::Create("FocusCamera", rig.GetSceneObject().GetTransform());
  SceneObject& ui = SceneObject::Create("UI");
  rig.focusCamera = focus.AddComponent<engine::Camera>();
  rig.Camera_UI = ui.AddComponent<engine::Camera>();
  // The pause goes through the launcher and not through the rig, and reaches the cameras that the
  // rig's fields name at that moment, although they were assigned after it woke. Resuming must
  // bring both back.
  LuaGameLaunch::Instance().PauseGame();
  EXPECT_FALSE(focus.ActiveSelf());
  EXPECT_FALSE(ui.ActiveSelf());
  LuaGameLaunch::Instance().ResumeGame();
  EXPECT_TRUE(focus.ActiveSelf());
  EXPECT_TRUE(ui.ActiveSelf());
}

}  // namespace
