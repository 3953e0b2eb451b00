/*
 * Checks the components that play animation from sprite frames, timelines, sampled clips and
 * skeletons. The first fixture builds an inactive figure with three distinguishable frames; a test
 * configures a player on it, activates it and records which frames the image shows as time is
 * stepped. Clips sampled by hand advance only by the time passed to UpdateAnimation, so their
 * results can be worked out exactly. The second fixture supplies frames from sprite bundles and
 * checks that a bundle is released once it has been replaced or its component is destroyed.
 */
#include "game/scenefx/FrameAnimations.h"

#include <gmock/gmock.h>

#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Skeleton.h"
#include "engine/base/Json.h"
#include "engine/content/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/BattleContent.h"
#include "game/world/SceneCameras.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

using engine::SceneObject;

class FrameAnimations : public test::ClientTest {
 protected:
  /// An inactive object with an image, and three frames of 10, 20 and 30 pixels' width.
  SceneObject& Figure() {
    SceneObject& object = SceneObject::Create("Figure");
    // The object is returned inactive, so that a test can fill in a player's fields before it
    // wakes. The caller has to activate it.
    object.SetActive(false);
    object.AddComponent<engine::Image>();
    for (int width : {10, 20, 30}) {
      textures.push_back(engine::New<engine::Texture>(width, 4));
      // Frames are appended, so a second figure in one test needs the list cleared first, or its
      // player would get six frames.
      frames.push_back(engine::Sprite::Create(*textures.back()));
    }
    return object;
  }

  /// The frame that the image shows, or -1.
  int Shown(const SceneObject& object) const {
    const engine::Ref<engine::Sprite> sprite = object.GetComponent<engine::Image>()->GetSprite();
    for (size_t i = 0; i < frames.size(); ++i) {
      // Compares identity, not content: the image must hold the very sprite from the list.
      if (frames[i] == sprite) return static_cast<int>(i);
    }
    return -1;
  }

  /// The frames shown at each of `count` frames of 0.02 s.
  std::vector<int> Watch(const SceneObject& object, int count) {
    std::vector<int> shown;
    for (int frame = 0; frame < count; ++frame) {
      Step();
      // An index is added only when it differs from the last one, so eleven steps on frame 0 give
      // a single 0.
      if (shown.empty() || shown.back() != Shown(object)) shown.push_back(Shown(object));
    }
    return shown;
  }

  std::vector<engine::Ref<engine::Texture>> textures;
  std::vector<engine::Ref<engine::Sprite>> frames;
};

TEST_F(FrameAnimations, ASpriteAnimationLoopsForwardAndStopsBackwardAtItsStart) {
  SceneObject& object = Figure();
  auto& animation = object.AddComponent<HGUISpriteAnimation>();
  animation.SpriteFrames = frames;
  animation.AutoPlay = animation.Loop = true;
  object.SetActive(true);
  // Starting from frame 0, the picture changes at steps 11, 22, 33 and 44, which gives 0, 1, 2, 0,
  // 1.
  animation.SetSprite(0);
  // At 5 frames a second a frame lasts just over 0.2 s: 11 steps of 0.02.
  EXPECT_THAT(Watch(object, 11 * 4), testing::ElementsAre(0, 1, 2, 0, 1));
  EXPECT_EQ(object.GetComponent<engine::RectTransform>()->SizeDelta().x, 20) << "at the frame's own size";

  animation.Loop = false;
  // The animation stands on frame 1, so going backward it shows 1, then 0. Without looping it
  // stops there instead of wrapping to 2.
  animation.PlayReverse();
  EXPECT_THAT(Watch(object, 11 * 3), testing::ElementsAre(1, 0));
  EXPECT_FALSE(animation.IsPlaying) << "stopped after frame 0";
  // Valid indices are 0 to 2. Any other leaves the image as it is.
  for (const int index : {-1, 3, 100}) {
    animation.SetSprite(index);
    EXPECT_EQ(Shown(object), 0) << index;
  }
  // Rewind has to undo both the stop and the backward direction left by PlayReverse.
  animation.Rewind();
  EXPECT_TRUE(animation.IsPlaying);
  EXPECT_TRUE(animation.Foward);
  EXPECT_EQ(Lua<int>("return engine.SceneObject.Find('Figure'):GetComponent('HGUISpriteAnimation').FrameCount"), 3);
}

