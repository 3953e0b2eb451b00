/*
 * Renders a unit in front of a plain sky and judges battle effects by the pixels on the screen.
 * Each test repeats its effect under four settings of the battle clock: the flash and the dissolve
 * must follow that clock, while the shake and the black screen must look the same under all of
 * them. The clock is a singleton, so it is set before each pass and put back to normal speed in
 * the tear-down. A picture changes only with a frame, so a Step stands between a change and the
 * reading of its pixels.
 */
#include <gmock/gmock.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimeManager.h"
#include "game/camera/CameraController.h"
#include "game/hud/GameGlobalConfig.h"
#include "game/scenefx/EffectComponents.h"
#include "game/view/PlayerLuaViewHelper.h"

namespace vesk {
namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;

/// The battle clock at normal speed, at double speed, in slow motion and paused.
struct Clock {
  const char* what;
  float speed, scale, pause;
  /// Whether a hit flash, 0.2 s of the unit's time, still shows after 0.3 s, and a death's dissolve is still under
  /// way after 2.5 s.
  bool stillLit, stillThere;
};
// The unit's time is real time multiplied by the three factors. In 0.3 s the 0.2 s flash has had
// 0.3 s at speed 1 and 0.6 s at speed 2, but 0.06 s in slow motion and none when paused.
constexpr Clock kClocks[] = {{"at speed 1", 1, 1, 1, false, false},
                             {"at speed 2", 2, 1, 1, false, false},
                             {"in slow motion", 1, 0.2f, 1, true, true},
                             {"paused", 1, 1, 0, true, true}};

/// A unit in the middle of a sky-blue picture, seen by the rig's camera, with the black cover and the camera that
/// draws the spotlit layer over it.
class BattlePictures : public test::RenderTest {
 protected:
  static constexpr int kSpotlit = PlayerLuaViewHelper::kBlackScreenLayer;

  void SetUp() override {
    RenderTest::SetUp();
    engine::Camera& camera = MakeCamera(kSky, false);
    // The main camera leaves out the spotlit layer, which the second camera draws instead; a unit
    // on that layer would otherwise be drawn under the cover too.
    camera.cullingMask = ~(1 << kSpotlit);
    SceneObject& eye = camera.GetSceneObject();
    eye.AddComponent<ScreenEffect>();
    shake = &eye.AddComponent<CameraShake>();
    SceneObject& over = SceneObject::Create("Spotlit", eye.GetTransform());
    auto& spot = over.AddComponent<engine::Camera>();
    // Clearing depth alone keeps the picture already drawn and forgets how near it was, so the
    // cover cannot hide the spotlit units. The higher camera depth below makes this camera draw
    // last.
    spot.clearFlags = engine::ClearFlags::Depth;
    spot.cullingMask = 1 << kSpotlit;
    spot.depth = camera.depth + 1;
    engine::MeshRenderer& cover = MakeQuad({0, 0, -8}, 20, {0, 0, 0, 0.8f}, "Unlit/Transparent");
    cover.GetSceneObject().SetActive(false);
    SceneObject& rigObject = SceneObject::Create("Rig");
    // The rig is inactive while its camera and cover are assigned, so both are there when it
    // wakes.
    rigObject.SetActive(false);
    rig = &rigObject.AddComponent<CameraController>();
    rig->Camera_3D = camera;
    rig->blackScreen = cover.GetSceneObject();
    rigObject.SetActive(true);
  }
  void TearDown() override {
    // Units look for their bundles' manifest, which this client has none of.
    TakeError("主依赖文件没有找到");
    Set(kClocks[0]);
    RenderTest::TearDown();
  }

  PlayerLuaViewHelper& Unit() {
    // There is one unit at a time: a second call destroys the first unit, and a reference from the
    // earlier call must not be used after it.
    if (unit) engine::Destroy(unit->GetSceneObject());
    SceneObject& root = SceneObject::Create("hero");
    SceneObject& skinObject = SceneObject::Create("skin", root.GetTransform());
    skinObject.GetTransform().SetLocalScale({5, 5, 5});
    auto& skin = skinObject.AddComponent<engine::SkinnedMeshRenderer>();
    skin.sharedMesh = engine::Mesh::Primitive("Sphere");
    auto material = engine::Material::Create("Lit/Diffuse");
    // The colour is far from both the sky and white, so the pixel tests can tell the unit, the
    // background and a flash apart.
    material->SetColor(engine::kMainColor, {0.6f, 0.5f, 0.4f, 1});
    skin.SetSharedMaterial(material);
    unit = &root.AddComponent<PlayerLuaViewHelper>();
    unit->InitAll();
    TakeError("has no animator");
    return *unit;
  }

