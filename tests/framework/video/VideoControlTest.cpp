/*
 * Drives a VideoControl through a playable file, requests that fail, and an object with no player,
 * and judges it by the image's colour and texture, the codes given to the finish callback, and the
 * log. The fixture builds the scene and gathers the codes in `finished`; each test then starts a
 * play and steps the clock.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "framework/video/VideoControl.h"
#include "support/ClientTest.h"
#include "support/VideoFile.h"

namespace pz::framework {
namespace {

class VideoControlTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    test::WriteTestVideo(persistent / "Intro.mp4", 5);
    engine::SceneObject& root = engine::SceneObject::Create("Video");
    engine::SceneObject& screen = engine::SceneObject::Create("Screen", root.GetTransform());
    screen.AddComponent<engine::VideoPlayer>();
    surface = screen.AddComponent<engine::RawImage>();
    // Added last, when the player and the image already sit on the object below it.
    control = root.AddComponent<VideoControl>();
    control->RegisterPlayFinish([this](int code) { finished.push_back(code); });
  }

  engine::Handle<VideoControl> control;
  engine::Handle<engine::RawImage> surface;
  std::vector<int> finished;
};

TEST_F(VideoControlTest, KeepsTheSurfaceBlackForTheDelayThenFadesItIn) {
  control->VideoPlay(2, "Intro.mp4", true, 0.5f);
  // With a delay of 0.5 s, 0.48 s is still black; at 0.65 s the red is part of the way up, and by
  // 0.85 s it is full.
  StepSeconds(0.48);
  EXPECT_EQ(surface->GetColor(), engine::Color(0, 0, 0, 1));
  StepSeconds(0.17);
  EXPECT_GT(surface->GetColor().r, 0.2f);
  EXPECT_LT(surface->GetColor().r, 0.8f);
  StepSeconds(0.2);
  EXPECT_EQ(surface->GetColor(), engine::Color(1, 1, 1, 1));
  // A finish ends the wait too, since the short clip may be over before a poll sees it playing.
  ASSERT_TRUE(WaitUntil([&] { return control->vedio->IsPlaying() || !finished.empty(); }));
  EXPECT_EQ(surface->GetTexture(), control->vedio->GetTexture()) << "the surface shows the video";
}

TEST_F(VideoControlTest, TheEndAndAFailureBothCallBackWithOne) {
  control->VideoPlay(2, "Intro.mp4", true, 0);
  ASSERT_TRUE(WaitUntil([&] {
    Step(1, 0.1);
    return !finished.empty();
  }));
  EXPECT_THAT(finished, testing::ElementsAre(1));

  struct Case {
    int type;
    const char* path;
  };
  for (const Case& row : {Case{2, "Missing.mp4"}, Case{1, "Intro.mp4"}, Case{2, "../Intro.mp4"}}) {
    // Codes and log lines pile up across the rows, so both are emptied for each row to count its
    // own.
    finished.clear();
    ClearLog();
    control->VideoPlay(row.type, row.path, false, 0);
    ASSERT_TRUE(WaitUntil([&] { return !finished.empty(); })) << row.path;
    EXPECT_THAT(finished, testing::ElementsAre(1));
    EXPECT_EQ(Logged("video error 100"), 1) << row.path;
  }
}

TEST_F(VideoControlTest, DoesNothingWithoutAPlayer) {
  engine::SceneObject& bare = engine::SceneObject::Create("Bare");
  auto& lonely = bare.AddComponent<VideoControl>();
  lonely.RegisterPlayFinish([this](int code) { finished.push_back(code); });
  lonely.VideoPlay(2, "Intro.mp4", true, 0.25f);
  // 0.9 s is past the 0.25 s asked for but short of the full second; 1.2 s is past both.
  StepSeconds(0.9);
  EXPECT_EQ(lonely.curTime, 0);
  StepSeconds(0.3);
  EXPECT_THAT(finished, testing::IsEmpty());
  EXPECT_GT(lonely.curTime, 0) << "the fade runs on its own, a second after the start";
}

}  // namespace
}  // namespace pz::framework
