#include <gmock/gmock.h>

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
