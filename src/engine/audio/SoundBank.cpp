/*
 * Turns the JSON of a bank into checked lookup tables, and keeps a registry of banks that can be
 * found by name without a file. Parse walks the object from the top and hands each entry of an
 * event to the helpers above it, which build an action and, for a play, its sound. The helpers
 * pass along a path such as events.Play_BGM[0].play, so that a failure names its place in the
 * JSON. A failure throws, so a caller gets a whole bank or none. Clips come from the clipOf
 * callback, which leaves files and decoding to the caller.
 */
#include "engine/audio/SoundBank.h"

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

struct Published {
  SlotMap<std::string, Handle<SoundBank>> banks;
};

const ValueMap& MapOf(const Value& value, std::string_view where) {
  if (!value.IsMap()) Fail("{}: expected an object", where);
  return value.AsMap();
}

// Only a missing key gives the fallback. A key that is there with another type fails, so a slip in
// a bank is not hidden behind a default; NumberOf keeps the same rule.
std::string TextOf(const Value& map, std::string_view key, std::string_view where, std::string fallback = {}) {
  const Value* value = map.Find(key);
  if (!value) return fallback;
  if (!value->IsText()) Fail("{}.{}: expected a text", where, key);
  return value->AsText();
}

float NumberOf(const Value& map, std::string_view key, std::string_view where, float fallback) {
  const Value* value = map.Find(key);
  if (!value) return fallback;
  if (!value->IsNumber()) Fail("{}.{}: expected a number", where, key);
  return value->AsFloat();
}

// A plain text leaves the group empty, and the empty group is how ChooseClip later knows that
// there is nothing to choose.
SoundBank::Sound SoundOf(const Value& play, const std::string& where,
                         const std::function<Ref<AudioClip>(const std::string&)>& clipOf) {
  SoundBank::Sound sound;
  if (play.IsText()) {
    sound.clip = clipOf(play.AsText());
    return sound;
  }
  MapOf(play, where);
  const Value* bySwitch = play.Find("switch");
  const Value* byState = play.Find("state");
  // The two negations are equal when both keys are there or when neither is, so this refuses both
  // cases and lets exactly one key through.
  if (!bySwitch == !byState) Fail("{}: a chosen sound names either a switch or a state", where);
  sound.byState = byState != nullptr;
  sound.group = TextOf(play, sound.byState ? "state" : "switch", where);
  if (const Value* cases = play.Find("cases")) {
    for (const auto& [name, file] : MapOf(*cases, where + ".cases")) {
      if (!file.IsText()) Fail("{}.cases.{}: expected a file name", where, name);
      sound.cases.emplace_back(name, clipOf(file.AsText()));
    }
  }
  // Without a default the clip stays null, and a post for which no case matches then plays nothing
  // for this action.
  if (const std::string fallback = TextOf(play, "default", where); !fallback.empty()) sound.clip = clipOf(fallback);
  return sound;
}

// The first key found in the order play, stop, state, switch, parameter decides the kind, so an
// entry with both "play" and "stop" is a play.
SoundBank::Action ActionOf(const Value& entry, const std::string& where,
                           const std::function<Ref<AudioClip>(const std::string&)>& clipOf) {
  MapOf(entry, where);
  SoundBank::Action action;
  action.fadeMilliseconds = static_cast<int>(NumberOf(entry, "fade", where, 0));
  if (const Value* play = entry.Find("play")) {
    action.kind = SoundBank::ActionKind::Play;
    action.sound = SoundOf(*play, where + ".play", clipOf);
    action.bus = TextOf(entry, "bus", where, "Master");
    action.volume = NumberOf(entry, "volume", where, 1);
    action.pitch = NumberOf(entry, "pitch", where, 1);
    // Replaces the "fade" read above, since a play takes its time from "fadeIn". The cast drops
    // fractions: 0.9 becomes 0, which means no fade.
    action.fadeMilliseconds = static_cast<int>(NumberOf(entry, "fadeIn", where, 0));
    if (const Value* loop = entry.Find("loop")) {
      if (!loop->IsBool()) Fail("{}.loop: expected true or false", where);
      action.loop = loop->AsBool();
    }
    // A volume of 0 passes and plays silently, while a pitch of 0 is refused.
    if (action.volume < 0 || action.pitch <= 0) Fail("{}: volume and pitch must be positive", where);
  } else if (entry.Find("stop")) {
    action.kind = SoundBank::ActionKind::Stop;
    action.target = TextOf(entry, "stop", where);
  } else if (entry.Find("state")) {
    action.kind = SoundBank::ActionKind::SetState;
    action.target = TextOf(entry, "state", where);
    action.value = TextOf(entry, "value", where);
  } else if (entry.Find("switch")) {
    action.kind = SoundBank::ActionKind::SetSwitch;
    action.target = TextOf(entry, "switch", where);
    action.value = TextOf(entry, "value", where);
  } else if (entry.Find("parameter")) {
    action.kind = SoundBank::ActionKind::SetParameter;
    action.target = TextOf(entry, "parameter", where);
    action.number = NumberOf(entry, "value", where, 0);
  } else {
    Fail("{}: an action plays, stops, or sets a state, switch or parameter", where);
  }
  if (action.fadeMilliseconds < 0) Fail("{}: a fade cannot be negative", where);
  return action;
}

}  // namespace

