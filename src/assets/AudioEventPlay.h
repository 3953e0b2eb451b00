#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundEngine.h"
#include "engine/physics/ContactListener.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace pz::framework {

/// Makes sound happen without a script: when its object starts, is enabled or is touched by another collider, it
/// posts an event (loading its bank, and preparing the event when asked), or sets a state, a switch or a game
/// parameter. It stops its event when disabled and gives back what it holds when destroyed.
class AudioEventPlay : public engine::Component, public engine::ContactListener {
 public:
  enum class AudioActionType { Event = 0, State = 1, Switch = 2, RTPC = 3 };
  enum class TriggerList {
    None = 0,
    Start = 1,
    Enable = 2,
    TriggerEnter = 3,
    TriggerExit = 4,
    CollisionEnter = 5,
    CollisionExit = 6
  };
  enum class Tag { All = 0, MainCamera = 1, Player = 2, Enemy = 3 };
  enum class ExecuteActionTriggerList { Enter = 0, Exit = 1 };

  static void Reflect(engine::Class<AudioEventPlay>& type);
  static void RegisterTypes();

  /// Held ahead of each post and given back 8 seconds after its end.
  static constexpr float kReleaseDelay = 8;

  void PlaySound();
  void StopSound();
  void UnLoadBankOnDestroy();
  void AudioTypeHandler();
  static void AudioPostEvent(const std::string& eventName, const std::string& bankName,
                             engine::Handle<engine::SceneObject> emitter, bool prepare);
  void LoadBank();
  void PrepareEventLoad();
  void CallbackUnloadBank(uint32_t playingId);
  void PrepareEventUnLoad();
  void UnLoadBank();
  void ExecuteAction();
  bool CheckTag(engine::Component& collider) const;
  void UseOtherObjectEmitter(engine::Component& collider);

  bool m_bUseOtherEmitter = false;
  engine::Handle<engine::SceneObject> m_Emitter;
  AudioActionType Type = AudioActionType::Event;
  std::string m_strEventName;
  std::string m_strBankName;
  int32_t BankCount = 0;
  bool m_bPrepareEvent = false;
  int32_t PrepareEventCount = 0;
  std::string m_strStateName;
  std::string m_strStateGroupName;
  std::string m_strSwitchName;
  std::string m_strSwitchGroupName;
  std::string m_strRtpcName;
  float m_fRtpcValue = 0;
  int32_t m_iRtpcFadeTime = 0;
  bool m_bGlobalRtpc = true;
  bool m_bTriggerOnce = false;
  bool m_bTriggerOnceResult = true;
  bool m_bOnlyPlayerTrigger = false;
  TriggerList Trigger = TriggerList::None;
  Tag ColliderTriggerTag = Tag::All;
  static inline std::vector<std::string> Tags{"All", "MainCamera", "Player", "Enemy"};
  bool m_bUseOtherObject = false;
  bool m_bExecuteAction = false;
  ExecuteActionTriggerList ExecuteActionTrigger = ExecuteActionTriggerList::Exit;
  engine::EventAction Action = engine::EventAction::Stop;
  int32_t m_iExecuteActionFadeTime = 1000;
  bool m_bShowMaxAttenuation = false;
  float m_fMaxAttenuation = 10;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collider& other) override;
  void OnCollisionExit(engine::Collider& other) override;

 private:
  /// What one post took: its bank and, when it prepared, its event.
  struct Hold {
    uint32_t playingId = 0;
    std::string bank;
    bool holdsBank = false;
    std::optional<std::string> preparedEvent;
    /// On the scaled clock; none while the post plays.
    std::optional<double> releaseAt;
  };

  void OnContact(engine::Component& other, TriggerList moment, bool entering);
  void ReleaseDueHolds();
  void Release(Hold& hold);

  std::vector<Hold> holds_;
  engine::EmitterId ownEmitter_ = 0;
};

}  // namespace pz::framework
