/*
 * Turns lifecycle and contact moments into calls on the sound engine. A matching Trigger leads to
 * PlaySound, which applies the player and once-only conditions, and then to AudioTypeHandler,
 * which picks the call by Type. Events go through AudioPostEvent, which works on the component of
 * the emitter's object, not necessarily on this one. Each post there adds an entry to holds_ with
 * the bank and prepared event it took; the end callback gives that entry a release time, and a
 * timed ReleaseDueHolds returns what it holds. BankCount and PrepareEventCount follow the entries.
 */
#include "assets/AudioEventPlay.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace pz::framework {
namespace {

using engine::SoundEngine;

// A missing object gives 0; the RTPC case relies on this, as it does not check the emitter first.
engine::EmitterId EmitterOf(const engine::Handle<engine::SceneObject>& object) {
  return object ? object->InstanceId() : 0;
}

}  // namespace

void AudioEventPlay::RegisterTypes() {
  using Self = AudioEventPlay;
  engine::RegisterEnum<AudioActionType>("pz.framework.AudioEventPlay+AudioActionType",
                                        {{"Event", AudioActionType::Event},
                                         {"State", AudioActionType::State},
                                         {"Switch", AudioActionType::Switch},
                                         {"RTPC", AudioActionType::RTPC}});
  engine::RegisterEnum<TriggerList>("pz.framework.AudioEventPlay+TriggerList",
                                    {{"None", TriggerList::None},
                                     {"Start", TriggerList::Start},
                                     {"Enable", TriggerList::Enable},
                                     {"TriggerEnter", TriggerList::TriggerEnter},
                                     {"TriggerExit", TriggerList::TriggerExit},
                                     {"CollisionEnter", TriggerList::CollisionEnter},
                                     {"CollisionExit", TriggerList::CollisionExit}});
  engine::RegisterEnum<Tag>(
      "pz.framework.AudioEventPlay+Tag",
      {{"All", Tag::All}, {"MainCamera", Tag::MainCamera}, {"Player", Tag::Player}, {"Enemy", Tag::Enemy}});
  engine::RegisterEnum<ExecuteActionTriggerList>(
      "pz.framework.AudioEventPlay+ExecuteActionTriggerList",
      {{"Enter", ExecuteActionTriggerList::Enter}, {"Exit", ExecuteActionTriggerList::Exit}});
  engine::Register<Self, engine::Component>("pz.framework.AudioEventPlay");
}

void AudioEventPlay::Reflect(engine::Class<AudioEventPlay>& type) {
  using Self = AudioEventPlay;
  type.Field("m_bUseOtherEmitter", &Self::m_bUseOtherEmitter)
      .Field("m_Emitter", &Self::m_Emitter)
      .Field("Type", &Self::Type)
      .Field("m_strEventName", &Self::m_strEventName)
      .Field("m_strBankName", &Self::m_strBankName)
      .Field("BankCount", &Self::BankCount)
      .Field("m_bPrepareEvent", &Self::m_bPrepareEvent)
      .Field("PrepareEventCount", &Self::PrepareEventCount)
      .Field("m_strStateName", &Self::m_strStateName)
      .Field("m_strStateGroupName", &Self::m_strStateGroupName)
      .Field("m_strSwitchName", &Self::m_strSwitchName)
      .Field("m_strSwitchGroupName", &Self::m_strSwitchGroupName)
      .Field("m_strRtpcName", &Self::m_strRtpcName)
      .Field("m_fRtpcValue", &Self::m_fRtpcValue)
      .Field("m_iRtpcFadeTime", &Self::m_iRtpcFadeTime)
      .Field("m_bGlobalRtpc", &Self::m_bGlobalRtpc)
      .Field("m_bTriggerOnce", &Self::m_bTriggerOnce)
      .Field("m_bTriggerOnceResult", &Self::m_bTriggerOnceResult)
      .Field("m_bOnlyPlayerTrigger", &Self::m_bOnlyPlayerTrigger)
      .Field("Trigger", &Self::Trigger)
      .Field("ColliderTriggerTag", &Self::ColliderTriggerTag)
      .StaticField("Tags", &Self::Tags)
      .Field("m_bUseOtherObject", &Self::m_bUseOtherObject)
      .Field("m_bExecuteAction", &Self::m_bExecuteAction)
      .Field("ExecuteActionTrigger", &Self::ExecuteActionTrigger)
      .Field("Action", &Self::Action)
      .Field("m_iExecuteActionFadeTime", &Self::m_iExecuteActionFadeTime)
      .Field("m_bShowMaxAttenuation", &Self::m_bShowMaxAttenuation)
      .Field("m_fMaxAttenuation", &Self::m_fMaxAttenuation)
      .Method("PlaySound", &Self::PlaySound)
      .Method("StopSound", &Self::StopSound)
      .Method("UnLoadBankOnDestroy", &Self::UnLoadBankOnDestroy)
      .Method("AudioTypeHandler", &Self::AudioTypeHandler)
      .Static("AudioPostEvent", &Self::AudioPostEvent)
      .Method("LoadBank", &Self::LoadBank)
      .Method("PrepareEventLoad", &Self::PrepareEventLoad)
      .Method("CallbackUnloadBank", &Self::CallbackUnloadBank)
      .Method("PrepareEventUnLoad", &Self::PrepareEventUnLoad)
      .Method("UnLoadBank", &Self::UnLoadBank)
      .Method("ExecuteAction", &Self::ExecuteAction)
      .Method("CheckTag", &Self::CheckTag)
      .Method("UseOtherObjectEmitter", &Self::UseOtherObjectEmitter)
      .Method("ReleaseDueHolds", &Self::ReleaseDueHolds)
      .Private();
}

