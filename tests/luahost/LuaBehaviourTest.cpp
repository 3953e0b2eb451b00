#include <gmock/gmock.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Skeleton.h"
#include "engine/base/Json.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "luahost/LuaBehaviour.h"
#include "support/ClientTest.h"

namespace {

using engine::Handle;
using engine::SceneObject;
using pz::framework::LuaBehaviour;
using test::ClientTest;

/// A panel with a button "Ok", a button "Twin" twice (the second under "Box"), and a script callback that notes
/// every click in the global `clicks`.
class LuaBehaviourTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    panel = &SceneObject::Create("Panel");
    ok = &SceneObject::Create("Ok", &panel->GetTransform()).AddComponent<engine::Button>();
    firstTwin = &SceneObject::Create("Twin", &panel->GetTransform()).AddComponent<engine::Button>();
    SceneObject& box = SceneObject::Create("Box", &panel->GetTransform());
    secondTwin = &SceneObject::Create("Twin", &box.GetTransform()).AddComponent<engine::Button>();
    behaviour = &panel->AddComponent<LuaBehaviour>();
    Lua(R"(
      clicks = {}
      local behaviour = engine.SceneObject.Find("Panel"):GetComponent("pz.framework.LuaBehaviour")
      behaviour.itag = 7
      behaviour:RegistButtonClick(function(object, name, tag)
        clicks[#clicks + 1] = (object and "object " or "none ") .. name .. " " .. tag
      end))");
  }
  std::string Clicks() { return Lua<std::string>("return table.concat(clicks, ', ')"); }

  SceneObject* panel;
  engine::Button* ok;
  engine::Button* firstTwin;
  engine::Button* secondTwin;
  LuaBehaviour* behaviour;
};

TEST_F(LuaBehaviourTest, InjectedButtonsReportTheirClicksWithTheCurrentNameAndTag) {
  ok->onClick.Add([] {});
  behaviour->InjectionFunc(nullptr);
  ok->onClick();
  EXPECT_EQ(Clicks(), "object Ok 7");
  ok->GetSceneObject().name = "Renamed";
  behaviour->itag = 9;
  ok->onClick();
  EXPECT_EQ(Clicks(), "object Ok 7, object Renamed 9");
}

