#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

/// Where plain sources are heard from. The first one made, or the one last set as default, is the default.
class AudioListener : public Component {
 public:
  static void Reflect(Class<AudioListener>& type);

  /// None when there is no listener.
  static Handle<AudioListener> Default();
  void SetAsDefault();

  int64_t listenerId = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

/// Plays a clip beside the event engine. Several may sit on one object. With a spatial blend above 0 its volume falls
/// with the distance from the default listener: as minDistance / distance, or along a line to 0 at maxDistance.
class AudioSource : public Component {
 public:
  static void Reflect(Class<AudioSource>& type);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  /// Seconds into the clip.
  float GetTime() const;
  void SetTime(float seconds);
  /// What the volume comes to after muting and roll-off.
  float HeardVolume() const;

  Ref<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Update() override;

  Voice voice_;
  bool paused_ = false;
};

}  // namespace engine
