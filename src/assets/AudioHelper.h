#pragma once

#include <cstdint>
#include <string>

#include "assets/ResourcesHelper.h"
#include "engine/audio/AudioSource.h"
#include "framework/util/ComponentSingleton.h"

namespace pz::framework {

/// The game's way to play sound: it owns the listener object and plays on it in three channels (background music,
/// effects, skill sounds). Music and effects refuse to restart the event that they are already playing.
class AudioHelper : public ComponentSingleton<AudioHelper> {
 public:
  static void Reflect(engine::Class<AudioHelper>& type);

  /// Where the sound engine looks for banks, under the persistent folder.
  static constexpr const char* kBankFolder = "/Audio/GeneratedSoundBanks/Android";

  void Init() override;
  engine::Handle<engine::SceneObject> CreateAudioListenerGameObject(const std::string& objectName, int64_t listenerId);
  /// Only the first call has an effect.
  void SetCurrentLanguage(const std::string& in_pszAudioSrcPath);
  void InitCommonBank();

  uint32_t PostEvtBGM(const std::string& evt, bool focus);
  uint32_t PostEvtUI(const std::string& evt, bool overlap_play);
  uint32_t PostEvtSkill(const std::string& evt, const std::string& bank_name);
  uint32_t PostEvtCV(const std::string& evt, const std::string& role_name);
  uint32_t PlayBankSound(const std::string& evt, const std::string& bank_name);
  /// On the listener object, without a callback and without channel memory.
  uint32_t PostEvt(const std::string& evt);
  /// Sets the global game parameter named `bus_name` to `vol` (0 to 1) times 100.
  void SetBusVol(const std::string& bus_name, float vol);
  void StopPlayingID(uint32_t id, int duration);
  void StopAll();
  void ClearBanks();
  void StopAllSkills() {}
  bool LoadSoundBankById(uint32_t) { return true; }

  engine::Handle<engine::SceneObject> audioListenerObj;
  bool setCurrentLanguageFlag = false;
  std::string lastSkillSESoundID;
  uint32_t skillSEPlayingID = 0;
  std::string lastSESoundID;
  uint32_t sEPlayingID = 0;
  std::string lastBGMSoundID;
  uint32_t bGMPlayingID = 0;

 private:
  struct Channel {
    std::string AudioHelper::*last;
    uint32_t AudioHelper::*playing;
  };

  uint32_t PostOnChannel(const Channel& channel, const std::string& evt, void (AudioHelper::*onEnd)(uint32_t));
  void OnBGMEnd(uint32_t) { lastBGMSoundID.clear(); }
  void OnSEEnd(uint32_t) { lastSESoundID.clear(); }
  void OnSkillEnd(uint32_t) { lastSkillSESoundID.clear(); }
};

/// The resource facade's banks, loaded and counted by the sound engine.
class SoundEngineBanks : public SoundBankManager {
 public:
  void LoadBank(const std::string& name) override;
  void UnLoadBank(const std::string& name) override;
  void PerformPendingUnloads() override;
  void UnloadAllBanks() override;
};

/// A pooled object that plays its audio source's clip once and then goes back to the pool.
class AudioItem : public engine::Component {
 public:
  static void Reflect(engine::Class<AudioItem>& type);

  void Play();
  void Stop();

  engine::Handle<engine::AudioSource> mAudioSource;
  engine::Ref<engine::AudioClip> mAudioClip;
  float time = 0;
  float curTime = 0;
  bool isPlaying = false;

 protected:
  void Awake() override;

 private:
  void Update() override;
};

}  // namespace pz::framework
