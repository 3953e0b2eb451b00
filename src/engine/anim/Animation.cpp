/*
 * Plays clips through a list of named states, each with its own running time, weight and fade.
 * Play and CrossFade only set up the states; Advance moves them on, fires the clips' events and
 * switches off what has ended. Sample wraps the running times into the clips and hands the
 * weighted clips to the mixer, which applies the pose. Event handlers may call back into the
 * player, so Advance allows for a state list that changes under it.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Counts laps as well: a looping state at time 5 in a clip of length 2 gives 2.5. A clip without
// length gives 0 instead of a division by zero.
float AnimationState::NormalizedTime() const {
  const float length = Length();
  return length > 0 ? time / length : 0;
}

void Animation::Awake() {
  // The default clip gets a state too, even when it is missing from the list. Being put in front,
  // it also wins its name over later clips.
  if (clip &&
      std::none_of(clips.begin(), clips.end(), [&](const Ref<AnimationClip>& c) { return c.Get() == clip.Get(); }))
    clips.insert(clips.begin(), clip);
  for (const Ref<AnimationClip>& each : clips)
    if (each && !Find(each->name)) AddClip(each, each->name);
  mixer_.Bind(GetSceneObject());
}

void Animation::Start() {
  if (playAutomatically && clip) Play();
}

void Animation::OnEnable() { AnimationSystem::Get().animations.Join(*this); }
void Animation::OnDisable() { AnimationSystem::Get().animations.Leave(*this); }

// The pointer is borrowed from states_ and holds only while the state stays in that list.
AnimationState* Animation::Find(const std::string& name) const {
  for (const Ref<AnimationState>& state : states_)
    if (state->name == name) return state.Get();
  return nullptr;
}

Ref<AnimationState> Animation::GetState(const std::string& name) const { return Ref<AnimationState>(Find(name)); }

void Animation::AddClip(Ref<AnimationClip> added, const std::string& name) {
  if (!added) return;
  if (AnimationState* existing = Find(name)) {
    // Only the clip is exchanged; the state keeps its time, weight and fade, so a playing state
    // goes on with the new clip.
    existing->clip = std::move(added);
    return;
  }
  const Ref<AnimationState> state = New<AnimationState>();
  state->name = name;
  state->clip = std::move(added);
  states_.push_back(state);
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const Ref<AnimationState>& state) { return state->name == name; });
}

// The state's own mode comes first, then the component's, then the clip's. The result can still be
// Default when the clip itself says so, which Advance treats like Once.
ClipWrapMode Animation::ModeOf(const AnimationState& state) const {
  if (state.wrapMode != ClipWrapMode::Default) return state.wrapMode;
  if (wrapMode != ClipWrapMode::Default) return wrapMode;
  return state.clip ? state.clip->wrapMode : ClipWrapMode::Once;
}

bool Animation::Play(const std::string& name) {
  // An empty name stands for the default clip, which is then looked up by its name like any other.
  const std::string wanted = name.empty() && clip ? clip->name : name;
  AnimationState* chosen = Find(wanted);
  if (!chosen) {
    Log::Warning(fmt::format("The animation state {} could not be played because it couldn't be found!", wanted));
    return false;
  }
  // Clears leftover fades as well, so an earlier CrossFade cannot go on changing the weights.
  for (const Ref<AnimationState>& state : states_) {
    state->enabled = state.Get() == chosen;
    state->weight = state->fadeTarget = state.Get() == chosen ? 1.0f : 0.0f;
    state->fadeRate = 0;
    state->stopAfterFade = false;
  }
  chosen->time = 0;
  if (!mixer_.IsBound()) mixer_.Bind(GetSceneObject());
  // The first pose shows at once, and events at the very start fire.
  chosen->clip->FireEvents(GetSceneObject(), -1e-6f, 0);
  Sample();
  return true;
}

// Sets targets only; the weights move in Advance. A chosen state that is already playing keeps its
// time and weight and fades on from there, so the motion does not jump.
void Animation::CrossFade(const std::string& name, float fadeLength) {
  AnimationState* chosen = Find(name);
  if (!chosen) {
    Log::Warning(fmt::format("The animation state {} could not be played because it couldn't be found!", name));
    return;
  }
  // Weight per second: a fade of 0.25 seconds gives 4. A length of 0 or less gives a rate so high
  // that the next step of ordinary size completes the fade.
  const float rate = fadeLength > 0 ? 1 / fadeLength : 1e9f;
  for (const Ref<AnimationState>& state : states_) {
    if (state.Get() == chosen) {
      if (!state->enabled) {
        state->enabled = true;
        state->time = 0;
        state->weight = 0;
      }
      state->fadeTarget = 1;
      state->stopAfterFade = false;
    } else if (state->enabled) {
      state->fadeTarget = 0;
      state->stopAfterFade = true;
    }
    state->fadeRate = rate;
  }
}

// Applies no pose, so the object stays as last sampled. Leftover fade values do no harm, since
// Play and CrossFade set them anew.
void Animation::Stop() {
  for (const Ref<AnimationState>& state : states_) {
    state->enabled = false;
    state->time = 0;
    state->weight = 0;
  }
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* state = Find(name)) {
    state->enabled = false;
    state->time = 0;
    state->weight = 0;
  }
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const Ref<AnimationState>& s) { return s->enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
  const AnimationState* state = Find(name);
  return state && state->enabled;
}

void Animation::Sample() {
  if (!mixer_.IsBound()) mixer_.Bind(GetSceneObject());
  mixer_.Begin();
  for (const Ref<AnimationState>& state : states_) {
    if (!state->enabled || !state->clip) continue;
    AnimationClip& played = *state->clip;
    const ClipWrapMode mode = ModeOf(*state);
    const float length = played.Length();
    float at = state->time;
    // For a length of 2, a looping time of 5 becomes 1 and -0.5 becomes 1.5. In ping-pong, 3 is on
    // the way back and becomes 4 - 3 = 1. Other modes pass the time on unwrapped.
    if (length > 0 && mode == ClipWrapMode::Loop) {
      at = std::fmod(at, length);
      if (at < 0) at += length;
    } else if (length > 0 && mode == ClipWrapMode::PingPong) {
      at = std::fmod(std::abs(at), 2 * length);
      if (at > length) at = 2 * length - at;
    }
    mixer_.Add(played, at, state->weight);
  }
  mixer_.Apply();
}

void Animation::Advance(float deltaTime) {
  bool any = false;
  // Goes by index because an event handler may add or remove states, which would invalidate
  // iterators.
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState* state = states_[i].Get();
    if (!state->enabled || !state->clip) continue;
    any = true;
    const float before = state->time;
    // The time is left unwrapped, since FireEvents needs the running time to tell the laps apart.
    state->time += deltaTime * state->speed;
    if (state->fadeRate > 0) {
      const float step = state->fadeRate * deltaTime;
      // Clamping lands exactly on the target, which makes the equality test below reliable: 0.9
      // with a step of 0.2 gives 1, not 1.1.
      state->weight = state->weight < state->fadeTarget ? std::min(state->fadeTarget, state->weight + step)
                                                        : std::max(state->fadeTarget, state->weight - step);
      if (state->weight == state->fadeTarget) {
        state->fadeRate = 0;
        if (state->stopAfterFade) state->enabled = false;
      }
    }
    // Holds the clip while its events run, as a handler may remove the state or exchange its clip.
    const Ref<AnimationClip> played = state->clip;
    played->FireEvents(GetSceneObject(), before, state->time);
    // The old pointer is only compared, not followed, as its state may be gone. States after it
    // wait for the next frame.
    if (i >= states_.size() || states_[i].Get() != state) break;  // an event changed the list
  }
  // A player with nothing running leaves the object's pose to whatever else moves it.
  if (!any) return;
  Sample();
  // A clip that plays once stops after showing its last pose.
  for (const Ref<AnimationState>& state : states_) {
    if (!state->enabled || !state->clip) continue;
    const ClipWrapMode mode = ModeOf(*state);
    // Has to come after Sample, which skips disabled states and would otherwise miss the final
    // pose. ClampForever is left enabled.
    if ((mode == ClipWrapMode::Once || mode == ClipWrapMode::Default) && state->time >= state->clip->Length()) {
      state->enabled = false;
      state->time = 0;
    }
  }
}

void AnimationState::Reflect(Class<AnimationState>& type) {
  type.Field("name", &AnimationState::name)
      .Field("clip", &AnimationState::clip)
      .Field("enabled", &AnimationState::enabled)
      .Field("speed", &AnimationState::speed)
      .Field("time", &AnimationState::time)
      .Field("weight", &AnimationState::weight)
      .Field("wrapMode", &AnimationState::wrapMode)
      .Property("length", &AnimationState::Length)
      .Property("normalizedTime", &AnimationState::NormalizedTime, &AnimationState::SetNormalizedTime);
}

// A member function pointer carries no default arguments, so those of Play and CrossFade are given
// again here and should match the header. Overload picks one of the functions that share a name.
void Animation::Reflect(Class<Animation>& type) {
  type.Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode)
      .Method("Play", &Animation::Play)
      .Defaults({""})
      .Method("CrossFade", &Animation::CrossFade)
      .Defaults({0.3f})
      .Method("Stop", Overload<>(&Animation::Stop))
      .Method("Stop", Overload<const std::string&>(&Animation::Stop))
      .Method("IsPlaying", Overload<const std::string&>(&Animation::IsPlaying))
      .Property("isPlaying", Overload<>(&Animation::IsPlaying))
      .Method("Sample", &Animation::Sample)
      .Method("GetState", &Animation::GetState)
      .Method("AddClip", &Animation::AddClip)
      .Method("RemoveClip", &Animation::RemoveClip)
      .Method("GetClipCount", &Animation::GetClipCount);
}

}  // namespace engine
