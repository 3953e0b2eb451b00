#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipMixer.h"
#include "engine/scene/Component.h"

namespace engine {

/// Clips placed in time, each track driving the object at its path below the director's. Loaded from
/// ".timeline.json".
class TimelineAsset final : public Asset {
 public:
  static void Reflect(Class<TimelineAsset>& type);

  struct Clip {
    Ref<AnimationClip> clip;
    float start = 0;
    float duration = 0;
  };
  struct Track {
    std::string target;
    std::vector<Clip> clips;
  };

  /// The given one, or else where the last clip ends.
  float Duration() const;
  void SetDuration(float duration) { duration_ = duration; }

  std::vector<Track> tracks;

 private:
  float duration_ = -1;
};

/// What a director does at the end of its timeline: hold the last pose, start again, or stop.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

/// Plays a timeline on its object's descendants.
class PlayableDirector final : public Component {
 public:
  static void Reflect(Class<PlayableDirector>& type);

  void Play();
  void Pause();
  /// Back to the start, showing nothing further.
  void Stop();
  /// Applies the present time at once.
  void Evaluate();
  bool IsPlaying() const { return playing_; }
  float Duration() const { return playableAsset ? playableAsset->Duration() : 0; }

  void Advance(float scaledDelta);

  Ref<TimelineAsset> playableAsset;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
  bool playOnAwake = true;
  double time = 0;

 private:
  void Start() override;
  void OnDisable() override;

  struct Bound {
    Handle<SceneObject> target;
    ClipMixer mixer;
  };
  void Bind();

  std::vector<Bound> bound_;
  const TimelineAsset* boundTo_ = nullptr;
  bool playing_ = false;
  int systemSlot_ = -1;
  friend class PlayerList<PlayableDirector>;
};

}  // namespace engine