TEST_F(FrameAnimations, ASimpleAnimatorShowsAFramePerFrameTimeAndStopsOnTheLastWithoutLoop) {
  for (const bool loop : {true, false}) {
    SceneObject& object = Figure();
    auto& animator = object.AddComponent<UIAnimator>();
    animator.animClips = frames;
    animator.frameRate = 8;  // a frame every seventh step of 0.02 s
    animator.loop = loop;
    animator.isPlayrAwake = true;
    object.SetActive(true);
    // A frame lasts 1/8 = 0.125 s; six steps make 0.12 and seven 0.14. In 45 steps the frame
    // therefore changes six times, which is two rounds and the start of a third when looping.
    const std::vector<int> shown = Watch(object, 45);
    if (loop) {
      EXPECT_THAT(shown, testing::ElementsAre(0, 1, 2, 0, 1, 2, 0));
    } else {
      EXPECT_THAT(shown, testing::ElementsAre(0, 1, 2));
      EXPECT_FALSE(animator.isPlaying);
    }
    frames.clear();
  }
}

TEST_F(FrameAnimations, TimelinesPlayByNameOnceOrLoopingAndFromATextAsset) {
  SceneObject& object = SceneObject::Create("Stage");
  object.SetActive(false);
  auto& director = object.AddComponent<engine::PlayableDirector>();
  director.playOnAwake = false;
  auto& play = object.AddComponent<TimeLinePlay>();
  for (const char* name : {"intro", "idle"}) {
    auto asset = engine::New<engine::TimelineAsset>();
    asset->name = name;
    asset->SetDuration(0.5f);
    play.timelineAsset.push_back(asset);
  }
  object.SetActive(true);
  // An unknown name must leave the director idle.
  play.Play("missing", true);
  EXPECT_FALSE(director.IsPlaying());
  Lua("engine.SceneObject.Find('Stage'):GetComponent('TimeLinePlay'):Play('idle', false)");
  EXPECT_EQ(director.playableAsset->name, "idle");
  StepSeconds(0.3);
  EXPECT_TRUE(director.IsPlaying());
  // 0.7 s in total, past the timeline's 0.5 s.
  StepSeconds(0.4);
  EXPECT_FALSE(director.IsPlaying()) << "once: it ends and stops";
  play.Play("intro", true);
  // 1.3 s covers more than two laps of 0.5 s, so a director that played only once would have
  // stopped by now.
  StepSeconds(1.3);
  EXPECT_TRUE(director.IsPlaying()) << "looping";

  SceneObject& engineObject = SceneObject::Create("Timeline");
  engineObject.SetActive(false);
  auto& timeline = engineObject.AddComponent<TimeLineEngine>();
  // The text is assigned while the object is inactive, so it is there when the component wakes.
  // Its numbers are written as strings.
  timeline.timelineData = engine::New<engine::TextAsset>();
  timeline.timelineData->bytes =
      R"({"PerFrameTime":"0.01","mGolbalScriptName":"","Nodes":[{"layer":"0","frame":"2","scriptName":"AddPlane"}]})";
  engineObject.SetActive(true);
  Step(40);
  EXPECT_EQ(Logged(" Hello Time line"), 1);
  EXPECT_EQ(timeline.mTimeline->FrameCursor(), 32);
}

