/*
 * Holds two separate ways to animate a unit's model. PlayerLuaAnimationClip samples a clip by its
 * own clock, while PlayerLuaAnimator leaves playback to the engine animator and passes it state
 * changes and a speed. That speed comes from the pinned array, so Update has no effect until
 * SetTable has supplied a bound one.
 */
#include "game/anim/PlayerLuaAnimator.h"

#include "assets/ResourcesHelper.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "framework/log/Logger.h"
#include "game/LogErrors.h"

namespace vesk {
namespace {

/// Slot of the pinned array that holds the script's animation speed factor.
constexpr int64_t kSpeedSlot = 11;

}  // namespace

void PlayerLuaAnimationClip::Reflect(engine::Class<PlayerLuaAnimationClip>& type) {
  type.Field("m_clip", &PlayerLuaAnimationClip::m_clip)
      .Field("m_obj", &PlayerLuaAnimationClip::m_obj)
      .Field("running", &PlayerLuaAnimationClip::running)
      .Field("curTime", &PlayerLuaAnimationClip::curTime)
      .Field("clipTimeLength", &PlayerLuaAnimationClip::clipTimeLength)
      .Field("isLooping", &PlayerLuaAnimationClip::isLooping)
      .Field("m_offset", &PlayerLuaAnimationClip::m_offset)
      .Field("offsetTime", &PlayerLuaAnimationClip::offsetTime)
      .Method("Init", &PlayerLuaAnimationClip::Init)
      .Method("Play", &PlayerLuaAnimationClip::Play)
      .Method("Stop", &PlayerLuaAnimationClip::Stop)
      .Method("Update", &PlayerLuaAnimationClip::Update);
}

void PlayerLuaAnimationClip::Init(engine::Ref<engine::AnimationClip> clip, engine::Handle<engine::SceneObject> obj) {
  m_clip = std::move(clip);
  m_obj = obj;
  // Loading a clip doesn't start it; Play has to follow.
  running = false;
  clipTimeLength = m_clip ? m_clip->Length() : 0;
  isLooping = m_clip && m_clip->IsLooping();
}

void PlayerLuaAnimationClip::Play(float offset) {
  running = true;
  m_offset = offset;
  // A clip of length 2 played at offset 0.25 starts at 0.5, and offsetTime keeps that point for
  // the loop. The offset isn't clamped.
  offsetTime = curTime = clipTimeLength * offset;
  Sample();
}

void PlayerLuaAnimationClip::Update(float time, float speed) {
  if (running) {
    curTime += time * speed;
    if (curTime > clipTimeLength) {
      if (isLooping) {
        // In that example, passing 2 returns to 0.5, not to 0, and the overshoot is dropped.
        curTime = offsetTime;
      } else {
        running = false;
      }
    }
  }
  // The switch holds back sampling here but not in Play, which sets the starting pose either way.
  if (pz::framework::ResourcesHelper::useAnimation) Sample();
}

void PlayerLuaAnimationClip::Sample() const {
  if (m_clip && m_obj) m_clip->SampleAnimation(*m_obj, curTime);
}

void PlayerLuaAnimator::Reflect(engine::Class<PlayerLuaAnimator>& type) {
  type.Field("animSpeed", &PlayerLuaAnimator::animSpeed)
      .Field("runing", &PlayerLuaAnimator::runing)
      .Field("mode", &PlayerLuaAnimator::mode)
      .Field("m_vyr_anim", &PlayerLuaAnimator::m_vyr_anim)
      .Method("Init", &PlayerLuaAnimator::Init)
      .Method("SetTable", &PlayerLuaAnimator::SetTable)
      .Method("reset", &PlayerLuaAnimator::reset)
      .Method("CrossFadeInFixedTime", &PlayerLuaAnimator::CrossFadeInFixedTime)
      .Method("Update", &PlayerLuaAnimator::Update)
      .Method("Update_UnScale", &PlayerLuaAnimator::Update_UnScale)
      .Method("Destory", &PlayerLuaAnimator::Destory);
}

void PlayerLuaAnimator::Init(engine::Ref<engine::PinnedArray>, engine::Handle<engine::Animator> animator,
                             engine::Handle<engine::SceneObject> obj) {
  m_vyr_anim = animator;
  _vyr_obj = obj;
  runing = true;
  // Caught here and not through LogErrors because a failure must also clear `runing`, which turns
  // later Update calls into no-ops.
  try {
    reset();
  } catch (const engine::Error& error) {
    runing = false;
    Logger::logError(error.what());
  }
}

engine::Animator& PlayerLuaAnimator::Animator() const {
  // The dereference below relies on Fail not returning. The name in the message is empty when the
  // object is gone too.
  if (!m_vyr_anim) engine::Fail("the unit '{}' has no animator", _vyr_obj ? _vyr_obj->name : std::string());
  return *m_vyr_anim;
}

// Lets the error through, so that Init can react to it.
void PlayerLuaAnimator::reset() { Animator().CrossFadeInFixedTime("idle", 0); }

void PlayerLuaAnimator::CrossFadeInFixedTime(const std::string& name, float seconds) {
  LogErrors([&] { Animator().CrossFadeInFixedTime(name, seconds); });
}

void PlayerLuaAnimator::Update(float speed) {
  // Stops before the array is read if the animator is off or the array is missing or unbound.
  if (!runing || !m_mTable || !m_mTable->IsBound()) return;
  LogErrors([&] {
    animSpeed = static_cast<float>(m_mTable->ReadDouble(kSpeedSlot) * speed);
    // Leaves just the lambda. As last_animSpeed starts at 1, a first result of 1 writes nothing.
    if (animSpeed == last_animSpeed) return;
    Animator().speed = animSpeed;
    // Stored after the write, so if the animator is missing the next Update tries the same speed
    // again.
    last_animSpeed = animSpeed;
  });
}

}  // namespace vesk
