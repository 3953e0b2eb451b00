#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"

namespace engine {

/// One posted event; 0 stands for a post that failed.
using PlayingId = uint32_t;
/// What an event plays on: a scene object's instance id, or any other number that its caller keeps apart.
using EmitterId = int64_t;

enum class EventAction { Stop, Pause, Resume, Break };

/// The event sound engine: events posted by name on emitters, from banks that are loaded by name and counted, with
/// game parameters, switches, states and buses (see SoundBank for the format). It mixes through AudioDevice, or runs
/// silently on the clock without one. Main thread only; end callbacks come from Update.
class SoundEngine {
 public:
  static constexpr PlayingId kNoPlayingId = 0;

  /// A folder in which banks are looked for as NAME.bank.json, after those added later. A bank is also found when
  /// content published it, in a loaded bundle, or under "Audio/" in the built-in resources.
  static void AddBasePath(std::string folder);
  /// The folder of localised sounds beside each bank file, looked in first.
  static void SetCurrentLanguage(std::string language);

  /// Counted. False, with a warning when there is no such bank and an error when it is corrupt.
  static bool LoadBank(std::string_view name);
  /// Counted; the last release unloads it at the next PerformPendingUnloads or Update. An absent one is harmless.
  static void UnloadBank(std::string_view name);
  static void PerformPendingUnloads();
  /// Forgets the counts and unloads every bank.
  static void UnloadAllBanks();
  static int BankCount(std::string_view name);

  /// Plays the event on `emitter`; `onEnd` is called once when all it plays has ended or been stopped. 0, with a
  /// warning, when no loaded bank has the event.
  static PlayingId PostEvent(std::string_view event, EmitterId emitter, Action<PlayingId> onEnd = {});
  /// Stops one post, fading out over `fadeMilliseconds`.
  static void StopPlayingId(PlayingId id, int fadeMilliseconds = 0);
  /// Every post, or those on one emitter.
  static void StopAll(std::optional<EmitterId> emitter = std::nullopt);
  /// Runs `action` on the posts of `event` on `emitter`.
  static void ExecuteActionOnEvent(std::string_view event, EventAction action, EmitterId emitter,
                                   int fadeMilliseconds = 0);
  /// The emitter's posts go on, but call back no more.
  static void CancelEventCallbacks(EmitterId emitter);
  static bool IsPlaying(PlayingId id);
  static int PlayingCount();

  /// Counted preparation of an event's sounds; false, with a warning, when no loaded bank has it.
  static bool PrepareEvent(std::string_view event);
  static void UnprepareEvent(std::string_view event);
  static int PreparedCount(std::string_view event);

  /// On one emitter, or globally without one; it glides there over `fadeMilliseconds`.
  static void SetParameter(std::string_view name, float value, std::optional<EmitterId> emitter = std::nullopt,
                           int fadeMilliseconds = 0);
  /// The emitter's own value, else the global one, else the parameter's default, else 0.
  static float GetParameter(std::string_view name, std::optional<EmitterId> emitter = std::nullopt);
  static void SetSwitch(std::string_view group, std::string_view value, EmitterId emitter);
  static void SetState(std::string_view group, std::string_view value);
  static std::string GetState(std::string_view group);
  /// A bus's present volume, its parent's included.
  static float BusVolume(std::string_view bus);

  /// The listener whose ears the events are mixed for; 0, the default, when none was named.
  static void SetDefaultListener(EmitterId listener);
  static EmitterId DefaultListener();
  /// How loud `emitter` is heard by `listener`: a factor of 0 to 1 on everything it plays, 1 unless set.
  static void SetOutputBusVolume(EmitterId emitter, EmitterId listener, float volume);
  static float OutputBusVolume(EmitterId emitter, EmitterId listener);

  /// Pauses every voice and stops the clock of the engine, until WakeUp.
  static void Suspend();
  static void WakeUp();
  static bool IsSuspended();

  /// Called once per frame with the unscaled frame time.
  static void Update(float seconds);
};

}  // namespace engine
