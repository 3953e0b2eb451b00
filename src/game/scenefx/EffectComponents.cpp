/*
 * Times, ends, thins out and rescales effect objects. EffectAutoDestory gathers the particle
 * systems, animators and EffectTime components below it on waking; Play starts it, Update decides
 * when it is over, and Destory hands the object to the pool or destroys it. EffectTime and
 * DelayPlay count in OnUpdate with a frame time given by the caller. Since an effect may be
 * enabled again after use, some components reset their state in OnEnable or OnDisable. The LOD and
 * scaling components change their objects only when called or at the start.
 */
#include "game/scenefx/EffectComponents.h"

#include <algorithm>

#include "assets/AssetLoaderHelper.h"
#include "assets/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"

namespace vesk {

namespace {

/// The update mode in which an effect runs on unscaled time.
constexpr int kUnscaledMode = 2;
/// How fast a DelayPlay object flies forward once it has ended, in units a second.
constexpr float kFlySpeed = 10;

}  // namespace

void EffectQuality::Reflect(engine::Class<EffectQuality>& type) { type.Field("objs", &EffectQuality::objs); }

void EffectAutoDestory::Reflect(engine::Class<EffectAutoDestory>& type) {
  type.Field("fixDestoryTime", &EffectAutoDestory::fixDestoryTime)
      .Field("isDestory", &EffectAutoDestory::isDestory)
      .Field("qualitys", &EffectAutoDestory::qualitys)
      .Field("updateMode", &EffectAutoDestory::updateMode)
      .Property("runing", [](const EffectAutoDestory& effect) { return effect.runing; })
      .Property("destoryTime", [](const EffectAutoDestory& effect) { return effect.destoryTime; })
      .Method("Play", &EffectAutoDestory::Play)
      .Method("SetUnScale", &EffectAutoDestory::SetUnScale)
      .Method("SetQuality", &EffectAutoDestory::SetQuality)
      .Method("Destory", &EffectAutoDestory::Destory);
}

// The lists are taken once, so children added later are not covered. Loops over them test each
// handle, as a child may be gone by then.
void EffectAutoDestory::Awake() {
  pars = GetComponentsInChildren<engine::ParticleSystem>(true);
  animators = GetComponentsInChildren<engine::Animator>(false);
  eTimes = GetComponentsInChildren<EffectTime>(false);
}

void EffectAutoDestory::Play() {
  runing = true;
  // This picks how the effect ends: above 0, Update counts it down; at 0 or less, Update waits
  // until no particle system is alive.
  destoryTime = fixDestoryTime;
}

// Mode 2 means unscaled time and any other value scaled time. Writing the `updateMode` field alone
// changes the clock of Update but does not reach the animators or the EffectTime components, so
// switch modes through this method.
void EffectAutoDestory::SetUnScale(int mode) {
  const bool unscaled = mode == kUnscaledMode;
  for (const auto& system : pars) {
    if (system) system->useUnscaledTime = unscaled;
  }
  updateMode = mode;
  for (const auto& animator : animators) {
    if (animator) {
      animator->updateMode =
          unscaled ? engine::Animator::UpdateMode::UnscaledTime : engine::Animator::UpdateMode::Normal;
    }
  }
  for (const auto& time : eTimes) {
    if (time) time->useUnScale = unscaled;
  }
  timeAtLastFrame = engine::Time::RealtimeSinceStartup();
}

void EffectAutoDestory::SetQuality(int level) {
  // Both tests protect the index below: an empty list would make size - 1 wrap around, and a
  // negative level would become a huge size_t.
  if (qualitys.empty() || level <= 0) return;
  // Levels count from 1 and stop at the last entry. With three entries, level 2 hides the objects
  // of entry 1 and level 5 those of entry 2; the other entries are not touched.
  const size_t entry = std::min(static_cast<size_t>(level), qualitys.size()) - 1;
  if (!qualitys[entry]) return;
  for (const auto& object : qualitys[entry]->objs) {
    if (object) object->SetActive(false);
  }
}

void EffectAutoDestory::Update() {
  if (!runing) return;
  float dt = engine::Time::DeltaTime();
  if (updateMode == kUnscaledMode) {
    // In this mode the countdown and the particle systems both advance by the unscaled frame time,
    // so a slowed or paused game does not hold the effect back.
    dt = engine::Time::UnscaledDeltaTime();
    for (const auto& system : pars) {
      if (system) system->Simulate(dt, false, false);
    }
  }
  timeAtLastFrame = engine::Time::RealtimeSinceStartup();
  // A `fixDestoryTime` of 2 with frames of 0.5 s ends the effect in the fourth Update. While the
  // countdown runs, particles that have already died do not end it early.
  if (destoryTime > 0) {
    destoryTime -= dt;
    if (destoryTime <= 0) Destory();
    return;
  }
  // An effect without particle systems counts as not alive, so with no fixed time it ends in the
  // first Update after Play.
  const bool alive =
      std::any_of(pars.begin(), pars.end(), [](const auto& system) { return system && system->IsAlive(); });
  if (!alive) Destory();
}

void EffectAutoDestory::Destory() {
  // Stops Update from ending the effect a second time; an object that comes back from the pool
  // stays idle until Play is called.
  runing = false;
  // `isDestory` set means the object goes back to the pool; unset means it is switched off and
  // destroyed.
  if (isDestory) {
    pz::framework::PoolManager::Inst().ReturnItem(GetSceneObject());
  } else {
    GetSceneObject().SetActive(false);
    engine::Destroy(GetSceneObject());
  }
}

void UseSetEffectAutoDestory::Reflect(engine::Class<UseSetEffectAutoDestory>& type) {
  type.Field("m_autoDestoryTime", &UseSetEffectAutoDestory::m_autoDestoryTime)
      .Method("SetAutoDestoryTime", &UseSetEffectAutoDestory::SetAutoDestoryTime);
}

// Replaces both the time and any action still pending, which is then never called. A time of 0 or
// less leaves Update idle, so the new action does not run either.
void UseSetEffectAutoDestory::SetAutoDestoryTime(float time, engine::Action<> destoryFinish) {
  m_autoDestoryTime = time;
  m_destoryFinish = std::move(destoryFinish);
}

void UseSetEffectAutoDestory::Update() {
  if (m_autoDestoryTime <= 0) return;
  m_autoDestoryTime -= engine::Time::DeltaTime();
  if (m_autoDestoryTime <= 0 && m_destoryFinish) {
    // The action may give this object back to the pool, or destroy it.
    const engine::Action<> finish = std::exchange(m_destoryFinish, nullptr);
    // The member is already empty here, so the action can call SetAutoDestoryTime again without
    // its new action being lost. Nothing of this component may be used after the call, since it
    // may no longer exist.
    finish();
  }
}

void EditorAutoDestory::Reflect(engine::Class<EditorAutoDestory>& type) {
  type.Field("fixDestoryTime", &EditorAutoDestory::fixDestoryTime)
      .Field("curDestoryTime", &EditorAutoDestory::curDestoryTime)
      .Method("Play", &EditorAutoDestory::Play);
}

void EditorAutoDestory::Update() {
  if (curDestoryTime <= 0) return;
  curDestoryTime -= engine::Time::DeltaTime();
  if (curDestoryTime > 0) return;
  // At 0 the countdown is idle, so a further Update before the object is gone does not ask for its
  // destruction again.
  curDestoryTime = 0;
  engine::Destroy(GetSceneObject());
}

void Destroy::Reflect(engine::Class<Destroy>& type) { type.Field("time", &Destroy::time); }

// The namespace is required: inside this class the bare name means the class itself, not the
// engine function.
void Destroy::Start() { engine::Destroy(GetSceneObject(), time); }

void DynamicPrefab::Reflect(engine::Class<DynamicPrefab>&) {}

void DynamicPrefab::OnDestroy() {
  engine::SceneObject& object = GetSceneObject();
  // The name is read at the moment of destruction, so renaming the instance changes what the
  // loader is given.
  pz::framework::AssetLoaderHelper::Inst().DestoryInstance(object, object.name, "", false);
}

void EffectTime::Reflect(engine::Class<EffectTime>& type) {
  type.Field("TimeActive", &EffectTime::TimeActive)
      .Field("running", &EffectTime::running)
      .Field("useUnScale", &EffectTime::useUnScale)
      .Method("OnUpdate", &EffectTime::OnUpdate);
}

// Acts on the first child alone; further children keep their state, and an object without children
// is left as it is.
void EffectTime::ShowChild(bool shown) {
  engine::Transform& own = GetSceneObject().GetTransform();
  if (own.ChildCount() > 0) own.GetChild(0).GetSceneObject().SetActive(shown);
}

// Each enabling starts the wait afresh, with the child hidden until OnUpdate has counted off
// `TimeActive`. With a `TimeActive` of 0 or less OnUpdate returns at once and the child stays
// hidden.
void EffectTime::OnEnable() {
  running = true;
  time = TimeActive;
  ShowChild(false);
}

void EffectTime::OnUpdate(float dt) {
  if (!running || time <= 0) return;
  time -= dt;
  if (time > 0) return;
  running = false;
  // Refilled for another round, but `running` is now false, so nothing counts until the next
  // enabling or until `running` is set from outside.
  time = TimeActive;
  ShowChild(true);
}

void DelayPlay::Reflect(engine::Class<DelayPlay>& type) {
  type.Field("timer", &DelayPlay::timer).Field("demo", &DelayPlay::demo).Method("OnUpdate", &DelayPlay::OnUpdate);
}

void DelayPlay::Start() {
  anim = GetComponent<engine::Animator>();
  // OnUpdate counts `timer` down in place, so this copy is what OnDisable uses to put the
  // configured delays back.
  lastTimer.insert(lastTimer.end(), timer.begin(), timer.end());
  started_ = true;
}

// Entries 0, 1 and 2 of `timer` are the delays of the three switches, all counted from the same
// moment. Delays of 0.5, 1 and 2 set "bool", "die" and "end" after half a second, one second and
// two seconds.
void DelayPlay::OnUpdate(float dt) {
  if (!anim) return;
  static constexpr const char* kSwitches[] = {"bool", "die", "end"};
  for (size_t i = 0; i < timer.size(); ++i) {
    // An entry at 0 has already fired or was configured as unused, so a switch is set at most once
    // per run.
    if (timer[i] <= 0) continue;
    timer[i] -= dt;
    if (timer[i] > 0) continue;
    timer[i] = 0;
    // Entries past the third still count down but have no switch; the test keeps the index inside
    // `kSwitches`.
    if (i > 2) continue;
    anim->SetBool(kSwitches[i], true);
    if (i == 2) {
      // Detached, the object no longer follows its former parent, and the flight below starts in
      // this same call.
      GetSceneObject().GetTransform().SetParent(nullptr);
      demo = true;
    }
  }
  if (demo) {
    engine::Transform& own = GetSceneObject().GetTransform();
    // At 10 units a second, a frame of 0.02 s moves it 0.2 units along its own forward axis.
    own.SetPosition(own.Position() + own.Forward() * (kFlySpeed * dt));
  }
}

void DelayPlay::OnDisable() {
  // Before it has started there is nothing to restore: the delays are still as configured. A pooled instance is
  // disabled in the frame it is made.
  if (!started_) return;
  // Both sizes are checked because `timer` is an open field and may have changed length since
  // Start made the copy.
  for (size_t i = 0; i < timer.size() && i < lastTimer.size(); ++i) timer[i] = lastTimer[i];
  demo = false;
  if (anim) {
    // These names must stay the same as `kSwitches` in OnUpdate, or a switch would remain set for
    // the next use.
    for (const char* name : {"bool", "die", "end"}) anim->SetBool(name, false);
  }
}

void EffectLOD::Reflect(engine::Class<EffectLOD>& type) {
  type.Field("LOD0_Roots", &EffectLOD::LOD0_Roots)
      .Field("LOD1_Roots", &EffectLOD::LOD1_Roots)
      .Field("LOD2_Roots", &EffectLOD::LOD2_Roots)
      .Method("ReadLOD", &EffectLOD::ReadLOD)
      .Method("SetLOD_Level", &EffectLOD::SetLOD_Level)
      .Static("FindContain", &EffectLOD::FindContain);
}

// Looks at direct children only and matches any name that contains `key`, so "LOD1" also finds
// "Smoke_LOD1" and "LOD10".
std::vector<engine::Handle<engine::Transform>> EffectLOD::FindContain(engine::Handle<engine::Transform> root,
                                                                      const std::string& key) {
  std::vector<engine::Handle<engine::Transform>> found;
  if (!root) return found;
  for (int i = 0; i < root->ChildCount(); ++i) {
    engine::Transform& child = root->GetChild(i);
    if (child.GetSceneObject().name.find(key) != std::string::npos) found.emplace_back(child);
  }
  return found;
}

// Replaces the three lists, including any entries stored with the object.
void EffectLOD::ReadLOD() {
  engine::Transform& own = GetSceneObject().GetTransform();
  LOD0_Roots = FindContain(own, "LOD0");
  LOD1_Roots = FindContain(own, "LOD1");
  LOD2_Roots = FindContain(own, "LOD2");
}

// Level 0 leaves only the LOD0 group, level 1 leaves LOD0 and LOD1, and any other level hides
// nothing. It only switches objects off, so going from level 0 to 1 does not bring the LOD1 group
// back.
void EffectLOD::SetLOD_Level(int level) {
  const auto hide = [](const std::vector<engine::Handle<engine::Transform>>& roots) {
    for (const auto& root : roots) {
      if (root) root->GetSceneObject().SetActive(false);
    }
  };
  if (level == 0) {
    hide(LOD1_Roots);
    hide(LOD2_Roots);
  } else if (level == 1) {
    hide(LOD2_Roots);
  }
}

void ParticleSystemScaler::Reflect(engine::Class<ParticleSystemScaler>& type) {
  type.Field("lossyScale", &ParticleSystemScaler::lossyScale)
      .Field("mode", &ParticleSystemScaler::mode)
      .Method("Init", &ParticleSystemScaler::Init);
}

void ParticleSystemScaler::Start() {
  // Replaces the stored value. Only x is read, so one factor stands for all axes. It and the list
  // must both be set before Init uses them.
  lossyScale = GetSceneObject().GetTransform().LossyScale().x;
  particleSystems = GetComponentsInChildren<engine::ParticleSystem>(true);
  Init();
}

engine::MinMaxCurve ParticleSystemScaler::SetMinMaxCurve(engine::MinMaxCurve range) const {
  // Both ends are scaled, so the spread grows too: 1 to 3 at a scale of 2 becomes 2 to 6.
  return {range.min * lossyScale, range.max * lossyScale};
}

// Multiplies the current values in place, so each further call scales again: at a scale of 2, a
// damping of 0.1 becomes 0.2 and then 0.4.
void ParticleSystemScaler::Init() {
  const float scale = lossyScale;
  for (const auto& handle : particleSystems) {
    if (!handle) continue;
    engine::ParticleSystem& system = *handle;
    // `mode` is a plain number, so it is held to 0 to 2 before the cast: 5 becomes 2 and -1
    // becomes 0.
    system.scalingMode = static_cast<engine::ParticleSystemScalingMode>(std::clamp(mode, 0, 2));
    system.dampen *= scale;
    system.velocityOverLifetime = system.velocityOverLifetime * scale;
    system.limitVelocity *= scale;
    system.gravityModifier *= scale;
    system.startSpeed = SetMinMaxCurve(system.startSpeed);
    system.startSize = SetMinMaxCurve(system.startSize);
    system.noiseStrength *= scale;
    // Frequency runs against size, so it is divided: at a scale of 2, 0.5 becomes 0.25 and the
    // noise pattern grows with the effect. A scale of 0 leaves it unchanged.
    if (scale != 0) system.noiseFrequency /= scale;
    system.radius *= scale;
    system.boxSize = system.boxSize * scale;
  }
}

void PaitcleSystemHelper::Reflect(engine::Class<PaitcleSystemHelper>&) {}

void PaitcleSystemHelper::Awake() { m_systems = GetComponentsInChildren<engine::ParticleSystem>(false); }

// Plays the systems found in Awake at every enabling, so an object that is switched off and on
// again restarts its effect without a call from outside.
void PaitcleSystemHelper::OnEnable() {
  for (const auto& system : m_systems) {
    if (system) system->Play();
  }
}

void EffectPoint::Reflect(engine::Class<EffectPoint>& type) { type.Field("index", &EffectPoint::index); }

}  // namespace vesk
