#include <string>
#include <vector>

#include "assets/AssetLoaderHelper.h"
#include "assets/LoaderUpdate.h"
#include "assets/ResourcesHelper.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/PinnedArray.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraController.h"
#include "game/effects/PlayerEffect.h"
#include "game/hud/PlayerLuaUI.h"
#include "game/view/PlayerLuaViewHelper.h"
#include "support/Bench.h"

namespace {

using engine::Ref;
using engine::SceneObject;

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 60;

/// The head-up templates, a small configuration and a hit effect, as built-in resources. Each bar and label is a canvas
/// of its own, as a game's head-up parts are, so that one that changes is not rebuilt with all the others.
void WriteContent(const test::TemporaryFolder& data) {
  const auto part = [](const char* name) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": {"RectTransform": {"sizeDelta": [126, 10]}, "Image": {}}})";
  };
  const auto bar = [&](const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "components": {"RectTransform": {}}, "children": [)" +
           part("Top") + "," + part("Top_bg") + "," + part("Middle") + "," + part("Bottom") + "," + part("LightBg") +
           "]}";
  };
  data.Write(
      "Resources/UI/Battle/HpBarCon.prefab",
      R"({"components": {"RectTransform": {}, "Canvas": {"overrideSorting": true, "sortingOrder": 1}}, "children": [)" +
          bar("hp") + "," + bar("anger") + "]}");
  std::string digits, names;
  for (int i = 0; i < 6; ++i) {
    digits += std::string(i ? "," : "") + R"({"name": "n)" + std::to_string(i) +
              R"(", "components": {"RectTransform": {}, "Image": {}}})";
    names += std::string(i ? "," : "") + "\"@Content/n" + std::to_string(i) + "\"";
  }
  data.Write("Resources/UI/Battle/HpLabel.prefab",
             R"({"components": {"RectTransform": {}, "Canvas": {"overrideSorting": true, "sortingOrder": 3},
                 "LuaTransformHelper": {}, "HpLabelController": {"numbers": [)" +
                 names + R"(]}}, "children": [{"name": "Content", "components": {"RectTransform": {}, "ObjectAnim": {}},
                 "children": [{"name": "Text", "components": {"RectTransform": {}, "Text": {}}},
                              {"name": "bj_img", "components": {"RectTransform": {}, "Image": {}}},
                              {"name": "img", "components": {"RectTransform": {}, "Image": {}}}, )" +
                 digits + "]}]}");
  data.Write("Resources/Data/GameGlobalConfig.data.json", R"({"class": "GameGlobalConfig", "fields": {
    "mReduceHpBarAnim": {"x_mCurve": {"keys": [[0, 0], [1, 1]]}, "y_mCurve": {"keys": [[0, 0], [0.3, 1]]}},
    "mHpOutlineAnim": {"Alpha": {"keys": [[0, 1], [0.4, 0]]}},
    "mOverlyOffset": [0, 30],
    "mCommonHitAnim": {"y_mCurve": {"keys": [[0, 0], [1, 1]]}, "Alpha": {"keys": [[0, 1], [1, 0]]}},
    "hpNumCfg": [{"character": 45, "name": "jian", "gap": 20}, {"character": 49, "name": "1", "gap": 24},
                 {"character": 50, "name": "2", "gap": 24}, {"character": 51, "name": "3", "gap": 24}]}})");
  data.Write("Resources/CommonEffect/fx_hit.particles.json", R"({"system": {"loop": false, "duration": 0.3,
    "rateOverTime": 0, "burstCount": 12, "maxParticles": 12, "startLifetime": {"min": 0.3, "max": 0.5}}})");
}

/// A unit as the battle makes one: an animated model whose skinned body the view shades, with its pinned slots, a bar
/// and a bubble.
struct Unit {
  Unit(engine::LuaState& lua, int index) : model(SceneObject::Create("unit" + std::to_string(index))) {
    SceneObject& body = SceneObject::Create("body", model.GetTransform());
    auto& skin = body.AddComponent<engine::SkinnedMeshRenderer>();
    skin.sharedMesh = engine::Mesh::Primitive("Cube");
    skin.SetSharedMaterials({engine::Material::Create("Lit/Diffuse")});
    for (const char* name : {"head", "shadow", "effectpoint0", "effectpoint2"}) {
      SceneObject::Create(name, model.GetTransform());
    }
    auto controller = engine::New<engine::AnimatorController>();
    auto clip = engine::New<engine::AnimationClip>();
    clip->name = "idle";
    clip->wrapMode = engine::ClipWrapMode::Loop;
    clip->SetCurve("body", "", "localEulerAngles.y", engine::AnimationCurve::Linear(0, 0, 1, 90));
    controller->states.push_back({"idle", clip, 1});
    model.AddComponent<engine::Animator>().SetController(controller);
    view = &model.AddComponent<vesk::PlayerLuaViewHelper>();
    view->camp = index % 2 ? 1 : 2;
    view->InitAll();
    const float x = static_cast<float>(index % 40) * 0.5f - 10;
    const float z = static_cast<float>(index / 40) * 0.5f;
    slots = lua.DoString<Ref<engine::LuaTable>>("local t = {" + std::to_string(x) + ", 0, " + std::to_string(z) +
                                                ", 1, 0, 0, 8, 1, 8, 1, 1, 1, 0,0,0,0,0,0,0, 1, 1000, 1000, 1, 0, 100}"
                                                " return t");
    access = engine::New<engine::PinnedArray>();
    access->Bind(slots);
    view->PinTable(access);
    view->m_ui->CreateHpBar(view->camp, 1000, view->head, false);
    view->m_ui->CreateTalk(view->head);
  }