TEST_F(LuaBehaviourTest, OfTwoObjectsOfOneNameTheLaterInTheWalkIsFoundAndWired) {
  EXPECT_EQ(behaviour->FindGameObject("Twin").Get(), &secondTwin->GetSceneObject());
  Lua(R"(
    injected = {}
    engine.SceneObject.Find("Panel"):GetComponent("pz.framework.LuaBehaviour"):InjectionFunc(function(object, name)
      injected[#injected + 1] = name
    end))");
  EXPECT_EQ(Lua<std::string>("return table.concat(injected, ' ')"), "Panel Ok Twin Box") << "in walking order";
  firstTwin->onClick();
  secondTwin->onClick();
  EXPECT_EQ(Clicks(), "object Twin 7");

  // A second injection does nothing, whatever it is given.
  Lua("engine.SceneObject.Find('Panel'):GetComponent('pz.framework.LuaBehaviour'):InjectionFunc(function() error('x') "
      "end)");
  EXPECT_TRUE(behaviour->injectionFlag);
}

TEST_F(LuaBehaviourTest, TheIndexIsNotRefreshedAndLookUpsOfMissingNamesGiveNone) {
  EXPECT_EQ(behaviour->FindButton("Ok", nullptr).Get(), ok);
  SceneObject::Create("Late", &panel->GetTransform());
  EXPECT_FALSE(behaviour->FindGameObject("Late"));
  EXPECT_FALSE(behaviour->FindText("Ok"));
  EXPECT_FALSE(behaviour->FindImage("Nobody"));
  EXPECT_FALSE(behaviour->FindAnimation("Ok"));
  EXPECT_FALSE(behaviour->FindAnimationState("Ok", "open")) << "no clip component";
}

TEST_F(LuaBehaviourTest, ScriptsReadTheIndexAndMayReplaceIt) {
  SceneObject::Create("Late", &panel->GetTransform());
  Lua(R"(
    local behaviour = engine.SceneObject.Find("Panel"):GetComponent("pz.framework.LuaBehaviour")
    assert(behaviour.uiDirObj.Ok == behaviour:FindGameObject("Ok"))
    behaviour.uiDirObj = {Late = engine.SceneObject.Find("Late"), Ok = behaviour.uiDirObj.Ok})");
  EXPECT_TRUE(behaviour->FindGameObject("Late"));
  EXPECT_FALSE(behaviour->FindGameObject("Twin"));
  behaviour->InjectionFunc(nullptr);
  ok->onClick();
  EXPECT_EQ(Clicks(), "object Ok 7") << "the replaced index is the one wired";
}

TEST_F(LuaBehaviourTest, FindButtonWithAnActionMakesItTheOnlyListener) {
  int others = 0, mine = 0;
  ok->onClick.Add([&] { ++others; });
  behaviour->FindButton("Ok", [&] { ++mine; });
  ok->onClick();
  EXPECT_EQ(others, 0);
  EXPECT_EQ(mine, 1);
}

TEST_F(LuaBehaviourTest, NamedEventsReachTheScriptsWithoutAnObject) {
  behaviour->CommonCallBack("game_over_3");
  behaviour->CommonButtonClick(&ok->GetSceneObject());
  behaviour->CommonButtonClick(nullptr);
  EXPECT_EQ(Clicks(), "none game_over_3 7, object Ok 7");
  EXPECT_EQ(TakeError("CommonButtonClick param obj is null !"), 1);
}

TEST_F(LuaBehaviourTest, AClipThatCannotPlayEndsAtOnce) {
  EXPECT_EQ(Lua<std::string>(R"(
    local ended = "not yet"
    engine.SceneObject.Find("Panel"):GetComponent("pz.framework.LuaBehaviour"):RunAnim("open", function(clip)
      ended = clip
    end, 1, false)
    return ended)"),
            "open");
}

TEST_F(LuaBehaviourTest, ClipsPlayAtTheirSpeedAndResetToTheirFirstPose) {
  data.Write("Resources/Clips/open.anim.json",
             std::string(R"({"curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]})"));
  const engine::Ref<engine::AnimationClip> clip = engine::Resources::Load<engine::AnimationClip>("Clips/open");
  ASSERT_TRUE(clip);
  auto& player = panel->AddComponent<engine::Animation>();
  player.clip = clip;
  player.AddClip(clip, "open");
  Lua(R"(
    local behaviour = engine.SceneObject.Find("Panel"):GetComponent("pz.framework.LuaBehaviour")
    behaviour.anim = behaviour:FindAnimation("Panel")
    behaviour:RunAnim("open", function() end, 2, true))");
  Step(5, 0.05);
  EXPECT_NEAR(panel->GetTransform().LocalPosition().x, 5, 1e-3f) << "a quarter second at twice the speed";
  EXPECT_EQ(behaviour->FindAnimationState("Panel", "open")->speed, 2);
  behaviour->ResetAnimState();
  EXPECT_NEAR(panel->GetTransform().LocalPosition().x, 0, 1e-3f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(behaviour->anim);
  EXPECT_FALSE(player.clip);
}

TEST_F(LuaBehaviourTest, OnlyTheLastCompletionActionOnASkeletonStaysActive) {
  data.Write("Resources/Figures/flag.skeleton.json", std::string(R"({
    "bones": [{"name": "root"}],
    "animations": {"wave": {"bones": {"root": {"rotate": [[0, 0], [0.5, 90]]}}}}})"));
  auto& skeleton = SceneObject::Create("Flag").AddComponent<engine::SkeletonAnimation>();
  skeleton.SetData(engine::Resources::Load<engine::SkeletonData>("Figures/flag"));
  Lua(R"(
    heard = ""
    local behaviour = engine.SceneObject.Find("Panel"):GetComponent("pz.framework.LuaBehaviour")
    local flag = engine.SceneObject.Find("Flag"):GetComponent(engine.SkeletonAnimation)
    for _, mark in ipairs {"a", "b", "c"} do
      behaviour:SkeletonCompleteEvent(flag, function(entry) heard = heard .. mark .. entry.trackIndex end)
    end
    flag:SetAnimation(0, "wave", true))");
  Step(11, 0.1);
  EXPECT_EQ(Lua<std::string>("return heard"), "c0c0") << "each lap, the third action alone";
  engine::Destroy(*behaviour);
  Step(5, 0.1);
  EXPECT_EQ(Lua<std::string>("return heard"), "c0c0") << "a destroyed behaviour takes its action off";
}

TEST_F(LuaBehaviourTest, ActiveBehavioursAnswerAtlasRequestsAndDestructionDropsTheCallbacks) {
  int answers = 0;
  // There are no bundles, so the atlas itself is not found; the answer still comes.
  engine::SpriteAtlas::Requested()("icons", [&](engine::Ref<engine::SpriteAtlas>) { ++answers; });
  EXPECT_EQ(answers, 1);
  EXPECT_THAT(behaviour->atlasLoadeds, testing::ElementsAre("icons"));
  panel->SetActive(false);
  engine::SpriteAtlas::Requested()("icons", [&](engine::Ref<engine::SpriteAtlas>) { ++answers; });
  EXPECT_EQ(answers, 1);
  TakeError("");
  engine::Destroy(*behaviour);
  Step();
  engine::SpriteAtlas::Requested()("more", [&](engine::Ref<engine::SpriteAtlas>) { ++answers; });
  EXPECT_EQ(answers, 1);
}

}  // namespace
