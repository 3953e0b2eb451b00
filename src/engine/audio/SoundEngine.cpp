/*
 * Plays named events as posts, each a group of voices under one shared fade, and works out the
 * loudness of every voice from buses, parameters and states. All of it lives in one shared state
 * object without a lock. A bank must be loaded before its events can be posted; PostEvent then
 * runs the actions in order and adds the post to the playing list. Update drops released banks,
 * moves the glides, sets fresh gains and retires the posts whose voices have ended. Stopping does
 * not remove a post: it ends or fades the voices, and a later Update takes the post out and calls
 * back.
 */
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/content/AssetKind.h"
#include "engine/content/Bundle.h"
#include "engine/content/Resources.h"

namespace engine {
namespace {

// Bounds the climb through parent buses, so that two buses naming each other as parent cannot
// recurse without end.
constexpr int kDeepestBus = 16;

/// A value on its way from one figure to another over a time.
struct Glide {
  float value = 0;
  float from = 0;
  float to = 0;
  double elapsed = 0;
  double length = 0;

  // Starts from the present value, so a new target in the middle of a glide makes no jump. A
  // length of 0 or less takes the target at once, and Advance then leaves it alone.
  void Set(float target, int milliseconds) {
    from = value;
    to = target;
    elapsed = 0;
    length = milliseconds / 1000.0;
    if (length <= 0) value = target;
  }
  void Advance(double seconds) {
    if (length <= 0 || elapsed >= length) return;
    // Capped at the length, so the last step lands on the target. A glide from 0 to 1 over 500 ms
    // stands at 0.2 after 0.1 seconds, and a fade to 0 ends at exactly 0, which Update tests for.
    elapsed = std::min(elapsed + seconds, length);
    value = from + (to - from) * static_cast<float>(elapsed / length);
  }
};

struct PlayingVoice {
  Voice voice;
  // Points into the event list of the bank; the Ref in the owning Instance keeps it valid.
  const SoundBank::Action* action = nullptr;
  Glide fadeIn;
};

struct Instance {
  PlayingId id = 0;
  std::string event;
  EmitterId emitter = 0;
  // Keeps the actions of the voices alive even after the bank has left the table of loaded banks.
  Ref<SoundBank> bank;
  std::vector<PlayingVoice> voices;
  Action<PlayingId> onEnd;
  Glide fade;
  bool stopping = false;
  bool paused = false;
};

struct LoadedBank {
  Ref<SoundBank> bank;
  int count = 0;
  // Set when the count falls to 0. The bank stays in the table until the next
  // PerformPendingUnloads, and a LoadBank before then takes it back without reading it again.
  bool pendingUnload = false;
};

struct EngineState {
  std::vector<std::string> basePaths;
  std::string language;
  SlotMap<std::string, LoadedBank> banks;
  SlotMap<std::string, Glide> globalParameters;
  // An emitter has an entry here only once a value was set on it; until then it reads the global
  // one.
  std::map<std::pair<EmitterId, std::string>, Glide, std::less<>> objectParameters;
  SlotMap<std::string, std::string> states;
  std::map<std::pair<EmitterId, std::string>, std::string, std::less<>> switches;
  SlotMap<std::string, int> prepared;
  EmitterId listener = 0;
  /// Emitter, then listener, to a factor.
  std::map<std::pair<EmitterId, EmitterId>, float> outputVolumes;
  std::vector<std::unique_ptr<Instance>> playing;
  PlayingId lastId = 0;
  bool suspended = false;
};

EngineState& State() { return Singleton<EngineState>(); }

template <class F>
auto FindInBanks(F find) -> decltype(find(std::declval<const SoundBank&>())) {
  // The bank loaded last wins.
  std::vector<const SoundBank*> order;
  // Gathered into a list so that the banks can be walked backwards. Banks waiting to be unloaded
  // still count here, so the buses and parameters of posts that play on keep their settings.
  for (const auto& [name, loaded] : State().banks) order.push_back(loaded.bank.Get());
  for (auto bank = order.rbegin(); bank != order.rend(); ++bank) {
    if (auto found = find(**bank)) return found;
  }
  return {};
}

// Goes forwards, so the first bank with the event gives it, and passes over banks waiting to be
// unloaded. The Ref is returned with the pointer because the action list lives inside the bank.
std::pair<Ref<SoundBank>, const std::vector<SoundBank::Action>*> FindEvent(std::string_view event) {
  for (auto& [name, loaded] : State().banks) {
    if (loaded.pendingUnload) continue;
    if (const auto* actions = loaded.bank->events.Find(event)) return {loaded.bank, actions};
  }
  return {};
}

const SoundBank::Parameter* FindParameter(std::string_view name) {
  return FindInBanks([&](const SoundBank& bank) { return bank.parameters.Find(name); });
}

// Gives the place of the global value within its range: 60 in a range of 0 to 100 is 0.6. Values
// set on an emitter do not enter. Without a definition the range is taken as 0 to 100, and a
// parameter that was never set either reads 0 and silences the bus.
float ParameterFactor(std::string_view name) {
  const SoundBank::Parameter* definition = FindParameter(name);
  const float value = SoundEngine::GetParameter(name);
  if (!definition) return std::clamp(value / 100.0f, 0.0f, 1.0f);
  return std::clamp((value - definition->min) / (definition->max - definition->min), 0.0f, 1.0f);
}

// Multiplies the bus's own volume, its parameter and the factors of the current states, then
// climbs to the parent. With volume 1, a parameter at 0.6, a state factor of 0.5 and Master at 1,
// the gain is 0.3. A bus that no bank defines has volume 1 below Master.
float BusGain(std::string_view name, int depth) {
  if (depth > kDeepestBus) return 1;
  SoundBank::Bus bus;
  if (const SoundBank::Bus* found = FindInBanks([&](const SoundBank& bank) { return bank.buses.Find(name); })) {
    bus = *found;
  }
  // Needed when no bank defines Master: the default bus names Master as its parent, and Master
  // would then climb to itself.
  if (name == "Master") bus.parent.clear();
  float gain = bus.volume;
  if (!bus.parameter.empty()) gain *= ParameterFactor(bus.parameter);
  // Each group adds at most one factor, that of its current state; the factors of several groups
  // multiply.
  for (const auto& [group, state] : State().states) {
    const float* factor = FindInBanks([&](const SoundBank& bank) -> const float* {
      const auto* byState = bank.states.Find(group);
      const auto* factors = byState ? byState->Find(state) : nullptr;
      return factors ? factors->Find(name) : nullptr;
    });
    if (factor) gain *= *factor;
  }
  return bus.parent.empty() ? gain : gain * BusGain(bus.parent, depth + 1);
}

float VoiceGain(const Instance& instance, const PlayingVoice& voice) {
  return voice.action->volume * voice.fadeIn.value * instance.fade.value * BusGain(voice.action->bus, 0) *
         SoundEngine::OutputBusVolume(instance.emitter, State().listener);
}

// The choice is made when the event is posted, so a later change of switch or state does not alter
// a voice that already plays. The first case of the chosen name wins; otherwise the default clip
// is returned, which may be null.
Ref<AudioClip> ChooseClip(const SoundBank::Sound& sound, EmitterId emitter) {
  if (sound.group.empty()) return sound.clip;
  std::string chosen;
  if (sound.byState) {
    chosen = SoundEngine::GetState(sound.group);
  } else if (const auto found = State().switches.find(std::pair(emitter, sound.group));
             found != State().switches.end()) {
    chosen = found->second;
  }
  for (const auto& [name, clip] : sound.cases) {
    if (name == chosen) return clip;
  }
  return sound.clip;
}

void StopInstance(Instance& instance, int fadeMilliseconds) {
  // The fade of a paused post does not advance, so fading it would never end; its voices are
  // stopped at once. The playing list is left alone, so callers may loop over it while calling
  // this.
  if (fadeMilliseconds <= 0 || instance.paused) {
    for (PlayingVoice& voice : instance.voices) voice.voice.Stop();
    return;
  }
  instance.stopping = true;
  instance.fade.Set(0, fadeMilliseconds);
}

Ref<SoundBank> ReadBankFile(const std::string& path, const std::string& name) {
  const std::string folder = ParentFolder(path);
  // Keeps each decoded clip under the file name that the bank uses, so a sound named by several
  // actions is decoded once for the bank.
  SlotMap<std::string, Ref<AudioClip>> clips;
  const auto clipOf = [&](const std::string& file) -> Ref<AudioClip> {
    if (const Ref<AudioClip>* known = clips.Find(file)) return *known;
    std::optional<std::string> found;
    const std::string& language = State().language;
    if (!language.empty()) {
      // The language is read while the bank loads, and a sound without a localised file falls back
      // to the plain one. With the language "fr", step.wav is looked for as fr/step.wav first.
      if (auto localised = Confine(folder, language + "/" + file); localised && FileExists(*localised)) {
        found = localised;
      }
    }
    if (!found) found = Confine(folder, file);
    if (!found) Fail("the sound \"{}\" lies outside the bank's folder", file);
    std::optional<std::string> bytes = TryReadFile(*found);
    if (!bytes) Fail("the sound \"{}\" is missing", file);
    Ref<AudioClip> clip;
    try {
      clip = AudioClip::Decode(*bytes);
    } catch (const Error& error) {
      // Thrown again with the file name in front, since the decoder is given only the bytes.
      Fail("{}: {}", file, error.what());
    }
    clip->name = AssetName(file);
    clips[file] = clip;
    return clip;
  };
  return SoundBank::Parse(name, ParseJson(ReadFile(path)), clipOf);
}

// The order decides which bank a name gives: published ones, then bundles, then base folders with
// the latest first, then the built-in resources. A bank file that is found but cannot be read
// throws, and the search does not go on.
Ref<SoundBank> FindBank(const std::string& name) {
  if (Ref<SoundBank> bank = SoundBank::FindPublished(name)) return bank;
  for (const Ref<Bundle>& bundle : Bundle::AllLoaded()) {
    if (Ref<SoundBank> bank = bundle->Load<SoundBank>(name)) return bank;
  }
  const auto& paths = State().basePaths;
  for (auto base = paths.rbegin(); base != paths.rend(); ++base) {
    const std::optional<std::string> path = Confine(*base, name + ".bank.json");
    if (path && FileExists(*path)) return ReadBankFile(*path, name);
  }
  return Resources::Load<SoundBank>("Audio/" + name);
}

/// Ends the posts that play sounds of the bank, which is going.
void StopPostsOf(const SoundBank& bank) {
  for (const auto& instance : State().playing) {
    if (instance->bank.Get() == &bank) StopInstance(*instance, 0);
  }
}

}  // namespace

void SoundEngine::AddBasePath(std::string folder) {
  auto& paths = State().basePaths;
  // A folder that is already listed keeps its place, so adding it again does not raise its
  // priority.
  if (std::find(paths.begin(), paths.end(), folder) == paths.end()) paths.push_back(std::move(folder));
}

// Applies to bank files read from now on; banks already loaded keep their clips.
void SoundEngine::SetCurrentLanguage(std::string language) { State().language = std::move(language); }

bool SoundEngine::LoadBank(std::string_view name) {
  EngineState& state = State();
  if (LoadedBank* loaded = state.banks.Find(name)) {
    ++loaded->count;
    // Takes back a release that has not been carried out yet.
    loaded->pendingUnload = false;
    return true;
  }
  const std::string key(name);
  if (key.empty() || !Confine("/", key)) {
    Log::Warning("there is no sound bank \"{}\"", key);
    return false;
  }
  Ref<SoundBank> bank;
  try {
    // On a failure nothing is stored, so the count stays 0 and a later call searches again.
    bank = FindBank(key);
  } catch (const std::exception& error) {
    Log::Error("the sound bank \"{}\" cannot be loaded: {}", key, error.what());
    return false;
  }
  if (!bank) {
    Log::Warning("there is no sound bank \"{}\"", key);
    return false;
  }
  state.banks[key] = LoadedBank{bank, 1, false};
  return true;
}

void SoundEngine::UnloadBank(std::string_view name) {
  LoadedBank* loaded = State().banks.Find(name);
  // A bank waiting to be unloaded has a count of 0, so a surplus release cannot push it below and
  // upset a later LoadBank.
  if (!loaded || loaded->count <= 0) return;
  if (--loaded->count == 0) loaded->pendingUnload = true;
}

void SoundEngine::PerformPendingUnloads() {
  EngineState& state = State();
  // The names are gathered first, because erasing from the table while looping over it would
  // disturb the loop.
  std::vector<std::string> going;
  for (const auto& [name, loaded] : state.banks) {
    if (loaded.pendingUnload) going.push_back(name);
  }
  for (const std::string& name : going) {
    StopPostsOf(*state.banks.Find(name)->bank);
    state.banks.erase(name);
  }
}

void SoundEngine::UnloadAllBanks() {
  EngineState& state = State();
  // Does not wait for Update: the voices stop here, while the end callbacks still come from the
  // next Update that runs.
  for (const auto& [name, loaded] : state.banks) StopPostsOf(*loaded.bank);
  state.banks.clear();
}

int SoundEngine::BankCount(std::string_view name) {
  const LoadedBank* loaded = State().banks.Find(name);
  return loaded ? loaded->count : 0;
}

PlayingId SoundEngine::PostEvent(std::string_view event, EmitterId emitter, Action<PlayingId> onEnd) {
  EngineState& state = State();
  auto [bank, actions] = FindEvent(event);
  if (!actions) {
    Log::Warning("the sound event \"{}\" is in no loaded bank", event);
    return kNoPlayingId;
  }
  auto instance = std::make_unique<Instance>();
  // Skips 0 when the counter wraps, since 0 means a failed post.
  if (++state.lastId == kNoPlayingId) ++state.lastId;
  instance->id = state.lastId;
  instance->event = std::string(event);
  instance->emitter = emitter;
  instance->bank = bank;
  instance->onEnd = std::move(onEnd);
  // A new Glide stands at 0, which would mute the whole post; its length of 0 keeps this value
  // until a stop sets a fade.
  instance->fade.value = 1;
  // The actions run in order, so a switch or state set by an earlier one already steers the choice
  // of a later play.
  for (const SoundBank::Action& action : *actions) {
    switch (action.kind) {
      case SoundBank::ActionKind::Play: {
        Ref<AudioClip> clip = ChooseClip(action.sound, emitter);
        // Leaves only the switch; the remaining actions still run. A post left without voices ends
        // at the next Update and still calls back.
        if (!clip) break;
        PlayingVoice voice;
        voice.action = &action;
        voice.fadeIn.value = 0;
        // With no fade this jumps to 1 at once. It must come before Start, which takes its first
        // gain from VoiceGain.
        voice.fadeIn.Set(1, action.fadeMilliseconds);
        voice.voice.Start(clip, action.loop, action.pitch, VoiceGain(*instance, voice));
        if (state.suspended) voice.voice.SetPaused(true);
        instance->voices.push_back(std::move(voice));
        break;
      }
      case SoundBank::ActionKind::Stop:
        // The new post is not in the list yet, so an event that first stops its own name and then
        // plays ends the earlier post and not itself.
        for (const auto& other : state.playing) {
          if (other->event == action.target && other->emitter == emitter) StopInstance(*other, action.fadeMilliseconds);
        }
        break;
      case SoundBank::ActionKind::SetState:
        SetState(action.target, action.value);
        break;
      case SoundBank::ActionKind::SetSwitch:
        SetSwitch(action.target, action.value, emitter);
        break;
      case SoundBank::ActionKind::SetParameter:
        // Sets the global value, whatever emitter the event was posted on.
        SetParameter(action.target, action.number, std::nullopt, action.fadeMilliseconds);
        break;
    }
  }
  const PlayingId id = instance->id;
  state.playing.push_back(std::move(instance));
  return id;
}

void SoundEngine::StopPlayingId(PlayingId id, int fadeMilliseconds) {
  for (const auto& instance : State().playing) {
    if (instance->id == id) StopInstance(*instance, fadeMilliseconds);
  }
}

void SoundEngine::StopAll(std::optional<EmitterId> emitter) {
  for (const auto& instance : State().playing) {
    if (!emitter || instance->emitter == *emitter) StopInstance(*instance, 0);
  }
}

void SoundEngine::ExecuteActionOnEvent(std::string_view event, EventAction action, EmitterId emitter,
                                       int fadeMilliseconds) {
  for (const auto& instance : State().playing) {
    if (instance->event != event || instance->emitter != emitter) continue;
    switch (action) {
      case EventAction::Stop:
        StopInstance(*instance, fadeMilliseconds);
        break;
      case EventAction::Pause:
      case EventAction::Resume:
        instance->paused = action == EventAction::Pause;
        // A resume during Suspend must not sound yet; WakeUp later sets the voices by the paused
        // flag stored here.
        for (PlayingVoice& voice : instance->voices) voice.voice.SetPaused(instance->paused || State().suspended);
        break;
      case EventAction::Break:
        // Only ends the looping, without stopping the voice here.
        for (PlayingVoice& voice : instance->voices) voice.voice.SetLoop(false);
        break;
    }
  }
}

void SoundEngine::CancelEventCallbacks(EmitterId emitter) {
  for (const auto& instance : State().playing) {
    if (instance->emitter == emitter) instance->onEnd = {};
  }
}

// Stays true for a paused post, and for a stopped one until Update has taken it out.
bool SoundEngine::IsPlaying(PlayingId id) {
  return std::any_of(State().playing.begin(), State().playing.end(),
                     [&](const auto& instance) { return instance->id == id; });
}

int SoundEngine::PlayingCount() { return static_cast<int>(State().playing.size()); }

bool SoundEngine::PrepareEvent(std::string_view event) {
  if (!FindEvent(event).second) {
    Log::Warning("the sound event \"{}\" is in no loaded bank", event);
    return false;
  }
  ++State().prepared[event];
  return true;
}

void SoundEngine::UnprepareEvent(std::string_view event) {
  int* count = State().prepared.Find(event);
  if (!count) return;
  // The entry goes when the count reaches 0, so a surplus call finds nothing and changes nothing.
  if (--*count <= 0) State().prepared.erase(event);
}

int SoundEngine::PreparedCount(std::string_view event) { return State().prepared.Get(event); }

void SoundEngine::SetParameter(std::string_view name, float value, std::optional<EmitterId> emitter,
                               int fadeMilliseconds) {
  // A NaN would pass through the clamp in ParameterFactor into the gains, and later glides would
  // start from it.
  if (!std::isfinite(value)) Fail("the game parameter \"{}\" cannot be set to {}", name, value);
  EngineState& state = State();
  Glide* glide = nullptr;
  if (emitter) {
    const auto key = std::pair(*emitter, std::string(name));
    auto found = state.objectParameters.find(key);
    if (found == state.objectParameters.end()) {
      found = state.objectParameters.emplace(key, Glide{}).first;
      // Starts from the global value, so that a first glide does not begin at 0. From here on the
      // emitter no longer follows the global value.
      found->second.value = GetParameter(name);
    }
    glide = &found->second;
  } else {
    glide = state.globalParameters.Find(name);
    if (!glide) {
      Glide fresh;
      // Read before the entry is made, because GetParameter would otherwise find the new entry and
      // return its 0. With a default of 100, a first glide to 60 starts at 100.
      fresh.value = GetParameter(name);
      glide = &(state.globalParameters[name] = fresh);
    }
  }
  glide->Set(value, fadeMilliseconds);
}

// Returns the value as it stands now and not the target: halfway through a glide from 100 to 60 it
// gives 80.
float SoundEngine::GetParameter(std::string_view name, std::optional<EmitterId> emitter) {
  const EngineState& state = State();
  if (emitter) {
    if (const auto found = state.objectParameters.find(std::pair(*emitter, std::string(name)));
        found != state.objectParameters.end()) {
      return found->second.value;
    }
  }
  if (const Glide* glide = state.globalParameters.Find(name)) return glide->value;
  const SoundBank::Parameter* definition = FindParameter(name);
  return definition ? definition->value : 0;
}

void SoundEngine::SetSwitch(std::string_view group, std::string_view value, EmitterId emitter) {
  State().switches[std::pair(emitter, std::string(group))] = std::string(value);
}

// Playing voices jump to the new bus factors at the next Update, without a glide.
void SoundEngine::SetState(std::string_view group, std::string_view value) { State().states[group] = value; }

std::string SoundEngine::GetState(std::string_view group) { return State().states.Get(group); }

float SoundEngine::BusVolume(std::string_view bus) { return BusGain(bus, 0); }

void SoundEngine::SetDefaultListener(EmitterId listener) { State().listener = listener; }

EmitterId SoundEngine::DefaultListener() { return State().listener; }

void SoundEngine::SetOutputBusVolume(EmitterId emitter, EmitterId listener, float volume) {
  // Refused before the clamp, which would let a NaN through.
  if (!std::isfinite(volume)) Fail("an output bus volume cannot be {}", volume);
  State().outputVolumes[std::pair(emitter, listener)] = std::clamp(volume, 0.0f, 1.0f);
}

float SoundEngine::OutputBusVolume(EmitterId emitter, EmitterId listener) {
  const auto& volumes = State().outputVolumes;
  const auto found = volumes.find(std::pair(emitter, listener));
  return found == volumes.end() ? 1.0f : found->second;
}

void SoundEngine::Suspend() {
  EngineState& state = State();
  // Returns when already suspended, so calls are not counted and one WakeUp ends them all.
  if (std::exchange(state.suspended, true)) return;
  for (const auto& instance : state.playing) {
    for (PlayingVoice& voice : instance->voices) voice.voice.SetPaused(true);
  }
}

void SoundEngine::WakeUp() {
  EngineState& state = State();
  if (!std::exchange(state.suspended, false)) return;
  for (const auto& instance : state.playing) {
    // Gives back each post's own pause, so a post paused by an event action stays paused.
    for (PlayingVoice& voice : instance->voices) voice.voice.SetPaused(instance->paused);
  }
}

bool SoundEngine::IsSuspended() {
  const EngineState* state = ExistingSingleton<EngineState>();
  return state && state->suspended;
}

void SoundEngine::Update(float seconds) {
  EngineState& state = State();
  // While suspended, pending unloads and end callbacks wait as well as the glides.
  if (state.suspended) return;
  PerformPendingUnloads();
  // Moved before the voices, so that the gains below use the values of this frame.
  for (auto& [name, glide] : state.globalParameters) glide.Advance(seconds);
  for (auto& [key, glide] : state.objectParameters) glide.Advance(seconds);

  // Ended posts are moved out and the list is tidied before any callback runs, because a callback
  // may post or stop events and so change or walk the list.
  std::vector<std::unique_ptr<Instance>> ended;
  for (auto& instance : state.playing) {
    // A paused post takes a step of 0 but is still asked, so one whose voices were stopped
    // meanwhile can end.
    const double step = instance->paused ? 0 : seconds;
    instance->fade.Advance(step);
    const bool faded = instance->stopping && instance->fade.value <= 0;
    bool any = false;
    for (PlayingVoice& voice : instance->voices) {
      // Stopped before Advance is asked, so that a post whose fade is over can end in this same
      // Update.
      if (faded) voice.voice.Stop();
      voice.fadeIn.Advance(step);
      if (!voice.voice.Advance(step)) continue;
      // Set anew on each Update, which is how changes to buses, states and parameters reach sounds
      // that already play.
      voice.voice.SetGain(VoiceGain(*instance, voice));
      any = true;
    }
    if (!any) ended.push_back(std::move(instance));
  }
  // Removes the entries emptied by the moves above; functions that a callback may call, such as
  // IsPlaying, read each entry without a null check.
  std::erase(state.playing, nullptr);
  for (const auto& instance : ended) {
    if (instance->onEnd) instance->onEnd(instance->id);
  }
}

}  // namespace engine
