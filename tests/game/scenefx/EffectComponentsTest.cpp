/*
 * Checks the small components that time, hide, scale and restart effects. Most tests configure a
 * component, start it by Play or by activating its object, and advance time to just before and
 * just after the moment of interest. Some step whole frames, which also covers destruction and the
 * time scale; others call OnUpdate with chosen seconds, so that only the component's own counting
 * matters. Where the end of an effect destroys its object, the tests watch it through a Handle,
 * which turns false, or a Ref, which keeps the fields readable.
 */
#include "game/scenefx/EffectComponents.h"

#include <gmock/gmock.h>

#include <map>

#include "assets/AssetLoaderHelper.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "support/ClientTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using vesk::EffectAutoDestory;

class EffectParts : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    Boot();
  }
  // The time scale and the bundle switch are global, so they are put back here even when a test
  // stops early at a failed assertion.
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    pz::framework::AssetLoaderHelper::isUseBundle = true;
  }

  /// An effect whose end destroys it, so that the test can see when it ends.
  EffectAutoDestory& Effect(float lifetime) {
    SceneObject& object = SceneObject::Create("Effect");
    auto& effect = object.AddComponent<EffectAutoDestory>();
    effect.fixDestoryTime = lifetime;
    effect.isDestory = false;
    return effect;
  }
};

TEST_F(EffectParts, APooledEffectRunsItsLifetimeAgainAndUnscaledRunsGoOnWhileTimeStandsStill) {
  SceneObject& object = SceneObject::Create("Effect");
  auto& effect = object.AddComponent<EffectAutoDestory>();
  effect.fixDestoryTime = 2;
  // With this flag true the end only deactivates the object, so the same instance can be played
  // twice. The helper above sets it to false, and there the end destroys the object.
  effect.isDestory = true;
  pz::framework::AssetLoaderHelper::isUseBundle = false;
  for (int play = 0; play < 2; ++play) {
    object.SetActive(true);
    effect.Play();
    StepSeconds(1.9);
    EXPECT_TRUE(effect.runing) << play;
    StepSeconds(0.2);
    EXPECT_FALSE(effect.runing) << play;
    EXPECT_FALSE(object.ActiveSelf()) << "back in the pool";
  }
  object.SetActive(true);
  Lua("engine.Time.timeScale = 0");
  effect.Play();
  // 3 s is longer than the lifetime of 2 s, so only the stopped clock can be keeping the effect
  // running.
  StepSeconds(3);
  EXPECT_TRUE(effect.runing) << "scaled time stands still";
  effect.SetUnScale(2);
  StepSeconds(2.1);
  EXPECT_FALSE(effect.runing) << "unscaled time goes on";
}

TEST_F(EffectParts, WithoutALifetimeAnEffectEndsWhenItsParticlesHaveDied) {
  EffectAutoDestory& bare = Effect(0);
  // Its end destroys it: the reference keeps its fields readable after the frame.
  const engine::Ref<EffectAutoDestory> kept(&bare);
  bare.Play();
  Step();
  EXPECT_FALSE(kept->runing) << "nothing to wait for";

  SceneObject& object = SceneObject::Create("Sparks");
  auto& system = object.AddComponent<engine::ParticleSystem>();
  // The system emits for 0.2 s and a particle lives 0.3 s, so everything has died after at most
  // 0.5 s. One frame in, the effect must still run; a second later it must have ended.
  system.loop = false;
  system.duration = 0.2f;
  system.startLifetime = {0.3f, 0.3f};
  system.burstCount = 5;
  auto& effect = object.AddComponent<EffectAutoDestory>();
  effect.isDestory = false;
  const engine::Ref<EffectAutoDestory> sparks(&effect);
  // The system is started before the effect, so that there is something to wait for when the
  // effect first looks.
  system.Play();
  effect.Play();
  Step();
  EXPECT_TRUE(effect.runing);
  StepSeconds(1);
  EXPECT_FALSE(sparks->runing);
}

TEST_F(EffectParts, AQualityLevelHidesOnlyItsOwnEntryAndALevelTooHighCountsAsTheLast) {
  EffectAutoDestory& effect = Effect(1);
  std::vector<engine::Handle<SceneObject>> parts;
  for (int entry = 0; entry < 3; ++entry) {
    auto quality = engine::New<vesk::EffectQuality>();
    parts.emplace_back(SceneObject::Create("Part" + std::to_string(entry)));
    quality->objs.push_back(parts.back());
    effect.qualitys.push_back(quality);
  }
  effect.SetQuality(0);
  // Level 5 is past the end of the three entries and is taken as 2. Part 0 must be showing after
  // this call, whatever the call for level 0 did to it.
  effect.SetQuality(5);
  EXPECT_TRUE(parts[0]->ActiveSelf());
  EXPECT_TRUE(parts[1]->ActiveSelf());
  EXPECT_FALSE(parts[2]->ActiveSelf());
}