// m_Emitter keeps its configured object when m_bUseOtherEmitter is set. ownEmitter_ is this
// object's id in both cases; StopSound and the cancelling of callbacks on destroy use it.
void AudioEventPlay::Awake() {
  ownEmitter_ = GetSceneObject().InstanceId();
  if (!m_bUseOtherEmitter) m_Emitter = GetSceneObject();
}

void AudioEventPlay::Start() {
  if (Trigger == TriggerList::Start) PlaySound();
}

void AudioEventPlay::OnEnable() {
  if (Trigger == TriggerList::Enable) PlaySound();
}

void AudioEventPlay::OnDisable() { StopSound(); }

void AudioEventPlay::OnDestroy() { UnLoadBankOnDestroy(); }

void AudioEventPlay::OnTriggerEnter(engine::Collider& other) { OnContact(other, TriggerList::TriggerEnter, true); }
void AudioEventPlay::OnTriggerExit(engine::Collider& other) { OnContact(other, TriggerList::TriggerExit, false); }
void AudioEventPlay::OnCollisionEnter(engine::Collider& other) { OnContact(other, TriggerList::CollisionEnter, true); }
void AudioEventPlay::OnCollisionExit(engine::Collider& other) { OnContact(other, TriggerList::CollisionExit, false); }

// Playing and the follow-up action are judged separately, so one contact can do both. With Trigger
// at TriggerEnter and ExecuteActionTrigger at Exit, a collider that enters plays the event and one
// that leaves runs Action on it. The side does not tell triggers from collisions: leaving either
// counts as Exit.
void AudioEventPlay::OnContact(engine::Component& other, TriggerList moment, bool entering) {
  if (Trigger == moment && CheckTag(other)) {
    // Must come first, since PlaySound reads m_Emitter for the player check and the post. The new
    // emitter stays in place after this contact.
    UseOtherObjectEmitter(other);
    PlaySound();
  }
  const ExecuteActionTriggerList side = entering ? ExecuteActionTriggerList::Enter : ExecuteActionTriggerList::Exit;
  if (ExecuteActionTrigger == side && Type == AudioActionType::Event && CheckTag(other)) ExecuteAction();
}

bool AudioEventPlay::CheckTag(engine::Component& collider) const {
  if (ColliderTriggerTag == Tag::All) return true;
  // The enum value is the index into Tags, so the two must keep the same order: Player is 2 and
  // Tags[2] is "Player".
  return collider.GetSceneObject().tag == engine::At(Tags, static_cast<size_t>(ColliderTriggerTag));
}

void AudioEventPlay::UseOtherObjectEmitter(engine::Component& collider) {
  if (m_bUseOtherObject) m_Emitter = collider.GetSceneObject();
}

void AudioEventPlay::PlaySound() {
  if (m_bOnlyPlayerTrigger && !(m_Emitter && m_Emitter->tag == "Player")) return;
  // exchange gives the old flag, so the first call passes and later ones stop until
  // m_bTriggerOnceResult is set to true again. This comes after the player check so that a refused
  // call does not use up the one play.
  if (m_bTriggerOnce && !std::exchange(m_bTriggerOnceResult, false)) return;
  AudioTypeHandler();
}

void AudioEventPlay::AudioTypeHandler() {
  switch (Type) {
    case AudioActionType::Event:
      AudioPostEvent(m_strEventName, m_strBankName, m_Emitter, m_bPrepareEvent);
      break;
    case AudioActionType::State:
      SoundEngine::SetState(m_strStateGroupName, m_strStateName);
      break;
    case AudioActionType::Switch:
      if (m_Emitter) SoundEngine::SetSwitch(m_strSwitchGroupName, m_strSwitchName, EmitterOf(m_Emitter));
      break;
    case AudioActionType::RTPC:
      SoundEngine::SetParameter(m_strRtpcName, m_fRtpcValue,
                                m_bGlobalRtpc ? std::nullopt : std::optional(EmitterOf(m_Emitter)), m_iRtpcFadeTime);
      break;
  }
}

