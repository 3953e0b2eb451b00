#include "game/camera/CameraController.h"

#include <gmock/gmock.h>

#include "app/LuaGameLaunch.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/render/Camera.h"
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
  for (const Case& c :
       {Case{4.0f / 3, 60, 75.18f}, Case{16.0f / 9, 60, 60}, Case{21.0f / 9, 60, 60}, Case{9.0f / 16, 40, 98.0f}}) {
    EXPECT_NEAR(CameraController::CameraView(c.aspect, c.fov), c.expected, 0.05f) << c.aspect;
  }
  CameraController& rig = Rig(4.0f / 3);
  EXPECT_NEAR(rig.Camera_3D->fieldOfView, 75.18f, 0.05f);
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
  EXPECT_NEAR(rig.Camera_3D->fieldOfView, 75.18f, 1.5f) << "the view of this screen, not the design view";
}

TEST_F(CameraRig, AScreenShorterThan1080PixelsMovesTheAdjustedCameraBack) {
  SceneObject& eye = SceneObject::Create("Eye");
  eye.AddComponent<engine::Camera>();
  auto& screen = eye.AddComponent<vesk::CameraAutoScreen>();
  ASSERT_EQ(engine::Screen::Height(), 720);
  EXPECT_NEAR(eye.GetTransform().Position().z, -1.2857f, 1e-4f);
  screen.ResetScreen();
  EXPECT_NEAR(eye.GetTransform().Position().z, -2.5714f, 1e-4f) << "each call shifts again";
}

TEST_F(CameraRig, AShakeMovesTheCameraByItsCurvesOnTopOfItsOwnMotion) {
  SceneObject& eye = SceneObject::Create("Eye");
  eye.AddComponent<engine::Camera>();
  auto& effect = eye.AddComponent<vesk::ScreenEffect>();
  effect.SetEnabled(false);
  auto& shake = eye.AddComponent<CameraShake>();
  ASSERT_EQ(CameraShake::cur_camera().Get(), &shake);
  CameraShake::Shake(Curves({{0, 0.5f}, {1, 0.5f}}, {{0, 0}, {1, 0}}, {}));
  Step();
  EXPECT_TRUE(engine::Approximately(eye.GetTransform().Position(), {0.5f, 0, 0}));
  eye.GetTransform().SetPosition(eye.GetTransform().Position() + Vector3{0, 2, 0});
  Step();
  EXPECT_TRUE(engine::Approximately(eye.GetTransform().Position(), {0.5f, 2, 0})) << "its own motion survives";
  EXPECT_FALSE(effect.Enabled()) << "no depth, no screen effect";
  StepSeconds(1.1);
  EXPECT_FALSE(shake.shaking);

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
  Step();
  rig.Target = a.GetTransform();
  Step(25);
  const float halfway = rig.GetSceneObject().GetTransform().Position().x;
  EXPECT_GT(halfway, 0.5f);
  EXPECT_LT(halfway, 3.9f);
  Step(30);
  EXPECT_EQ(rig.GetSceneObject().GetTransform().Position(), (Vector3{4, 0, 0}));
  rig.Target = b.GetTransform();
  Step();
  EXPECT_EQ(rig.GetSceneObject().GetTransform().Position(), (Vector3{-4, 0, 2}));
}

}  // namespace

namespace {

TEST_F(CameraRig, HidingTheGameHidesTheRigsFocusAndUiCameras) {
  CameraController& rig = Rig(16.0f / 9);
  SceneObject& focus = SceneObject::Create("FocusCamera", rig.GetSceneObject().GetTransform());
  SceneObject& ui = SceneObject::Create("UI");
  rig.focusCamera = focus.AddComponent<engine::Camera>();
  rig.Camera_UI = ui.AddComponent<engine::Camera>();
  LuaGameLaunch::Instance().PauseGame();
  EXPECT_FALSE(focus.ActiveSelf());
  EXPECT_FALSE(ui.ActiveSelf());
  LuaGameLaunch::Instance().ResumeGame();
  EXPECT_TRUE(focus.ActiveSelf());
  EXPECT_TRUE(ui.ActiveSelf());
}

}  // namespace
