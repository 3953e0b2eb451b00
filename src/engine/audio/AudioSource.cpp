/*
 * Components that play a clip on a Voice and set its loudness by the distance to a default
 * listener. Play starts the voice, and Update then passes on the public fields each frame and
 * moves the voice along, so changes to volume, pitch or loop are heard while it plays. The default
 * listener is one handle shared by all sources.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundEngine.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct Listeners {
  Handle<AudioListener> current;
};

}  // namespace

void AudioListener::Reflect(Class<AudioListener>& type) {
  type.Field("listenerId", &AudioListener::listenerId)
      .StaticProperty("Default", &AudioListener::Default)
      .Method("SetAsDefault", &AudioListener::SetAsDefault);
}

Handle<AudioListener> AudioListener::Default() { return Singleton<Listeners>().current; }

void AudioListener::SetAsDefault() { Singleton<Listeners>().current = this; }

// The first listener to wake becomes the default; later ones leave it in place.
void AudioListener::Awake() {
  if (!Default()) SetAsDefault();
}

// No other listener is promoted. Until one wakes or is set as default, sources play without
// roll-off.
void AudioListener::OnDestroy() {
  if (Default().Get() == this) Singleton<Listeners>().current = nullptr;
}

void AudioSource::Reflect(Class<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Property("time", &AudioSource::GetTime, &AudioSource::SetTime)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

// Starts again from the beginning if already playing. With no clip, it just stops the voice.
void AudioSource::Play() {
  paused_ = false;
  voice_.Start(clip, loop, pitch, HeardVolume());
  if (SoundEngine::IsSuspended()) voice_.SetPaused(true);
}

void AudioSource::Stop() {
  paused_ = false;
  voice_.Stop();
}

void AudioSource::Pause() {
  paused_ = true;
  voice_.SetPaused(true);
}

void AudioSource::UnPause() {
  paused_ = false;
  voice_.SetPaused(SoundEngine::IsSuspended());
}

// Still true while the sound engine is suspended, as paused_ holds only this source's own pause.
bool AudioSource::IsPlaying() const { return voice_.Active() && !paused_; }

float AudioSource::GetTime() const { return static_cast<float>(voice_.Time()); }

void AudioSource::SetTime(float seconds) { voice_.SetTime(seconds); }

// The blend mixes full volume with the attenuated one. In logarithmic mode with minDistance 1, a
// distance of 4 attenuates to 0.25, and a blend of 0.5 gives 0.5 + 0.125 = 0.625 of the volume.
float AudioSource::HeardVolume() const {
  if (mute) return 0;
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  float attenuation = 1;
  const Handle<AudioListener> listener = AudioListener::Default();
  if (blend > 0 && listener && !IsDestroyed()) {
    const float distance = Distance(GetTransform().Position(), listener->GetTransform().Position());
    // Keeping near above 0 and far no less than near avoids a division by zero below.
    const float near = std::max(minDistance, 0.0001f);
    const float far = std::max(maxDistance, near);
    if (rolloffMode == AudioRolloffMode::Linear) {
      attenuation = far > near ? std::clamp((far - distance) / (far - near), 0.0f, 1.0f) : 1.0f;
    } else {
      // Beyond maxDistance the fall ends but the sound doesn't: with 1 and 500 it stays at 0.002.
      attenuation = distance <= near ? 1.0f : near / std::min(distance, far);
    }
  }
  return std::max(volume, 0.0f) * ((1 - blend) + blend * attenuation);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() {
  if (!voice_.Active()) return;
  const bool suspended = SoundEngine::IsSuspended();
  // Joins both reasons to be silent, so the end of a suspension doesn't resume a source that was
  // paused by its owner.
  voice_.SetPaused(paused_ || suspended);
  if (suspended) return;
  voice_.SetLoop(loop);
  voice_.SetPitch(pitch);
  voice_.SetGain(HeardVolume());
  voice_.Advance(Time::UnscaledDeltaTime());
}

}  // namespace engine
