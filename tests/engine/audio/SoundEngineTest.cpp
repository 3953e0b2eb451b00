/*
 * Plays sounds into a loopback device and judges them by the loudness of the samples rendered from
 * it. The fixture writes a bank and its WAV files, opens the device and loads the bank. Tests then
 * post events, step the clock and render. Gains are compared as ratios to "Play_Loud" at full
 * volume, so the checks do not depend on the absolute output level. The AudioClip tests at the end
 * need no fixture and call the decoder directly on whole, cut and altered files.
 */
#include <gmock/gmock.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEngine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/ClientTest.h"
#include "support/OggFile.h"
#include "support/Sounds.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

/// A small mono Ogg file with one byte of its header changed, which once brought the decoder down.
std::string DamagedOgg(char value = 16) {
  std::string bytes = test::SineOgg(0.1, 0.5, 22050);
  bytes[165] = value;
  return bytes;
}
/// A tenth of a second of output.
constexpr int kBlock = kRate / 10;

// The events differ from "Play_Loud" in one respect each, so a loudness ratio isolates that
// respect: an own volume of 0.5, a bus at 0.5, a bus driven by a parameter and a state, a switch,
// or a fade. Fades are in milliseconds.
constexpr const char* kBank = R"({
  "buses": { "Music": { "parent": "Master", "parameter": "Music_Vol" }, "Voice": { "volume": 0.5 } },
  "parameters": { "Music_Vol": { "min": 0, "max": 100, "default": 100 } },
  "states": { "Scene": { "Battle": { "Music": 0.25 } } },
  "events": {
    "Play_Loud": [ { "play": "loud.wav", "loop": true } ],
    "Play_Quiet": [ { "play": "loud.wav", "loop": true, "volume": 0.5 } ],
    "Play_Voice": [ { "play": "loud.wav", "loop": true, "bus": "Voice" } ],
    "Play_Music": [ { "play": "loud.wav", "loop": true, "bus": "Music" } ],
    "Play_Ground": [ { "play": { "switch": "Ground", "cases": { "Grass": "soft.wav" }, "default": "loud.wav" },
                       "loop": true } ],
    "Play_Short": [ { "play": "short.wav" } ],
    "Play_Swell": [ { "play": "loud.wav", "loop": true, "fadeIn": 200 } ],
    "Stop_Loud": [ { "stop": "Play_Loud", "fade": 200 } ]
  }
})";

class SoundEngineTest : public test::ClientTest {
 protected:
  // The order matters: the bank and its sounds must be written and their folder registered before
  // LoadBank looks for them. "soft.wav" has a quarter of the amplitude of "loud.wav", which is
  // what the switch test measures.
  void SetUp() override {
    ClientTest::SetUp();
    data.Write("banks/Main.bank.json", kBank);
    data.Write("banks/loud.wav", test::SineWav(1, 0.5, kRate));
    data.Write("banks/soft.wav", test::SineWav(1, 0.125, kRate));
    data.Write("banks/short.wav", test::SineWav(0.1, 0.5, kRate));
    SoundEngine::AddBasePath(data / "banks");
    ASSERT_TRUE(AudioDevice::OpenLoopback(kRate));
    ASSERT_TRUE(SoundEngine::LoadBank("Main"));
  }

  /// The loudness of the second half of the next tenth of a second: the mixer glides to a new gain at first.
  double Loudness() {
    // kBlock counts frames, while the vector holds interleaved stereo floats: 4800 frames are 9600
    // floats, and erasing the first 4800 of them drops 0.05 s.
    std::vector<float> samples = AudioDevice::Render(kBlock);
    samples.erase(samples.begin(), samples.begin() + kBlock);
    return test::LeftRms(samples);
  }

  /// The loudness of `event` alone, once it has settled.
  double LoudnessOf(std::string_view event) {
    // The emitter is the same number as kEmitter, so switches and output bus volumes set for
    // kEmitter apply to this measurement.
    const PlayingId id = SoundEngine::PostEvent(event, 1);
    EXPECT_NE(id, SoundEngine::kNoPlayingId) << event;
    Step();
    const double loudness = Loudness();
    // Stopped and stepped before returning, or the sound would add to the next measurement.
    SoundEngine::StopPlayingId(id);
    Step();
    return loudness;
  }

