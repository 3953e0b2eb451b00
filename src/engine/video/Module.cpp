/*
 * Registers two video enums and the player component with the reflection system, under names that
 * start with "engine.".
 */
#include "engine/video/Module.h"

#include "engine/reflect/Class.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoTypes() {
  // The strings stand apart from the enumerators: renaming an enumerator leaves its registered
  // name as it was, and a new one needs its own entry here.
  RegisterEnum<VideoAspectRatio>("engine.VideoAspectRatio", {{"NoScaling", VideoAspectRatio::NoScaling},
                                                             {"FitVertically", VideoAspectRatio::FitVertically},
                                                             {"FitHorizontally", VideoAspectRatio::FitHorizontally},
                                                             {"FitInside", VideoAspectRatio::FitInside},
                                                             {"FitOutside", VideoAspectRatio::FitOutside},
                                                             {"Stretch", VideoAspectRatio::Stretch}});
  RegisterEnum<VideoAudioOutputMode>("engine.VideoAudioOutputMode",
                                     {{"None", VideoAudioOutputMode::None},
                                      {"Direct", VideoAudioOutputMode::Direct},
                                      {"AudioSource", VideoAudioOutputMode::AudioSource}});
  Register<VideoPlayer, Component>("engine.VideoPlayer");
}

}  // namespace engine
