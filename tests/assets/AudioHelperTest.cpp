/*
 * Posts sound events through the audio facade and through a component on scene objects, and checks
 * what the sound engine then holds and plays. The fixture writes banks and two generated tones
 * into the persistent folder, and Helper loads the common bank from there, so it has to run after
 * SetUp. A test posts, steps frames to move the audio clock, and compares the facade's remembered
 * names and ids with the engine's own counts. Bank references are counted in the facade and in the
 * component, so the bank tests follow each count down to zero.
 */
#include <gmock/gmock.h>

#include "app/LuaGameLaunch.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/AudioEventPlay.h"
#include "assets/AudioHelper.h"
#include "assets/ResourcesHelper.h"
#include "engine/audio/SoundEngine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/ClientTest.h"
#include "support/Sounds.h"

namespace pz::framework {
namespace {

using engine::SoundEngine;

/// Banks where the facade looks for them, played silently on the clock.
class SoundFacade : public test::ClientTest {
 protected:
  // The step lengths in the tests rest on the two tones written here: half.wav lasts 0.5 s and
  // long.wav 2 s.
  void SetUp() override {
    ClientTest::SetUp();
    const std::string folder = std::string("Audio/GeneratedSoundBanks/Android/");
    // The range of 0 to 100 is what SetBusVol is checked against: a fraction of 0.5 has to arrive
    // as 50.
    persistent.Write(folder + "AudioSettings.bank.json",
                     R"({ "parameters": { "Music_Vol": { "min": 0, "max": 100, "default": 100 } } })");
    // Music loops, so it ends only when something stops it, while the other events run out by
    // themselves and free their channel.
    persistent.Write(folder + "UI_SoundBank.bank.json", R"({ "events": {
      "Music": [ { "play": "long.wav", "loop": true } ],
      "UI_Click": [ { "play": "half.wav" } ], "Click": [ { "play": "half.wav" } ],
      "Knight_Hit": [ { "play": "half.wav" } ], "Swordsman_Slash": [ { "play": "half.wav" } ] } })");
    // Kept out of the common bank, so that posting "Later" fails until a test loads Extra.
    persistent.Write(folder + "Extra.bank.json", R"({ "events": { "Later": [ { "play": "half.wav" } ] } })");
    persistent.Write(folder + "Steps.bank.json", R"({ "events": { "Play_Step": [ { "play": "half.wav" } ] } })");
    persistent.Write(folder + "Bells.bank.json", R"({ "events": { "Play_Bell": [ { "play": "long.wav" } ] } })");
    persistent.Write(folder + "half.wav", test::SineWav(0.5, 0.5, 8000));
    persistent.Write(folder + "long.wav", test::SineWav(2, 0.5, 8000));
  }

  AudioHelper& Helper() {
    AudioHelper& helper = AudioHelper::Instance();
    helper.InitCommonBank();
    return helper;
  }
};

// A channel remembers the name and the id of its last post. While that sound plays, a post of the
// same name without overlap gives back the old id and starts nothing.
TEST_F(SoundFacade, ChannelsRefuseARepeatUntilItIsStoppedOrHasEnded) {
  AudioHelper& helper = Helper();
  // The events are mixed for the listener object, which hears itself at full volume.
  const engine::EmitterId listener = helper.audioListenerObj->InstanceId();
  EXPECT_EQ(SoundEngine::DefaultListener(), listener);
  EXPECT_EQ(SoundEngine::OutputBusVolume(listener, listener), 1);
  const uint32_t music = helper.PostEvtBGM("Music", false);
  ASSERT_NE(music, 0u);
  EXPECT_EQ(helper.PostEvtBGM("Music", false), music);
  EXPECT_EQ(Logged("重复播放BGM,id==Music"), 1);
  EXPECT_EQ(SoundEngine::PlayingCount(), 1);
  // Stopping by id also clears the remembered name. If the name stayed, the next post of "Music"
  // would count as a repeat of a sound that no longer plays.
  helper.StopPlayingID(music, 0);
  EXPECT_EQ(helper.lastBGMSoundID, "");
  const uint32_t again = helper.PostEvtBGM("Music", false);
  EXPECT_NE(again, 0u);
  EXPECT_NE(again, music);
  EXPECT_EQ(helper.bGMPlayingID, again);

  const uint32_t click = helper.PostEvtUI("UI_Click", false);
  EXPECT_EQ(helper.PostEvtUI("Click", false), click) << "UI_Click ends with Click";
  // With true the repeat check is passed over, so the same name gets a second id while the first
  // still sounds.
  const uint32_t overlapping = helper.PostEvtUI("Click", true);
  EXPECT_NE(overlapping, click);
  EXPECT_NE(overlapping, 0u);
  EXPECT_EQ(helper.lastSESoundID, "Click");
  // The second argument goes in front: "Hit" and "Knight" give "Knight_Hit". Voices share the
  // effect channel's remembered name with UI sounds, whereas skills keep one of their own.
  EXPECT_NE(helper.PostEvtCV("Hit", "Knight"), 0u);
  EXPECT_EQ(helper.lastSESoundID, "Knight_Hit");
  EXPECT_NE(helper.PostEvtSkill("Slash", "Swordsman"), 0u);
  EXPECT_EQ(helper.lastSkillSESoundID, "Swordsman_Slash");

  // The effects end after half a second, which frees their channels.
  const uint32_t hit = helper.sEPlayingID;
  // 0.6 s is past the 0.5 s of the effects. Their end has to clear both names, or the second
  // "Knight_Hit" would be refused as a repeat.
  StepSeconds(0.6);
  EXPECT_EQ(helper.lastSESoundID, "");
  EXPECT_EQ(helper.lastSkillSESoundID, "");
  const uint32_t hitAgain = helper.PostEvtCV("Hit", "Knight");
  EXPECT_NE(hitAgain, hit);
  EXPECT_NE(hitAgain, 0u);

  helper.SetBusVol("Music_Vol", 0.5f);
  EXPECT_FLOAT_EQ(SoundEngine::GetParameter("Music_Vol"), 50);
  // The looping music would never end by itself, so a playing count of zero shows that StopAll
  // reached it.
  helper.StopAll();
  StepSeconds(0.1);
  EXPECT_EQ(SoundEngine::PlayingCount(), 0);
  EXPECT_EQ(helper.bGMPlayingID, 0u);
}

