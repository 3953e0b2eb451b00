#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/SlotMap.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
class AnimationClip;
}  // namespace engine

namespace vesk {

class Player;

/// One clip of a battle unit's model, played by battle time at the unit animator's speed.
class AnimationClip : public engine::Object {
 public:
  static void Reflect(engine::Class<AnimationClip>& type);

  void Init(engine::Handle<Player> ply, engine::Ref<engine::AnimationClip> clip);
  void Play();
  void Stop() { playing = false; }
  /// A looping clip starts again at 0 past its end, dropping the overshoot; another one stops past its end.
  void Update(float time);

  engine::Handle<Player> m_ply;
  engine::Ref<engine::AnimationClip> m_clip;
  float clipTimeLength = 0;
  float curTime = 0;
  bool isLooping = false;
  bool playing = false;

 private:
  void Sample() const;
};

/// The part of a unit's animator that plays its model's clips by name.
class PlayerAnimator_View : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerAnimator_View>& type);

  /// Every clip of the animator's controller, by name; a later clip of a name replaces an earlier one.
  void Init(engine::Handle<Player> ply, engine::Handle<engine::Animator> animator);
  /// Stops the current clip and plays the named one; an unknown name is logged and leaves no clip playing.
  void CrossFadeInFixedTime(const std::string& name);
  void Update(float time);

  engine::SlotMap<std::string, engine::Ref<AnimationClip>> clipMgr;
  engine::Ref<AnimationClip> curClip;
  engine::Handle<engine::Animator> m_vyr_anim;
  engine::Handle<Player> m_ply;
};

/// The model side of a unit's animator, which keeps no state of its own.
class PlayerAnimator_Model : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerAnimator_Model>& type);

  void Init() {}
  void CrossFadeInFixedTime(const std::string&) {}
  void Update(float) {}
  void SetState(const std::string& name);
};

/// A battle unit's animator: it samples the model's clips itself, by battle time, instead of letting the engine
/// animator play them.
class PlayerAnimator : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerAnimator>& type);

  explicit PlayerAnimator(float speed = 1) : animSpeed(speed) {}

  /// Starts the clip "idle".
  void Init(Player& owner, engine::Handle<engine::Animator> animator);
  void CrossFadeInFixedTime(const std::string& name);
  /// Advances the current clip by `time` x `animSpeed`.
  void Update(float time);

  float animSpeed;
  engine::Ref<PlayerAnimator_View> m_view;
  engine::Ref<PlayerAnimator_Model> m_model;
};

/// A state that counts the whole battle steps it has run.
class PlayerAnimStateBase : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerAnimStateBase>& type);

  void Init(engine::Handle<Player> ply, const std::string& clipName);
  void Enter();
  void Exit();
  bool Finish() const { return !running; }
  /// Takes whole battle steps out of the time; none while the step is not above 0.
  void Update(float time);
  void Update_UnScale(float) {}

  engine::Action<> onComplete;
  std::string m_clipName;
  engine::Handle<Player> m_ply;
  bool running = false;
  float timeForFrame = 0;
  float runTimeFrame = 0;
};

}  // namespace vesk
