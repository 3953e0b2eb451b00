#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/SlotMap.h"
#include "engine/base/Value.h"
#include "engine/scene/Asset.h"

namespace engine {

/// A set of named events, with the buses, parameters and states that they use, read from a JSON bank:
///
///     { "buses": { "Music": { "parent": "Master", "volume": 1, "parameter": "Music_Vol" } },
///       "parameters": { "Music_Vol": { "min": 0, "max": 100, "default": 100 } },
///       "states": { "Scene": { "Battle": { "Music": 0.5 } } },
///       "events": {
///         "Play_BGM": [ { "play": "music.ogg", "bus": "Music", "volume": 0.8, "loop": true, "fadeIn": 500 } ],
///         "Play_Step": [ { "play": { "switch": "Ground", "cases": { "Grass": "grass.wav" }, "default": "stone.wav" } }
///         ], "Stop_BGM": [ { "stop": "Play_BGM", "fade": 300 } ], "Enter_Battle": [ { "state": "Scene", "value":
///         "Battle" }, { "parameter": "Music_Vol", "value": 60 } ] } }
///
/// A play action names a sound, or chooses one by a switch of the emitter or by a state ("state" in place of
/// "switch"). A bus volume is its own times that of its parameter over the parameter's range, times the factor of
/// each state that names it, times its parent's.
class SoundBank : public Asset {
 public:
  static void Reflect(Class<SoundBank>& type);

  enum class ActionKind { Play, Stop, SetState, SetSwitch, SetParameter };

  struct Sound {
    Ref<AudioClip> clip;
    /// For a sound chosen by a switch or state group.
    std::string group;
    bool byState = false;
    std::vector<std::pair<std::string, Ref<AudioClip>>> cases;
  };
  struct Action {
    ActionKind kind = ActionKind::Play;
    Sound sound;
    /// The event to stop, or the group or parameter to set.
    std::string target;
    std::string value;
    float number = 0;
    std::string bus = "Master";
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    /// Fade-in for a play, fade-out for a stop, glide for a parameter.
    int fadeMilliseconds = 0;
  };
  struct Bus {
    std::string parent = "Master";
    float volume = 1;
    std::string parameter;
  };
  struct Parameter {
    float min = 0;
    float max = 100;
    float value = 0;
  };

  /// Reads a bank; `clipOf` gives the clip of a file that it names, or throws. Throws, naming the place, on bad input.
  static Ref<SoundBank> Parse(std::string name, const Value& json,
                              const std::function<Ref<AudioClip>(const std::string&)>& clipOf);

  /// Makes the bank loadable by its name without a file, as content that holds one does.
  static void Publish(SoundBank& bank);
  /// A published bank that is still alive, or none.
  static Ref<SoundBank> FindPublished(std::string_view name);

  SlotMap<std::string, std::vector<Action>> events;
  SlotMap<std::string, Bus> buses;
  SlotMap<std::string, Parameter> parameters;
  /// Group, then state, then bus, then factor.
  SlotMap<std::string, SlotMap<std::string, SlotMap<std::string, float>>> states;
};

}  // namespace engine
