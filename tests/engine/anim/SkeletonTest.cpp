/*
 * Plays a two-bone figure on a stepped clock and checks where its bones end up and which callbacks
 * fire. The fixture writes the figure as a resource, loads it onto a SkeletonAnimation and logs
 * completions, so a test sets tracks, steps, and then reads bone positions or the log. Other tests
 * feed in broken JSON and drive the same component from Lua.
 */
#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

// Resumes one character after the last hit, so overlapping occurrences would count too.
int Count(const std::string& text, std::string_view part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

constexpr std::string_view kFigure = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "rotation": 90}],
  "attachments": {"sleeve": {"width": 1, "height": 0.2, "color": [1, 0, 0, 1]}},
  "slots": [{"name": "sleeve", "bone": "arm", "attachment": "sleeve"}],
  "animations": {
    "swing": {"bones": {"root": {"rotate": [[0, 0], [1, 90]]}}},
    "lift": {"bones": {"arm": {"translate": [[0, 0, 0], [0.5, 0, 3]]}}},
    "hold": {"duration": 0.25, "bones": {"root": {"rotate": [[0, 45]]}}, "events": [{"time": 0.1, "name": "tap"}]}
  }})";

class Skeletons : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Must be on disk before the Load below asks for it.
    data.Write("Resources/Figures/hero.skeleton.json", std::string(kFigure));
    skeleton = SceneObject::Create("Hero").AddComponent<SkeletonAnimation>();
    skeleton->SetData(Resources::Load<SkeletonData>("Figures/hero"));
    skeleton->AddCompleteHandler(
        [this](int track, const std::string& name) { completions += std::to_string(track) + ":" + name + " "; });
  }

  Handle<SkeletonAnimation> skeleton;
  // One "track:name " per completion, in the order they arrive.
  std::string completions;
};

TEST_F(Skeletons, BonesFollowTheirParentsThroughTheAnimation) {
  EXPECT_TRUE(Approximately(skeleton->BoneWorldPosition("arm"), {2, 0}));
  skeleton->SetAnimation(0, "swing", false);
  // Half of the swing puts the root at 45 degrees, so the arm is at 2 * (cos 45, sin 45) and its
  // world rotation is 45 + 90 = 135.
  Step(25, 0.02);
  EXPECT_TRUE(Approximately(skeleton->BoneWorldPosition("arm"), {std::sqrt(2.0f), std::sqrt(2.0f)}));
  EXPECT_NEAR(skeleton->BoneWorldRotation("arm"), 135, 1e-3f);
  Step(30, 0.02);
  EXPECT_TRUE(Approximately(skeleton->BoneWorldPosition("arm"), {0, 2})) << "held at the end";
  EXPECT_EQ(completions, "0:swing ");
}

TEST_F(Skeletons, TracksPlayAtOnceQueueAndCompleteEveryLap) {
  skeleton->SetAnimation(0, "swing", true);
  skeleton->SetAnimation(1, "hold", true);
  skeleton->SetAnimation(2, "lift", false);
  // After 0.52 s "hold" has lapped at 0.25 and 0.5, "lift" has ended and "swing" is still in its
  // first lap. The arm's local (2, 3), turned by 45 degrees, gives (-1, 5) times the root of 0.5.
  Step(26, 0.02);
  // Track 1 overrides the root's turn from track 0; track 2 lifts the arm along the turned root.
  EXPECT_TRUE(Approximately(skeleton->BoneWorldPosition("arm"), {-std::sqrt(0.5f) * 1, std::sqrt(0.5f) * 5}))
      << skeleton->BoneWorldPosition("arm").x << " " << skeleton->BoneWorldPosition("arm").y;
  EXPECT_EQ(Count(completions, "1:hold"), 2) << completions;
  EXPECT_EQ(Count(completions, "2:lift"), 1) << completions;
  EXPECT_EQ(Count(completions, "0:"), 0) << completions;

  completions.clear();
  skeleton->ClearTracks();
  skeleton->SetAnimation(0, "hold", false);
  skeleton->AddAnimation(0, "swing", true);
  // 0.3 s carries the track past the end of "hold" and into the queued "swing".
  Step(15, 0.02);
  EXPECT_EQ(completions, "0:hold ");
  EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "swing");

  std::string heard;
  skeleton->AddEventHandler([&](int track, const std::string& name) { heard += std::to_string(track) + name + " "; });
  skeleton->SetAnimation(4, "hold", true);
  Step(30, 0.02);  // 0.6 s: laps at 0.25 and 0.5, taps at 0.1, 0.35 and 0.6
  // The tap at 0.6 falls right on the last step, where rounding may put it on either side.
  EXPECT_GE(Count(heard, "4tap"), 2) << heard;
  EXPECT_LE(Count(heard, "4tap"), 3) << heard;
  skeleton->ClearTracks();
  completions.clear();

  EXPECT_THROW(skeleton->SetAnimation(0, "fly", true), Error);
  skeleton->Initialize(true);
  skeleton->SetAnimation(0, "hold", false);
  // "hold" does end within these 0.4 s, so an empty log means that nobody was listening.
  Step(20, 0.02);
  EXPECT_EQ(completions, "") << "starting over drops the handlers";
}

TEST_F(Skeletons, ABrokenSkeletonIsRefused) {
  // In turn: no bones, an unknown parent, a slot on an unknown bone, an animation of an unknown
  // bone, and a key with a time but no angle.
  for (const char* json : {R"({"bones": []})", R"({"bones": [{"name": "a", "parent": "b"}]})",
                           R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
                           R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"q": {}}}}})",
                           R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[0]]}}}}})"}) {
    EXPECT_THROW(SkeletonData::FromJson(ParseJson(json), nullptr), Error) << json;
  }
}

TEST_F(Skeletons, ScriptsPlayTracksAndHearCompletions) {
  // "heard" is a Lua global, so that the later chunk can read it.
  Lua(R"(
    local hero = engine.SceneObject.Find("Hero"):GetComponent("engine.SkeletonAnimation")
    heard = ""
    hero:AddCompleteHandler(function(track, name) heard = heard .. track .. name end)
    hero:SetAnimation(3, "hold", false))");
  Step(15, 0.02);
  EXPECT_EQ(Lua<std::string>("return heard"), "3hold");
  EXPECT_NE(
      LuaError(
          R"(engine.SceneObject.Find("Hero"):GetComponent("engine.SkeletonAnimation"):SetAnimation(0, "fly", true))"),
      "");
}

}  // namespace
}  // namespace engine