TEST_F(FrameAnimations, AHandSampledClipThatIsMissingIsLoggedAndAnimationEventsReachTheirOwner) {
  SceneObject& object = SceneObject::Create("Unit");
  object.AddComponent<engine::Animation>();
  auto& player = object.AddComponent<PlayerAnimation>();
  player.Init();
  player.CrossFade("attack", 0.2f);
  // The message says that no matching animation clip was found for "attack".
  EXPECT_EQ(TakeError("attack 找不到对应的动画片段"), 1);
  player.UpdateAnimation(1, 1);
  EXPECT_EQ(player.m_curTime, 0) << "nothing to sample";

  int blacks = 0, overs = 0;
  auto& events = object.AddComponent<AnimEventMgr>();
  events.screenBlack = [&] { ++blacks; };
  events.ScreenBlack();
  events.AnimOver();
  EXPECT_EQ(blacks, 1);
  EXPECT_EQ(overs, 0);
  EXPECT_FALSE(object.ActiveSelf()) << "the end of the clip deactivates the object even without an action";
}

TEST_F(FrameAnimations, AHandSampledClipFollowsTheCallersTimeAndSpeedAndStopsOrLoopsAtItsEnd) {
  SceneObject& object = SceneObject::Create("Unit");
  auto& clips = object.AddComponent<engine::Animation>();
  // Both clips move x from 0 to 10 in one second with a constant slope, so x is ten times the
  // sampled time. Only "spin" loops.
  for (const char* name : {"walk", "spin"}) {
    const std::string loop = std::string(name) == "spin" ? R"("loop": true, )" : "";
    clips.AddClip(
        engine::AnimationClip::FromJson(engine::ParseJson(
            "{" + loop +
            R"("length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0, 10, 10], [1, 10, 10, 10]]}]})")),
        name);
  }
  auto& player = object.AddComponent<PlayerAnimation>();
  player.Init();
  const auto x = [&] { return object.GetTransform().LocalPosition().x; };

  player.CrossFade("walk", 0.2f);
  EXPECT_EQ(player.lastAnim, "walk");
  // 0.25 s at speed 2 is 0.5 s into the clip, hence x = 5. The clip began at 0, not at the 0.2
  // passed to CrossFade.
  player.UpdateAnimation(0.25f, 2);
  EXPECT_NEAR(x(), 5, 1e-4f) << "a quarter second at twice the speed";
  // This reaches exactly 1, the clip's length. Nothing is sampled there, so x keeps its 5.
  player.UpdateAnimation(0.5f, 1);
  EXPECT_NEAR(x(), 5, 1e-4f) << "the end of a clip that does not loop samples nothing";
  player.UpdateAnimation(0.1f, 1);
  EXPECT_EQ(player.m_curTime, 1) << "and stops sampling";
  player.StopAnim();
  EXPECT_EQ(player.m_curTime, 0.2f) << "from the cross-fade's time again";
  // Counting goes on from 0.2, so the sample is taken at 0.3 and x is 3.
  player.UpdateAnimation(0.1f, 1);
  EXPECT_NEAR(x(), 3, 1e-4f);

  player.CrossFade("spin", 0.1f);
  // 1.5 s overshoots the end. The time goes back to 0 and the surplus of 0.5 is dropped, so the
  // next 0.4 s gives x = 4.
  player.UpdateAnimation(1.5f, 1);
  EXPECT_EQ(player.m_curTime, 0) << "a looping clip starts over";
  player.UpdateAnimation(0.4f, 1);
  EXPECT_NEAR(x(), 4, 1e-4f);
}