void AudioEventPlay::AudioPostEvent(const std::string& eventName, const std::string& bankName,
                                    engine::Handle<engine::SceneObject> emitter, bool prepare) {
  if (!emitter) return;
  // The component on the emitter's object takes the names and the holds, so they end with that
  // object. One added here has Trigger at None and does not play by itself; one already there has
  // its event and bank names replaced.
  AudioEventPlay& player = emitter->GetOrAddComponent<AudioEventPlay>();
  player.m_strEventName = eventName;
  player.m_strBankName = bankName;
  player.m_bPrepareEvent = prepare;
  player.LoadBank();
  player.PrepareEventLoad();
  // LoadBank has just added the last entry, so back() exists, and PrepareEventLoad has written to
  // the same one.
  Hold& hold = player.holds_.back();
  hold.playingId = SoundEngine::PostEvent(eventName, emitter->InstanceId(),
                                          engine::Action<uint32_t>(&player, &AudioEventPlay::CallbackUnloadBank));
  // A post that failed never ends: what it took goes back after the same delay.
  if (hold.playingId == SoundEngine::kNoPlayingId) player.CallbackUnloadBank(SoundEngine::kNoPlayingId);
}

// The entry keeps its own copy of the bank name, because the next post may overwrite m_strBankName
// before this bank is given back.
void AudioEventPlay::LoadBank() {
  Hold hold;
  hold.bank = m_strBankName;
  hold.holdsBank = true;
  SoundEngine::LoadBank(m_strBankName);
  holds_.push_back(std::move(hold));
  ++BankCount;
}

void AudioEventPlay::PrepareEventLoad() {
  if (!m_bPrepareEvent) return;
  // Called on its own with nothing held, it still needs an entry in which to record the event.
  if (holds_.empty()) holds_.emplace_back();
  SoundEngine::PrepareEvent(m_strEventName);
  holds_.back().preparedEvent = m_strEventName;
  ++PrepareEventCount;
}

// Entries that already wait are passed over, so when two posts fail with the same id, each gets
// its own release time. An entry that UnLoadBank or PrepareEventUnLoad has removed is not found,
// and nothing is scheduled. A sound that ends at 20 is due at 28.
void AudioEventPlay::CallbackUnloadBank(uint32_t playingId) {
  const auto hold = std::find_if(holds_.begin(), holds_.end(),
                                 [&](const Hold& held) { return held.playingId == playingId && !held.releaseAt; });
  if (hold == holds_.end()) return;
  hold->releaseAt = engine::Time::PreciseTime() + kReleaseDelay;
  // The string must match the name under which Reflect registers the method.
  Invoke("ReleaseDueHolds", kReleaseDelay);
}

void AudioEventPlay::ReleaseDueHolds() {
  // The small margin covers a timer that fires slightly early through rounding: with a release at
  // 28 and the clock at 27.99995, now is 28.00005 and the entry is due.
  const double now = engine::Time::PreciseTime() + 1e-4;
  std::vector<Hold> due;
  std::erase_if(holds_, [&](Hold& hold) {
    if (!hold.releaseAt || *hold.releaseAt > now) return false;
    due.push_back(std::move(hold));
    return true;
  });
  // Released only after the erase is complete, so no sound engine call runs while holds_ is being
  // rearranged.
  for (Hold& hold : due) Release(hold);
}

void AudioEventPlay::Release(Hold& hold) {
  if (std::exchange(hold.holdsBank, false)) {
    SoundEngine::UnloadBank(hold.bank);
    --BankCount;
  }
  if (hold.preparedEvent) {
    SoundEngine::UnprepareEvent(*std::exchange(hold.preparedEvent, std::nullopt));
    --PrepareEventCount;
  }
}

void AudioEventPlay::UnLoadBank() {
  // The oldest bank goes first. Its entry stays while a prepared event is still recorded in it,
  // and PrepareEventUnLoad then removes it.
  const auto hold = std::find_if(holds_.begin(), holds_.end(), [](const Hold& held) { return held.holdsBank; });
  if (hold == holds_.end()) return;
  SoundEngine::UnloadBank(hold->bank);
  hold->holdsBank = false;
  --BankCount;
  if (!hold->preparedEvent) holds_.erase(hold);
}

void AudioEventPlay::PrepareEventUnLoad() {
  const auto hold =
      std::find_if(holds_.begin(), holds_.end(), [](const Hold& held) { return held.preparedEvent.has_value(); });
  if (hold == holds_.end()) return;
  SoundEngine::UnprepareEvent(*std::exchange(hold->preparedEvent, std::nullopt));
  --PrepareEventCount;
  if (!hold->holdsBank) holds_.erase(hold);
}

void AudioEventPlay::UnLoadBankOnDestroy() {
  // Callbacks are cancelled first so that none reaches a component that is going away;
  // AudioPostEvent posts under this same id, the player's own object. What is held then goes back
  // at once, without the delay.
  SoundEngine::CancelEventCallbacks(ownEmitter_);
  std::vector<Hold> held = std::move(holds_);
  holds_.clear();
  for (Hold& hold : held) Release(hold);
}

void AudioEventPlay::StopSound() {
  SoundEngine::ExecuteActionOnEvent(m_strEventName, engine::EventAction::Stop, ownEmitter_, 1000);
}

void AudioEventPlay::ExecuteAction() {
  if (!m_bExecuteAction || !m_Emitter) return;
  SoundEngine::ExecuteActionOnEvent(m_strEventName, Action, m_Emitter->InstanceId(), m_iExecuteActionFadeTime);
}

}  // namespace pz::framework
