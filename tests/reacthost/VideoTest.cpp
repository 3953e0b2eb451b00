/*
 * Plays a small generated clip in a video view and checks the render target, the props, the
 * commands and the events sent to JavaScript. Commands go through the view to its player, which
 * prepares, seeks and ends over several frames, so the tests wait on a condition before they read
 * the result. Calls into JavaScript pile up in the host's jsCalls, which a test clears before a
 * step whose events it wants to count.
 */
#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "reacthost/WidgetPage.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/views/widgets/ReactVideo.h"
#include "support/VideoFile.h"

namespace reacthost {
namespace {

using engine::Value;
using test::MapOf;
using test::Tags;
using testing::ElementsAre;

/// A video view 300 by 200 over a clip of 30 frames at 10 a second.
class VideoTest : public test::WidgetPage {
 protected:
  std::vector<engine::Ref<ViewManager>> Managers() override { return {engine::New<ReactVideoManager>()}; }
  void SetUp() override {
    WidgetPage::SetUp();
    // The clip has to be on disk before the view is placed, because the source prop names it at
    // once.
    test::WriteTestVideo(data / "clip.mp4");
    Place(2, "ZevVideo", MapOf({{"width", 300}, {"height", 200}, {"source", data / "clip.mp4"}}));
  }
  // The cast is unchecked and holds because tag 2 is placed as a "ZevVideo" in SetUp.
  ReactVideo& Video() { return static_cast<ReactVideo&>(View(2)); }
  engine::VideoPlayer& Player() { return *Video().GetPlayer(); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // A promise's answer is listed by its callback id, such as "7", and an event by its name,
    // which is the second argument after the view's tag. Any other call needs at least two
    // arguments as well.
    for (const auto& call : host->jsCalls)
      names.push_back(call.module == "callback" ? call.method : call.args.at(1).AsText());
    return names;
  }
};

TEST_F(VideoTest, DrawsIntoATargetTwiceItsSize) {
  EXPECT_EQ(host->Logged("videoPlayer url is: " + (data / "clip.mp4")), 1);
  const engine::Ref<engine::Texture> first = Video().GetTarget();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 600);
  EXPECT_EQ(first->Height(), 400);
  EXPECT_EQ(Player().targetTexture, first);
  EXPECT_EQ(View(2).GetGameObject().GetComponent<engine::RawImage>()->GetTexture(), first);
  Update(2, "ZevVideo", MapOf({{"height", 200}, {"opacity", 0.5}}));
  // Setting a size prop to the value it already has must not make a new target, as the player and
  // the image both hold the old one.
  EXPECT_EQ(Video().GetTarget(), first) << "the same size keeps it";
  Update(2, "ZevVideo", MapOf({{"width", 320}}));
  EXPECT_NE(Video().GetTarget(), first);
  EXPECT_EQ(Video().GetTarget()->Width(), 640);
  // No texture is wider than the largest side, so a view of more than half of it draws into a target of that side.
  Update(2, "ZevVideo", MapOf({{"width", 5000}}));
  EXPECT_EQ(Video().GetTarget()->Width(), engine::Bitmap::kLargestSide);
  // Each side is limited by itself: the height is still twice 200, so the target no longer has the
  // view's proportions.
  EXPECT_EQ(Video().GetTarget()->Height(), 400);
  EXPECT_EQ(Player().targetTexture, Video().GetTarget());
  EXPECT_FALSE(Player().playOnAwake);
  EXPECT_EQ(Player().GetTargetAudioSource(0).Get(), Video().GetAudioSource().Get());
}

TEST_F(VideoTest, PropsOutsideTheirRangesAreLoggedAndIgnored) {
  struct Case {
    const char* prop;
    Value value;
    const char* log;  // empty when it applies
  };
  // The rows run in order on one view, so each refused value meets the accepted one before it.
  // Both ends of the rate's range, 0 and 10, are accepted.
  const Case cases[] = {
      {"rate", 0, ""},
      {"rate", 10, ""},
      {"rate", 10.5, "rate 10.5 is not in the right range"},
      {"volume", 1, ""},
      {"volume", 1.2, "volume 1.2 is not in the right range"},
      {"outPut", 3, "outPut 3"},
      {"resizeMode", 6, "resizeMode 6"},
      {"resizeMode", 5, ""},
      {"freshRate", 30, ""},
      {"freshRate", 0, "freshRate 0"},
      {"freshRate", 31, "freshRate 31"},
  };
  for (const Case& each : cases) {
    // Only the growth of the count matters, so lines from earlier rows or from SetUp don't disturb
    // the check.
    const int before = each.log[0] ? host->Logged(each.log) : 0;
    Update(2, "ZevVideo", MapOf({{each.prop, each.value}}));
    if (each.log[0]) {
      EXPECT_EQ(host->Logged(each.log), before + 1) << each.prop << " " << each.value.ToString();
    }
  }
  // These are the last accepted values of the table: the refused 10.5, 1.2, 6, 0 and 31 left no
  // trace.
  EXPECT_EQ(Player().GetPlaybackSpeed(), 10);
  EXPECT_EQ(Player().GetDirectAudioVolume(0), 1);
  EXPECT_EQ(Player().aspectRatio, engine::VideoAspectRatio::Stretch);
  EXPECT_EQ(Video().freshRate, 30) << "the previous interval stays";
  Update(2, "ZevVideo", MapOf({{"outPut", 1}, {"muted", true}, {"repeat", true}, {"volume", 0.25}}));
  EXPECT_EQ(Player().audioOutputMode, engine::VideoAudioOutputMode::AudioSource);
  EXPECT_TRUE(Video().GetAudioSource()->mute);
  EXPECT_TRUE(Player().isLooping);
  EXPECT_TRUE(Video().GetAudioSource()->loop);
  // 0.25 has an exact float value, so plain equality is enough.
  EXPECT_EQ(Video().GetAudioSource()->volume, 0.25f);
  Update(2, "ZevVideo", MapOf({{"outPut", 2}}));
  EXPECT_EQ(Player().audioOutputMode, engine::VideoAudioOutputMode::Direct);
}

TEST_F(VideoTest, PlaysSeeksReportsProgressAndEnds) {
  Command(2, "play");
  ASSERT_TRUE(WaitUntil([&] { return Player().IsPlaying(); })) << "prepared, then played";
  EXPECT_THAT(Names(), ElementsAre("onPlay"));
  EXPECT_EQ(host->Logged("OnEvent eventName onPlay"), 1);
  // The picture reaches the texture that the view shows.
  const engine::Color32 centre = engine::Color32::From(Video().GetTarget()->GetPixel(300, 200));
  // The point read is the centre of the 600 by 400 target. The tolerance leaves room for colour
  // lost in encoding the clip.
  EXPECT_NEAR(centre.g, test::TestVideoColor(0).g, 8);

  // Callback 7 resolves the promise and 8 rejects it.
  const auto promise = engine::New<Promise>(engine::New<Callback>(7), engine::New<Callback>(8));
  manager->dispatchViewManagerCommandAsync(2, "isPlaying", Value::List(), promise);
  manager->OnBatchComplete();
  // Ten playing frames make one progress event.
  host->jsCalls.clear();
  // The answer to isPlaying is expected among the calls of these frames, after the clear above, so
  // it does not come within the batch that asked.
  Step(10, 0.01);
  ASSERT_THAT(Names(), testing::Contains("onProgress"));
  ASSERT_THAT(Names(), testing::Contains("7"));
  for (const auto& call : host->jsCalls) {
    if (call.method == "7") {
      EXPECT_EQ(Value(call.args).ToString(), "[true]");
    }
    // The size and type are checked first, since the callback's call has a single argument that is
    // no text.
    if (call.args.size() > 1 && call.args[1].IsText() && call.args[1].AsText() == "onProgress") {
      // 30 frames at 10 a second last 3 seconds.
      EXPECT_NEAR(call.args[2]["playableDuration"].AsFloat(), 3, 1e-4);
    }
  }
  EXPECT_EQ(Sent("onProgress"), 1);

  host->jsCalls.clear();
  Command(2, "seek", {2.5});
  ASSERT_TRUE(WaitUntil([&] { return Sent("onSeek") == 1; }));
  // One picture lasts 0.1 s, so a seek may land a picture away from the time asked for.
  EXPECT_NEAR(Player().GetTime(), 2.5, 0.11);
  // The condition moves the clock itself, 0.05 s a try, to play through the half second left after
  // 2.5.
  ASSERT_TRUE(WaitUntil([&] {
    Step(1, 0.05);
    return Sent("onEnd") == 1;
  }));
  EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(VideoTest, AnErrorWithoutAMessageHasNoPayload) {
  Player().errorReceived(Player(), "");
  Player().errorReceived(Player(), "decode");
  // The message travels under "value"; without one the event has just the tag and the name.
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onError"])", R"([2,"onError",{"value":"decode"}])"));

