#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/EffectRequest.h"

namespace engine {
class Animator;
class MeshRenderer;
class ParticleSystem;
class LuaFunction;
}  // namespace engine

namespace vesk {

class DelayPlay;
class EffectTime;
class UseSetEffectAutoDestory;
class PlayerLuaViewHelper;

/// One playing skill or hit effect: a pooled particle object, placed by a few rules at a unit or in the scene,
/// mirrored for units that face the other way, moved between the scaled and the unscaled layer, and given back to
/// the pool when it is done. Errors inside placement, stepping and release are swallowed, so that one broken effect
/// does not stop the others.
class PlayerEffect : public engine::Object {
 public:
  using Finished = engine::Action<>;

  static void Reflect(engine::Class<PlayerEffect>& type);

  /// The effects' layers: normal, and unscaled (the black screen's).
  static constexpr int kLayer = 17;
  static constexpr int kUnscaledLayer = 14;

  /// Takes the request's name, rules and offsets into its fields and starts the load. A pooled object arrives, and
  /// `loaded` runs, inside the call.
  void Init(EffectRequest request);
  void LoadFinish(engine::Handle<engine::SceneObject> obj, engine::Handle<engine::SceneObject> parentObj);
  void SetUnScale(bool unscaled);
  void SetLayer(int layer);
  void Pause();
  void Play();
  /// 0 or less pauses; the animators take the speed either way.
  void UpdateSpeed(float speed);
  /// Steps the effect's timing components.
  void Update(float time);
  void Destroy(bool saveToPool);
  void MirrorX();

  const std::string& Name() const { return effectName; }

  bool isDestroy = false;
  engine::Handle<PlayerLuaViewHelper> m_player;
  engine::Handle<engine::SceneObject> m_obj;
  bool isMirror = false;
  bool isPlaying = false;
  std::vector<engine::Handle<engine::ParticleSystem>> ps_list;
  std::vector<engine::Handle<engine::Animator>> anim_list;
  std::vector<engine::Handle<EffectTime>> eTime_list;
  engine::Handle<DelayPlay> delayPlay;
  std::vector<engine::Handle<engine::Transform>> childs;
  int m_layer = kLayer;
  bool startEffect = false;
  engine::Handle<UseSetEffectAutoDestory> m_autoDestory;
  std::string effectName;
  std::string parent;
  /// The placement modes by their texts (see EffectRequest.h); a script may set them before the object arrives.
  std::string directionType;
  std::string scaleType;
  std::string positionType;
  bool useUserSet = false;
  float autodestoryTime = 0;
  bool isPutUpInParent = false;
  engine::Vector3 position;
  engine::Vector3 rotation;
  engine::Vector3 scale{1, 1, 1};

 private:
  void Arrive(engine::Handle<engine::SceneObject> obj);
  void Place(engine::Handle<engine::SceneObject> parentObj);
  void PlaceByRules(engine::Handle<engine::SceneObject> parentObj);
  void AutoRemove();

  engine::Handle<engine::SceneObject> parentObj_;
  Finished loadFinish_;
};

/// The effects that the scripts play directly, stepped on the effect clock: the boot ticks it every frame, and it
/// runs one step per frame's worth of unscaled time times the game speed.
class EffectManager : public engine::Object {
 public:
  static void Reflect(engine::Class<EffectManager>& type);
  static EffectManager& Inst();
  /// None until the first use of Inst.
  static EffectManager* Existing();

  void Init();
  engine::Ref<PlayerEffect> PlayEffect(EffectRequest request);
  /// Releases the effect, then forgets it; an effect that it does not keep is only released.
  void RemoveEffect(engine::Ref<PlayerEffect> effect, bool saveToPool);
  /// The effect clock.
  void Update();
  /// Every kept effect goes back to the pool.
  void Destroy();

  std::vector<engine::Ref<PlayerEffect>> effects;
  float curGameUpdateTime = 0;
  /// Whose mesh mirrored billboard particles take.
  engine::Handle<engine::SceneObject> particleSystemNewMesh;
};

/// The effect player of one unit view: its effects, stepped with the unit's local time, and footprints behind a
/// moving unit.
class PlayerLuaEffect : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerLuaEffect>& type);

  static constexpr const char* kFootprint = "fx_footprint_buff_01";

  void Init(engine::Handle<PlayerLuaViewHelper> view);
  /// None once destroyed.
  engine::Ref<PlayerEffect> PlayEffect(EffectRequest request);
  void PreLoadEffect();
  void PlayerFootEffect();
  void SetUnScale(bool unscaled);
  void UpdateSpeed(float speed);
  void Update(float time);
  void RemoveEffect(engine::Ref<PlayerEffect> effect);
  void RemoveEffectByName(const std::string& name);
  /// The own side's effects go back to the pool; the others' are destroyed.
  void Destroy();

  bool openFootEffect = false;
  float createFootEffectTime = 0.6f;
  float curCreateFoot = 0;
  std::vector<engine::Ref<PlayerEffect>> effects;
  engine::Handle<PlayerLuaViewHelper> m_ply;
  engine::Vector3 footPoint;
  bool isDestory = false;
  std::vector<engine::Ref<PlayerEffect>> playereffect_pool;
};

namespace Tools {

/// Gives the renderers of an effect object one sorting order when it wakes.
class EffectOrderSet : public engine::Component {
 public:
  static void Reflect(engine::Class<EffectOrderSet>& type);

  int orderInLayer = 0;
  std::vector<engine::Handle<engine::ParticleSystem>> ps_coms;
  std::vector<engine::Handle<engine::MeshRenderer>> rendeners;

 private:
  void Awake() override;
};

}  // namespace Tools
}  // namespace vesk
