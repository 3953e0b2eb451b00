/*
 * Drives a video player against short generated clips and checks the picture, the clock, the
 * events and the sound it gives. The fixture's player writes its events as words into one list,
 * which tests clear, wait on and compare, so both the events and their order are checked. Decoding
 * runs beside the test, so a test waits for a condition before it asserts, while video time moves
 * on by the frame times given to Step. The second fixture swaps in a clip with a tone and measures
 * the rendered mix of a loopback audio device.
 */
#include <gmock/gmock.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/video/VideoPlayer.h"
#include "support/ClientTest.h"
#include "support/Sounds.h"
#include "support/VideoFile.h"

namespace engine {
namespace {

// Tests compare `heard` as a whole list, so a listener added in SetUp changes what the exact
// comparisons below expect.
class VideoPlayerTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    test::WriteTestVideo(data / "clip.mp4");
    player = SceneObject::Create("Screen").AddComponent<VideoPlayer>();
    player->url = data / "clip.mp4";
    player->prepareCompleted.Add([this](VideoPlayer&) { heard.push_back("prepared"); });
    player->started.Add([this](VideoPlayer&) { heard.push_back("started"); });
    player->seekCompleted.Add([this](VideoPlayer&) { heard.push_back("seek"); });
    player->loopPointReached.Add([this](VideoPlayer&) { heard.push_back("end"); });
    player->errorReceived.Add([this](VideoPlayer&, std::string text) { heard.push_back("error " + text); });
  }

  /// The shown picture is the colour of frame `index`, give or take the coding's loss.
  void ExpectFrame(int index) {
    // Reads the centre of a 64 by 48 picture. The tolerance of 8 per channel absorbs the lossy
    // coding, so colours of neighbouring frames can only be told apart where they differ by more
    // than that.
    const Color32 pixel = Color32::From(player->GetTexture()->GetPixel(32, 24));
    const test::FrameColor expected = test::TestVideoColor(index);
    EXPECT_NEAR(pixel.r, expected.r, 8) << "frame " << index;
    EXPECT_NEAR(pixel.g, expected.g, 8) << "frame " << index;
    EXPECT_NEAR(pixel.b, expected.b, 8) << "frame " << index;
  }

  Handle<VideoPlayer> player;
  std::vector<std::string> heard;
};