  static void Set(const Clock& clock) {
    TimeManager& time = TimeManager::Inst();
    time.TimeSpeed = clock.speed, time.TimeScale = clock.scale, time.TimePause = clock.pause;
    time.pause = clock.pause == 0;
  }

  // The sky colour 0.3, 0.6, 0.9 times 255 gives about 77, 153 and 230, and each channel may be
  // off by up to 5.
  static bool IsSky(Color32 c) { return std::abs(c.r - 77) < 6 && std::abs(c.g - 153) < 6 && std::abs(c.b - 230) < 6; }
  static bool IsWhite(Color32 c) { return c.r > 240 && c.g > 240 && c.b > 240; }
  static int Brightness(Color32 c) { return c.r + c.g + c.b; }

  /// The middle of the unit on the middle row, in pixels from the left; -1 without one.
  static int UnitCentre() {
    const engine::Bitmap picture = engine::ScreenCapture::Read();
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x) {
      if (IsSky(picture.At(x, kHeight / 2))) continue;
      if (first < 0) first = x;
      last = x;
    }
    return first < 0 ? -1 : (first + last) / 2;
  }

  static constexpr Color kSky{0.3f, 0.6f, 0.9f, 1};
  CameraController* rig = nullptr;
  CameraShake* shake = nullptr;
  PlayerLuaViewHelper* unit = nullptr;
};

TEST_F(BattlePictures, AHitFlashShowsForItsTimeOnTheUnitsClock) {
  for (const Clock& clock : kClocks) {
    PlayerLuaViewHelper& view = Unit();
    Set(clock);
    Step();
    const Color32 plain = Middle();
    view.BeHit();
    Step();
    EXPECT_TRUE(IsWhite(Middle())) << clock.what;
    StepSeconds(0.3);
    EXPECT_EQ(IsWhite(Middle()), clock.stillLit) << clock.what;
    if (!clock.stillLit) {
      EXPECT_TRUE(Near(Middle(), plain)) << clock.what;
    }
  }
}

TEST_F(BattlePictures, ADeathDissolvesTheUnitOnItsClock) {
  for (const Clock& clock : kClocks) {
    PlayerLuaViewHelper& view = Unit();
    Set(clock);
    Step();
    // The unit must be seen before it dies, or its absence afterwards would prove nothing.
    ASSERT_GE(UnitCentre(), 0) << clock.what;
    view.Dead();
    StepSeconds(2.5);
    EXPECT_EQ(UnitCentre() >= 0, clock.stillThere) << clock.what;
  }
}

TEST_F(BattlePictures, AShakeMovesThePictureWhateverTheBattleClockDoes) {
  auto curves = engine::New<Curve3>();
  // Both keys have the value 1, so the offset is the same at whatever moment of the ten seconds
  // the picture is read.
  curves->x_curve->SetKeys({{0, 1}, {10, 1}});
  curves->y_curve->SetKeys({{0, 0}, {10, 0}});
  Unit();
  for (const Clock& clock : kClocks) {
    Set(clock);
    Step();
    const int still = UnitCentre();
    CameraShake::Shake(curves);
    Step(2);
    EXPECT_LE(UnitCentre(), still - 3) << clock.what << ": the camera moves right, so the unit moves left";
    shake->shaking = false;
    // Ends the ten-second shake by hand. The last offset is taken off the camera before it is
    // cleared, since otherwise the next pass would start from a shifted camera.
    shake->GetTransform().SetLocalPosition(shake->GetTransform().LocalPosition() - shake->lastoffset);
    shake->lastoffset = {};
    shake->shake_timer = 0;
  }
}

TEST_F(BattlePictures, TheBlackScreenDimsTheFieldButNotTheUnitsOnItsLayer) {
  for (const Clock& clock : kClocks) {
    PlayerLuaViewHelper& view = Unit();
    Set(clock);
    Step();
    const Color32 lit = Middle();
    const Color32 field = Pixel(2, 2);
    // The cover comes on while the unit is still on its usual layer, which shows that the cover
    // does reach the middle of the picture. StartBlackTime then lifts the unit above it.
    rig->BlackScreen(true);
    Step();
    EXPECT_LT(Brightness(Middle()), Brightness(lit) / 2) << clock.what << ": a unit left on its layer is dimmed";
    view.StartBlackTime();
    Step();
    EXPECT_LT(Brightness(Pixel(2, 2)), Brightness(field) / 3) << clock.what;
    EXPECT_TRUE(Near(Middle(), lit)) << clock.what << ": the spotlit unit is drawn over the cover";
    view.OverBlackTime();
    rig->BlackScreen(false);
    Step();
    EXPECT_TRUE(Near(Pixel(2, 2), field)) << clock.what;
  }
}

}  // namespace
}  // namespace vesk
