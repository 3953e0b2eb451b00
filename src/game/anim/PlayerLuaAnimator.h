#pragma once

#include <string>

#include "engine/base/SlotMap.h"
#include "engine/lua/PinnedArray.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
class AnimationClip;
}  // namespace engine

namespace vesk {

/// Samples one clip onto an object by its own time, from a start offset within the clip.
class PlayerLuaAnimationClip : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerLuaAnimationClip>& type);

  void Init(engine::Ref<engine::AnimationClip> clip, engine::Handle<engine::SceneObject> obj);
  /// `offset` is a fraction of the clip; a looping clip returns there at its end.
  void Play(float offset);
  void Stop() { running = false; }
  /// Samples only while the resource facade lets animations play; the time runs on either way.
  void Update(float time, float speed);

  engine::Ref<engine::AnimationClip> m_clip;
  engine::Handle<engine::SceneObject> m_obj;
  bool running = false;
  float curTime = 0;
  float clipTimeLength = 0;
  bool isLooping = false;
  float m_offset = 0;
  float offsetTime = 0;

 private:
  void Sample() const;
};

/// The animator wrapper of a unit view: it starts the model idle, cross-fades states by name, and keeps the engine
/// animator's speed at the script's factor in slot 11 times the unit's local speed. Failures are logged, not thrown.
class PlayerLuaAnimator : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerLuaAnimator>& type);

  /// The array is not kept: it arrives through SetTable.
  void Init(engine::Ref<engine::PinnedArray> table, engine::Handle<engine::Animator> animator,
            engine::Handle<engine::SceneObject> obj);
  void SetTable(engine::Ref<engine::PinnedArray> table) { m_mTable = std::move(table); }
  void reset();
  void CrossFadeInFixedTime(const std::string& name, float seconds);
  /// Writes the engine animator's speed only when it changes.
  void Update(float speed);
  void Update_UnScale(float) {}
  void Destory() { runing = false; }

  /// Not filled by the client.
  engine::SlotMap<std::string, engine::Ref<PlayerLuaAnimationClip>> m_clip_pool;
  engine::Ref<PlayerLuaAnimationClip> m_curClip;
  float animSpeed = 1;
  bool runing = true;
  /// Set by the scripts; 2 puts the unit's new effects on the unscaled layer.
  int mode = 0;
  engine::Handle<engine::Animator> m_vyr_anim;
  float last_animSpeed = 1;
  engine::Handle<engine::SceneObject> _vyr_obj;
  engine::Ref<engine::PinnedArray> m_mTable;

 private:
  /// The animator of the model; a missing one is an error that the caller logs.
  engine::Animator& Animator() const;
};

}  // namespace vesk