TEST_F(VideoPlayerTest, ShowsTheFrameOfTheTimeItSeeksTo) {
  player->Prepare();
  ASSERT_TRUE(WaitUntil([&] { return player->IsPrepared(); }));
  EXPECT_THAT(heard, testing::ElementsAre("prepared"));
  EXPECT_EQ(player->GetTexture()->Width(), 64);
  EXPECT_EQ(player->FrameCount(), 30);
  EXPECT_FLOAT_EQ(player->FrameRate(), 10);
  // 30 frames at 10 a second make 3 s; the tolerance of 0.11 lets the reported length be off by
  // about one frame of 0.1 s.
  EXPECT_NEAR(player->Length(), 3, 0.11);
  EXPECT_TRUE(player->CanSeek());
  ExpectFrame(0);
  // The order jumps forwards and backwards and includes the last frame, 29, so a player that could
  // only decode onwards would fail. Time 2.0 must show frame 20, 0.7 frame 7.
  for (const int frame : {20, 7, 29, 3}) {
    // Emptied before the seek, so that the wait below ends on this seek's event and not on an
    // earlier one.
    heard.clear();
    player->SetTime(frame / 10.0);
    ASSERT_TRUE(WaitUntil([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, testing::ElementsAre("seek"));
    EXPECT_EQ(player->GetFrame(), frame);
    ExpectFrame(frame);
  }
  player->SetFrame(12);
  // The list still holds the "seek" of the last round above, so the second entry marks the end of
  // this seek.
  ASSERT_TRUE(WaitUntil([&] { return heard.size() == 2; }));
  ExpectFrame(12);
}

TEST_F(VideoPlayerTest, FitsThePictureIntoATargetOfAnotherSizeByItsAspectMode) {
  // The video is 64 by 48; the target is 128 by 48. Where the picture leaves room, the target is black.
  struct Case {
    VideoAspectRatio mode;
    int x;
    bool picture;
  };
  // At its own scale the 64 wide picture sits centred in 128, covering x from 32 up to 96. So
  // FitInside is black at 2 but filled at 40, NoScaling is black at 30 and FitVertically is black
  // at 100. FitOutside doubles the picture to 128 by 96, which covers x = 2 as Stretch does.
  for (const Case& row :
       {Case{VideoAspectRatio::Stretch, 2, true}, Case{VideoAspectRatio::FitInside, 2, false},
        Case{VideoAspectRatio::FitInside, 40, true}, Case{VideoAspectRatio::NoScaling, 30, false},
        Case{VideoAspectRatio::FitOutside, 2, true}, Case{VideoAspectRatio::FitVertically, 100, false}}) {
    // Stopping first makes the next Prepare start anew, with the target and mode of this row.
    player->Stop();
    player->targetTexture = New<Texture>(128, 48);
    player->aspectRatio = row.mode;
    player->Prepare();
    ASSERT_TRUE(WaitUntil([&] { return player->IsPrepared(); }));
    ASSERT_EQ(player->GetTexture(), player->targetTexture);
    const Color32 pixel = Color32::From(player->GetTexture()->GetPixel(row.x, 24));
    if (row.picture) {
      EXPECT_NEAR(pixel.g, test::TestVideoColor(0).g, 8) << static_cast<int>(row.mode) << " at " << row.x;
    } else {
      EXPECT_EQ(pixel.g, 0) << static_cast<int>(row.mode) << " at " << row.x;
    }
  }
}

TEST_F(VideoPlayerTest, ATargetGivenWhileItPlaysShowsThePictureAtOnce) {
  player->Play();
  ASSERT_TRUE(WaitUntil([&] { return player->IsPlaying(); }));
  // Paused, the video brings no new frame, so the picture in the new target has to be the one
  // already shown, frame 0.
  player->Pause();
  const Ref<Texture> target = New<Texture>(64, 48);
  player->targetTexture = target;
  Step();
  EXPECT_EQ(player->GetTexture(), target);
  ExpectFrame(0);
  player->targetTexture = nullptr;
  Step();
  EXPECT_NE(player->GetTexture(), target) << "its own texture again";
  ExpectFrame(0);
}

TEST_F(VideoPlayerTest, PlaysOnTheGameClockAtItsSpeedToTheEnd) {
  player->SetPlaybackSpeed(20);
  // The speed is held within 0 to 10: 20 becomes 10 and -1 becomes 0.
  EXPECT_EQ(player->GetPlaybackSpeed(), 10);
  player->SetPlaybackSpeed(-1);
  EXPECT_EQ(player->GetPlaybackSpeed(), 0);
  player->SetPlaybackSpeed(2);
  player->Play();
  ASSERT_TRUE(WaitUntil([&] { return player->IsPlaying(); }));
  EXPECT_THAT(heard, testing::ElementsAre("prepared", "started"));
  // A frame of 0.05 s at double speed is one frame of the video; each waits until its picture has been decoded.
  for (int frame = 1; frame <= 10; ++frame) {
    Step(1, 0.05);
    EXPECT_NEAR(player->GetTime(), frame / 10.0, 1e-6);
  }
  // The loop above stopped at 1.0 s of 3 s; steps of 0.1 s of video carry it over the end.
  ASSERT_TRUE(WaitUntil([&] {
    Step(1, 0.05);
    return !player->IsPlaying();
  }));
  EXPECT_THAT(heard, testing::ElementsAre("prepared", "started", "end"));
  // The last picture stays up once playing has ended.
  ExpectFrame(29);
}

TEST_F(VideoPlayerTest, AFileThatIsNoVideoOrIsCutShortIsAnErrorEvent) {
  const std::string whole = data.Read("clip.mp4");
  data.Write("junk.mp4", "this is no video at all");
  // The first third of a real clip: it begins like a video, so the failure may show on loading or
  // only later while decoding. Hence both answers are accepted below.
  data.Write("cut.mp4", whole.substr(0, whole.size() / 3));
  for (const std::string& file : {std::string("missing.mp4"), std::string("junk.mp4"), std::string("cut.mp4")}) {
    heard.clear();
    player->Stop();
    player->url = data / file;
    player->Play();
    ASSERT_TRUE(WaitUntil([&] {
      Step(1, 0.1);
      // "end" also stops the wait, so that a broken file played through as if whole fails at the
      // next check at once instead of waiting for an error that never comes.
      return !heard.empty() && (heard.back().starts_with("error") || heard.back() == "end");
    })) << file;
    EXPECT_THAT(heard.back(), testing::StartsWith("error")) << file;
    EXPECT_THAT(player->LastFailure(), testing::AnyOf("load", "decode")) << file;
    EXPECT_FALSE(player->IsPlaying());
  }
}

class VideoSoundTest : public VideoPlayerTest {
 protected:
  static constexpr int kRate = 48000;
  /// The loudness of a full-scale track at `kAmplitude`, as the tone's RMS.
  static constexpr double kAmplitude = 0.5;

  void SetUp() override {
    VideoPlayerTest::SetUp();
    // The loopback device takes the place of a sound card, and its mix is fetched by Render in
    // Loudness.
    ASSERT_TRUE(AudioDevice::OpenLoopback(kRate));
    test::WriteTestVideoWithSound(data / "tone.mkv", kAmplitude, kRate);
    player->url = data / "tone.mkv";
  }

  /// Plays on for a tenth of a second, as the mix of it shows: the loudness of its second half against the tone's.
  double Loudness() {
    // Each call also moves the video on by 0.1 s, so repeated measuring uses up the clip.
    Step(1, 0.1);
    std::vector<float> samples = AudioDevice::Render(kRate / 10);
    // A tenth of a second is 4800 frames, or 9600 interleaved stereo samples; dropping 4800 of
    // them leaves the later 0.05 s.
    samples.erase(samples.begin(), samples.begin() + kRate / 10);  // the mixer glides to a new gain at first
    // A sine of amplitude 0.5 has an RMS of 0.5 / √2, about 0.354. Dividing by it makes 1.0 the
    // unchanged tone and 0.25 a quarter of its volume.
    return test::LeftRms(samples) / (kAmplitude / std::sqrt(2.0));
  }

  // Volumes and the target source have to be set beforehand such that more than 0.2 of the tone is
  // heard, or the last wait here fails. With mode None it would fail sooner, at the track count.
  void Start(VideoAudioOutputMode mode) {
    player->audioOutputMode = mode;
    player->Play();
    ASSERT_TRUE(WaitUntil([&] { return player->IsPlaying(); }));
    ASSERT_EQ(player->AudioTrackCount(), 1);
    Step(1, 0.05);
    // The track is decoded ahead on the player's thread.
    ASSERT_TRUE(WaitUntil([&] {
      Step(1, 0);
      return Loudness() > 0.2;
    }));
  }
};

TEST_F(VideoSoundTest, TheTrackIsMixedDirectlyAtItsVolumeAndMute) {
  Start(VideoAudioOutputMode::Direct);
  EXPECT_NEAR(Loudness(), 1.0, 0.05);
  player->SetDirectAudioVolume(0, 0.25f);
  EXPECT_NEAR(Loudness(), 0.25, 0.03);
  player->SetDirectAudioMute(0, true);
  EXPECT_TRUE(player->IsAudioTrackMuted(0));
  EXPECT_NEAR(Loudness(), 0, 0.01);
  // Unmuted again so that the silence measured next comes from the pause.
  player->SetDirectAudioMute(0, false);
  player->Pause();
  EXPECT_NEAR(Loudness(), 0, 0.01) << "a paused video is silent";
  EXPECT_THROW(player->SetDirectAudioVolume(1, 1), Error) << "only track 0 is controlled";
}

TEST_F(VideoSoundTest, ThroughAnAudioSourceTheTrackTakesItsVolumeMuteAndLoop) {
  auto& source = player->GetSceneObject().AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.volume = 0.5f;
  // Tied to the source before Start, which waits for sound that can only arrive through it.
  player->SetTargetAudioSource(0, source);
  player->isLooping = true;
  Start(VideoAudioOutputMode::AudioSource);
  EXPECT_NEAR(Loudness(), 0.5, 0.04);
  source.mute = true;
  EXPECT_NEAR(Loudness(), 0, 0.01);
  source.mute = false;
  // The source does not loop, so the track falls silent at the loop point while the picture goes round again.
  ASSERT_TRUE(WaitUntil([&] {
    Step(1, 0.05);
    return std::find(heard.begin(), heard.end(), "end") != heard.end();
  }));
  // Eight calls let 0.8 s pass, time for sound already on its way to run out before silence is
  // measured.
  for (int i = 0; i < 8; ++i) Loudness();
  EXPECT_NEAR(Loudness(), 0, 0.01);
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoSoundTest, WithoutOutputOrWithoutADeviceTheVideoStillPlays) {
  // The round without a device comes last because the closed device is not opened again. A track
  // is still counted there, as Direct asks for it, while None counts 0 even with a device.
  for (const bool device : {true, false}) {
    player->Stop();
    heard.clear();
    if (!device) AudioDevice::Close();
    player->audioOutputMode = device ? VideoAudioOutputMode::None : VideoAudioOutputMode::Direct;
    player->Play();
    ASSERT_TRUE(WaitUntil([&] { return player->IsPlaying(); }));
    EXPECT_EQ(player->AudioTrackCount(), device ? 0 : 1);
    if (device) {
      EXPECT_NEAR(Loudness(), 0, 0.01);
    }
    ASSERT_TRUE(WaitUntil([&] {
      Step(1, 0.1);
      return !player->IsPlaying();
    }));
    EXPECT_THAT(heard, testing::ElementsAre("prepared", "started", "end")) << device;
  }
}

}  // namespace
}  // namespace engine