  static constexpr EmitterId kEmitter = 1;
};

TEST_F(SoundEngineTest, MixesEachEventAtItsVolumeBusParameterStateAndSwitch) {
  const double full = LoudnessOf("Play_Loud");
  ASSERT_GT(full, 0.1);
  EXPECT_NEAR(LoudnessOf("Play_Quiet") / full, 0.5, 0.02);
  EXPECT_NEAR(LoudnessOf("Play_Voice") / full, 0.5, 0.02);
  EXPECT_NEAR(LoudnessOf("Play_Music") / full, 1.0, 0.02);
  // 40 on a range of 0 to 100 is a bus gain of 0.4.
  SoundEngine::SetParameter("Music_Vol", 40);
  EXPECT_NEAR(LoudnessOf("Play_Music") / full, 0.4, 0.02);
  // The state's gain multiplies the parameter's rather than replacing it: 0.4 * 0.25 = 0.1.
  SoundEngine::SetState("Scene", "Battle");
  EXPECT_NEAR(LoudnessOf("Play_Music") / full, 0.1, 0.01);
  EXPECT_NEAR(SoundEngine::BusVolume("Music"), 0.1, 1e-4);

  // No switch is set for the emitter yet, so the default sound plays. With "Grass" set, the softer
  // file gives 0.125 / 0.5 = 0.25.
  EXPECT_NEAR(LoudnessOf("Play_Ground") / full, 1.0, 0.02);
  SoundEngine::SetSwitch("Ground", "Grass", kEmitter);
  EXPECT_NEAR(LoudnessOf("Play_Ground") / full, 0.25, 0.02);
  // Nothing is left playing, which shows that LoudnessOf cleans up after itself.
  EXPECT_EQ(Loudness(), 0);
}

TEST_F(SoundEngineTest, AnEmitterIsHeardAtItsOutputBusVolumeForTheDefaultListener) {
  const double full = LoudnessOf("Play_Loud");
  constexpr EmitterId kListener = 7;
  SoundEngine::SetDefaultListener(kListener);
  SoundEngine::SetOutputBusVolume(kEmitter, kListener, 0.25f);
  // The volume belongs to a pair of emitter and listener. This one silences the emitter for
  // listener 8 and must not show while 7 is the default.
  SoundEngine::SetOutputBusVolume(kEmitter, 8, 0);
  EXPECT_NEAR(LoudnessOf("Play_Loud") / full, 0.25, 0.02);
  // Another emitter, or another listener's ears, are as they were.
  SoundEngine::SetDefaultListener(8);
  EXPECT_NEAR(LoudnessOf("Play_Loud") / full, 0.0, 0.01);
  // No volume was set for listener 9, so the emitter is heard in full.
  SoundEngine::SetDefaultListener(9);
  EXPECT_NEAR(LoudnessOf("Play_Loud") / full, 1.0, 0.02);
  // Values above 1 are brought down to 1.
  SoundEngine::SetOutputBusVolume(kEmitter, 9, 4);
  EXPECT_FLOAT_EQ(SoundEngine::OutputBusVolume(kEmitter, 9), 1);
}

TEST_F(SoundEngineTest, FadesInAndOutAndCallsBackOnceWhenStopped) {
  const double full = LoudnessOf("Play_Loud");
  const PlayingId swell = SoundEngine::PostEvent("Play_Swell", kEmitter);
  // 0.1 s of a 200 ms fade is half the gain. The fade is expected to follow the stepped clock, so
  // rendering a block in between does not move it on.
  Step(1, 0.1);
  EXPECT_NEAR(Loudness() / full, 0.5, 0.03);
  Step(1, 0.1);
  EXPECT_NEAR(Loudness() / full, 1.0, 0.03);
  SoundEngine::StopPlayingId(swell);

  std::vector<PlayingId> ended;
  const PlayingId id = SoundEngine::PostEvent("Play_Loud", kEmitter, [&](PlayingId done) { ended.push_back(done); });
  Step();
  // From here on the list shows just what the stop event causes.
  ended.clear();
  // The stop event fades the loop out over 0.2 s.
  SoundEngine::PostEvent("Stop_Loud", kEmitter);
  Step(1, 0.1);
  EXPECT_NEAR(Loudness() / full, 0.5, 0.03);
  // A sound that is fading out still counts as playing; its callback waits for the end of the
  // fade.
  EXPECT_TRUE(SoundEngine::IsPlaying(id));
  Step(1, 0.1);
  // A few more frames would also expose a second callback for the same id.
  Step(3);
  EXPECT_THAT(ended, testing::ElementsAre(id));
  EXPECT_FALSE(SoundEngine::IsPlaying(id));
  EXPECT_EQ(Loudness(), 0);
}