TEST_F(EffectParts, EffectTimeShowsItsFirstChildAfterItsDelay) {
  for (const float delay : {0.0f, 0.5f}) {
    SceneObject& object = SceneObject::Create("Timed");
    SceneObject& child = SceneObject::Create("Child", object.GetTransform());
    auto& timed = object.AddComponent<vesk::EffectTime>();
    timed.TimeActive = delay;
    // The delay was set after the component had been added to an active object, so the object is
    // switched off and on to enable it again with that value.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(child.ActiveSelf()) << delay;
    timed.OnUpdate(0.4f);
    EXPECT_FALSE(child.ActiveSelf()) << delay;
    // The two calls add up to 0.6 s, past the delay of 0.5 s; after the first the sum was only 0.4
    // s.
    timed.OnUpdate(0.2f);
    EXPECT_EQ(child.ActiveSelf(), delay > 0) << "a delay of 0 never shows the child";
  }
}

TEST_F(EffectParts, DelayPlaySetsItsSwitchesInTurnAndFliesOffAtTheEnd) {
  SceneObject& parent = SceneObject::Create("Parent");
  parent.GetTransform().SetPosition({5, 0, 0});
  SceneObject& object = SceneObject::Create("Delayed", parent.GetTransform());
  auto& animator = object.AddComponent<engine::Animator>();
  auto controller = engine::New<engine::AnimatorController>();
  for (const char* name : {"bool", "die", "end"}) controller->parameters.push_back({name});
  animator.SetController(controller);
  auto& delay = object.AddComponent<vesk::DelayPlay>();
  // The delays belong, by position, to the switches "bool", "die" and "end".
  delay.timer = {0.5f, 0, 1};
  // Disabled before its start, as a pooled instance is, it keeps its delays.
  object.SetActive(false);
  EXPECT_EQ(delay.timer, (std::vector<float>{0.5f, 0, 1}));
  object.SetActive(true);
  // One frame lets the component start and find its animator.
  Step();
  ASSERT_TRUE(delay.anim);
  // Lists the switches that are on, in the order of the delays and separated by spaces.
  const auto set = [&] {
    std::string names;
    for (const char* name : {"bool", "die", "end"}) {
      if (animator.GetBool(name)) names += std::string(names.empty() ? "" : " ") + name;
    }
    return names;
  };
  delay.OnUpdate(0.4f);
  EXPECT_EQ(set(), "");
  delay.OnUpdate(0.2f);
  EXPECT_EQ(set(), "bool");
  // The updates now add up to 1.1 s, past the last delay of 1 s. Reaching the end also detaches
  // the object from its parent.
  delay.OnUpdate(0.5f);
  EXPECT_EQ(set(), "bool end") << "a delay of 0 never sets \"die\"";
  EXPECT_FALSE(object.GetTransform().Parent());
  const Vector3 at = object.GetTransform().Position();
  delay.OnUpdate(0.5f);
  // Half a second moves it 5 along z, which is 10 units a second.
  EXPECT_TRUE(engine::Approximately(object.GetTransform().Position(), at + Vector3{0, 0, 5}));

  object.SetActive(false);
  EXPECT_EQ(delay.timer, (std::vector<float>{0.5f, 0, 1})) << "each enable starts from the delays as configured";
  EXPECT_FALSE(delay.demo);
  EXPECT_EQ(set(), "");
}

TEST_F(EffectParts, TheScalerScalesItsSystemsByTheObjectsWorldScale) {
  SceneObject& object = SceneObject::Create("Scaled");
  object.GetTransform().SetLocalScale({2, 2, 2});
  auto& system = object.AddComponent<engine::ParticleSystem>();
  system.startSize = {1, 3};
  system.startSpeed = {4, 4};
  system.noiseFrequency = 1;
  object.AddComponent<vesk::ParticleSystemScaler>();
  Step();
  EXPECT_EQ(system.startSize.min, 2);
  EXPECT_EQ(system.startSize.max, 6);
  EXPECT_EQ(system.startSpeed.max, 8);
  // Frequency goes the other way from size and speed: at scale 2 it is divided, so that 1 becomes
  // 0.5.
  EXPECT_EQ(system.noiseFrequency, 0.5f);
}