  // A file that is no video ends in an error event from the player.
  data.Write("junk.mp4", "this is no video at all");
  host->jsCalls.clear();
  Update(2, "ZevVideo", MapOf({{"source", data / "junk.mp4"}}));
  Command(2, "play");
  ASSERT_TRUE(WaitUntil([&] { return Sent("onError") == 1; }));
  EXPECT_THAT(Events().back(), testing::HasSubstr(R"("onError",{"value":)"));
  TakeError("junk.mp4");
}

/// The same page, drawn.
class VideoPixelTest : public VideoTest {
 protected:
  // The output is chosen in the constructor because SetUp, which runs later, already builds the
  // page.
  VideoPixelTest() { environment.output = engine::Output::Headless; }
};

TEST_F(VideoPixelTest, ThePlayingPictureShowsOnThePage) {
  Command(2, "play");
  ASSERT_TRUE(WaitUntil([&] { return Player().IsPlaying(); }));
  // At 10 pictures a second, three steps of 0.1 s move the clip on by about three pictures.
  Step(3, 0.1);
  const int frame = static_cast<int>(Player().GetFrame());
  // Without this check a player stuck on its first picture would pass, as the colours below are
  // compared with whichever frame the player reports.
  ASSERT_GT(frame, 0) << "past the first picture";
  // The view's middle, on a screen whose y goes up.
  const engine::Color32 pixel = engine::ScreenCapture::Read().At(150, 200);
  EXPECT_NEAR(pixel.r, test::TestVideoColor(frame).r, 10) << "frame " << frame;
  EXPECT_NEAR(pixel.g, test::TestVideoColor(frame).g, 10) << "frame " << frame;
}

}  // namespace
}  // namespace reacthost
