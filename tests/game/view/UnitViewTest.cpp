/*
 * Drives a real PlayerLuaViewHelper on a small hand-built model and checks what reaches the
 * materials, transforms and layers. A test starts an effect by a direct call, steps frames of a
 * fixed length and then reads the result from the first material or the body. Effect times are
 * counted in frames, so the step length and the factors of TimeManager decide the expected
 * numbers. The clock, Config, the shader level and the bundle flag are shared statics, which is
 * why tests put several of them back before they end.
 */
#include "game/view/PlayerLuaViewHelper.h"

#include <gmock/gmock.h>

#include "assets/AssetLoaderHelper.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimeManager.h"
#include "game/BattleContent.h"
#include "game/anim/PlayerLuaAnimator.h"
#include "game/hud/GameGlobalConfig.h"

namespace vesk {
namespace {

using engine::Material;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using pz::framework::AssetLoaderHelper;

constexpr engine::PropertyId kAlpha = "_FeedBackAlpha";
constexpr engine::PropertyId kDissolve = "_Dissolvability";

/// A unit's model: a body with a skinned part of two materials, a shadow, a head and the effect points.
struct Unit {
  // Two materials let a test tell a change of the first slot from a change of every slot. The
  // second "body", below the skin, repeats a name on purpose, so that the lookup by name has
  // something to confuse. The view is added after its parts, so the whole model is there whenever
  // it looks.
  explicit Unit(int camp = 1) : root(SceneObject::Create("hero")) {
    SceneObject& bodyObject = Child(root, "body");
    SceneObject& skinObject = Child(bodyObject, "skin");
    skin = &skinObject.AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMaterials({Material::Create("Lit/Diffuse"), Material::Create("Lit/Diffuse")});
    for (const char* name : {"shadow", "head", "effectpoint0", "effectpoint2"}) Child(root, name);
    Child(skinObject, "body");
    view = &root.AddComponent<PlayerLuaViewHelper>();
    view->camp = camp;
  }
  static SceneObject& Child(SceneObject& parent, const char* name) {
    return SceneObject::Create(name, parent.GetTransform());
  }
  // Reads the first slot only; a test that cares about the second goes through GetMaterials.
  float Alpha() const { return skin->GetMaterial().GetFloat(kAlpha); }
  std::string Family() const { return skin->GetMaterial().GetShader() ? skin->GetMaterial().GetShader()->name : ""; }

