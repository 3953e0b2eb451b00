/*
 * Plays visual effects: it asks a loader for an effect object, places it when it arrives, runs it,
 * and hands it back to a pool or destroys it. A request goes through Init, an asynchronous load,
 * Arrive, LoadFinish and Place, which ends by starting the particles. Two owners keep lists of
 * running effects, one global and one per unit; both release through EffectManager::RemoveEffect,
 * and each steps only its own list. Placement by rules also reads the current camera rig's scene
 * center, and mirroring borrows a mesh that the global manager loads. Init has to run before an
 * object arrives, because Place works from the fields that it stores.
 */
#include "game/effects/PlayerEffect.h"

#include <cmath>

#include "assets/AssetLoaderHelper.h"
#include "assets/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/log/Logger.h"
#include "framework/timer/TimeManager.h"
#include "framework/timer/TimeTools.h"
#include "game/LogErrors.h"
#include "game/anim/PlayerLuaAnimator.h"
#include "game/battle/ResourceUtil.h"
#include "game/camera/CameraController.h"
#include "game/scenefx/EffectComponents.h"
#include "game/view/PlayerLuaViewHelper.h"
#include "luahost/LuaTransformHelper.h"

namespace vesk {
namespace {

using engine::Handle;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

/// Where an effect goes when the unit has no child of the asked name.
constexpr const char* kFallbackPoint = "effectpoint2";
/// A frame this long or longer is a stall, and the effect clock lets it pass.
constexpr float kStallSeconds = 1;
/// A footprint is dropped once the unit is this far (squared) from the last one.
constexpr float kFootprintSpacingSquared = 4;
// How long a footprint stays on the ground before it goes back to the pool.
constexpr float kFootprintSeconds = 1.2f;
constexpr const char* kPreloadRole = "W_SongS_209";
constexpr const char* kPreloadEffect = "W_SongS_Skill3_SF_001";

/// Runs `work`, letting an engine error go: one broken effect must not stop the others.
template <class F>
void Quietly(F work) {
  // Only engine errors are swallowed; any other exception still leaves through here. The rest of
  // `work` after the throwing call is skipped.
  try {
    work();
  } catch (const engine::Error&) {
  }
}

/// Lets scripts call `play` with the request's fields as 21 arguments, in the order that they have always had.
template <class Owner, class Result, Result (Owner::*play)(EffectRequest)>
Result PlayFromScript(Owner& owner, const std::string& name, const std::string& parent,
                      const std::string& directionType, const std::string& scaleType, const std::string& positionType,
                      bool useUserSet, float autodestoryTime, bool isPutUpInParent, float position_x, float position_y,
                      float position_z, float rotation_x, float rotation_y, float rotation_z, float scale_x,
                      float scale_y, float scale_z, Handle<SceneObject> player, const std::string& effectPlayer,
                      PlayerEffect::Finished loadFinishCallBack, bool isMirror) {
  // The mode texts are stored unchecked. A script that passes "Parent" instead of "parent" gets no
  // error here: the text is kept, and PlaceByRules later reads it as `Other`. The initializers
  // must stay in the order in which EffectRequest declares its fields, as C++ demands.
  return (owner.*play)({.name = name,
                        .parent = parent,
                        .directionMode = ModeText<EffectDirection>(directionType),
                        .scaleMode = ModeText<EffectScale>(scaleType),
                        .positionMode = ModeText<EffectPosition>(positionType),
                        .useUserSet = useUserSet,
                        .autoDestroySeconds = autodestoryTime,
                        .putUpInParent = isPutUpInParent,
                        .position = {position_x, position_y, position_z},
                        .rotation = {rotation_x, rotation_y, rotation_z},
                        .scale = {scale_x, scale_y, scale_z},
                        .player = player,
                        .role = effectPlayer,
                        .loaded = std::move(loadFinishCallBack),
                        .mirror = isMirror});
}

}  // namespace

// The strings are the names that scripts use, unusual spellings included, so changing one breaks
// the scripts that use it even though the C++ still builds.
void PlayerEffect::Reflect(engine::Class<PlayerEffect>& type) {
  type.Field("isDestroy", &PlayerEffect::isDestroy)
      .Field("m_player", &PlayerEffect::m_player)
      .Field("m_obj", &PlayerEffect::m_obj)
      .Field("isMirror", &PlayerEffect::isMirror)
      .Field("isPlaying", &PlayerEffect::isPlaying)
      .Field("ps_list", &PlayerEffect::ps_list)
      .Field("anim_list", &PlayerEffect::anim_list)
      .Field("eTime_list", &PlayerEffect::eTime_list)
      .Field("delayPlay", &PlayerEffect::delayPlay)
      .Field("childs", &PlayerEffect::childs)
      .Field("m_layer", &PlayerEffect::m_layer)
      .Field("startEffect", &PlayerEffect::startEffect)
      .Field("m_autoDestory", &PlayerEffect::m_autoDestory)
      .Field("effectName", &PlayerEffect::effectName)
      .Field("parent", &PlayerEffect::parent)
      .Field("directionType", &PlayerEffect::directionType)
      .Field("scaleType", &PlayerEffect::scaleType)
      .Field("positionType", &PlayerEffect::positionType)
      .Field("useUserSet", &PlayerEffect::useUserSet)
      .Field("autodestoryTime", &PlayerEffect::autodestoryTime)
      .Field("isPutUpInParent", &PlayerEffect::isPutUpInParent)
      .Field("position", &PlayerEffect::position)
      .Field("rotation", &PlayerEffect::rotation)
      .Field("scale", &PlayerEffect::scale)
      .Method("Init", &PlayFromScript<PlayerEffect, void, &PlayerEffect::Init>)
      .Method("LoadFinish", &PlayerEffect::LoadFinish)
      .Method("SetUnScale", &PlayerEffect::SetUnScale)
      .Method("SetLayer", &PlayerEffect::SetLayer)
      .Method("Pause", &PlayerEffect::Pause)
      .Method("Play", &PlayerEffect::Play)
      .Method("UpdateSpeed", &PlayerEffect::UpdateSpeed)
      .Method("Update", &PlayerEffect::Update)
      .Method("Destroy", &PlayerEffect::Destroy)
      .Method("MirrorX", &PlayerEffect::MirrorX);
}

// Stores the whole request before anything can return, so the fields are readable even when
// nothing is loaded. Clearing `isDestroy` first matters: Arrive releases the object at once when
// it finds the flag set.
void PlayerEffect::Init(EffectRequest request) {
  isDestroy = false;
  // A request without a player leaves the current `m_player` in place.
  if (request.player) m_player = request.player->GetComponent<PlayerLuaViewHelper>();
  effectName = request.name;
  parent = request.parent;
  directionType = request.directionMode.Text();
  scaleType = request.scaleMode.Text();
  positionType = request.positionMode.Text();
  useUserSet = request.useUserSet;
  autodestoryTime = request.autoDestroySeconds;
  isPutUpInParent = request.putUpInParent;
  position = request.position;
  rotation = request.rotation;
  scale = request.scale;
  isMirror = request.mirror;
  loadFinish_ = std::move(request.loaded);
  const std::string& name = request.name;
  if (name.empty()) return;

  // Without a unit the parent point stays null, and Place then leaves the object's parent and pose
  // alone unless the rules move it.
  parentObj_ = nullptr;
  if (m_player) {
    const Handle<engine::Transform> unit = m_player->GetTransform();
    parentObj_ = LuaTransformHelper::FindObj(unit, request.parent);
    if (!parentObj_) parentObj_ = LuaTransformHelper::FindObj(unit, kFallbackPoint);
  }
  if (name == "nil") return;
  const ResourceUtil::Arrival arrived{this, &PlayerEffect::Arrive};
  if (request.role.empty()) {
    ResourceUtil::LoadCommonEffectAsync(name, parentObj_, arrived, false);
  } else {
    ResourceUtil::LoadRole3dEffectAsync(request.role, name, parentObj_, arrived, false);
  }
}

// The end of the asynchronous load. Destroy may have been called while the load ran, when there
// was no object to release; the flag it left makes this method release the object now. The loaded
// callback still runs in that case, before the release.
void PlayerEffect::Arrive(Handle<SceneObject> obj) {
  // Keeps itself for the length of the call: the callback or the release may let the last owner go.
  const Ref<PlayerEffect> self(this);
  m_obj = obj;
  LoadFinish(obj, parentObj_);
  // The callback is copied before the call because it may run Init again, which would replace
  // `loadFinish_` while it is executing.
  if (const Finished finish = loadFinish_) finish();
  if (isDestroy) Destroy(true);
}

// Scripts can also call this with an object of their own. An engine error during placement is
// dropped, and since Place starts the particles in its last step, the effect then stays unplayed
// but can still be destroyed normally.
void PlayerEffect::LoadFinish(Handle<SceneObject> obj, Handle<SceneObject> parentObj) {
  m_obj = obj;
  startEffect = true;
  Quietly([&] { Place(parentObj); });
}

// Collects the object's parts, then sets parent, rules, mirror, layer and playback in that order.
// Each step relies on the ones before it: the layer change walks `childs`, and playback walks the
// filtered `ps_list`.
void PlayerEffect::Place(Handle<SceneObject> parentObj) {
  if (!m_obj) return;
  SceneObject& object = *m_obj;
  ps_list = object.GetComponentsInChildren<engine::ParticleSystem>();
  anim_list = object.GetComponentsInChildren<engine::Animator>(true);
  eTime_list = object.GetComponentsInChildren<EffectTime>(true);
  delayPlay = object.GetComponent<DelayPlay>();
  m_autoDestory = object.GetComponent<UseSetEffectAutoDestory>();
  // The timer component is added when absent, so each effect object can report its own end. It
  // calls AutoRemove, and Destroy unhooks it again.
  if (!m_autoDestory) m_autoDestory = object.AddComponent<UseSetEffectAutoDestory>();
  m_autoDestory->SetAutoDestoryTime(autodestoryTime, {this, &PlayerEffect::AutoRemove});
  childs = object.GetComponentsInChildren<engine::Transform>(true);

  // Sub-emitters are played by the systems that own them, never directly.
  std::vector<std::string> subEmitters;
  for (const auto& system : ps_list) {
    if (!system) continue;
    for (const engine::SubEmitter& sub : system->subEmitters) {
      if (sub.system) subEmitters.push_back(sub.system->GetSceneObject().name);
    }
  }
  for (auto& system : ps_list) {
    // Matching is by object name, so every system that shares a sub-emitter's name is dropped too.
    // The slot is set to null rather than erased, which is why Play and Pause test each entry.
    if (system && std::find(subEmitters.begin(), subEmitters.end(), system->GetSceneObject().name) != subEmitters.end())
      system = nullptr;
  }

  engine::Transform& transform = object.GetTransform();
  if (parentObj) {
    engine::Transform& at = parentObj->GetTransform();
    if (isPutUpInParent) {
      // As a child with zero local offset and no local turn, the effect sits exactly on the point
      // and moves with it.
      transform.SetParent(at, false);
      transform.SetLocalPosition({});
      transform.SetLocalRotation(engine::Quaternion::Identity());
    } else {
      // Detached, the effect takes the point's world position and turn once and then stays behind
      // when the unit moves.
      transform.SetParent(nullptr, true);
      transform.SetPosition(at.Position());
      transform.SetRotation(at.Rotation());
    }
  }
  // The rules overwrite the local scale, so they have to come before the mirror. In the other
  // order, a mirrored x of -1 would be replaced by the positive size.
  if (useUserSet) PlaceByRules(parentObj);
  if (isMirror) {
    MirrorX();
  } else {
    Vector3 local = transform.LocalScale();
    // A pooled object may still carry the negative x scale of an earlier mirrored use. Taking the
    // absolute value turns -1 back into 1 and leaves an unmirrored object unchanged.
    local.x = std::abs(local.x);
    transform.SetLocalScale(local);
  }
  if (m_player && m_player->m_animator) SetUnScale(m_player->m_animator->mode == 2);
  Play();
}

// Applies turn, size and position from the three mode texts, each independently. Needs `m_obj`,
// and expects that Place has already set the parent, because local angles and the world size
// depend on it.
void PlayerEffect::PlaceByRules(Handle<SceneObject> parentObj) {
  engine::Transform& transform = m_obj->GetTransform();
  engine::Transform* unit = m_player ? &m_player->GetTransform() : nullptr;

  switch (ModeNamed<EffectDirection>(directionType)) {
    case EffectDirection::Parent:
      transform.SetLocalEulerAngles(rotation);
      break;
    case EffectDirection::World:
      transform.SetEulerAngles(rotation);
      break;
    case EffectDirection::Body:
      if (unit) transform.SetRotation(unit->Rotation());
      break;
    case EffectDirection::PlayerForward:
      if (unit) {
        const Handle<engine::Transform> previous = transform.Parent();
        // Hanging the effect under the unit for a moment makes `rotation` relative to the unit's
        // facing; going back to the previous parent keeps the resulting world turn. With the unit
        // at yaw 90 and a rotation of (0, 30, 0), the effect ends at world yaw 120.
        transform.SetParent(*unit, true);
        transform.SetLocalEulerAngles(rotation);
        transform.SetParent(previous, true);
      }
      break;
    case EffectDirection::Other:
      break;
  }

  // This size is written even when no scale mode applies, so using the rules resets whatever scale
  // the object arrived with to 1.
  Vector3 size{1, 1, 1};
  switch (ModeNamed<EffectScale>(scaleType)) {
    case EffectScale::Parent:
      if (parentObj) size = scale;
      break;
    case EffectScale::World:
      size = scale;
      if (const Handle<engine::Transform> holder = transform.Parent()) {
        // Each axis divides the x scale by the parent's world scale on that axis; a parent scale of 0 or less counts
        // as 1.
        const Vector3 parentScale = holder->LossyScale();
        // With scale.x = 2 and a parent scale of (4, 0.5, 0), the local size becomes (0.5, 4, 2).
        // Multiplied by the parent again, the first two axes both show 2 in the world.
        const auto divide = [&](float by) { return by > 0 ? scale.x / by : scale.x; };
        size = {divide(parentScale.x), divide(parentScale.y), divide(parentScale.z)};
        if (parentScale.x <= 0)
          engine::Log::Warning("effect parent scaleX is 0. parent is{}", holder->GetSceneObject().name);
      }
      break;
    case EffectScale::Other:
      break;
  }
  transform.SetLocalScale(size);

  // The starting value is also the fallback: a mode that lacks its parent point, camera or scene
  // center leaves the effect at the unit, or at the origin without one.
  Vector3 at = unit ? unit->Position() : Vector3{};
  const Handle<CameraController> camera = CameraController::Inst();
  const Handle<engine::Transform> center = camera ? camera->sceneCenter : nullptr;
  switch (ModeNamed<EffectPosition>(positionType)) {
    case EffectPosition::ParentOffset:
      // The offset is turned and scaled with the point. For an unrotated point at (2, 0, 0) with
      // scale 2, an offset of (1, 0, 0) gives (4, 0, 0).
      if (parentObj) at = parentObj->GetTransform().TransformPoint(position);
      break;
    case EffectPosition::ParentWorldOffset:
      // The offset is added along the world axes, whatever the point's turn or scale. A point at
      // (2, 0, 1) with offset (0, 1, 0) gives (2, 1, 1).
      at = (parentObj ? parentObj->GetTransform().Position() : at) + position;
      break;
    case EffectPosition::World:
      if (!camera) {
        engine::Log::Error("[ Effect Error ]  CameraController.Inst = null ");
      } else if (!center) {
        engine::Log::Error("[ Effect Error ]  CameraController.Inst.sceneCenter = null ");
      } else {
        at = center->Position() + position;
      }
      break;
    case EffectPosition::SceneOffset:
      if (center) {
        // A unit facing towards positive x adds the offset; any other facing, or no unit,
        // subtracts it on all three axes. With the center at x = 10 and an offset of 3, the effect
        // lands at 13 or at 7.
        const bool facesRight = unit && unit->Forward().x > 0;
        at = facesRight ? center->Position() + position : center->Position() - position;
      }
      break;
    case EffectPosition::WorldFix:
      at = position;
      break;
    case EffectPosition::Other:
      break;
  }
  transform.SetPosition(at);
}

// Runs when the timer component reports the end. Removal takes the effect out of its owner's list,
// which may hold the last reference, so `self` keeps it alive until `startEffect` has been
// written.
void PlayerEffect::AutoRemove() {
  const Ref<PlayerEffect> self(this);
  if (m_player && m_player->m_effect) {
    m_player->m_effect->RemoveEffect(self);
  } else {
    EffectManager::Inst().RemoveEffect(self, true);
  }
  startEffect = false;
}

// Does nothing until an object has arrived. An error in one timing component ends this step for
// the whole effect, the delayed play included, but other effects go on.
void PlayerEffect::Update(float time) {
  if (!startEffect) return;
  Quietly([&] {
    for (const auto& timing : eTime_list) {
      if (timing) timing->OnUpdate(time);
    }
    if (delayPlay) delayPlay->OnUpdate(time);
  });
}

// The flag makes repeated calls harmless. Systems whose object is inactive at this moment are
// passed over, and a further Play does not reach them until a Pause has cleared the flag.
void PlayerEffect::Play() {
  if (isPlaying) return;
  for (const auto& system : ps_list) {
    if (system && system->GetSceneObject().ActiveInHierarchy()) system->Play(false);
  }
  isPlaying = true;
}

void PlayerEffect::Pause() {
  if (!isPlaying) return;
  for (const auto& system : ps_list) {
    if (system && system->GetSceneObject().ActiveInHierarchy()) system->Pause(false);
  }
  isPlaying = false;
}

// Particles only stop or run, while animators take the speed itself. At 0.5 the systems play as
// they would at 1 and the animators get 0.5; at 0 the systems pause and the animators get 0.
void PlayerEffect::UpdateSpeed(float speed) {
  if (speed <= 0) {
    Pause();
  } else {
    Play();
  }
  for (const auto& animator : anim_list) {
    if (animator && animator->GetSceneObject().ActiveSelf()) animator->speed = speed;
  }
}

void PlayerEffect::SetUnScale(bool unscaled) {
  LogErrors([&] { SetLayer(unscaled ? kUnscaledLayer : kLayer); });
}

void PlayerEffect::SetLayer(int layer) {
  if (m_obj) {
    for (const auto& transform : childs) {
      if (!transform) break;
      transform->GetSceneObject().SetLayer(layer);
    }
  }
  m_layer = layer;
}

// Sets the flag before looking at the object, so a load that is still under way gets released by
// Arrive. A second call finds `m_obj` null and releases nothing.
void PlayerEffect::Destroy(bool saveToPool) {
  isDestroy = true;
  Quietly([&] {
    if (!m_obj) return;
    // A pooled object may serve another owner next: it must not call this effect back.
    if (m_autoDestory) m_autoDestory->SetAutoDestoryTime(0, nullptr);
    if (saveToPool) {
      pz::framework::PoolManager::Inst().ReturnItem(m_obj);
    } else {
      pz::framework::AssetLoaderHelper::Inst().DestoryInstance(m_obj, "", "", false);
    }
  });
  // Stands outside the guarded block so that the handle is dropped even when the release throws an
  // engine error; otherwise a later call would release the object again.
  m_obj = nullptr;
}

// A negative x scale on the root is not enough for particles, so systems and renderers are adapted
// as well. The search includes inactive children, since they may be switched on later.
void PlayerEffect::MirrorX() {
  if (!m_obj) return;
  engine::Transform& transform = m_obj->GetTransform();
  Vector3 local = transform.LocalScale();
  local.x = -local.x;
  transform.SetLocalScale(local);
  for (const auto& system : m_obj->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // A system in Local mode takes only its own transform's scale, so the root's flip would not
    // reach it. Once switched to Hierarchy it is passed over by later calls, which keeps its y
    // scale from being flipped again.
    if (system->scalingMode != engine::ParticleSystemScalingMode::Local) continue;
    system->scalingMode = engine::ParticleSystemScalingMode::Hierarchy;
    if (system->startRotation.min != 0 || system->startRotation.max != 0) {
      engine::Transform& at = system->GetTransform();
      Vector3 flipped = at.LocalScale();
      flipped.y = -flipped.y;
      at.SetLocalScale(flipped);
    }
  }
  engine::Ref<engine::Mesh> plane;
  if (const Handle<SceneObject>& source = EffectManager::Inst().particleSystemNewMesh) {
    if (const auto filter = source->GetComponentInChildren<engine::MeshFilter>(true)) plane = filter->mesh;
  }
  for (const auto& renderer : m_obj->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
    // A billboard turns to the camera and so would not show the flip. Drawing it as a mesh lets
    // the mirrored scale act on it.
    if (renderer->renderMode == engine::ParticleSystemRenderMode::Billboard) {
      renderer->renderMode = engine::ParticleSystemRenderMode::Mesh;
      renderer->mesh = plane;
    }
    if (!renderer->mesh) renderer->mesh = plane;
  }
}

void EffectManager::Reflect(engine::Class<EffectManager>& type) {
  type.NotConstructible()
      .StaticProperty("Inst", &EffectManager::Inst)
      .Field("effects", &EffectManager::effects)
      .Field("curGameUpdateTime", &EffectManager::curGameUpdateTime)
      .Field("particleSystemNewMesh", &EffectManager::particleSystemNewMesh)
      .Method("Init", &EffectManager::Init)
      .Method("PlayEffect", &PlayFromScript<EffectManager, Ref<PlayerEffect>, &EffectManager::PlayEffect>)
      .Method("RemoveEffect", &EffectManager::RemoveEffect)
      .Method("Update", &EffectManager::Update)
      .Method("Destroy", &EffectManager::Destroy);
}

EffectManager& EffectManager::Inst() { return engine::Singleton<EffectManager, &EffectManager::Init>(); }

EffectManager* EffectManager::Existing() { return engine::ExistingSingleton<EffectManager>(); }

// Clearing the list only lets go of the references; it does not call Destroy on the effects. The
// mesh source is delivered through a callback, and until it is set MirrorX works with a null
// plane.
void EffectManager::Init() {
  effects.clear();
  ResourceUtil::LoadParticleSystemPlan([this](Handle<SceneObject> plan) { particleSystemNewMesh = plan; });
}

// The effect is listed before Init so that a load finishing within the call finds it there and can
// remove it. The returned effect may not have its object yet; the request's callback tells when it
// does.
Ref<PlayerEffect> EffectManager::PlayEffect(EffectRequest request) {
  auto effect = engine::New<PlayerEffect>();
  effects.push_back(effect);
  effect->Init(std::move(request));
  return effect;
}

// Also serves effects that belong to a unit's list. For those the erase finds nothing, and only
// the release takes place.
void EffectManager::RemoveEffect(Ref<PlayerEffect> effect, bool saveToPool) {
  if (!effect) return;
  effect->Destroy(saveToPool);
  std::erase(effects, effect);
}

void EffectManager::Update() {
  const float frame = engine::Time::UnscaledDeltaTime();
  if (frame >= kStallSeconds) return;
  // The frame time is unscaled, so the engine's time scale has no part in it; TimeSpeed alone
  // decides how much time is banked. Each step taken from the bank still passes the plain frame
  // time to the effects.
  curGameUpdateTime += frame * TimeManager::Inst().TimeSpeed;
  while (TakeFixedStep(curGameUpdateTime, frame)) {
    // A step may remove effects: walk a copy.
    for (const Ref<PlayerEffect>& effect : std::vector(effects)) effect->Update(frame);
  }
}

void EffectManager::Destroy() {
  for (const Ref<PlayerEffect>& effect : std::vector(effects)) effect->Destroy(true);
  effects.clear();
}

void PlayerLuaEffect::Reflect(engine::Class<PlayerLuaEffect>& type) {
  type.Field("openFootEffect", &PlayerLuaEffect::openFootEffect)
      .Field("createFootEffectTime", &PlayerLuaEffect::createFootEffectTime)
      .Method("Init", &PlayerLuaEffect::Init)
      .Method("PlayEffect", &PlayFromScript<PlayerLuaEffect, Ref<PlayerEffect>, &PlayerLuaEffect::PlayEffect>)
      .Method("PreLoadEffect", &PlayerLuaEffect::PreLoadEffect)
      .Method("PlayerFootEffect", &PlayerLuaEffect::PlayerFootEffect)
      .Method("SetUnScale", &PlayerLuaEffect::SetUnScale)
      .Method("UpdateSpeed", &PlayerLuaEffect::UpdateSpeed)
      .Method("Update", &PlayerLuaEffect::Update)
      .Method("RemoveEffect", &PlayerLuaEffect::RemoveEffect)
      .Method("RemoveEffectByName", &PlayerLuaEffect::RemoveEffectByName)
      .Method("Destroy", &PlayerLuaEffect::Destroy);
}

// Makes the component usable again after Destroy, which leaves `isDestory` set. The footprint
// countdown starts with a full interval.
void PlayerLuaEffect::Init(Handle<PlayerLuaViewHelper> view) {
  m_ply = view;
  isDestory = false;
  effects.clear();
  curCreateFoot = createFootEffectTime;
}

// Returns null once the component is destroyed, so callers have to check the result.
Ref<PlayerEffect> PlayerLuaEffect::PlayEffect(EffectRequest request) {
  if (isDestory) return nullptr;
  auto effect = engine::New<PlayerEffect>();
  effects.push_back(effect);
  effect->Init(std::move(request));
  return effect;
}

void PlayerLuaEffect::Update(float time) {
  if (isDestory) return;
  LogErrors([&] {
    // A copy is walked, newest effect first, because an update can end an effect and remove it
    // from `effects`.
    for (const Ref<PlayerEffect>& effect : std::vector(effects.rbegin(), effects.rend())) effect->Update(time);
    if (!openFootEffect || !m_ply) return;
    // The comparison is squared, so the unit has to be more than 2 units from the last print; at
    // exactly 2 it still waits. The countdown below runs only while that holds.
    if ((m_ply->GetTransform().Position() - footPoint).SqrMagnitude() <= kFootprintSpacingSquared) return;
    // An interval of 0 or less set through `createFootEffectTime` therefore switches footprints
    // off. With 0.5 and frames of 0.25 s, the second frame beyond the distance drops a print.
    if (curCreateFoot <= 0) return;
    curCreateFoot -= engine::Time::DeltaTime();
    if (curCreateFoot > 0) return;
    PlayerFootEffect();
    curCreateFoot = createFootEffectTime;
  });
}

void PlayerLuaEffect::PlayerFootEffect() {
  if (isDestory) return;
  // The load can finish after this component is gone. The callback holds a handle and tests it,
  // rather than relying on `this`.
  const Handle<PlayerLuaEffect> self(this);
  LogErrors([&] {
    ResourceUtil::LoadCommonEffectAsync(
        kFootprint, nullptr,
        [self](Handle<SceneObject> print) {
          if (!print || !self || !self->m_ply) return;
          engine::Transform& transform = print->GetTransform();
          const engine::Transform& unit = self->m_ply->GetTransform();
          // The print has no parent, so it stays where the unit stood while the unit walks on.
          transform.SetParent(nullptr, true);
          transform.SetPosition(unit.Position());
          transform.SetRotation(unit.Rotation());
          // The reference point moves when the print arrives, not when it is requested, so the
          // spacing is measured from where the print really lies.
          self->footPoint = unit.Position();
          ::TimeTools::Inst().DelayTime(kFootprintSeconds,
                                        [print] { pz::framework::PoolManager::Inst().ReturnItem(print); });
        },
        true);
  });
}

void PlayerLuaEffect::SetUnScale(bool unscaled) {
  for (const Ref<PlayerEffect>& effect : std::vector(effects)) effect->SetUnScale(unscaled);
}

void PlayerLuaEffect::UpdateSpeed(float speed) {
  for (const Ref<PlayerEffect>& effect : std::vector(effects.rbegin(), effects.rend())) effect->UpdateSpeed(speed);
}

// The parameter is a reference of its own, so the effect outlives the erase and can still be
// released by the manager.
void PlayerLuaEffect::RemoveEffect(Ref<PlayerEffect> effect) {
  std::erase(effects, effect);
  EffectManager::Inst().RemoveEffect(effect, true);
}

// Removes every effect of that name. The matches are gathered first and released after the erase
// has finished, so that a release never touches `effects` while it is being compacted.
void PlayerLuaEffect::RemoveEffectByName(const std::string& name) {
  std::vector<Ref<PlayerEffect>> named;
  std::erase_if(effects, [&](const Ref<PlayerEffect>& effect) {
    if (effect->Name() != name) return false;
    named.push_back(effect);
    return true;
  });
  for (const Ref<PlayerEffect>& effect : named) EffectManager::Inst().RemoveEffect(effect, true);
}

// Effects of a unit in camp 1 go back to the pool for reuse; those of other camps, or without a
// unit, are destroyed. Afterwards PlayEffect and Update do nothing until Init runs again.
void PlayerLuaEffect::Destroy() {
  const bool own = m_ply && m_ply->camp == 1;
  for (const Ref<PlayerEffect>& effect : std::vector(effects)) EffectManager::Inst().RemoveEffect(effect, own);
  effects.clear();
  playereffect_pool.clear();
  isDestory = true;
}

// Loads one fixed effect and puts it straight into the pool, so that its first real use need not
// wait for the asset.
void PlayerLuaEffect::PreLoadEffect() {
  ResourceUtil::LoadRole3dEffectAsync(
      kPreloadRole, kPreloadEffect, nullptr,
      [](Handle<SceneObject> effect) { pz::framework::PoolManager::Inst().ReturnItem(effect); }, true);
}

namespace Tools {

void EffectOrderSet::Reflect(engine::Class<EffectOrderSet>& type) {
  type.Field("orderInLayer", &EffectOrderSet::orderInLayer)
      .Field("ps_coms", &EffectOrderSet::ps_coms)
      .Field("rendeners", &EffectOrderSet::rendeners);
}

// Gives all particle and mesh renderers below this object, inactive ones included, the same
// sorting order. It happens once on waking: children added later, or a later change of
// `orderInLayer`, are not picked up.
void EffectOrderSet::Awake() {
  ps_coms = GetComponentsInChildren<engine::ParticleSystem>(true);
  rendeners = GetComponentsInChildren<engine::MeshRenderer>(true);
  for (const auto& system : ps_coms) {
    if (const auto renderer = system->GetComponent<engine::ParticleSystemRenderer>())
      renderer->sortingOrder = orderInLayer;
  }
  for (const auto& renderer : rendeners) renderer->sortingOrder = orderInLayer;
}

}  // namespace Tools
}  // namespace vesk