TEST_F(SoundEngineTest, CallsBackWhenTheSoundPlaysOutWithOrWithoutADevice) {
  // The device goes first because it is closed for the second pass and not opened again.
  for (const bool device : {true, false}) {
    if (!device) AudioDevice::Close();
    std::vector<PlayingId> ended;
    const PlayingId id = SoundEngine::PostEvent("Play_Short", kEmitter, [&](PlayingId done) { ended.push_back(done); });
    ASSERT_NE(id, SoundEngine::kNoPlayingId);
    // With a device the rendered samples carry the sound to its end: two blocks are 0.2 s, twice
    // its length.
    if (device) {
      EXPECT_GT(Loudness(), 0.1);
      Loudness();
    }
    // Without a device the clock has to do it: 0.06 s is short of the 0.1 s sound, and the five
    // frames after that bring it to 0.16 s.
    Step(3, 0.02);
    EXPECT_TRUE(device || ended.empty()) << "the clock has not reached the end yet";
    Step(5, 0.02);
    EXPECT_THAT(ended, testing::ElementsAre(id)) << device;
    EXPECT_EQ(SoundEngine::PlayingCount(), 0);
  }
}

TEST_F(SoundEngineTest, SuspendSilencesEverythingUntilWakeUp) {
  const double full = LoudnessOf("Play_Loud");
  SceneObject& object = SceneObject::Create("Source");
  auto& source = object.AddComponent<AudioSource>();
  // The same sine as "loud.wav", started before anything is rendered, so source and event run in
  // phase and add up to twice the loudness. Out of phase they would give less.
  source.clip = AudioClip::Decode(test::SineWav(1, 0.5, kRate));
  source.loop = true;
  source.Play();
  const PlayingId id = SoundEngine::PostEvent("Play_Loud", kEmitter);
  Step();
  EXPECT_NEAR(Loudness() / full, 2.0, 0.05);
  SoundEngine::Suspend();
  Step(10);
  EXPECT_EQ(Loudness(), 0);
  // Suspending pauses the event without ending it, so its id stays valid and the sound goes on
  // after WakeUp.
  EXPECT_TRUE(SoundEngine::IsPlaying(id));
  SoundEngine::WakeUp();
  Step();
  EXPECT_NEAR(Loudness() / full, 2.0, 0.05);
}

// Moves one fully spatial source away from a listener and compares its loudness with an event that
// has no position.
TEST_F(SoundEngineTest, PlainSourcesRollOffWithTheDistanceFromTheListener) {
  const double full = LoudnessOf("Play_Loud");
  SceneObject::Create("Listener").AddComponent<AudioListener>();
  SceneObject& object = SceneObject::Create("Source");
  auto& source = object.AddComponent<AudioSource>();
  source.clip = AudioClip::Decode(test::SineWav(1, 0.5, kRate));
  source.loop = true;
  source.spatialBlend = 1;
  source.minDistance = 2;
  source.maxDistance = 10;
  struct Case {
    AudioRolloffMode mode;
    float distance;
    double expected;
  };
  // Between 2 and 10, linear gives (10 - 6) / (10 - 2) = 0.5 at 6 and nothing at 12. Logarithmic
  // gives 2 / 8 = 0.25 at 8, and stays at full volume at 1, which is nearer than the minimum
  // distance.
  for (const Case& row : {Case{AudioRolloffMode::Linear, 6, 0.5}, Case{AudioRolloffMode::Linear, 12, 0},
                          Case{AudioRolloffMode::Logarithmic, 1, 1}, Case{AudioRolloffMode::Logarithmic, 8, 0.25}}) {
    source.rolloffMode = row.mode;
    object.GetTransform().SetPosition({row.distance, 0, 0});
    source.Play();
    Step();
    EXPECT_NEAR(Loudness() / full, row.expected, 0.02) << row.distance;
    // Stopped so that the next row is measured alone.
    source.Stop();
  }
  EXPECT_NEAR(source.clip->Length(), 1.0, 1e-6);
}

