/*
 * Turns the state of one battle unit into what its model shows. Awake gathers the model's named
 * children and materials, and InitAll connects the animator, effect and head-up parts to them and
 * to the pinned table. Triggers such as BeHit, InjureAnim and Dead set timers and starting
 * material values, which UpdateChild then advances each frame in local time through HitFlashStep
 * and UpdateGame. Overlays change the renderers' lists while the materials gathered in Awake stay
 * on record, so there are two ways to walk the materials. Destroy ends a use of the unit, and
 * InitAll has to run again before the next.
 */
#include "game/view/PlayerLuaViewHelper.h"

#include <algorithm>

#include "assets/AssetLoaderHelper.h"
#include "assets/ResourcesHelper.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/NavMesh.h"
#include "engine/reflect/Class.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/debug/PlayerDataShow.h"
#include "framework/timer/TimeManager.h"
#include "game/anim/PlayerLuaAnimator.h"
#include "game/battle/ResourceUtil.h"
#include "game/camera/CameraController.h"
#include "game/effects/PlayerEffect.h"
#include "game/hud/GameGlobalConfig.h"
#include "game/hud/PlayerLuaUI.h"
#include "luahost/LuaTransformHelper.h"
#include "ui/MaterialComponents.h"

namespace vesk {
namespace {

using engine::Handle;
using engine::Material;
using engine::Ref;
using engine::Vector3;

// These names must match the properties that the role shaders declare: the view steers the shaders
// only by writing them.
constexpr engine::PropertyId kFeedBackAlpha = "_FeedBackAlpha";
constexpr engine::PropertyId kFeedBackColor = "_FeedBackColor";
constexpr engine::PropertyId kOutlineSwitch = "_OutlineSwitch";
constexpr engine::PropertyId kShadowSwitch = "_ShadowSwitch";
constexpr engine::PropertyId kDissolvability = "_Dissolvability";
constexpr engine::PropertyId kLightDir = "_LightDir";
constexpr engine::PropertyId kMask = "_Mask";

// Completed with a prefix, these are the names under which AddRoleShaders registers the sources,
// so the spelling has to agree there too.
constexpr const char* kHighFamily = "RoleHight";
constexpr const char* kMediumFamily = "RoleMedium";
constexpr const char* kLowFamily = "RoleLow";

/// Slot of the body's horizontal scale.
constexpr int64_t kBodyScaleSlot = 12;
/// A plain hit flash, without a configured curve, lasts this long in local time.
constexpr float kPlainFlashSeconds = 0.2f;
// Dead copies this into deadDissolutionTime, replacing the field's initial 0.5.
constexpr float kDeathDissolveSeconds = 1.5f;
constexpr float kShadowHeight = 0.05f;
/// The follow move stops this close (squared) to its target.
constexpr float kFollowStopSquared = 1;

// The low family is never chosen by level; Dead alone puts it on.
const char* FamilyOfLevel(int level) { return level == 2 ? kHighFamily : kMediumFamily; }

pz::framework::AssetLoaderHelper& Loader() { return pz::framework::AssetLoaderHelper::Inst(); }

/// The hit and recoil tuning, when the configuration can be had.
Ref<GameGlobalConfig> Tuning() { return Config::Instance().TryGlobalConfig(); }

}  // namespace

// Registers the members under their exact spelling, odd ones such as "tranformHelper" included.
// Whatever finds them by name depends on these strings, so renaming a C++ member must leave its
// string alone.
void PlayerLuaViewHelper::Reflect(engine::Class<PlayerLuaViewHelper>& type) {
  type.Field("m_anim", &PlayerLuaViewHelper::m_anim)
      .Field("m_animator", &PlayerLuaViewHelper::m_animator)
      .Field("m_effect", &PlayerLuaViewHelper::m_effect)
      .Field("m_ui", &PlayerLuaViewHelper::m_ui)
      .Field("camp", &PlayerLuaViewHelper::camp)
      .Field("tranformHelper", &PlayerLuaViewHelper::tranformHelper)
      .Field("audioGameObj", &PlayerLuaViewHelper::audioGameObj)
      .Field("navAgent", &PlayerLuaViewHelper::navAgent)
      .Field("dataShow", &PlayerLuaViewHelper::dataShow)
      .Field("raycheckBox", &PlayerLuaViewHelper::raycheckBox)
      .Field("childs", &PlayerLuaViewHelper::childs)
      .Field("shadow", &PlayerLuaViewHelper::shadow)
      .Field("head", &PlayerLuaViewHelper::head)
      .Field("spine", &PlayerLuaViewHelper::spine)
      .Field("foot", &PlayerLuaViewHelper::foot)
      .Field("body", &PlayerLuaViewHelper::body)
      .Field("m_con", &PlayerLuaViewHelper::m_con)
      .Field("BlackScreenState", &PlayerLuaViewHelper::BlackScreenState)
      .Method("Init", &PlayerLuaViewHelper::Init)
      .Method("InitAll", &PlayerLuaViewHelper::InitAll)
      .Method("ShaderChange", &PlayerLuaViewHelper::ShaderChange)
      .Method("RefreshShadow", &PlayerLuaViewHelper::RefreshShadow)
      .Method("SetBossTag", &PlayerLuaViewHelper::SetBossTag)
      .Method("StartBlackTime", &PlayerLuaViewHelper::StartBlackTime)
      .Method("OverBlackTime", &PlayerLuaViewHelper::OverBlackTime)
      .Method("SetLayer", &PlayerLuaViewHelper::SetLayer)
      .Method("BeHit", &PlayerLuaViewHelper::BeHit)
      .Method("InjureAnim", &PlayerLuaViewHelper::InjureAnim)
      .Method("Spawn", &PlayerLuaViewHelper::Spawn)
      .Method("Dead", &PlayerLuaViewHelper::Dead)
      .Method("FollowTo", &PlayerLuaViewHelper::FollowTo)
      .Method("UpdateChild", &PlayerLuaViewHelper::UpdateChild)
      .Method("UpdateGame", &PlayerLuaViewHelper::UpdateGame)
      .Method("ResumeEffectSpeed", &PlayerLuaViewHelper::ResumeEffectSpeed)
      .Method("AddMaterial", &PlayerLuaViewHelper::AddMaterial)
      .Method("ResetMaterial", &PlayerLuaViewHelper::ResetMaterial)
      .Method("Destroy", &PlayerLuaViewHelper::Destroy);
}

// The header only forward-declares the types that its Refs hold, so constructor and destructor are
// defined here, where those types are complete.
PlayerLuaViewHelper::PlayerLuaViewHelper() = default;
PlayerLuaViewHelper::~PlayerLuaViewHelper() = default;

void PlayerLuaViewHelper::Awake() {
  engine::SceneObject& object = GetSceneObject();
  tranformHelper = object.GetComponent<LuaTransformHelper>();
  audioGameObj = object.GetComponent<engine::AudioSource>();
  navAgent = object.GetComponent<engine::NavMeshAgent>();
  dataShow = object.GetComponent<pz::framework::PlayerDataShow>();
  m_anim = object.GetComponentInChildren<engine::Animator>(true);
  raycheckBox = object.GetComponentInChildren<engine::BoxCollider>(true);
  renders = object.GetComponentsInChildren<engine::SkinnedMeshRenderer>();

  // The flat list serves the walks over all own materials. The map holds a copy of each renderer's
  // list, so it still has the original references after an overlay has changed what the renderer
  // uses.
  renderMaterials.clear();
  for (const auto& renderer : renders) {
    const std::vector<Ref<Material>>& own = renderer->GetMaterials();
    renderMaterials.insert(renderMaterials.end(), own.begin(), own.end());
    default_material[renderer->InstanceId()] = own;
  }

  childs = object.GetComponentsInChildren<engine::Transform>(true);
  // The first child of a name wins, and later ones with that name can be reached only through
  // childs.
  for (const auto& child : childs) child_transform_dic.TryAdd(child->GetSceneObject().name, child);
  const auto named = [&](const char* name) { return child_transform_dic.Get(name); };
  body = named("body");
  shadow = named("shadow");
  head = named("head");
  foot = named("effectpoint0");
  spine = named("Bip001");
  // After Awake the spine is set even for a model without that bone; the other named parts may
  // stay null, and their users check for it.
  if (!spine) spine = GetTransform();

  if (shadow) {
    Vector3 local = shadow->LocalPosition();
    local.y = kShadowHeight;
    shadow->SetLocalPosition(local);
  } else {
    engine::Log::Warning(" shadow 对象没有找到 ~~~~~~~~~~~ " + object.name);
  }
  // The parts exist from here on but are not connected to anything until InitAll.
  Init();
}

void PlayerLuaViewHelper::Init() {
  m_animator = engine::New<PlayerLuaAnimator>();
  m_effect = engine::New<PlayerLuaEffect>();
  m_ui = engine::New<PlayerLuaUI>();
}

// Needs the parts that Init made, so it can't run before Awake. The table may still be missing
// here; PinTable hands it on when it comes. Layer and black-screen state go back to normal, so
// that a unit used again doesn't keep those of its last use.
void PlayerLuaViewHelper::InitAll() {
  m_animator->Init(mTable, m_anim, GetSceneObject());
  if (mTable) m_animator->SetTable(mTable);
  m_effect->Init(this);
  m_ui->Init(mTable, this);
  BlackScreenState = 0;
  SetLayer(kLayer);
  // One entry in the loader's list is enough: without the flag, a second InitAll before a Destroy
  // would have ShaderChange called twice for each level change.
  if (!listening_) {
    Loader().shaderLodChange.emplace_back(this, &PlayerLuaViewHelper::ShaderChange);
    listening_ = true;
  }
  ApplyFamily(FamilyOfLevel(Loader().ShaderLevel));
}

// A table may be pinned before Awake has made the parts. It is then kept in the base class alone,
// and InitAll passes it on.
void PlayerLuaViewHelper::PinTable(Ref<engine::PinnedArray> table) {
  LuaViewHelper::PinTable(table);
  if (m_ui) m_ui->SetTable(table);
  if (m_animator) m_animator->SetTable(table);
}

// curStringName remembers the family in use, so a repeated level costs nothing. Whatever changes
// the shader elsewhere must update it too. Example: Dead sets "RoleLow", so the next InitAll at
// level 2 sees a different name and puts "RoleHight" back; had the name stayed, the unit would
// keep the dying look.
void PlayerLuaViewHelper::ApplyFamily(const std::string& family) {
  if (curStringName == family) return;
  const Ref<engine::Shader> shader = pz::framework::ShaderUtil::GetShader("Tolvane/" + family);
  for (const auto& material : renderMaterials) material->SetShader(shader);
  curStringName = family;
}

void PlayerLuaViewHelper::ShaderChange(int level) {
  ApplyFamily(FamilyOfLevel(level));
  RefreshShadow();
}

// Levels 0 and 1 show the shadow child, level 2 hides it.
void PlayerLuaViewHelper::RefreshShadow() {
  if (shadow) shadow->GetSceneObject().SetActive(Loader().ShaderLevel < 2);
}

void PlayerLuaViewHelper::StartBlackTime() {
  BlackScreenState = 1;
  SetLayer(kBlackScreenLayer);
}

void PlayerLuaViewHelper::OverBlackTime() {
  BlackScreenState = 0;
  SetLayer(kLayer);
}

void PlayerLuaViewHelper::SetLayer(int layer) {
  // Every child, not only the first of each name: a part that shares its name with another would otherwise stay
  // under the black screen.
  for (const auto& child : childs) {
    if (child) child->GetSceneObject().SetLayer(layer);
  }
  // Effects leave the battle's time scale together with the unit: UpdateChild uses a scale of 1
  // during the black screen as well.
  if (m_effect) m_effect->SetUnScale(layer == kBlackScreenLayer);
}

// Walks the materials gathered in Awake, whether or not a renderer shows them now. A value written
// here is still in place when an overlay is taken off.
template <class F>
void PlayerLuaViewHelper::ForEachMaterial(F each) {
  for (const auto& material : renderMaterials) {
    if (material) each(*material);
  }
}

// Calls once per renderer, with what GetMaterial gives at this moment, so it reaches an overlay
// that has replaced the renderer's own material. Renderers that are gone or have no material are
// passed over.
template <class F>
void PlayerLuaViewHelper::ForEachRendererMaterial(F each) {
  for (const auto& renderer : renders) {
    if (renderer && !renderer->GetMaterials().empty()) each(renderer->GetMaterial());
  }
}

// Starts the flash; HitFlashStep runs and ends it. A configured curve starts from alpha 0 and
// takes its alpha from the curve, while the plain flash goes to full alpha at once and holds it.
// Another hit during a flash starts it over.
void PlayerLuaViewHelper::BeHit() {
  m_isPlaying = true;
  // Without a configuration the flash is the plain one, in white.
  const Ref<GameGlobalConfig> tuning = Tuning();
  const engine::Color white = engine::Color::White();
  if (tuning) {
    const int index = isBoss ? tuning->curBossUseCurveId : tuning->curUseCurveId;
    // An index out of range or an empty entry leaves curAnim as it was, so a curve from an earlier
    // hit stays in use.
    if (index >= 0 && index < static_cast<int>(tuning->mCurveDatas.size()) && tuning->mCurveDatas[index])
      curAnim = tuning->mCurveDatas[index];
  }
  const engine::Color side = !tuning ? white : camp == 1 ? tuning->myRoleBeHitColor : tuning->enemyRoleBeHitColor;
  if (curAnim) {
    m_curTime = 0;
    ForEachMaterial([&](Material& material) {
      material.SetFloat(kFeedBackAlpha, 0);
      material.SetColor(kFeedBackColor, side);
    });
    return;
  }
  // The boss colour belongs to the plain flash; with a curve, a boss takes the colour of its side.
  const engine::Color colour = tuning && isBoss ? tuning->bossBeHitColor : side;
  ForEachMaterial([&](Material& material) {
    material.SetFloat(kFeedBackAlpha, 1);
    material.SetColor(kFeedBackColor, colour);
  });
  hitEffectBackCurTime = kPlainFlashSeconds;
}

// Time is local, so a paused battle holds the flash where it is. Plain flash with steps of 0.06 s:
// 0.2 falls to 0.14, 0.08 and 0.02, and the fourth step goes below 0 and clears the alpha.
void PlayerLuaViewHelper::HitFlashStep(float time) {
  if (m_isPlaying && !curAnim) {
    if (hitEffectBackCurTime > 0) {
      hitEffectBackCurTime -= time;
      if (hitEffectBackCurTime <= 0) {
        ForEachMaterial([](Material& material) { material.SetFloat(kFeedBackAlpha, 0); });
        m_isPlaying = false;
        hitEffectBackCurTime = 0;
      }
    }
  } else if (m_isPlaying && curAnim->Alpha) {
    m_curTime += time;
    // The last key's time itself counts as the end, so alpha is set to 0 there, whatever value the
    // curve ends on.
    if (m_curTime < curAnim->Alpha->LastKeyTime()) {
      const float alpha = curAnim->Alpha->Evaluate(m_curTime);
      ForEachMaterial([&](Material& material) { material.SetFloat(kFeedBackAlpha, alpha); });
    } else {
      m_isPlaying = false;
      m_curTime = 0;
      ForEachMaterial([](Material& material) { material.SetFloat(kFeedBackAlpha, 0); });
    }
  }
  // The shake has its own timer and runs whether or not a flash is playing.
  InjureStep(time);
}

// Starts the shake, whose length is that of the longest curve: with x ending at 0.3, y at 0.5 and
// no z, both timers become 0.5. With no curves at all the length is 0 and InjureStep does nothing.
// Units of camp 1 shake only when the configuration allows it.
void PlayerLuaViewHelper::InjureAnim() {
  const Ref<GameGlobalConfig> tuning = Tuning();
  if (!tuning || !tuning->mInjureAnim) return;
  if (camp == 1 && !tuning->mSelfInjureAnimActive) return;
  // A shake cut short by a new hit has left the body off its place, so it is put back first.
  if (injureAnimTimer > 0 && body) body->SetLocalPosition({});
  const Curve3& curves = *tuning->mInjureAnim;
  float length = 0;
  for (const auto& curve : {curves.x_curve, curves.y_curve, curves.z_curve}) {
    if (curve) length = std::max(length, curve->LastKeyTime());
  }
  injureAnimTimer = injureAnimTime = length;
}

// injureAnimTimer counts down while the curves are read by elapsed time: with a length of 0.5 and
// 0.4 left, they are evaluated at 0.1. The result is the body's whole local position and is not
// added to the last one, so errors don't pile up, but the body must have its rest place at the
// local origin. A camp of -1 mirrors the sideways curve.
void PlayerLuaViewHelper::InjureStep(float time) {
  if (injureAnimTimer <= 0) return;
  injureAnimTimer -= time;
  if (injureAnimTimer < 0) {
    injureAnimTimer = 0;
    if (body) body->SetLocalPosition({});
    return;
  }
  const Ref<GameGlobalConfig> tuning = Tuning();
  if (!body || !tuning || !tuning->mInjureAnim) return;
  const Curve3& curves = *tuning->mInjureAnim;
  const float u = injureAnimTime - injureAnimTimer;
  const auto at = [u](const Ref<engine::AnimationCurve>& curve) { return curve ? curve->Evaluate(u) : 0.0f; };
  body->SetLocalPosition({at(curves.x_curve) * static_cast<float>(camp), at(curves.y_curve), at(curves.z_curve)});
}

// Drops the follow target and gives the materials their living values: outline and shadow on, no
// dissolve, no flash. The shader family isn't touched; InitAll restores that after a death.
void PlayerLuaViewHelper::Spawn() {
  m_follow_target = nullptr;
  ForEachMaterial([](Material& material) {
    material.SetFloat(kOutlineSwitch, 1);
    material.SetFloat(kShadowSwitch, 1);
    material.SetFloat(kDissolvability, 0);
    material.SetFloat(kFeedBackAlpha, 0);
  });
}

void PlayerLuaViewHelper::Dead() {
  const Ref<engine::Shader> low = pz::framework::ShaderUtil::GetShader(std::string("Tolvane/") + kLowFamily);
  ForEachMaterial([&](Material& material) {
    material.SetShader(low);
    material.SetFloat(kOutlineSwitch, 0);
    material.SetFloat(kShadowSwitch, 0);
    material.SetFloat(kFeedBackAlpha, 0);
  });
  // Recorded by hand because the shader was set without ApplyFamily, which would otherwise take
  // the old family to be still in place.
  curStringName = kLowFamily;
  dissolutionRate = 0;
  // These fields only arm the dissolve; DissolveStep advances it in local time, so it stands still
  // while the battle is paused.
  deadDissolutionTime = kDeathDissolveSeconds;
  curDeadDissolutionTime = 0;
  startDissolution = true;
  // Not placed by rules: the modes only fill the effect's fields. "nil" is the direction text that it has always had.
  if (m_effect)
    m_effect->PlayEffect({.name = "Skill_Die_001",
                          .parent = "effectpoint0",
                          .directionMode = ModeText<EffectDirection>("nil"),
                          .scaleMode = EffectScale::World,
                          .positionMode = EffectPosition::ParentOffset,
                          .autoDestroySeconds = 2,
                          .putUpInParent = true,
                          .player = GetSceneObject()});
}

// Only a running dissolve writes, the step that ends it included: a unit that Spawn has brought back keeps its look.
void PlayerLuaViewHelper::DissolveStep(float time) {
  if (!startDissolution) return;
  curDeadDissolutionTime += time;
  // Clamped, so that the last write is exactly 1. With 1.5 s in total, 0.75 s gives a rate of 0.5,
  // and a step that lands on 1.6 s still gives 1.
  if (curDeadDissolutionTime >= deadDissolutionTime) {
    curDeadDissolutionTime = deadDissolutionTime;
    startDissolution = false;
  }
  const float rate = deadDissolutionTime > 0 ? curDeadDissolutionTime / deadDissolutionTime : 1;
  ForEachRendererMaterial([&](Material& material) { material.SetFloat(kDissolvability, rate); });
  dissolutionRate = rate;
}

// The w of the light direction carries the unit's height, which the shadow pass takes as ground
// level; x, y and z are kept. last_y starts at 0, the w that the shaders declare, so a unit at
// height 0 needs no write.
void PlayerLuaViewHelper::LightHeightStep() {
  const float y = GetTransform().Position().y;
  if (y == last_y) return;
  ForEachRendererMaterial([&](Material& material) {
    engine::Vector4 direction = material.GetVector(kLightDir);
    direction.w = y;
    material.SetVector(kLightDir, direction);
  });
  last_y = y;
}

// A null target ends the following.
void PlayerLuaViewHelper::FollowTo(Handle<engine::Transform> target, float speed) {
  m_follow_target = target;
  m_follow_speed = speed;
}

void PlayerLuaViewHelper::UpdateChild() {
  // Looked up again each frame until found, and again after a Destroy has cleared it.
  if (!m_con) {
    if (const Handle<engine::Transform> parent = GetTransform().Parent())
      m_con = parent->GetSceneObject().GetComponentInChildren<CameraController>(true);
  }
  const TimeManager& clock = TimeManager::Inst();
  const float scale = BlackScreenState == 1 ? 1 : clock.TimeScale;
  const float frame = engine::Time::UnscaledDeltaTime();
  // Drops frames without time and hitches of a second or more, which would finish flashes and
  // dissolves in one jump. Written as a negation so that NaN is dropped too.
  if (!(frame > 0 && frame < 1)) return;
  // During the black screen only TimeScale is left out; speed and pause still count. Example: a
  // frame of 0.02 s with TimeScale 0.5, TimeSpeed 2 and TimePause 1 gives speed 1 and 0.02 s of
  // local time, but speed 2 and 0.04 s under the black screen.
  const float speed = scale * clock.TimeSpeed * clock.TimePause;
  const float time = frame * speed;
  HitFlashStep(time);
  UpdateGame(speed, time);
}

void PlayerLuaViewHelper::UpdateGame(float speed, float time) {
  if (time > 0) {
    if (m_effect) m_effect->Update(time);
    if (m_ui) m_ui->Update(time);
    DissolveStep(time);
    LightHeightStep();
  }
  // Outside the time check, so that the animator also gets a speed of 0 and can stand still in a
  // pause.
  if (m_animator) m_animator->Update(speed);
  // Effects hear of the speed only when it changes; ResumeEffectSpeed sends the last one again
  // when they need it without a change.
  if (speed != lastTimeSpeed) {
    if (m_effect) m_effect->UpdateSpeed(speed);
    lastTimeSpeed = speed;
  }
}

void PlayerLuaViewHelper::ResumeEffectSpeed() {
  if (m_effect) m_effect->UpdateSpeed(lastTimeSpeed);
}

// The follow move runs on engine time, not on the unit's local time, and after the frame's Update,
// so it starts from the position that the table sync has set. Within 1 unit of the target it
// stops.
void PlayerLuaViewHelper::LateUpdate() {
  if (m_ui) m_ui->LateUpdate();
  if (!m_follow_target) return;
  engine::Transform& transform = GetTransform();
  const Vector3 to = m_follow_target->Position() - transform.Position();
  if (to.SqrMagnitude() <= kFollowStopSquared) return;
  transform.SetPosition(transform.Position() + to.Normalized() * (m_follow_speed * engine::Time::DeltaTime()));
}

// Body width travels with the facing sync. It is written only when slot 12 differs from the
// present scale, and y and z keep their values. A failed read is reported and leaves the scale
// alone.
void PlayerLuaViewHelper::SetForward() {
  LuaViewHelper::SetForward();
  if (!body || !IsPinned()) return;
  try {
    const float x = static_cast<float>(mTable->ReadDouble(kBodyScaleSlot));
    Vector3 local = body->LocalScale();
    if (local.x == x) return;
    local.x = x;
    body->SetLocalScale(local);
  } catch (const engine::Error& error) {
    Report(error);
  }
}

// The current id always matches itself, so the first line takes off the running overlay before the
// new one is loaded. Ids count up from 1, and 0 means that none was ever asked for.
int PlayerLuaViewHelper::AddMaterial(const std::string& name, int type, engine::Action<Ref<Material>> callBack) {
  ResetMaterial(curChangeMatId, false);
  curChangeMatId = ++changeMatId;
  const int id = curChangeMatId;
  // A load can outlive the view. The handle then tests false, and neither the material nor the
  // callback is used.
  const Handle<PlayerLuaViewHelper> self(this);
  ResourceUtil::GetMaterial(name, [self, id, type, callBack](Ref<Material> material) {
    if (self) self->Arrived(id, type, std::move(material), callBack);
  });
  return id;
}

void PlayerLuaViewHelper::Arrived(int, int type, Ref<Material> material,
                                  const engine::Action<Ref<Material>>& callBack) {
  for (const auto& renderer : renders) {
    if (!renderer) continue;
    // A load that failed leaves the unit as it is; the callback still hears of it, once per renderer.
    if (material) {
      std::vector<Ref<Material>> list = renderer->GetMaterials();
      if (type == 1) {
        list.push_back(material);
      } else if (type == 2 || type == 3) {
        list = {material};
      }
      renderer->SetSharedMaterials(list);
      // Has to follow SetSharedMaterials, since GetMaterial must give the new material and not the
      // one it replaced. The textures come from the renderer's first own material.
      if (type == 3) {
        const std::vector<Ref<Material>>* own = default_material.Find(renderer->InstanceId());
        if (own && !own->empty() && (*own)[0]) {
          Material& first = renderer->GetMaterial();
          first.SetTexture(engine::kMainTexture, (*own)[0]->GetTexture(engine::kMainTexture));
          first.SetTexture(kMask, (*own)[0]->GetTexture(kMask));
        }
      }
    }
    if (callBack) callBack(material);
  }
}

// An id that is no longer current does nothing: after overlays 1 and 2, resetting 1 leaves 2 in
// place.
void PlayerLuaViewHelper::ResetMaterial(int id, bool force) {
  if (id != curChangeMatId && !force) return;
  for (const auto& renderer : renders) {
    if (!renderer) continue;
    if (const std::vector<Ref<Material>>* own = default_material.Find(renderer->InstanceId()))
      renderer->SetSharedMaterials(*own);
  }
}

void PlayerLuaViewHelper::OnEnable() { LuaViewHelper::OnEnable(); }

void PlayerLuaViewHelper::OnDisable() { Destroy(); }

// The parts are stopped but kept, so InitAll can start them again. The switches are restored on
// what the renderers show now, the flash on the gathered materials. Leaving the loader's list
// means that level changes no longer arrive; InitAll joins it again and reads the level of that
// moment.
void PlayerLuaViewHelper::Destroy() {
  startDissolution = false;
  m_con = nullptr;
  if (m_animator) m_animator->Destory();
  if (m_effect) m_effect->Destroy();
  if (m_ui) m_ui->Destroy();
  ForEachRendererMaterial([](Material& material) {
    material.SetFloat(kOutlineSwitch, 1);
    material.SetFloat(kShadowSwitch, 1);
    material.SetFloat(kDissolvability, 0);
  });
  ForEachMaterial([](Material& material) { material.SetFloat(kFeedBackAlpha, 0); });
  std::erase(Loader().shaderLodChange, engine::Action<int>(this, &PlayerLuaViewHelper::ShaderChange));
  listening_ = false;
}

}  // namespace vesk
