/*
 * Plays skill effects over real frames and checks what becomes of their pooled objects: clock,
 * lifetime, placement, layer, removal and reuse. The fixture registers small bundles and starts
 * the battle. Its play helper then sends one request either to the manager singleton or to the
 * player that a unit's view holds, and steps frames until the object arrives. From there the tests
 * advance time by fixed frame counts, so their figures are frames times frame length. Time speed
 * and effect level live in singletons, so a test that changes one sets it back at its end.
 */
#include "game/effects/PlayerEffect.h"

#include <gmock/gmock.h>

#include "assets/AssetLoaderHelper.h"
#include "assets/PoolManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimeManager.h"
#include "game/BattleContent.h"
#include "game/anim/PlayerLuaAnimator.h"
#include "game/scenefx/EffectComponents.h"
#include "game/view/PlayerLuaViewHelper.h"

namespace vesk {
namespace {

using engine::Handle;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using test::BundleSet;

/// A spark whose child "glow" shows after half a second of its effect's time.
constexpr const char* kSpark = R"({
  "components": {"engine.ParticleSystem": {"loop": true}},
  "children": [{"name": "glow", "components": {"EffectTime": {"TimeActive": 0.5}}, "children": [{"name": "inner"}]}]
})";

class SkillEffects : public figures::BattleContent {
 protected:
  void SetUp() override {
    BattleContent::SetUp();
    // Spark and Slash have the same content, so tests can tell them apart by name alone.
    bundles.Add("commoneffect", {BundleSet::Text("CommonEffect/Spark.prefab", kSpark),
                                 BundleSet::Text("CommonEffect/Slash.prefab", kSpark),
                                 BundleSet::Template("CommonEffect/fx_footprint_buff_01.prefab")});
    // A role's own effect, at the level of detail that has a suffix and at the one that has none.
    bundles.Add("fx_w_songs_209_lod0", {BundleSet::Text("Fx/W_SongS_209/W_SongS_Skill3_SF_001_LOD0.prefab", kSpark)});
    bundles.Add("fx_w_songs_209", {BundleSet::Text("Fx/W_SongS_209/W_SongS_Skill3_SF_001.prefab", kSpark)});
    // Begin comes last, after all the bundles have been added.
    Begin();
  }

  /// Plays through the manager, or through the unit's player when there is a unit, and waits for the arrival.
  Ref<PlayerEffect> Play(const std::string& name, float lifetime = 0, Handle<SceneObject> unit = nullptr,
                         EffectScale scaleMode = EffectScale::Parent, Vector3 scale = {1, 1, 1}, bool mirror = false) {
    // The callback below captures this counter by reference, so the wait further down also keeps
    // the counter alive until the callback has run.
    int arrived = 0;
    // The lambda is generic because the manager and a unit's player are different types that take
    // the same request.
    const auto played = [&](auto& owner) {
      return owner.PlayEffect({.name = name,
                               .parent = "effectpoint0",
                               .directionMode = EffectDirection::Parent,
                               .scaleMode = scaleMode,
                               .positionMode = EffectPosition::WorldFix,
                               .useUserSet = true,
                               .autoDestroySeconds = lifetime,
                               .putUpInParent = true,
                               .scale = scale,
                               .player = unit,
                               .loaded = [&] { ++arrived; },
                               .mirror = mirror});
    };
    // A unit passed in must carry a PlayerLuaViewHelper whose m_effect is set, as one from
    // MakeUnit does, since both are dereferenced here.
    const Ref<PlayerEffect> effect =
        unit ? played(*unit->GetComponent<PlayerLuaViewHelper>()->m_effect) : played(EffectManager::Inst());
    // The empty name and "nil" load no object, so there is no arrival to wait for. For other names
    // the count must be exactly 1: a callback that ran twice in one frame would fail the wait as
    // well.
    if (name != "" && name != "nil") {
      EXPECT_TRUE(StepUntil([&] { return arrived == 1; })) << name;
    }
    return effect;
  }

  // Builds a unit with one attachment point. The names matter: the Lua snippets find the unit as
  // "hero", and Play asks for "effectpoint0".
  SceneObject& MakeUnit() {
    SceneObject& root = SceneObject::Create("hero");
    SceneObject::Create("effectpoint0", root.GetTransform());
    root.AddComponent<PlayerLuaViewHelper>().InitAll();
    // The unit is given no animator, so InitAll reports an error, which is taken here as an
    // expected one.
    TakeError("has no animator");
    return root;
  }

