/*
 * Makes the audio types known to reflection and the asset loader, and ties sound to the frame
 * loop. Sound files pass through DecodeSound and then CreateSound, while banks are built from JSON
 * and fetch their clips through the same load.
 */
#include "engine/audio/Module.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Environment.h"
#include "engine/content/AssetKind.h"
#include "engine/reflect/Class.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Damaged or unsupported data throws from Decode.
Ref<Object> DecodeSound(const AssetFile& file) { return AudioClip::Decode(file.bytes); }

Ref<Object> CreateSound(AssetLoad& load) {
  // Holds a reference to the clip that DecodeSound made, so its samples aren't copied.
  Ref<AudioClip> clip(&load.Decoded<AudioClip>());
  clip->name = load.Name();
  return clip;
}

// A bank naming "hit.wav" resolves "./hit.wav", and a name that already starts with "./" is left
// as it is. The bank is published only once parsing has returned.
Ref<Object> CreateBank(AssetLoad& load) {
  Ref<SoundBank> bank = SoundBank::Parse(load.Name(), load.Json(), [&](const std::string& file) {
    // Sounds are named from the bank's folder, as they are for a bank on disk.
    return load.Resolve<AudioClip>(file.starts_with("./") ? file : "./" + file);
  });
  SoundBank::Publish(*bank);
  return bank;
}

}  // namespace

void RegisterAudioTypes() {
  RegisterEnum<AudioRolloffMode>("engine.AudioRolloffMode", {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                             {"Linear", AudioRolloffMode::Linear}});
  RegisterEnum<EventAction>("engine.EventAction", {{"Stop", EventAction::Stop},
                                                   {"Pause", EventAction::Pause},
                                                   {"Resume", EventAction::Resume},
                                                   {"Break", EventAction::Break}});
  Register<AudioClip, Asset>("engine.AudioClip");
  Register<SoundBank, Asset>("engine.SoundBank");
  Register<AudioListener, Component>("engine.AudioListener");
  Register<AudioSource, Component>("engine.AudioSource");
  for (const char* suffix : {".wav", ".ogg"}) {
    AssetKinds::Add({.suffix = suffix, .decode = &DecodeSound, .create = &CreateSound});
  }
  AssetKinds::Add({.suffix = ".bank.json", .isJson = true, .create = &CreateBank});
}

// Only a windowed run opens a device, and its result can be ignored, since voices play on the
// clock without one. The update is added either way, so that events still advance and end in a
// silent run.
void InstallAudio() {
  if (Environment::Current().output == Output::Window) AudioDevice::OpenDefault();
  FrameLoop::Add(Phase::Layout, [] { SoundEngine::Update(Time::UnscaledDeltaTime()); });
}

}  // namespace engine