// A post whose event is in no loaded bank returns 0 and must leave the remembered name empty.
// Otherwise the same post would be refused as a repeat after the bank has come.
TEST_F(SoundFacade, AFailedPostIsNotTakenForARepeatOnceItsBankIsThere) {
  AudioHelper& helper = Helper();
  for (auto post : {&AudioHelper::PostEvtBGM, &AudioHelper::PostEvtUI}) {
    EXPECT_EQ((helper.*post)("Later", false), 0u);
    EXPECT_EQ(helper.lastBGMSoundID, "");
    EXPECT_EQ(helper.lastSESoundID, "");
  }
  ResourcesHelper::LoadBank("Extra");
  EXPECT_NE(helper.PostEvtBGM("Later", false), 0u);
  EXPECT_NE(helper.PostEvtUI("Later", false), 0u);
  // One message from each of the two failed posts in the loop, and none from the two that follow
  // the load.
  EXPECT_EQ(Logged("the sound event \"Later\" is in no loaded bank"), 2);
}

TEST_F(SoundFacade, CountedBanksReachTheSoundEngineAndClearBanksUnloadsAll) {
  AudioHelper& helper = Helper();
  // Two loads bring the facade's count to 2 while the engine loads once. The first unload leaves 1
  // and the engine keeps its bank; the second reaches 0 and passes the unload on.
  ResourcesHelper::LoadBank("Extra");
  ResourcesHelper::LoadBank("Extra");
  EXPECT_EQ(SoundEngine::BankCount("Extra"), 1) << "the facade counts; the engine holds one load";
  ResourcesHelper::UnLoadBank("Extra");
  EXPECT_EQ(SoundEngine::BankCount("Extra"), 1);
  ResourcesHelper::UnLoadBank("Extra");
  // Carries out the unloads that are still pending, so that the count is read after them.
  SoundEngine::PerformPendingUnloads();
  EXPECT_EQ(SoundEngine::BankCount("Extra"), 0);
  EXPECT_EQ(SoundEngine::BankCount("UI_SoundBank"), 1);
  // Gives ClearBanks a looping sound to end, which would otherwise still be playing after the 0.1
  // s.
  helper.PostEvtBGM("Music", false);
  helper.ClearBanks();
  StepSeconds(0.1);
  EXPECT_EQ(SoundEngine::BankCount("UI_SoundBank"), 0);
  EXPECT_EQ(SoundEngine::PlayingCount(), 0);
  EXPECT_TRUE(ResourcesHelper::RoleSoundRef().empty());
}

TEST_F(SoundFacade, TheLaunchSuspendsSoundWhileTheApplicationHasNoFocus) {
  Helper();
  // An ASSERT, because the next line calls the callback that the launch has to have set.
  ASSERT_TRUE(LuaGameLaunch::Services().setFocused);
  LuaGameLaunch::Services().setFocused(false);
  EXPECT_TRUE(SoundEngine::IsSuspended());
  // A post while suspended still gets an id. The click lasts 0.5 s, so the one-second step would
  // end it if sound time were running.
  const uint32_t id = AudioHelper::Instance().PostEvtUI("Click", false);
  StepSeconds(1);
  EXPECT_TRUE(SoundEngine::IsPlaying(id)) << "no time passes for sound while suspended";
  LuaGameLaunch::Services().setFocused(true);
  StepSeconds(1);
  EXPECT_FALSE(SoundEngine::IsPlaying(id));
}