TEST_F(FrameAnimations, ASkeletonOnTheScreenLoopsItsSecondAnimationFromTheStart) {
  auto skeleton = engine::New<engine::SkeletonData>();
  skeleton->bones.push_back({.name = "root"});
  skeleton->animations.push_back({.name = "animation_1", .duration = 1});
  skeleton->animations.push_back({.name = "animation_2", .duration = 0.5f});
  SceneObject& object = SceneObject::Create("Banner");
  object.SetActive(false);
  auto& animation = object.AddComponent<engine::SkeletonAnimation>();
  animation.SetData(skeleton);
  // The skeleton is assigned before the object is activated, because the component starts the
  // animation when it runs.
  object.AddComponent<SkeletonAnimation_UI>().skeletonAnim = animation;
  object.SetActive(true);
  Step();
  const engine::Ref<engine::TrackEntry> entry = animation.GetCurrent(0);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->AnimationName(), "animation_2");
  EXPECT_TRUE(entry->loop);
  // 1.2 s is more than two laps of 0.5 s. The same entry must still be current, so looping does
  // not queue a new one.
  StepSeconds(1.2);
  EXPECT_EQ(animation.GetCurrent(0), entry) << "still the same entry, lap after lap";
}

/// Sprite bundles in the read-only folder, each picture one frame.
class SpriteBundles : public figures::BattleContent {
 protected:
  static engine::BundleFile::Member Picture(std::string path, int width) {
    const engine::Bitmap bitmap{width, 4, std::vector<engine::Color32>(static_cast<size_t>(width) * 4, {9, 9, 9, 255})};
    return {{.path = std::move(path), .bytes = engine::EncodePng(bitmap)}};
  }

  // The test switches bundle mode off partway through; the switch is static and would carry over
  // to later tests.
  void TearDown() override { pz::framework::AssetLoaderHelper::isUseBundle = true; }
};

TEST_F(SpriteBundles, FramesByNameAddUpAndTheBundleLoadedBeforeIsLetGo) {
  bundles.Add("frames_a", {Picture("Frames/a1.png", 10), Picture("Frames/a2.png", 20)});
  bundles.Add("frames_b", {Picture("Frames/b1.png", 30)});
  Begin();
  SceneObject& object = SceneObject::Create("Flag");
  const engine::Handle<engine::Image> image = object.AddComponent<engine::Image>();
  auto& animation = object.AddComponent<HGUISpriteAnimation>();
  // Tells whether the bundle is still in the cache, which is how the test sees its release.
  const auto pooled = [](const char* name) {
    return static_cast<bool>(pz::framework::AssetBundleHelper::Inst().GetAssetBundleObjectFromCache(name));
  };

  animation.SetSpriteByName("ignored in bundle mode", "frames_a");
  ASSERT_EQ(animation.FrameCount(), 2);
  EXPECT_EQ(image->GetSprite(), animation.SpriteFrames[0]) << "frame 0 is shown";
  EXPECT_TRUE(pooled("frames_a"));
  // Loading from a second bundle appends its frame to the two already there, while the component
  // now holds only the newer bundle.
  Lua("engine.SceneObject.Find('Flag'):GetComponent('HGUISpriteAnimation'):SetSpriteByName('', 'frames_b')");
  EXPECT_EQ(animation.FrameCount(), 3) << "the frames of both bundles";
  EXPECT_EQ(animation.bundleName, "frames_b");
  // The release is delayed, so the test steps until it happens instead of expecting it at once.
  EXPECT_TRUE(StepUntil([&] { return !pooled("frames_a"); })) << "the first bundle is released after its delay";
  EXPECT_TRUE(pooled("frames_b"));
  engine::Destroy(object);
  EXPECT_TRUE(StepUntil([&] { return !pooled("frames_b"); })) << "and the last one with the component";

  // Outside bundle mode the frames are the sprites of the resource of that name.
  pz::framework::AssetLoaderHelper::isUseBundle = false;
  data.Write("Resources/Sheets/flag.png", engine::EncodePng({4, 4, std::vector<engine::Color32>(16)}));
  SceneObject& plain = SceneObject::Create("Plain");
  plain.AddComponent<engine::Image>();
  auto& frames = plain.AddComponent<HGUISpriteAnimation>();
  // The name is the path below Resources without its extension.
  frames.SetSpriteByName("Sheets/flag", "");
  EXPECT_EQ(frames.FrameCount(), 1);
}

}  // namespace
}  // namespace vesk
