#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
class ParticleSystem;
struct MinMaxCurve;
}  // namespace engine

namespace vesk {

class EffectTime;

/// The objects to hide at one quality level.
class EffectQuality : public engine::Record {
 public:
  static void Reflect(engine::Class<EffectQuality>& type);

  std::vector<engine::Handle<engine::SceneObject>> objs;
};

/// Ends an effect after `fixDestoryTime` seconds, or when its particles have died when that is 0 or less, and then
/// gives it back to the pool (or destroys it, without `isDestory`). With update mode 2 it runs on unscaled time,
/// particles included, so that it goes on while the game stands still.
class EffectAutoDestory : public engine::Component {
 public:
  static void Reflect(engine::Class<EffectAutoDestory>& type);

  void Play();
  void SetUnScale(int mode);
  /// Hides the objects of entry `level` (from 1; a larger level counts as the last); lower entries are left alone.
  void SetQuality(int level);
  void Destory();

  float fixDestoryTime = 0;
  bool isDestory = true;
  float destoryTime = 0;
  std::vector<engine::Handle<engine::ParticleSystem>> pars;
  std::vector<engine::Handle<engine::Animator>> animators;
  std::vector<engine::Handle<EffectTime>> eTimes;
  bool runing = false;
  std::vector<engine::Ref<EffectQuality>> qualitys;
  int updateMode = 0;
  float timeAtLastFrame = 0;
  float deltaTime = 0;

 private:
  void Awake() override;
  void Update() override;
};

/// Calls `m_destoryFinish` once, `m_autoDestoryTime` seconds of scaled time after it was set.
class UseSetEffectAutoDestory : public engine::Component {
 public:
  static void Reflect(engine::Class<UseSetEffectAutoDestory>& type);

  void SetAutoDestoryTime(float time, engine::Action<> destoryFinish);

  float m_autoDestoryTime = 0;
  engine::Action<> m_destoryFinish;

 private:
  void Update() override;
};

/// Destroys its object `fixDestoryTime` seconds after Play.
class EditorAutoDestory : public engine::Component {
 public:
  static void Reflect(engine::Class<EditorAutoDestory>& type);

  void Play() { curDestoryTime = fixDestoryTime; }

  float fixDestoryTime = 3;
  float curDestoryTime = 0;

 private:
  void Update() override;
};

/// Destroys its object `time` seconds after it starts.
class Destroy : public engine::Component {
 public:
  static void Reflect(engine::Class<Destroy>& type);

  float time = 0;

 private:
  void Start() override;
};

/// Releases its object's loaded instance through the asset loader when it is destroyed.
class DynamicPrefab : public engine::Component {
 public:
  static void Reflect(engine::Class<DynamicPrefab>& type);

 private:
  void OnDestroy() override;
};

/// Shows its object's first child `TimeActive` seconds after each enable, counted by the effect that owns it.
class EffectTime : public engine::Component {
 public:
  static void Reflect(engine::Class<EffectTime>& type);

  void OnUpdate(float dt);

  float TimeActive = 0;
  float time = 0;
  bool running = true;
  bool useUnScale = false;

 private:
  void OnEnable() override;
  void ShowChild(bool shown);
};

/// Sets the animator switches "bool", "die" and "end" after the delays of `timer`, counted by the effect that owns
/// it; "end" also frees the object from its parent and sends it forward at 10 units a second.
class DelayPlay : public engine::Component {
 public:
  static void Reflect(engine::Class<DelayPlay>& type);

  void OnUpdate(float dt);

  engine::Handle<engine::Animator> anim;
  std::vector<float> timer;
  std::vector<float> lastTimer;
  bool demo = false;

 private:
  void Start() override;
  void OnDisable() override;

  bool started_ = false;
};

/// Hides the children for detail levels above the one chosen. Nothing is shown again.
class EffectLOD : public engine::Component {
 public:
  static void Reflect(engine::Class<EffectLOD>& type);

  void ReadLOD();
  void SetLOD_Level(int level);
  /// The direct children of `root` whose names contain `key`.
  static std::vector<engine::Handle<engine::Transform>> FindContain(engine::Handle<engine::Transform> root,
                                                                    const std::string& key);

  std::vector<engine::Handle<engine::Transform>> LOD0_Roots;
  std::vector<engine::Handle<engine::Transform>> LOD1_Roots;
  std::vector<engine::Handle<engine::Transform>> LOD2_Roots;
};

/// Scales the particle systems beneath it by its object's world scale when it starts.
class ParticleSystemScaler : public engine::Component {
 public:
  static void Reflect(engine::Class<ParticleSystemScaler>& type);

  void Init();
  /// The range with both bounds times `lossyScale`.
  engine::MinMaxCurve SetMinMaxCurve(engine::MinMaxCurve range) const;

  float lossyScale = 1;
  std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
  int mode = 1;

 private:
  void Start() override;
};

/// Restarts the particle systems beneath it each time its object is enabled.
class PaitcleSystemHelper : public engine::Component {
 public:
  static void Reflect(engine::Class<PaitcleSystemHelper>& type);

  std::vector<engine::Handle<engine::ParticleSystem>> m_systems;

 private:
  void Awake() override;
  void OnEnable() override;
};

/// Marks a point of an effect by number.
class EffectPoint : public engine::Component {
 public:
  static void Reflect(engine::Class<EffectPoint>& type);

  int index = 0;
};

/// Marks the camera whose screen effect a camera shake switches on while it shakes in depth.
class ScreenEffect : public engine::Component {
 public:
  static void Reflect(engine::Class<ScreenEffect>&) {}
};

}  // namespace vesk