  SceneObject& model;
  vesk::PlayerLuaViewHelper* view = nullptr;
  Ref<engine::LuaTable> slots;
  Ref<engine::PinnedArray> access;
};

/// The seconds that one frame of a battle of `count` units takes, each struck about once a second: its flash, a
/// bar that drains, a number and a hit effect.
double BattleFrame(int count) {
  const bench::Client client;
  WriteContent(client.data);
  pz::framework::AssetLoaderHelper::isUseBundle = false;
  pz::framework::ResourcesHelper::useAssetBundle = false;
  engine::FrameLoop::Add(engine::Phase::Animation, [] {
    pz::framework::LoaderUpdate::Inst().Update();
    vesk::EffectManager::Inst().Update();
  });
  SceneObject& rig = SceneObject::Create("Rig");
  SceneObject& eye = SceneObject::Create("Camera3D", rig.GetTransform());
  eye.GetTransform().SetPosition({0, 6, -14});
  auto& camera = eye.AddComponent<engine::Camera>();
  SceneObject& hud = SceneObject::Create("Hud");
  hud.AddComponent<engine::Canvas>();
  rig.SetActive(false);
  auto& controller = rig.AddComponent<vesk::CameraController>();
  controller.Camera_3D = camera;
  controller.hpContent = hud.GetTransform();
  rig.SetActive(true);

  const auto lua = engine::New<engine::LuaState>();
  std::vector<std::unique_ptr<Unit>> units;
  for (int i = 0; i < count; ++i) units.push_back(std::make_unique<Unit>(*lua, i));
  int frame = 0;
  const auto strike = [&] {
    for (size_t i = static_cast<size_t>(frame % 60); i < units.size(); i += 60) {
      Unit& unit = *units[i];
      unit.view->BeHit();
      const int64_t hp = unit.slots->Get<int64_t>(21);
      unit.slots->Set(20, 0);
      unit.slots->Set(21, hp > 100 ? hp - 37 : 1000);
      unit.view->m_ui->CreateHpLabel("-123", 0, 1);
      unit.view->m_effect->PlayEffect({.name = "fx_hit",
                                       .parent = "effectpoint2",
                                       .directionMode = vesk::EffectDirection::World,
                                       .scaleMode = vesk::EffectScale::World,
                                       .positionMode = vesk::EffectPosition::ParentWorldOffset,
                                       .autoDestroySeconds = 0.6f,
                                       .player = unit.model});
    }
    ++frame;
  };
  // Two and a half seconds of battle first. A number lives a second and its unit is struck again a second later, so
  // by then the pools hold what the battle takes and every number in flight has come from them and gone back once.
  for (int warm = 0; warm < 150; ++warm) {
    strike();
    engine::FrameLoop::Step(kFrame);
  }
  const double seconds = bench::Time(
      [&] {
        for (int i = 0; i < kFrames; ++i) {
          strike();
          engine::FrameLoop::Step(kFrame);
        }
      },
      3);
  for (auto& unit : units) unit->view->m_ui->Destroy();
  pz::framework::AssetLoaderHelper::isUseBundle = true;
  pz::framework::ResourcesHelper::useAssetBundle = true;
  return seconds / kFrames;
}

}  // namespace

// A battle's frame without the GL driver: units animate, shade their hits and follow their slots; bars drain, numbers
// rise and effects burst. Held against a quarter of a 60 Hz frame, and ten times the units against eleven quarters.
//
// The frame of 2,000 units is also shown against that of 200, for how the work grows: the instructions grow tenfold,
// but at 200 units a frame's objects stay in the caches, and from about 1,000 they come from memory, so each unit
// costs about three times as much there.
BENCH(game, battle) {
  const double small = BattleFrame(200);
  bench::Report("battle: a frame of 200 units with bars, numbers and effects", {small, kFrame / 4}, "s",
                "a quarter of a 60 Hz frame", bench::AtMost(1));
  const double large = BattleFrame(2000);
  bench::Report("battle: a frame of 2,000 units", {large, kFrame / 4}, "s", "a quarter of a 60 Hz frame",
                bench::AtMost(11));
  bench::Show("battle: a frame of 2,000 units", {large, small}, "s", "a frame of 200 units");
}
