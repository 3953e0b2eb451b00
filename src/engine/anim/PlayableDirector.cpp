/*
 * Plays a timeline by moving a clock and posing each track's target from the clips that cover the
 * present time. While playing, the director is in the AnimationSystem's list; Play joins it and
 * Pause, Stop and disabling leave it, with playing_ guarding against doing either twice. Evaluate
 * also works while paused, and binds the tracks when it first needs them.
 */
#include "engine/anim/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {

float TimelineAsset::Duration() const {
  // Negative means not given, while 0 counts as given. Otherwise clips at 0 for 2 seconds and at
  // 1.5 for 3 give 4.5.
  if (duration_ >= 0) return duration_;
  float end = 0;
  for (const Track& track : tracks)
    for (const Clip& clip : track.clips) end = std::max(end, clip.start + clip.duration);
  return end;
}

void PlayableDirector::Start() {
  if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::OnDisable() {
  if (playing_) AnimationSystem::Get().directors.Leave(*this);
  playing_ = false;
}

void PlayableDirector::Bind() {
  bound_.clear();
  boundTo_ = playableAsset.Get();
  if (!playableAsset) return;
  for (const TimelineAsset::Track& track : playableAsset->tracks) {
    // Added even when the target is not found, because Evaluate pairs bound_ with the tracks by
    // index.
    Bound& bound = bound_.emplace_back();
    const Handle<Transform> node =
        track.target.empty() ? Handle<Transform>(GetTransform()) : GetTransform().Find(track.target);
    if (!node) continue;
    bound.target = node->GetSceneObject();
    bound.mixer.Bind(node->GetSceneObject());
  }
}

void PlayableDirector::Play() {
  if (!playableAsset) return;
  if (!playing_) AnimationSystem::Get().directors.Join(*this);
  playing_ = true;
  Evaluate();
}

void PlayableDirector::Pause() {
  if (playing_) AnimationSystem::Get().directors.Leave(*this);
  playing_ = false;
}

void PlayableDirector::Stop() {
  Pause();
  time = 0;
}

void PlayableDirector::Evaluate() {
  if (!playableAsset) return;
  if (boundTo_ != playableAsset.Get() || bound_.size() != playableAsset->tracks.size()) Bind();
  const auto at = static_cast<float>(time);
  for (size_t i = 0; i < bound_.size(); ++i) {
    Bound& bound = bound_[i];
    if (!bound.target) continue;
    bound.mixer.Begin();
    for (const TimelineAsset::Clip& clip : playableAsset->tracks[i].clips) {
      // Both ends are included, so the last clip still poses its target when time is held at the
      // duration. Clips that meet at 2 are both added at exactly 2.
      if (!clip.clip || at < clip.start || at > clip.start + clip.duration) continue;
      bound.mixer.Add(*clip.clip, clip.clip->WrapTime(at - clip.start), 1);
    }
    bound.mixer.Apply();
  }
}

void PlayableDirector::Advance(float scaledDelta) {
  time += scaledDelta;
  const double duration = Duration();
  if (time >= duration) {
    switch (extrapolationMode) {
      case DirectorWrapMode::Loop:
        // Keeps the overshoot: 4.1 in a timeline of 4 seconds becomes 0.1. The test avoids a
        // remainder by zero.
        time = duration > 0 ? std::fmod(time, duration) : 0;
        break;
      case DirectorWrapMode::Hold:
        time = duration;
        break;
      case DirectorWrapMode::None:
        time = duration;
        // The final pose is applied before Stop sets time to 0, and returning here keeps the first
        // pose from replacing it.
        Evaluate();
        Stop();
        return;
    }
  }
  Evaluate();
}

void TimelineAsset::Reflect(Class<TimelineAsset>& type) {
  type.Property("duration", &TimelineAsset::Duration, &TimelineAsset::SetDuration);
}

void PlayableDirector::Reflect(Class<PlayableDirector>& type) {
  type.Field("playableAsset", &PlayableDirector::playableAsset)
      .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
      .Field("playOnAwake", &PlayableDirector::playOnAwake)
      .Field("time", &PlayableDirector::time)
      .Method("Play", &PlayableDirector::Play)
      .Method("Pause", &PlayableDirector::Pause)
      .Method("Stop", &PlayableDirector::Stop)
      .Method("Evaluate", &PlayableDirector::Evaluate)
      .Property("isPlaying", &PlayableDirector::IsPlaying)
      .Property("duration", &PlayableDirector::Duration);
}

}  // namespace engine
