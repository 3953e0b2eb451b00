/*
 * Plays sounds through one listener object and remembers what runs on three channels: BGM, UI and
 * skill. Init creates the listener and has to come before the channel posts, which otherwise log
 * an error and return 0. PostOnChannel stores the event name and playing id of each successful
 * post; the BGM and UI posts use the name to skip repeats, and StopPlayingID and StopAll clear
 * both. SoundEngineBanks passes bank calls on, while AudioItem plays a pooled source and returns
 * its object when the clip's time is over.
 */
#include "assets/AudioHelper.h"

#include "assets/PoolManager.h"
#include "assets/ResourcesHelper.h"
#include "engine/audio/SoundEngine.h"
#include "engine/scene/Application.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/log/Logger.h"

namespace pz::framework {

void AudioHelper::Reflect(engine::Class<AudioHelper>& type) {
  ReflectSingleton(type)
      .Field("audioListenerObj", &AudioHelper::audioListenerObj)
      .Field("setCurrentLanguageFlag", &AudioHelper::setCurrentLanguageFlag)
      .Field("lastSkillSESoundID", &AudioHelper::lastSkillSESoundID)
      .Field("skillSEPlayingID", &AudioHelper::skillSEPlayingID)
      .Field("lastSESoundID", &AudioHelper::lastSESoundID)
      .Field("sEPlayingID", &AudioHelper::sEPlayingID)
      .Field("lastBGMSoundID", &AudioHelper::lastBGMSoundID)
      .Field("bGMPlayingID", &AudioHelper::bGMPlayingID)
      .Method("CreateAudioListenerGameObject", &AudioHelper::CreateAudioListenerGameObject)
      .Method("SetCurrentLanguage", &AudioHelper::SetCurrentLanguage)
      .Method("InitCommonBank", &AudioHelper::InitCommonBank)
      .Method("PostEvtBGM", &AudioHelper::PostEvtBGM)
      .Defaults({false})
      .Method("PostEvtUI", &AudioHelper::PostEvtUI)
      .Defaults({false})
      .Method("PostEvtSkill", &AudioHelper::PostEvtSkill)
      .Method("PostEvtCV", &AudioHelper::PostEvtCV)
      .Method("PlayBankSound", &AudioHelper::PlayBankSound)
      .Defaults({""})
      .Method("PostEvt", &AudioHelper::PostEvt)
      .Method("SetBusVol", &AudioHelper::SetBusVol)
      .Method("StopPlayingID", &AudioHelper::StopPlayingID)
      .Defaults({0})
      .Method("StopAll", &AudioHelper::StopAll)
      .Method("ClearBanks", &AudioHelper::ClearBanks)
      .Method("StopAllSkills", &AudioHelper::StopAllSkills);
}

void AudioHelper::Init() {
  if (!audioListenerObj) {
    audioListenerObj = CreateAudioListenerGameObject("audioListener", 1);
    // The listener hears what it plays itself at full volume.
    const engine::EmitterId self = audioListenerObj->InstanceId();
    engine::SoundEngine::SetOutputBusVolume(self, self, 1);
  }
  engine::SoundEngine::AddBasePath(engine::Application::PersistentFolder() + kBankFolder);
}

engine::Handle<engine::SceneObject> AudioHelper::CreateAudioListenerGameObject(const std::string& objectName,
                                                                               int64_t listenerId) {
  engine::SceneObject& object = engine::SceneObject::Create(objectName, GetTransform());
  auto& listener = object.AddComponent<engine::AudioListener>();
  listener.listenerId = listenerId;
  listener.SetAsDefault();
  engine::SoundEngine::SetDefaultListener(object.InstanceId());
  return object;
}

void AudioHelper::SetCurrentLanguage(const std::string& in_pszAudioSrcPath) {
  // Only the first call takes effect, since exchange gives the old flag and sets it. A later call
  // with another language is ignored.
  if (std::exchange(setCurrentLanguageFlag, true)) return;
  engine::SoundEngine::SetCurrentLanguage(in_pszAudioSrcPath);
}

void AudioHelper::InitCommonBank() { ResourcesHelper::LoadCommonBank(); }

// Callers check audioListenerObj first, as it is used here without a test. The channel is a pair
// of member pointers, so the same code updates whichever name and id the caller picks. Nothing
// here stops the sound that played on the channel before.
uint32_t AudioHelper::PostOnChannel(const Channel& channel, const std::string& evt,
                                    void (AudioHelper::*onEnd)(uint32_t)) {
  const uint32_t id =
      engine::SoundEngine::PostEvent(evt, audioListenerObj->InstanceId(), engine::Action<uint32_t>(this, onEnd));
  // A failed post leaves the channel as it was, so that the event can be tried again.
  if (id == engine::SoundEngine::kNoPlayingId) return id;
  this->*channel.last = evt;
  this->*channel.playing = id;
  return id;
}

uint32_t AudioHelper::PostEvtBGM(const std::string& evt, bool) {
  if (!audioListenerObj) return Logger::logError("BGM还未初始化"), 0;
  // While the name is remembered, the same event returns the stored id instead of starting the
  // music again.
  if (evt == lastBGMSoundID) {
    Logger::log("重复播放BGM,id==" + evt);
    return bGMPlayingID;
  }
  return PostOnChannel({&AudioHelper::lastBGMSoundID, &AudioHelper::bGMPlayingID}, evt, &AudioHelper::OnBGMEnd);
}

uint32_t AudioHelper::PostEvtUI(const std::string& evt, bool overlap_play) {
  if (!audioListenerObj) return Logger::logError("SE还未初始化"), 0;
  // ends_with also catches a name that was posted with a prefix: after PostEvtCV("attack", "hero")
  // the channel holds "hero_attack", so PostEvtUI("attack") counts as a repeat.
  if (!overlap_play && lastSESoundID.ends_with(evt)) {
    Logger::log("重复播放SE,id==" + evt);
    return sEPlayingID;
  }
  return PostOnChannel({&AudioHelper::lastSESoundID, &AudioHelper::sEPlayingID}, evt, &AudioHelper::OnSEEnd);
}

uint32_t AudioHelper::PostEvtSkill(const std::string& evt, const std::string& bank_name) {
  if (!audioListenerObj) return Logger::logError("SkillSE还未初始化"), 0;
  // There is no repeat check, so the same skill can sound again at once. Bank "Hero" and event
  // "Hit" post "Hero_Hit".
  return PostOnChannel({&AudioHelper::lastSkillSESoundID, &AudioHelper::skillSEPlayingID}, bank_name + "_" + evt,
                       &AudioHelper::OnSkillEnd);
}

uint32_t AudioHelper::PostEvtCV(const std::string& evt, const std::string& role_name) {
  return PostEvtUI(role_name + "_" + evt, false);
}

uint32_t AudioHelper::PlayBankSound(const std::string& evt, const std::string&) { return PostEvtUI(evt, false); }

// Belongs to no channel and has no end callback. StopAll still reaches the sound, because it is
// posted on the listener.
uint32_t AudioHelper::PostEvt(const std::string& evt) {
  if (!audioListenerObj) return engine::SoundEngine::kNoPlayingId;
  return engine::SoundEngine::PostEvent(evt, audioListenerObj->InstanceId());
}

void AudioHelper::SetBusVol(const std::string& bus_name, float vol) {
  // The bus name doubles as the parameter name, and a volume of 0.5 is sent as 50.
  engine::SoundEngine::SetParameter(bus_name, vol * 100);
}

void AudioHelper::StopPlayingID(uint32_t id, int duration) {
  engine::SoundEngine::StopPlayingId(id, duration);
  for (const Channel& channel : {Channel{&AudioHelper::lastBGMSoundID, &AudioHelper::bGMPlayingID},
                                 Channel{&AudioHelper::lastSESoundID, &AudioHelper::sEPlayingID},
                                 Channel{&AudioHelper::lastSkillSESoundID, &AudioHelper::skillSEPlayingID}}) {
    // Only a channel whose current id matches is reset, so stopping an older sound leaves the
    // newer one recorded. With the name cleared, the same event can be posted again without being
    // taken as a repeat.
    if (this->*channel.playing != id) continue;
    (this->*channel.last).clear();
    this->*channel.playing = 0;
  }
}

void AudioHelper::StopAll() {
  if (audioListenerObj) engine::SoundEngine::StopAll(audioListenerObj->InstanceId());
  for (std::string* last : {&lastBGMSoundID, &lastSESoundID, &lastSkillSESoundID}) last->clear();
  bGMPlayingID = sEPlayingID = skillSEPlayingID = 0;
}

void AudioHelper::ClearBanks() {
  // Sounds are stopped before the banks they may play from are unloaded.
  StopAll();
  ResourcesHelper::DoUnloadBanks();
}

void SoundEngineBanks::LoadBank(const std::string& name) { engine::SoundEngine::LoadBank(name); }
void SoundEngineBanks::UnLoadBank(const std::string& name) { engine::SoundEngine::UnloadBank(name); }
void SoundEngineBanks::PerformPendingUnloads() { engine::SoundEngine::PerformPendingUnloads(); }
void SoundEngineBanks::UnloadAllBanks() { engine::SoundEngine::UnloadAllBanks(); }

void AudioItem::Reflect(engine::Class<AudioItem>& type) {
  type.Field("mAudioSource", &AudioItem::mAudioSource)
      .Field("mAudioClip", &AudioItem::mAudioClip)
      .Field("time", &AudioItem::time)
      .Field("curTime", &AudioItem::curTime)
      .Field("isPlaying", &AudioItem::isPlaying)
      .Method("Play", &AudioItem::Play)
      .Method("Stop", &AudioItem::Stop);
}

void AudioItem::Awake() {
  mAudioSource = GetComponent<engine::AudioSource>();
  mAudioClip = mAudioSource ? mAudioSource->clip : nullptr;
  // Without a source or clip the time is 0, so the first Update after Play returns the object to
  // the pool. The length is read only here, so a clip set later does not change it.
  time = mAudioClip ? mAudioClip->Length() : 0;
}

void AudioItem::Play() {
  if (mAudioSource) mAudioSource->Play();
  curTime = time;
  isPlaying = true;
}

void AudioItem::Stop() {
  if (mAudioSource) mAudioSource->Stop();
  isPlaying = false;
}

void AudioItem::Update() {
  if (!isPlaying) return;
  curTime -= engine::Time::DeltaTime();
  if (curTime > 0) return;
  // Stop clears isPlaying before the object goes to the pool, so it is not returned again until
  // after another Play. A clip of 1.5 seconds with steps of 0.5 leaves 1, 0.5 and 0, and goes back
  // at the third Update.
  Stop();
  PoolManager::Inst().ReturnItem(GetSceneObject());
}

}  // namespace pz::framework
