#pragma once

#include <string>
#include <vector>

#include "engine/base/SlotMap.h"
#include "game/view/LuaViewHelper.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class Material;
class NavMeshAgent;
class SkinnedMeshRenderer;
}  // namespace engine

namespace pz::framework {
class PlayerDataShow;
}

class LuaTransformHelper;

namespace vesk {

class AnimData;
class CameraController;
class PlayerLuaAnimator;
class PlayerLuaEffect;
class PlayerLuaUI;

/// The view on every battle unit's model. Over the pinned-array sync of LuaViewHelper it owns the unit's animator
/// wrapper, effect player and head-up container, and shows the unit's state: role shader family by quality level,
/// hit flash, injury shake, death dissolve, light height, black-screen layer, follow move, material overlays,
/// animation speed (slot 11) and the body's horizontal scale (slot 12). Its local time is the battle clock's.
///
/// | slot | read as | meaning                                                  |
/// | 11   | number  | animation speed factor, times the unit's local speed      |
/// | 12   | number  | the x local scale of the child "body"                     |
/// | 20   | integer | 1: the HP bar takes its value at once                     |
/// | 21-22| integer | current and maximum HP                                    |
/// | 23   | integer | 1: the anger bar takes its value at once                  |
/// | 24-25| integer | current and maximum anger                                 |
class PlayerLuaViewHelper : public LuaViewHelper {
 public:
  static void Reflect(engine::Class<PlayerLuaViewHelper>& type);

  /// The units' normal layer and the black-screen layer.
  static constexpr int kLayer = 9;
  static constexpr int kBlackScreenLayer = 14;

  PlayerLuaViewHelper();
  ~PlayerLuaViewHelper() override;

  /// Makes a new animator wrapper, effect player and head-up container.
  void Init();
  /// Connects the three, starts them again after a Destroy, and applies the shader family of the quality level.
  void InitAll();
  void PinTable(engine::Ref<engine::PinnedArray> table) override;
  /// Level 2 is "RoleHight", any other "RoleMedium".
  void ShaderChange(int level);
  void RefreshShadow();
  void SetBossTag(bool boss) { isBoss = boss; }
  void StartBlackTime();
  void OverBlackTime();
  void SetLayer(int layer);
  void BeHit();
  void InjureAnim();
  void Spawn();
  void Dead();
  void FollowTo(engine::Handle<engine::Transform> target, float speed);
  void UpdateChild() override;
  /// One frame of local work; the local time is the frame time times the local speed.
  void UpdateGame(float speed, float time);
  void ResumeEffectSpeed();
  void SetForward() override;
  /// Starts a material overlay and returns its id: type 1 adds the material, 2 and 3 put it in place of the
  /// renderer's own, and 3 also carries the textures "_MainTex" and "_Mask" over.
  int AddMaterial(const std::string& name, int type, engine::Action<engine::Ref<engine::Material>> callBack);
  /// Restores the renderers' own materials when `id` is the current overlay, or when forced.
  void ResetMaterial(int id, bool force);
  /// Releases the unit's look and its parts; every disable runs it.
  void Destroy();

  engine::Handle<engine::Animator> m_anim;
  engine::Ref<PlayerLuaAnimator> m_animator;
  engine::Ref<PlayerLuaEffect> m_effect;
  engine::Ref<PlayerLuaUI> m_ui;
  /// 1 is the own side; the injury shake's sideways offset is multiplied by it.
  int camp = 1;
  engine::Handle<LuaTransformHelper> tranformHelper;
  engine::Handle<engine::AudioSource> audioGameObj;
  engine::Handle<engine::NavMeshAgent> navAgent;
  engine::Handle<pz::framework::PlayerDataShow> dataShow;
  engine::Handle<engine::BoxCollider> raycheckBox;
  std::vector<engine::Handle<engine::Transform>> childs;
  engine::Handle<engine::Transform> shadow;
  engine::Handle<engine::Transform> head;
  engine::Handle<engine::Transform> spine;
  engine::Handle<engine::Transform> foot;
  engine::Handle<engine::Transform> body;
  engine::Handle<CameraController> m_con;
  engine::SlotMap<std::string, engine::Handle<engine::Transform>> child_transform_dic;
  std::vector<engine::Handle<engine::SkinnedMeshRenderer>> renders;
  std::vector<engine::Ref<engine::Material>> renderMaterials;
  /// Each renderer's own materials, by the renderer's id, kept for resets.
  engine::SlotMap<int64_t, std::vector<engine::Ref<engine::Material>>> default_material;
  std::string curStringName;
  bool isBoss = false;
  int BlackScreenState = 0;
  float lastTimeSpeed = 0;
  engine::Ref<AnimData> curAnim;
  float m_curTime = 0;
  bool m_isPlaying = false;
  float hitEffectBackCurTime = 0;
  float injureAnimTimer = 0;
  float injureAnimTime = 0;
  float deadDissolutionTime = 0.5f;
  float curDeadDissolutionTime = 0;
  float dissolutionRate = 0;
  bool startDissolution = false;
  float last_y = 0;
  engine::Handle<engine::Transform> m_follow_target;
  float m_follow_speed = 0;
  int changeMatId = 0;
  int curChangeMatId = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ApplyFamily(const std::string& family);
  void HitFlashStep(float time);
  void InjureStep(float time);
  void DissolveStep(float time);
  void LightHeightStep();
  void Arrived(int id, int type, engine::Ref<engine::Material> material,
               const engine::Action<engine::Ref<engine::Material>>& callBack);
  /// Every material of `renderMaterials`, or each renderer's current material list.
  template <class F>
  void ForEachMaterial(F each);
  template <class F>
  void ForEachRendererMaterial(F each);

  bool listening_ = false;
};

}  // namespace vesk
