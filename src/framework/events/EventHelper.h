#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/SlotMap.h"
#include "engine/base/Value.h"
#include "framework/util/SequencedList.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// A table from event name to the callbacks of that name, in the order added.
///
/// A dispatch calls each callback that is still listed when its turn comes exactly once, and also those added to
/// the name meanwhile, whatever the callbacks add or remove. A callback that fails stops the dispatch, and its
/// failure reaches the dispatcher.
class EventHelper : public engine::Object {
 public:
  using CallBack = engine::Action<const engine::Value&, float>;

  static void Reflect(engine::Class<EventHelper>& type);

  /// A callback added twice is called twice.
  void AddEventListener(const std::string& eventType, const CallBack& callBack);
  /// Removes the first occurrence; a name whose list empties leaves the table.
  void RemoveEventListener(const std::string& eventType, const CallBack& callBack);
  void Dispatch(const std::string& eventType, const engine::Value& param1 = {}, float param2 = 0);
  void ClearEvent();

  /// How many callbacks the name has; 0 once it has left the table.
  int ListenerCount(const std::string& eventType) const;
  bool HasEvent(const std::string& eventType) const { return eventPool.contains(eventType); }

 private:
  engine::SlotMap<std::string, SequencedList<CallBack>> eventPool;
  /// Numbers the additions across all names, so that a list made again during a dispatch is walked from its start.
  uint64_t added_ = 0;
};

/// The game's global bus.
class EventCenter {
 public:
  static void Reflect(engine::Class<EventCenter>& type);

  static EventHelper& mSender();
  static void Dispatch(const std::string& eventType, const engine::Value& param1 = {}, float param2 = 0) {
    mSender().Dispatch(eventType, param1, param2);
  }
  static void AddEventListener(const std::string& eventType, const EventHelper::CallBack& callBack) {
    mSender().AddEventListener(eventType, callBack);
  }
  static void RemoveEventListener(const std::string& eventType, const EventHelper::CallBack& callBack) {
    mSender().RemoveEventListener(eventType, callBack);
  }
};

}  // namespace pz::framework

/// The names of the game's global events.
struct GameEvent {
  static void Reflect(engine::Class<GameEvent>& type);

  static constexpr const char* LanguageModeChange = "languageChange";
  static constexpr const char* SkillButtonClick = "skillButtonClick";
  static constexpr const char* AngerIsMax = "angerIsMax";
  static constexpr const char* FightScoreChange = "fightScoreChange";
  static constexpr const char* FightScoreRecover = "fightScoreRecover";
  static constexpr const char* FightScoreZero = "fightScoreZero";
  static constexpr const char* PlayerInjure = "playerInjure";
};