void SoundBank::Reflect(Class<SoundBank>& type) {
  type.Property("eventCount", [](const SoundBank& bank) { return static_cast<int>(bank.events.size()); });
}

Ref<SoundBank> SoundBank::Parse(std::string name, const Value& json,
                                const std::function<Ref<AudioClip>(const std::string&)>& clipOf) {
  auto bank = New<SoundBank>();
  bank->name = std::move(name);
  MapOf(json, "bank");
  for (const auto& [key, value] : json.AsMap()) {
    // Checked before anything is read, so a misspelt section fails instead of being ignored. Only
    // the names at the top level are checked this way.
    if (key != "events" && key != "buses" && key != "parameters" && key != "states")
      Fail("bank: unknown key \"{}\"", key);
  }
  if (const Value* buses = json.Find("buses")) {
    for (const auto& [busName, entry] : MapOf(*buses, "buses")) {
      const std::string where = "buses." + busName;
      MapOf(entry, where);
      Bus bus{TextOf(entry, "parent", where, "Master"), NumberOf(entry, "volume", where, 1),
              TextOf(entry, "parameter", where)};
      // Master is the root. An empty parent ends the climb in BusGain, whatever parent the bank
      // wrote for it.
      if (busName == "Master") bus.parent.clear();
      if (bus.volume < 0) Fail("{}: the volume cannot be negative", where);
      bank->buses[busName] = std::move(bus);
    }
  }
  if (const Value* parameters = json.Find("parameters")) {
    for (const auto& [parameterName, entry] : MapOf(*parameters, "parameters")) {
      const std::string where = "parameters." + parameterName;
      MapOf(entry, where);
      Parameter parameter{NumberOf(entry, "min", where, 0), NumberOf(entry, "max", where, 100), 0};
      // Without a default the parameter starts at its max, so a bus tied to it starts at full
      // volume: a range of 0 to 100 gives 100, a factor of 1.
      parameter.value = NumberOf(entry, "default", where, parameter.max);
      // ParameterFactor divides by max minus min, so an empty range must not get past here.
      if (!(parameter.max > parameter.min)) Fail("{}: max must be above min", where);
      bank->parameters[parameterName] = parameter;
    }
  }
  if (const Value* states = json.Find("states")) {
    for (const auto& [group, stateMap] : MapOf(*states, "states")) {
      for (const auto& [state, factors] : MapOf(stateMap, "states." + group)) {
        for (const auto& [busName, factor] : MapOf(factors, "states." + group + "." + state)) {
          if (!factor.IsNumber() || factor.AsFloat() < 0) {
            Fail("states.{}.{}.{}: expected a factor of 0 or more", group, state, busName);
          }
          bank->states[group][state][busName] = factor.AsFloat();
        }
      }
    }
  }
  if (const Value* events = json.Find("events")) {
    for (const auto& [eventName, actions] : MapOf(*events, "events")) {
      const std::string where = "events." + eventName;
      if (!actions.IsList()) Fail("{}: expected a list of actions", where);
      // The entry is made even for an empty list, so such an event is known and can be posted.
      // Playing voices point into this vector, so it must not change once the bank is in use.
      std::vector<Action>& list = bank->events[eventName];
      for (size_t i = 0; i < actions.AsList().size(); ++i) {
        list.push_back(ActionOf(actions.AsList()[i], where + "[" + std::to_string(i) + "]", clipOf));
      }
    }
  }
  return bank;
}

// A later bank of the same name takes the place of the earlier one. The registry holds a handle
// and not a Ref, so whoever publishes a bank must keep it alive.
void SoundBank::Publish(SoundBank& bank) { Singleton<Published>().banks[bank.name] = Handle<SoundBank>(&bank); }

Ref<SoundBank> SoundBank::FindPublished(std::string_view name) {
  const Handle<SoundBank>* found = Singleton<Published>().banks.Find(name);
  return found && *found ? Ref<SoundBank>(found->Get()) : Ref<SoundBank>();
}

}  // namespace engine