TEST_F(EffectParts, SmallTimersEndTheirObjectOrCallBackOnceAfterTheirTime) {
  SceneObject& later = SceneObject::Create("Later");
  later.SetActive(false);
  // The time is set while the object is inactive, so the component starts with 0.5 and not with
  // its default.
  later.AddComponent<vesk::Destroy>().time = 0.5f;
  later.SetActive(true);
  const engine::Handle<SceneObject> destroyed = later;
  SceneObject& editor = SceneObject::Create("Editor");
  auto& timed = editor.AddComponent<vesk::EditorAutoDestory>();
  const engine::Handle<SceneObject> played = editor;
  auto& caller = SceneObject::Create("Caller").AddComponent<vesk::UseSetEffectAutoDestory>();
  int calls = 0;
  caller.SetAutoDestoryTime(0.5f, [&] { ++calls; });
  StepSeconds(0.4);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.2);
  EXPECT_FALSE(destroyed) << "half a second after it started";
  EXPECT_EQ(calls, 1);
  StepSeconds(4);
  EXPECT_EQ(calls, 1) << "once";
  EXPECT_TRUE(played) << "an editor lifetime counts only from Play";

  timed.Play();
  // The caller can be armed again after it has fired, and the second run raises the count to 2.
  caller.SetAutoDestoryTime(0.5f, [&] { ++calls; });
  engine::Time::SetTimeScale(0);
  StepSeconds(4);
  EXPECT_TRUE(played) << "both count scaled time";
  EXPECT_EQ(calls, 1);
  engine::Time::SetTimeScale(1);
  // 2.9 s of scaled time since Play is short of the editor's 3 s but well past the caller's 0.5 s.
  // The 4 s at scale 0 added nothing to either.
  StepSeconds(2.9);
  EXPECT_TRUE(played);
  EXPECT_EQ(calls, 2);
  StepSeconds(0.2);
  EXPECT_FALSE(played) << "three seconds after Play";
}

TEST_F(EffectParts, ADetailLevelHidesTheRootsAboveItAndNothingShowsThemAgain) {
  SceneObject& effect = SceneObject::Create("Effect");
  std::map<std::string, engine::Handle<SceneObject>> parts;
  for (const char* name : {"LOD0_fire", "LOD1_smoke", "LOD2_sparks", "glow_LOD2", "core"}) {
    parts[name] = SceneObject::Create(name, effect.GetTransform());
  }
  // A grandchild whose name matches. It must stay out of the roots, and so stays shown at every
  // level below.
  parts["deep"] = SceneObject::Create("LOD2_deep", parts["core"]->GetTransform());
  auto& lod = effect.AddComponent<vesk::EffectLOD>();
  lod.ReadLOD();
  EXPECT_EQ(lod.LOD0_Roots.size(), 1u);
  EXPECT_EQ(lod.LOD1_Roots.size(), 1u);
  EXPECT_EQ(lod.LOD2_Roots.size(), 2u) << "direct children whose names contain the key";
  // One digit for each part, in the order of the names listed here, with 1 for active. "11001"
  // thus means that both LOD2 children are hidden and the deep one is not.
  const auto shown = [&] {
    std::string active;
    for (const char* name : {"LOD0_fire", "LOD1_smoke", "LOD2_sparks", "glow_LOD2", "deep"}) {
      active += parts[name]->ActiveSelf() ? '1' : '0';
    }
    return active;
  };
  lod.SetLOD_Level(2);
  EXPECT_EQ(shown(), "11111");
  lod.SetLOD_Level(1);
  EXPECT_EQ(shown(), "11001");
  lod.SetLOD_Level(0);
  EXPECT_EQ(shown(), "10001");
  // Going back up to level 2 changes nothing, since setting a level only hides.
  lod.SetLOD_Level(2);
  EXPECT_EQ(shown(), "10001");
}

TEST_F(EffectParts, TheParticleHelperRestartsItsSystemsEachTimeItsObjectIsShown) {
  SceneObject& object = SceneObject::Create("Burst");
  object.SetActive(false);
  auto& system = object.AddComponent<engine::ParticleSystem>();
  // With its own automatic start off, only the helper can set the system playing.
  system.playOnAwake = false;
  object.AddComponent<vesk::PaitcleSystemHelper>();
  object.SetActive(true);
  EXPECT_TRUE(system.IsPlaying());
  system.Stop();
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(system.IsPlaying());
}

}  // namespace