TEST_F(SoundEngineTest, CountsBanksAndRefusesWhatIsCorrupt) {
  // SetUp has loaded the bank once, so this second load only raises its count to 2.
  EXPECT_TRUE(SoundEngine::LoadBank("Main"));
  EXPECT_EQ(SoundEngine::BankCount("Main"), 2);
  SoundEngine::UnloadBank("Main");
  SoundEngine::UnloadBank("Main");
  // One unload more than there were loads, and then a bank that was never loaded: both must pass
  // without harm.
  SoundEngine::UnloadBank("Main");
  SoundEngine::UnloadBank("Absent");
  // After the pending unloads have run, the bank's events are unknown and posting one gives
  // kNoPlayingId.
  SoundEngine::PerformPendingUnloads();
  EXPECT_EQ(SoundEngine::PostEvent("Play_Loud", kEmitter), SoundEngine::kNoPlayingId);

  // Each bank fails in its own way: JSON that breaks off, an unknown action, a WAV cut to 60
  // bytes, an Ogg with nothing but its tag, a damaged Ogg, and a sound path that leaves the
  // folder.
  data.Write("banks/Broken.bank.json", "{ \"events\": ");
  data.Write("banks/Odd.bank.json", R"({ "events": { "Play": [ { "jump": "x.wav" } ] } })");
  data.Write("banks/Cut.bank.json", R"({ "events": { "Play": [ { "play": "cut.wav" } ] } })");
  data.Write("banks/cut.wav", test::SineWav(0.1, 0.5).substr(0, 60));
  data.Write("banks/Noise.bank.json", R"({ "events": { "Play": [ { "play": "noise.ogg" } ] } })");
  data.Write("banks/noise.ogg", "OggS and then nothing that decodes");
  data.Write("banks/Damaged.bank.json", R"({ "events": { "Play": [ { "play": "damaged.ogg" } ] } })");
  data.Write("banks/damaged.ogg", DamagedOgg());
  data.Write("banks/Escape.bank.json", R"({ "events": { "Play": [ { "play": "../../secret.wav" } ] } })");
  for (const char* bank : {"Broken", "Odd", "Cut", "Noise", "Damaged", "Escape"}) {
    EXPECT_FALSE(SoundEngine::LoadBank(bank)) << bank;
    // Exactly one error per bank, and it names the bank.
    EXPECT_EQ(TakeError(std::string("the sound bank \"") + bank + "\" cannot be loaded"), 1) << bank;
  }
  EXPECT_FALSE(SoundEngine::LoadBank("Missing"));
  // The file does exist at this path, so it is the name with its "../" that is turned down. It is
  // reported like a missing bank.
  EXPECT_FALSE(SoundEngine::LoadBank("../banks/Main"));
  EXPECT_EQ(Logged("there is no sound bank"), 2);
  // "Play" was declared in several of the refused banks, and none of them may leave it behind.
  EXPECT_EQ(SoundEngine::PostEvent("Play", kEmitter), SoundEngine::kNoPlayingId);
}

TEST_F(SoundEngineTest, FindsBanksAmongTheBuiltInResources) {
  data.Write("Resources/Audio/Hub.bank.json",
             R"({ "events": { "Play_Hub": [ { "play": "hub.wav", "loop": true } ] } })");
  // Half the amplitude of "loud.wav", hence the ratio of 0.5.
  data.Write("Resources/Audio/hub.wav", test::SineWav(1, 0.25, kRate));
  data.Write("Resources/Audio/Bad.bank.json", R"({ "events": { "Play": [ { "play": "absent.wav" } ] } })");
  const double full = LoudnessOf("Play_Loud");
  ASSERT_TRUE(SoundEngine::LoadBank("Hub"));
  EXPECT_NEAR(LoudnessOf("Play_Hub") / full, 0.5, 0.02);
  EXPECT_FALSE(SoundEngine::LoadBank("Bad"));
  EXPECT_EQ(TakeError("Bad"), 1);
}

