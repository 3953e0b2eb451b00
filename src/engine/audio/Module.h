#pragma once

namespace engine {

/// The sound classes and the asset kinds of sounds (".wav", ".ogg") and banks (".bank.json").
void RegisterAudioTypes();
/// Opens the default sound device when the client has a window, and mixes in every frame. After InstallContent.
void InstallAudio();

}  // namespace engine