TEST_F(SoundFacade, AnAudioItemGoesBackToThePoolWhenItsClipHasPlayed) {
  engine::SceneObject& object = engine::SceneObject::Create("Blip");
  auto& source = object.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.clip = engine::AudioClip::Decode(test::SineWav(2, 0.5, 8000));
  // The item joins while the object is inactive. After activation its time has to equal the clip's
  // two seconds, which is how it knows when to go back to the pool.
  object.SetActive(false);
  auto& item = object.AddComponent<AudioItem>();
  object.SetActive(true);
  EXPECT_FLOAT_EQ(item.time, 2);
  // A static flag that outlives the test, which is why the last line sets it to true again.
  AssetLoaderHelper::isUseBundle = false;
  item.Play();
  // 1.9 s is just short of the clip's 2 s, and the further 0.2 s brings the clock to 2.1 s, just
  // past it.
  StepSeconds(1.9);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(object.ActiveInHierarchy());
  StepSeconds(0.2);
  EXPECT_FALSE(object.ActiveInHierarchy()) << "it is in the pool";
  EXPECT_FALSE(source.IsPlaying());
  AssetLoaderHelper::isUseBundle = true;
}

TEST_F(SoundFacade, ScriptsPlayThroughTheFacadeAndItsBanks) {
  // The second music post passes true and still gets the first id, unlike PostEvtUI, which
  // overlaps on true. The expected text shows in turn the equal ids, the voice's joined name, the
  // music id cleared by the stop, and one reference to the role's sounds.
  EXPECT_EQ(Lua<std::string>(R"(
    local framework = Host.pz.framework
    local audio = framework.AudioHelper.Instance
    audio:InitCommonBank()
    framework.ResourcesHelper.LoadRoleSound("Knight")
    local music = audio:PostEvtBGM("Music")
    local again = audio:PostEvtBGM("Music", true)
    local cv = audio:PostEvtCV("Hit", "Knight")
    audio:SetBusVol("Music_Vol", 0.25)
    audio:StopPlayingID(music)
    return table.concat({tostring(music == again), audio.lastSESoundID, tostring(audio.bGMPlayingID),
                         tostring(framework.ResourcesHelper.role_sound_ref["Knight"])}, " "))"),
            "true Knight_Hit 0 1");
  EXPECT_FLOAT_EQ(SoundEngine::GetParameter("Music_Vol"), 25);
  // The role is counted in role_sound_ref although its bank could not be loaded.
  EXPECT_EQ(Logged("there is no sound bank \"Knight\""), 1) << "the role has no bank here";
}

class AudioEventPlayTest : public SoundFacade {
 protected:
  void SetUp() override {
    SoundFacade::SetUp();
    // Creates the facade but does not ask it for the common bank, as these tests play from Steps
    // and Bells.
    AudioHelper::Instance();
  }

  // Sets the event and the bank only. A caller that needs a trigger, a filter or another emitter
  // sets it on the returned component before it plays or steps.
  AudioEventPlay& Player(engine::SceneObject& object, const char* event, const char* bank) {
    auto& player = object.AddComponent<AudioEventPlay>();
    player.m_strEventName = event;
    player.m_strBankName = bank;
    return player;
  }
};

// The posts come at 0, 1 and 2 s and end at 0.5, 1.5 and 2.5 s, so their banks are due back at
// 8.5, 9.5 and 10.5 s.
TEST_F(AudioEventPlayTest, EachPostHoldsItsBankUntilEightSecondsAfterItEnds) {
  engine::SceneObject& object = engine::SceneObject::Create("Stepper");
  AudioEventPlay& player = Player(object, "Play_Step", "Steps");
  // Each post then also prepares its event, and that count is given back together with the bank's.
  player.m_bPrepareEvent = true;
  for (int i = 0; i < 3; ++i) {
    player.PlaySound();
    StepSeconds(1);
  }
  EXPECT_EQ(player.BankCount, 3);
  EXPECT_EQ(SoundEngine::BankCount("Steps"), 3);
  EXPECT_EQ(SoundEngine::PreparedCount("Play_Step"), 3);
  // The first post ended at 0.5 s and gives back at 8.5 s; the clock is at 3 s.
  StepSeconds(5.6);
  // The clock is at 8.6 s, so one of the three has been returned. A second later, at 9.6 s, one is
  // left.
  EXPECT_EQ(player.BankCount, 2);
  EXPECT_EQ(player.PrepareEventCount, 2);
  StepSeconds(1);
  EXPECT_EQ(SoundEngine::BankCount("Steps"), 1);
  // The last return is not due until 10.5 s, so a count of zero here shows that destroying the
  // object gives back what it still holds.
  engine::Destroy(object);
  Step();
  EXPECT_EQ(SoundEngine::BankCount("Steps"), 0);
  EXPECT_EQ(SoundEngine::PreparedCount("Play_Step"), 0);
}