  EffectManager& Manager() { return EffectManager::Inst(); }
};

TEST_F(SkillEffects, TheEffectClockStepsOncePerFrameOfGameTime) {
  const Ref<PlayerEffect> spark = Play("Spark");
  ASSERT_TRUE(spark->m_obj);
  const Handle<EffectTime> glow = spark->m_obj->GetComponentInChildren<EffectTime>();
  ASSERT_TRUE(glow);
  EXPECT_TRUE(spark->isPlaying);
  struct Case {
    float speed, frame;
    int frames;
    float stepped;
  };
  // The expected step is speed times frames times frame length: 2 * 6 / 60 = 0.2 and 0.5 * 6 / 60
  // = 0.05. Speed 0 gives nothing. Neither do three frames of 1.2 s at speed 1, which would come
  // to 3.6 if long frames counted.
  for (const Case& c :
       {Case{2, 1.0f / 60, 6, 0.2f}, Case{0.5f, 1.0f / 60, 6, 0.05f}, Case{0, 1.0f / 60, 6, 0}, Case{1, 1.2f, 3, 0}}) {
    // The field counts down, so the time gone is 10 minus what is left. Starting at 10 keeps it
    // far from running out in any case.
    glow->time = 10;
    TimeManager::Inst().TimeSpeed = c.speed;
    Step(c.frames, c.frame);
    EXPECT_NEAR(10 - glow->time, c.stepped, 1e-4) << c.speed << " " << c.frame;
  }
  TimeManager::Inst().TimeSpeed = 1;
  // No frame has run since the last case, so this still holds the value its 1.2 s frames left
  // behind.
  EXPECT_NEAR(Manager().curGameUpdateTime, 0, 1e-4) << "a stalled frame adds nothing";
}

TEST_F(SkillEffects, AnEffectRemovesItselfAfterItsLifetimeAndNothingOrNilNeverGetAnObject) {
  const Ref<PlayerEffect> lasting = Play("Slash", 0);
  const Ref<PlayerEffect> nothing = Play("");
  const Ref<PlayerEffect> nil = Play("nil", 0.1f);
  // Last, since waiting for a bundle to be read runs frames.
  const Ref<PlayerEffect> brief = Play("Spark", 0.5f);
  // The object gets a handle of its own because the effect drops m_obj when it ends, while the
  // object lives on, inactive.
  const Handle<SceneObject> object = brief->m_obj;
  // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s lifetime; the 10 frames after them bring it
  // to 0.6 s.
  Step(20, 0.02);
  EXPECT_TRUE(object->ActiveSelf());
  Step(10, 0.02);
  EXPECT_FALSE(object->ActiveSelf()) << "back in the pool";
  EXPECT_FALSE(brief->m_obj);
  // The three left are lasting, nothing and nil. An effect that got no object stays in the list,
  // even nil, whose 0.1 s have long passed.
  EXPECT_EQ(Manager().effects.size(), 3u);
  EXPECT_TRUE(lasting->m_obj) << "a lifetime of 0 lasts until its owner removes it";
  EXPECT_FALSE(nothing->m_obj);
  EXPECT_FALSE(nil->m_obj) << "nil is a name, and loads nothing";
  Manager().Destroy();
  EXPECT_TRUE(Manager().effects.empty());
}