TEST(AudioClipTest, DecodesWavLayoutsAndRefusesOthers) {
  const Ref<AudioClip> clip = AudioClip::Decode(test::SineWav(0.5, 0.5, 22050));
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_NEAR(clip->Length(), 0.5, 1e-4);
  // The length of 16 is given because the zeros inside would end a plain C string early. The
  // inputs are empty, a bare tag, a header that stops in its format chunk, and another format.
  for (const std::string& bytes : {std::string(), std::string("RIFF"), std::string("RIFF\x10\0\0\0WAVEfmt ", 16),
                                   std::string("ID3 not a sound")}) {
    EXPECT_THAT(test::ErrorOf([&] { AudioClip::Decode(bytes); }), testing::Not(testing::IsEmpty()));
  }
}

TEST(AudioClipTest, DecodesOggVorbis) {
  struct Case {
    double seconds;
    int rate, channels;
  };
  for (const Case& each : {Case{0.1, 22050, 1}, Case{0.5, 48000, 2}, Case{1.5, 8000, 1}}) {
    const Ref<AudioClip> clip = AudioClip::Decode(test::SineOgg(each.seconds, 0.5, each.rate, each.channels));
    EXPECT_EQ(clip->Frequency(), each.rate);
    EXPECT_EQ(clip->Channels(), each.channels);
    // Frames are counted per channel: half a second at 48000 Hz is 24000, in stereo too.
    EXPECT_EQ(clip->Frames(), std::lround(each.seconds * each.rate));
    double sum = 0;
    for (const int16_t sample : clip->Samples()) sum += (sample / 32767.0) * (sample / 32767.0);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. The tolerance leaves room
    // for Vorbis being lossy.
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(clip->Samples().size())), 0.5 / std::sqrt(2), 0.03);
  }
}

TEST(AudioClipTest, RefusesDamagedOggWithAnError) {
  for (int value = 0; value < 256; ++value) {
    const std::string bytes = DamagedOgg(static_cast<char>(value));
    // One of the 256 values is the byte that was there before; that file is whole and would
    // decode.
    if (bytes == test::SineOgg(0.1, 0.5, 22050)) continue;
    EXPECT_EQ(test::ErrorOf([&] { AudioClip::Decode(bytes); }), "the Ogg Vorbis stream cannot be decoded") << value;
  }
  // Any one byte changed, or the file cut anywhere, gives a clip or an error.
  const std::string whole = test::SineOgg(0.2, 0.5, 22050, 2);
  int refused = 0;
  for (size_t at = 0; at < whole.size(); ++at) {
    std::string changed = whole;
    // XOR with a nonzero constant changes the byte whatever it was, so no round tests the intact
    // file.
    changed[at] = static_cast<char>(changed[at] ^ 0x5A);
    for (const std::string& bytes : {changed, whole.substr(0, at)}) {
      try {
        const Ref<AudioClip> clip = AudioClip::Decode(bytes);
        EXPECT_EQ(clip->Channels(), 2) << at;
        // The whole sound has 0.2 * 22050 = 4410 frames. The looser bound allows for odd results
        // but catches a damaged length that is taken at its word.
        EXPECT_LE(clip->Frames(), 22050) << at;
      } catch (const Error&) {
        ++refused;
      }
    }
  }
  // Guards the test itself: if nothing were refused, the loop would have proved little.
  EXPECT_GT(refused, 0);
}

TEST(AudioClipTest, RefusesSoundsLongerThanTheLimit) {
  // One second of mono at 8000 Hz is exactly 8000 samples, so the limit is inclusive: 8000 passes
  // and 7999 is refused.
  for (const std::string& bytes : {test::SineWav(1, 0.5, 8000), test::SineOgg(1, 0.5, 8000)}) {
    EXPECT_EQ(AudioClip::Decode(bytes, 8000)->Frames(), 8000);
    EXPECT_EQ(test::ErrorOf([&] { AudioClip::Decode(bytes, 7999); }), "the sound holds more than 7999 samples");
  }
}

}  // namespace
}  // namespace engine