TEST_F(AudioEventPlayTest, SourcesSharingAnEmitterEachGiveBackTheirOwnBank) {
  engine::SceneObject& emitter = engine::SceneObject::Create("Emitter");
  engine::SceneObject& steps = engine::SceneObject::Create("Steps");
  engine::SceneObject& bells = engine::SceneObject::Create("Bells");
  for (auto [object, event, bank] :
       {std::tuple(&steps, "Play_Step", "Steps"), std::tuple(&bells, "Play_Bell", "Bells")}) {
    AudioEventPlay& player = Player(*object, event, bank);
    player.m_Emitter = emitter;
    player.PlaySound();
  }
  EXPECT_EQ(SoundEngine::BankCount("Steps"), 1);
  EXPECT_EQ(SoundEngine::BankCount("Bells"), 1);
  // The step ends at 0.5 s, the bell at 2 s.
  StepSeconds(8.7);
  SoundEngine::PerformPendingUnloads();
  EXPECT_EQ(SoundEngine::BankCount("Steps"), 0);
  EXPECT_EQ(SoundEngine::BankCount("Bells"), 1);
  StepSeconds(1.5);
  EXPECT_EQ(SoundEngine::BankCount("Bells"), 0);
  // The test never adds this component to the emitter: playing through the emitter put it there,
  // and it does the counting for both sources.
  EXPECT_EQ(emitter.GetComponent<AudioEventPlay>()->BankCount, 0);
}

TEST_F(AudioEventPlayTest, PlaysWhenAColliderPassesTheTagFilterEnteringItsTrigger) {
  using Tag = AudioEventPlay::Tag;
  struct Case {
    Tag filter;
    const char* tag;
    bool onlyPlayer;
    bool useOther;
    int plays;
  };
  // The third row fails on the tag filter. The fourth passes the filter and fails on the
  // player-only switch, so both conditions have to hold for a play.
  for (const Case& row : {Case{Tag::All, "Untagged", false, false, 1}, Case{Tag::Enemy, "Enemy", false, false, 1},
                          Case{Tag::Player, "Enemy", false, false, 0}, Case{Tag::All, "Enemy", true, false, 0},
                          Case{Tag::All, "Player", true, true, 1}}) {
    engine::SceneObject& zone = engine::SceneObject::Create("Zone");
    zone.AddComponent<engine::BoxCollider>().isTrigger = true;
    AudioEventPlay& player = Player(zone, "Play_Step", "Steps");
    player.Trigger = AudioEventPlay::TriggerList::TriggerEnter;
    player.ColliderTriggerTag = row.filter;
    player.m_bOnlyPlayerTrigger = row.onlyPlayer;
    player.m_bUseOtherObject = row.useOther;
    // The walker enters at the second and the fourth step, as x = 0 lies inside the zone and x = 5
    // outside. With this set, the second entry adds no play.
    player.m_bTriggerOnce = true;
    engine::SceneObject& walker = engine::SceneObject::Create("Walker");
    walker.tag = row.tag;
    walker.AddComponent<engine::SphereCollider>();
    // In and out twice: a single play at most.
    for (const float x : {5.0f, 0.0f, 5.0f, 0.0f}) {
      walker.GetTransform().SetPosition({x, 0, 0});
      Step();
    }
    EXPECT_EQ(SoundEngine::PlayingCount(), row.plays) << static_cast<int>(row.filter) << " " << row.tag;
    EXPECT_EQ(SoundEngine::BankCount("Steps"), row.plays) << "held by the emitter's own component";
    // The next row counts from zero. The sound may still be playing and its bank would be held for
    // eight more seconds, so both are ended here by hand.
    SoundEngine::StopAll();
    engine::Destroy(zone);
    engine::Destroy(walker);
    Step();
  }
}

TEST_F(AudioEventPlayTest, DisablingStopsItsEventOnItsOwnObject) {
  engine::SceneObject& object = engine::SceneObject::Create("Bell");
  AudioEventPlay& player = Player(object, "Play_Bell", "Bells");
  player.PlaySound();
  Step();
  ASSERT_EQ(SoundEngine::PlayingCount(), 1);
  // The bell lasts 2 s, so silence after 1.1 s comes from the fade and not from the natural end.
  player.SetEnabled(false);
  StepSeconds(0.5);
  EXPECT_EQ(SoundEngine::PlayingCount(), 1) << "it fades out over a second";
  StepSeconds(0.6);
  EXPECT_EQ(SoundEngine::PlayingCount(), 0);
}

}  // namespace
}  // namespace pz::framework