TEST_F(SkillEffects, ModeTextsThatNameNoModeStayInTheirFieldsAndPlaceByTheDefaults) {
  SceneObject& unit = MakeUnit();
  unit.GetTransform().SetPosition({3, 0, 5});
  engine::Transform& point = *unit.GetTransform().Find("effectpoint0");
  // The point sits one unit above the unit and is turned by 45 degrees, so a result taken from the
  // point differs from one taken from the unit.
  point.SetLocalPosition({0, 1, 0});
  point.SetLocalEulerAngles({0, 45, 0});
  // The position 7, 8, 9, the turn of 90 and the scale of 2 all differ from what the defaults
  // give, so any of them that got through would show below.
  EXPECT_EQ(Lua<std::string>(R"(
    local unit = Host.engine.SceneObject.Find("hero")
    local view = unit:GetComponent("vesk.PlayerLuaViewHelper")
    local effect = view.m_effect:PlayEffect("Spark", "effectpoint0", "sideways", "nil", "", true, 0, false,
      7, 8, 9, 0, 90, 0, 2, 2, 2, unit, "", nil, false)
    return effect.directionType .. "|" .. effect.scaleType .. "|" .. effect.positionType)"),
            "sideways|nil|");
  // The script hands back only a text, so the effect is fetched as the newest entry of the
  // player's list.
  const Ref<PlayerEffect> effect = unit.GetComponent<PlayerLuaViewHelper>()->m_effect->effects.back();
  // The script passed nil as its callback, so the arrival is seen by polling m_obj.
  ASSERT_TRUE(StepUntil([&] { return bool(effect->m_obj); }));
  const engine::Transform& placed = effect->m_obj->GetTransform();
  EXPECT_EQ(placed.Position(), (Vector3{3, 0, 5})) << "at the unit, not at its point";
  EXPECT_EQ(placed.LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_NEAR(placed.EulerAngles().y, 45, 0.01f) << "the point's turn, not the asked one";

  // Placement reads the fields when the object arrives, so a text set on the effect takes its mode from then on.
  effect->positionType = "worldFix";
  // Calling this by hand with the same object repeats the placement without a new load, so the
  // reference to its transform stays good.
  effect->LoadFinish(effect->m_obj, point.GetSceneObject());
  EXPECT_EQ(placed.Position(), (Vector3{7, 8, 9}));
}

TEST_F(SkillEffects, PlacementScalesByTheParentAndMirrorsTheOtherSide) {
  SceneObject& unit = MakeUnit();
  unit.GetTransform().Find("effectpoint0")->SetLocalScale({1, 2, 4});
  // Only the 2 of {2, 3, 4} counts: 2/1, 2/2 and 2/4 give {2, 1, 0.5}. Dividing axis by axis would
  // give {2, 1.5, 1}.
  const Ref<PlayerEffect> scaled = Play("Spark", 0, unit, EffectScale::World, {2, 3, 4});
  EXPECT_EQ(scaled->m_obj->GetTransform().LocalScale(), (Vector3{2, 1, 0.5f}))
      << "each axis divides the x scale by the parent's";
  EXPECT_EQ(scaled->m_obj->GetTransform().Parent()->GetSceneObject().name, "effectpoint0");
  EXPECT_EQ(scaled->m_obj->Layer(), PlayerEffect::kLayer);

  const Ref<PlayerEffect> mirrored = Play("Slash", 0, unit, EffectScale::Parent, {2, 1, 1}, true);
  EXPECT_EQ(mirrored->m_obj->GetTransform().LocalScale().x, -2);
  mirrored->m_obj->GetTransform().SetLocalScale({-2, 1, 1});
  const auto& system = *mirrored->m_obj->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(system.scalingMode, engine::ParticleSystemScalingMode::Hierarchy);

  // On the black screen, a unit whose animator is in mode 2 puts its new effects on the unscaled layer.
  unit.GetComponent<PlayerLuaViewHelper>()->m_animator->mode = 2;
  // The mode is set before this play because the check is about effects started from then on.
  const Ref<PlayerEffect> unscaled = Play("Spark", 0, unit);
  EXPECT_EQ(unscaled->m_obj->Layer(), PlayerEffect::kUnscaledLayer);
  // The layer has to reach the whole tree, so a grandchild is checked and not just the root.
  EXPECT_EQ(unscaled->m_obj->GetTransform().Find("glow/inner")->GetSceneObject().Layer(), PlayerEffect::kUnscaledLayer);
}

TEST_F(SkillEffects, AUnitsPlayerRemovesByNameAndReleasesItsEffectsWithTheView) {
  SceneObject& unit = MakeUnit();
  PlayerLuaEffect& player = *unit.GetComponent<PlayerLuaViewHelper>()->m_effect;
  const Ref<PlayerEffect> first = Play("Spark", 0, unit);
  const Ref<PlayerEffect> second = Play("Spark", 0, unit);
  const Ref<PlayerEffect> other = Play("Slash", 0, unit);
  // Scripts play through the same 21 arguments; the pooled object arrives, and calls back, inside the call.
  EXPECT_EQ(Lua<std::string>(R"(
    local unit = Host.engine.SceneObject.Find("hero")
    local view = unit:GetComponent("vesk.PlayerLuaViewHelper")
    local arrived = "no"
    local effect = view.m_effect:PlayEffect("Spark", "effectpoint0", "parent", "parent", "worldFix", true, 0, true,
      0, 0, 0, 0, 0, 0, 1, 1, 1, unit, "", function() arrived = "yes" end, false)
    return arrived .. " " .. effect.effectName)"),
            "yes Spark");
  // The list now holds Spark, Spark, Slash, Spark. A loop that erased an entry and then stepped
  // past the one sliding into its place would leave the second Spark behind.
  player.RemoveEffectByName("Spark");
  EXPECT_THAT(player.effects, testing::ElementsAre(other)) << "neighbours of one name both go";
  EXPECT_FALSE(first->m_obj);
  EXPECT_FALSE(second->m_obj);

  // Taken before the unit is switched off, since releasing the effects empties the list and the
  // object must still be reachable for the check.
  const Handle<SceneObject> slash = other->m_obj;
  unit.SetActive(false);
  EXPECT_TRUE(player.effects.empty());
  EXPECT_TRUE(slash && !slash->ActiveSelf()) << "the own side's effects go back to the pool";
  EXPECT_FALSE(player.PlayEffect({.name = "Spark", .player = unit})) << "a destroyed player plays nothing";
}

TEST_F(SkillEffects, AMovingUnitLeavesAFootprintEveryFewStepsThatFadesIntoThePool) {
  SceneObject& unit = MakeUnit();
  PlayerLuaEffect& player = *unit.GetComponent<PlayerLuaViewHelper>()->m_effect;
  player.openFootEffect = true;
  // Counts the prints on show. They are looked for among the scene's roots rather than under the
  // unit, and pooled ones are inactive, so they do not count.
  const auto prints = [] {
    int shown = 0;
    for (const Handle<SceneObject>& root : SceneObject::Roots()) {
      shown += root->ActiveSelf() && root->name.starts_with("fx_footprint");
    }
    return shown;
  };
  // 60 frames of 0.02 s are 1.2 s, twice the wait of 0.6 s, so it is the distance that holds the
  // print back and not the time.
  Step(60, 0.02);
  EXPECT_EQ(prints(), 0) << "a unit that stands within 2 units of the last print leaves none";
  unit.GetTransform().SetPosition({3, 0, 0});
  // The unit is now 3 units away, past the limit of 2, but 25 frames make only 0.5 s.
  Step(25, 0.02);
  EXPECT_EQ(prints(), 0) << "it waits 0.6 s while it is that far";
  EXPECT_TRUE(StepUntil([&] { return player.footPoint == Vector3{3, 0, 0}; })) << "where the print was dropped";
  EXPECT_EQ(prints(), 1);
  // The print is now about 0.6 s old, half its life. The 40 frames that follow bring it to about
  // 1.4 s, past the 1.2 s at which it goes.
  Step(30, 0.02);
  EXPECT_EQ(prints(), 1) << "standing near its print, it makes no more";
  Step(40, 0.02);
  EXPECT_EQ(prints(), 0) << "after 1.2 s the print goes back to the pool";
}

TEST_F(SkillEffects, AThousandPlaysLeaveTheObjectCountFlat) {
  // A first play loads the bundle and makes the pooled object, so that neither counts as growth
  // after the baseline is taken.
  Play("Spark", 0.02f);
  Step(5, 0.02);
  const int64_t before = engine::Object::LiveCount();
  for (int i = 0; i < 1000; ++i) {
    Play("Spark", 0.02f);
    // Two frames are 0.04 s, longer than the 0.02 s lifetime, so each play can end and give its
    // object back before the next one asks.
    Step(2, 0.02);
  }
  Step(5, 0.02);
  EXPECT_LE(engine::Object::LiveCount(), before + 2);
  EXPECT_TRUE(Manager().effects.empty());
}

TEST_F(SkillEffects, APreloadedRoleEffectWaitsInItsRolesBucketForTheNextPlay) {
  using pz::framework::PoolManager;
  // Gives null while the bucket does not exist yet, which lets the wait below poll it from the
  // first frame. Both keys are in lower case, unlike the name that is played.
  const auto pooled = [](const std::string& bucket, const std::string& name) {
    const Ref<pz::framework::PoolBundleItem> found = PoolManager::Inst().mPool.Get(bucket);
    return found ? found->obj_items.Get(name) : nullptr;
  };
  const auto player = engine::New<PlayerLuaEffect>();
  struct Case {
    int level;
    std::string bucket, item;
  };
  // The level without a suffix gives the role's effect the name that the common lookup tried first.
  for (const Case& c : {Case{2, "fx_w_songs_209.assetbundle", "w_songs_skill3_sf_001"},
                        Case{0, "fx_w_songs_209_lod0.assetbundle", "w_songs_skill3_sf_001_lod0"}}) {
    // The level has to be set before the preload, since it decides which bundle is read: 2 takes
    // the plain one, 0 the one ending in _lod0.
    pz::framework::AssetLoaderHelper::Inst().EffectLevel = c.level;
    player->PreLoadEffect();
    ASSERT_TRUE(StepUntil([&] {
      const Ref<pz::framework::PoolItem> item = pooled(c.bucket, c.item);
      return item && item->Count() == 1;
    })) << c.bucket;
    const Ref<pz::framework::PoolItem> item = pooled(c.bucket, c.item);
    // objs holds the idle instances and activeObjs the lent ones. The handle is kept so that the
    // play can be shown to reuse this very object.
    const Handle<SceneObject> preloaded = item->objs[0];
    EXPECT_TRUE(item->activeObjs.empty()) << "given back, so no longer lent";
    int arrived = 0;
    const Ref<PlayerEffect> effect = Manager().PlayEffect({.name = "W_SongS_Skill3_SF_001",
                                                           .directionMode = EffectDirection::Parent,
                                                           .scaleMode = EffectScale::Parent,
                                                           .positionMode = EffectPosition::WorldFix,
                                                           .useUserSet = true,
                                                           .role = "W_SongS_209",
                                                           .loaded = [&] { ++arrived; }});
    ASSERT_TRUE(StepUntil([&] { return arrived == 1; })) << c.bucket;
    EXPECT_EQ(effect->m_obj, preloaded) << "the play took the preloaded instance";
    Manager().RemoveEffect(effect, true);
    EXPECT_EQ(item->Count(), 1) << "and it went back where it came from";
  }
  pz::framework::AssetLoaderHelper::Inst().EffectLevel = 0;
}

TEST_F(SkillEffects, AnOrderSetSortsEveryParticleAndMeshRendererBelowIt) {
  SceneObject& effect = SceneObject::Create("effect");
  // The tree is built while inactive, so the component wakes only after orderInLayer has been set
  // and the renderers are in place.
  effect.SetActive(false);
  SceneObject& sparks = SceneObject::Create("sparks", effect.GetTransform());
  sparks.AddComponent<engine::ParticleSystem>();
  sparks.AddComponent<engine::ParticleSystemRenderer>();
  SceneObject& hidden = SceneObject::Create("hidden", sparks.GetTransform());
  hidden.SetActive(false);
  auto& hiddenMesh = hidden.AddComponent<engine::MeshRenderer>();
  auto& mesh = SceneObject::Create("blade", effect.GetTransform()).AddComponent<engine::MeshRenderer>();
  // This one is no child of the effect and shows that the order does not spread beyond its tree.
  auto& outside = SceneObject::Create("outside").AddComponent<engine::MeshRenderer>();
  auto& order = effect.AddComponent<Tools::EffectOrderSet>();
  order.orderInLayer = 7;
  effect.SetActive(true);  // it wakes
  const auto particles = sparks.GetComponent<engine::ParticleSystemRenderer>();
  ASSERT_TRUE(particles);
  EXPECT_EQ(particles->sortingOrder, 7);
  EXPECT_EQ(mesh.sortingOrder, 7);
  EXPECT_EQ(hiddenMesh.sortingOrder, 7) << "inactive ones too, for when they show";
  EXPECT_EQ(outside.sortingOrder, 0);
  // One entry for sparks, and in the other list two for blade and hidden. A particle renderer
  // listed among the meshes too would make that count 3.
  EXPECT_EQ(order.ps_coms.size(), 1u);
  EXPECT_EQ(order.rendeners.size(), 2u);
}

}  // namespace
}  // namespace vesk