  // The scene objects are only referred to here. The struct has no destructor that removes them,
  // so a Unit going out of scope leaves its objects in the scene unless the test destroys them.
  SceneObject& root;
  engine::SkinnedMeshRenderer* skin;
  PlayerLuaViewHelper* view;
};

class UnitView : public figures::BattleContent {
 protected:
  void SetUp() override {
    BattleContent::SetUp();
    Begin();
  }
  TimeManager& Clock() { return TimeManager::Inst(); }
};

TEST_F(UnitView, APlainHitFlashLastsAFifthOfASecondOfTheUnitsOwnTime) {
  // Expected frames are 0.2 s divided by 0.02 s times the clock's factors: speed 2 gives 0.2 /
  // 0.04 = 5, and a scale of 0.2 gives 0.2 / 0.004 = 50. On the black screen the scale is left
  // out, so the count is 10 again. With a pause factor of 0 the flash never ends, and 1000 merely
  // stands for that.
  struct Case {
    const char* what;
    float speed, pause, scale;
    bool black;
    int framesLit;  // of 0.02 s
  };
  for (const Case& c :
       {Case{"at speed 1", 1, 1, 1, false, 10}, Case{"at speed 2", 2, 1, 1, false, 5},
        Case{"in slow motion", 1, 1, 0.2f, false, 50},
        Case{"in slow motion, on the black screen", 1, 1, 0.2f, true, 10}, Case{"paused", 1, 0, 1, false, 1000}}) {
    Unit unit;
    Clock().TimeSpeed = c.speed, Clock().TimePause = c.pause, Clock().TimeScale = c.scale;
    if (c.black) unit.view->StartBlackTime();
    unit.view->BeHit();
    EXPECT_EQ(unit.Alpha(), 1) << c.what;
    EXPECT_EQ(unit.skin->GetMaterial().GetColor("_FeedBackColor"), engine::Color::White()) << "unconfigured";
    // Stops one frame short of the end, where the flash must still be lit. The paused case is cut
    // to 59 frames and leaves the loop body below, since it has no end to check.
    Step(std::min(c.framesLit, 60) - 1, 0.02);
    EXPECT_EQ(unit.Alpha(), 1) << c.what;
    if (c.framesLit > 60) continue;
    // Two frames rather than one: the count goes from one before the end to one past it, so
    // rounding in the summed frame times cannot decide the result.
    Step(2, 0.02);
    EXPECT_EQ(unit.Alpha(), 0) << c.what;
    engine::Destroy(unit.root);
  }
  // The clock is a singleton, and the checks below count on plain seconds again.
  Clock().TimeSpeed = Clock().TimePause = Clock().TimeScale = 1;

  Unit unit;
  unit.view->BeHit();
  // Eight frames are 0.16 s. Two such runs make 0.32 s, longer than one flash, so the unit is
  // still lit only if the second hit set the time back to zero.
  Step(8, 0.02);
  unit.view->BeHit();
  Step(8, 0.02);
  EXPECT_EQ(unit.Alpha(), 1) << "a second hit starts the fifth of a second again";
  // Had this long frame been counted, 0.16 + 1.5 s would have ended the flash.
  Step(1, 1.5);
  EXPECT_EQ(unit.Alpha(), 1) << "a frame of a second or more advances nothing";
}

// Both curves run for 0.4 s, so ten frames of 0.02 s land in the middle of them. Here the length
// of the flash comes from its curve and no longer from the fixed fifth of a second.
TEST_F(UnitView, ConfiguredCurvesShapeTheFlashAndTheRecoil) {
  auto config = engine::New<GameGlobalConfig>();
  auto flash = engine::New<AnimData>();
  flash->Alpha = engine::AnimationCurve::Linear(0, 1, 0.4f, 0);
  config->mCurveDatas = {flash};
  config->enemyRoleBeHitColor = {1, 0, 0, 1};
  config->mInjureAnim = engine::New<Curve3>();
  config->mInjureAnim->x_curve = engine::AnimationCurve::Linear(0, 0, 0.4f, 0.4f);
  config->mSelfInjureAnimActive = false;
  Config::Instance().mGlobalConfig = config;

  Unit enemy(2), own(1);
  enemy.view->BeHit();
  EXPECT_EQ(enemy.skin->GetMaterial().GetColor("_FeedBackColor"), (engine::Color{1, 0, 0, 1}));
  Step(10, 0.02);
  EXPECT_NEAR(enemy.Alpha(), 0.5, 0.06) << "half way down the curve";
  // 21 frames make 0.42 s, just past the last key at 0.4 s.
  Step(11, 0.02);
  EXPECT_EQ(enemy.Alpha(), 0);
  EXPECT_FALSE(enemy.view->m_isPlaying);

  enemy.view->InjureAnim();
  own.view->InjureAnim();
  // At 0.2 s the curve gives 0.2, and camp 2 doubles it to 0.4. The tolerance covers one frame
  // more or less, which moves the body by 0.04.
  Step(10, 0.02);
  EXPECT_NEAR(enemy.view->body->LocalPosition().x, 0.2 * 2, 0.05) << "the sideways offset times the camp";
  EXPECT_EQ(own.view->body->LocalPosition().x, 0) << "the own side's recoil is switched off";
  // 25 frames are 0.5 s, beyond the curve's end. Its last value is 0.4, so the zero below shows
  // that the body is put back and not left at the final key.
  Step(15, 0.02);
  EXPECT_EQ(enemy.view->body->LocalPosition(), Vector3{}) << "the body comes back when the shake ends";
}

TEST_F(UnitView, ABossFlashesInItsOwnColourAndAFollowMoveStopsWithinAUnit) {
  auto config = engine::New<GameGlobalConfig>();
  config->bossBeHitColor = {1, 0.5f, 0, 1};
  config->enemyRoleBeHitColor = {1, 0, 0, 1};
  Config::Instance().mGlobalConfig = config;
  // Both units are of camp 2, so only the boss tag can make their colours differ.
  Unit boss(2), plain(2);
  boss.view->SetBossTag(true);
  boss.view->BeHit();
  plain.view->BeHit();
  EXPECT_EQ(boss.skin->GetMaterial().GetColor("_FeedBackColor"), (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(plain.skin->GetMaterial().GetColor("_FeedBackColor"), (engine::Color{1, 0, 0, 1}));

  SceneObject& target = SceneObject::Create("target");
  target.GetTransform().SetPosition({5, 0, 0});
  plain.view->FollowTo(target.GetTransform(), 2);
  // Frames of 0.125 s at speed 2 move 0.25 each, which floats hold exactly. That is what allows
  // the positions to be compared for equality.
  Step(8, 0.125);
  EXPECT_EQ(plain.root.GetTransform().Position().x, 2) << "two units a second of scaled time";
  // Twenty more frames would carry the unit 5 further, past the target at 5. It halts at 4, where
  // the distance is exactly 1.
  Step(20, 0.125);
  EXPECT_EQ(plain.root.GetTransform().Position().x, 4) << "it stops once within a unit";
  plain.view->Spawn();
  // Moves the target 9 units away, so a follow that was still alive would show as movement.
  target.GetTransform().SetPosition({-5, 0, 0});
  Step(5, 0.125);
  EXPECT_EQ(plain.root.GetTransform().Position().x, 4) << "a spawn ends the follow";
}

// As checked here, level 1 gives RoleMedium and level 2 RoleHight, while death sets RoleLow
// whatever the level is.
TEST_F(UnitView, DeathDissolvesInOneAndAHalfSecondsAndTheShaderFamilyFollowsTheLevel) {
  Unit unit;
  unit.view->InitAll();
  EXPECT_EQ(TakeError("has no animator"), 1);
  EXPECT_EQ(unit.Family(), "Tolvane/RoleMedium");
  EXPECT_EQ(unit.skin->GetMaterials()[1]->GetShader()->name, "Tolvane/RoleMedium") << "every slot";
  AssetLoaderHelper::Inst().SetShaderLOD(2);
  EXPECT_EQ(unit.Family(), "Tolvane/RoleHight");
  EXPECT_FALSE(unit.view->shadow->GetSceneObject().ActiveSelf()) << "the shader draws the shadow itself";
  // Plants a foreign shader behind the view's back. It survives only if ShaderChange compares the
  // level's family with the one it last applied and returns early.
  unit.skin->GetMaterial().SetShader(engine::Shader::Find("Lit/Diffuse"));
  unit.view->ShaderChange(2);
  EXPECT_EQ(unit.Family(), "Lit/Diffuse") << "the same family again changes nothing";

  unit.view->Dead();
  EXPECT_EQ(unit.Family(), "Tolvane/RoleLow");
  // 50 frames are 1 s of the 1.5 s, hence two thirds; one frame adds about 0.013, which is within
  // the tolerance. The next 30 frames bring it to 1.6 s, where the value has to be clamped.
  Step(50, 0.02);
  EXPECT_NEAR(unit.skin->GetMaterial().GetFloat(kDissolve), 2.0 / 3, 0.02);
  Step(30, 0.02);
  EXPECT_EQ(unit.skin->GetMaterial().GetFloat(kDissolve), 1) << "held at exactly 1";
  EXPECT_FALSE(unit.view->startDissolution);
  unit.view->Spawn();
  EXPECT_EQ(unit.skin->GetMaterial().GetFloat(kDissolve), 0);
  Step(3, 0.02);
  EXPECT_EQ(unit.skin->GetMaterial().GetFloat(kDissolve), 0) << "a finished dissolve writes no more";
  EXPECT_EQ(unit.Family(), "Tolvane/RoleLow") << "until the next level change";
  AssetLoaderHelper::Inst().SetShaderLOD(1);
  EXPECT_EQ(unit.Family(), "Tolvane/RoleMedium");

  unit.root.SetActive(false);
  AssetLoaderHelper::Inst().SetShaderLOD(2);
  EXPECT_EQ(unit.Family(), "Tolvane/RoleMedium") << "a disabled view no longer listens";
  EXPECT_EQ(unit.skin->GetMaterial().GetFloat("_OutlineSwitch"), 1);
  AssetLoaderHelper::Inst().SetShaderLOD(0);
}

TEST_F(UnitView, TheBlackScreenLayerTheBodysMirrorAndTheLightHeight) {
  Unit unit;
  // The view reads its slots from a pinned Lua table, so scripts can change them without a call.
  // Lua counts from 1: slots[12] is the last of the twelve.
  Lua(R"(
    slots = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1}
    access = Host.engine.PinnedArray()
    lua_safe_pin_bind(slots, access)
  )");
  unit.view->PinTable(Lua<Ref<engine::PinnedArray>>("return access"));
  EXPECT_EQ(unit.view->body->Parent().Get(), &unit.root.GetTransform())
      << "of two children named body, the first met counts";
  unit.view->StartBlackTime();
  EXPECT_EQ(unit.skin->GetSceneObject().Layer(), PlayerLuaViewHelper::kBlackScreenLayer);
  EXPECT_EQ(unit.skin->GetTransform().Find("body")->GetSceneObject().Layer(), PlayerLuaViewHelper::kBlackScreenLayer)
      << "the second child of a name goes with the first";
  unit.view->OverBlackTime();
  EXPECT_EQ(unit.root.Layer(), PlayerLuaViewHelper::kLayer);

  Lua("slots[12] = -1 slots[2] = 3");
  // The new slot values take effect in the view's own frame work, so one frame must pass before
  // they are read.
  Step();
  EXPECT_EQ(unit.view->body->LocalScale(), (Vector3{-1, 1, 1}));
  EXPECT_EQ(unit.skin->GetMaterial().GetVector("_LightDir").w, 3) << "the ground shadow's height";
}

TEST_F(UnitView, OverlaysAddOrReplaceMaterialsAndAFailedLoadLeavesTheUnitAsItIs) {
  data.Write("Resources/Material/Glow.material.json", R"({"shader": "Unlit/Color"})");
  AssetLoaderHelper::isUseBundle = false;
  Unit unit;
  // Requests an overlay and waits for its callback, which may come some frames later. The callback
  // writes to a local by reference, so it must have run before this function returns. One entry is
  // expected because the unit has one renderer.
  const auto overlay = [&](const char* name, int type) {
    std::vector<bool> calls;
    unit.view->AddMaterial(name, type, [&](Ref<Material> material) { calls.push_back(material != nullptr); });
    EXPECT_TRUE(StepUntil([&] { return !calls.empty(); })) << name;
    return calls;
  };
  EXPECT_THAT(overlay("Glow", 1), testing::ElementsAre(true)) << "once per renderer";
  // Type 1 adds: the two own materials plus the overlay.
  EXPECT_EQ(unit.skin->SharedMaterials().size(), 3u);
  const Ref<engine::Texture> picture(&engine::Texture::White());
  // Gives the unit a texture that Glow doesn't have, so finding it on the overlay afterwards
  // proves that type 3 carries the main texture over.
  unit.view->renderMaterials[0]->SetTexture(engine::kMainTexture, picture);
  EXPECT_THAT(overlay("Glow", 3), testing::ElementsAre(true));
  ASSERT_EQ(unit.skin->SharedMaterials().size(), 1u) << "the defaults came back first, then gave way";
  EXPECT_EQ(unit.skin->GetMaterial().GetTexture(engine::kMainTexture), picture);
  EXPECT_EQ(unit.skin->GetMaterial().GetShader()->name, "Unlit/Color");

  // The id is read before the failing request, and resetting with it must leave the two own
  // materials alone.
  const int id = unit.view->curChangeMatId;
  EXPECT_THAT(overlay("Missing", 2), testing::ElementsAre(false)) << "the callback hears of the failure";
  EXPECT_EQ(unit.skin->SharedMaterials().size(), 2u) << "and the unit keeps its own materials";
  unit.view->ResetMaterial(id, false);
  EXPECT_EQ(unit.skin->SharedMaterials().size(), 2u);
  AssetLoaderHelper::isUseBundle = true;
}

}  // namespace
}  // namespace vesk
