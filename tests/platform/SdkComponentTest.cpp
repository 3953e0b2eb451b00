/*
 * Runs the component that joins a platform library to the game's scripts, from C++ and from Lua. A
 * message sent to the object named PlatformSdk reaches receiveMessage, which hands it either to
 * the download callback or to the Lua handler given to the facade. A carried component becomes the
 * live one at the next step, so most tests create it, step, and then talk to it. The facade
 * instance is shared and outlasts a component; tests that watch it install their own before they
 * create one.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "engine/java/Java.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "platform/DrumoSdkHelper.h"
#include "platform/SDKHelper.h"
#include "platform/SdkComponent.h"
#include "support/ClientTest.h"

namespace {

using engine::Ref;
using testing::ElementsAre;

// The platform library answers a login by a message to the object that carries the component, as a phone's does.
constexpr std::string_view kStandIn = R"(
local calls = {}
return {
  activity = {
    isHaveSDK = true,
    isInited = function() return 1 end,
    logIn = function()
      calls[#calls + 1] = "logIn"
      send("PlatformSdk", "receiveMessage", '{"type":"login","token":"T-1"}')
    end,
    exitGame = function() calls[#calls + 1] = "exitGame" end,
  },
  classes = {
    ["test.Probe"] = {
      calls = function() return json.encode(calls) end,
      lb4g = function() send("PlatformSdk", "receiveMessage", "lb4GDownload") end,
    },
  },
}
)";

/// The facade, noting what the component tells it of the app's life.
class Recording final : public SDKHelper {
 public:
  // Each hook appends one word, so a test compares the whole sequence at once and notices a
  // missing, doubled or misplaced call.
  void onStart() override { life.push_back("start"); }
  void onPause() override { life.push_back("pause"); }
  void onResume() override { life.push_back("resume"); }
  void OnDestroy() override { life.push_back("destroy"); }
  std::vector<std::string> life;
};

class Component : public test::ClientTest {
 protected:
  // The script's path is set in the constructor because the test framework runs SetUp after it, so
  // the path is there before the client is set up.
  Component() { environment.androidScript = data.Write("android.lua", kStandIn); }

  // The object's name has to match the one the script passes to send. The flag is set before the
  // next step, at which the component goes live. The scene object carries the component, so the
  // reference ends with that object.
  static SdkComponent& Carried(bool brolvik = false) {
    engine::SceneObject& object = engine::SceneObject::Create("PlatformSdk");
    SdkComponent& component = object.AddComponent<SdkComponent>();
    component.isBrolvik = brolvik;
    return component;
  }
  // The list grows for the whole test and is not emptied by reading. An unchanged list therefore
  // shows that a later request did not reach the library.
  static std::vector<std::string> Calls() {
    const engine::Value calls = engine::ParseJson(engine::JavaClass("test.Probe").CallStatic<std::string>("calls"));
    std::vector<std::string> list;
    // An empty Lua table does not say whether it is a list or a map, so an answer of another kind
    // counts as no calls.
    if (calls.IsList())
      for (const engine::Value& call : calls.AsList()) list.push_back(call.AsText());
    return list;
  }
};

TEST_F(Component, ALoginAnswerOfThePlatformLibraryReturnsToLua) {
  Carried();
  Step();
  // The handler appends instead of assigning, so an answer delivered twice would show up as
  // doubled text.
  Lua(R"(
    local helper = Host.SdkComponent.__instanceSDKComp.sdk_helper
    helper:init(function(text) answers = (answers or "") .. text end)
    helper:logIn("ignored")
  )");
  Step(2);
  EXPECT_EQ(Lua<std::string>("return answers"), R"({"type":"login","token":"T-1"})");
  EXPECT_THAT(Calls(), ElementsAre("logIn"));
}

TEST_F(Component, TheDownloadNoticeGoesOnlyToItsCallbackAndAnyOtherTextToLua) {
  SdkComponent& component = Carried();
  Step();
  // This first notice comes before a callback is set. It leaves one log line and is not kept for
  // later.
  engine::JavaClass("test.Probe").CallStatic<void>("lb4g");
  Step(2);
  EXPECT_EQ(Logged("SdkComponent end SDKHelper"), 1);
  Lua(R"(
    Host.SDKHelper.Instance:init(function(text) heard = (heard or "") .. "[" .. text .. "]" end)
    Host.SdkComponent.__instanceSDKComp:setLB4gCallback(function() downloads = (downloads or 0) + 1 end)
  )");
  component.receiveMessage("lb4GDownload");
  // The trailing space makes this a different text: the notice is matched exactly, not by its
  // beginning.
  component.receiveMessage("lb4GDownload ");
  engine::JavaClass("test.Probe").CallStatic<void>("lb4g");
  Step(2);
  // Three notices were sent, but the first had no callback yet, which leaves the direct one and
  // the one from the library.
  EXPECT_EQ(Lua<int>("return downloads"), 2);
  EXPECT_EQ(Lua<std::string>("return heard"), "[lb4GDownload ]");
}

TEST_F(Component, TheExitFlagLivesWithTheLiveComponent) {
  EXPECT_FALSE(SdkComponent::isExit());
  // Without a live component both calls have no effect: the flag is still false below, and the
  // library later counts a single exitGame.
  SdkComponent::exitGame();
  SdkComponent::doExitGame();
  SdkComponent& component = Carried();
  Step();
  EXPECT_FALSE(Lua<bool>("return Host.SdkComponent.isExit()"));
  Lua("Host.SdkComponent.exitGame()");
  EXPECT_TRUE(SdkComponent::isExit());
  EXPECT_TRUE(component.isExitGame);
  Lua("Host.SdkComponent.doExitGame()");
  EXPECT_THAT(Calls(), ElementsAre("exitGame"));

  // Destroying at once, not at the end of a frame, lets the next lines see the state without a
  // component. The reference above must not be used from here on.
  engine::DestroyImmediate(&component.GetSceneObject());
  EXPECT_FALSE(SdkComponent::isExit());
  EXPECT_FALSE(SdkComponent::Live());
  SdkComponent::doExitGame();
  EXPECT_THAT(Calls(), ElementsAre("exitGame"));
  Carried();
  Step();
  EXPECT_FALSE(SdkComponent::isExit()) << "a new component starts without the flag";
}

TEST_F(Component, TellsTheFacadeOfTheAppsLifeAndMakesTheAnalyticsFacade) {
  const auto facade = engine::New<Recording>();
  // The facade has to be in place before the component starts, or the start entry would be missing
  // from its list.
  SDKHelper::SetInstance(facade);
  SdkComponent& component = Carried();
  EXPECT_FALSE(SdkComponent::Live());
  Step();
  EXPECT_EQ(SdkComponent::Live().Get(), &component);
  EXPECT_EQ(component.drumo_helper, &DrumoSdkHelper::Instance());
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  engine::DestroyImmediate(&component.GetSceneObject());
  EXPECT_THAT(facade->life, ElementsAre("start", "pause", "resume", "destroy"));
  EXPECT_EQ(Carried().sdk_helper().Get(), facade.Get()) << "the facade outlives the component";
}

TEST_F(Component, TheBrolvikEditionHasNoFacade) {
  const auto facade = engine::New<Recording>();
  SDKHelper::SetInstance(facade);
  SdkComponent& component = Carried(true);
  Step();
  // Clears what the step has logged, so that the two lines counted below come from the two
  // lookups: a lookup that finds nothing is repeated on the next call.
  ClearLog();
  EXPECT_FALSE(component.sdk_helper());
  EXPECT_FALSE(component.sdk_helper());
  EXPECT_EQ(Logged("SdkComponent start"), 2);
  // The handler is set on the shared facade directly, so a text that the component passed on would
  // be heard.
  Lua(R"(Host.SDKHelper.Instance:init(function(text) heard = text end))");
  component.receiveMessage("hello");
  engine::Application::SetPaused(true);
  SdkComponent::doExitGame();
  engine::DestroyImmediate(&component.GetSceneObject());
  EXPECT_TRUE(facade->life.empty());
  EXPECT_TRUE(Lua<bool>("return heard == nil"));
  EXPECT_THAT(Calls(), testing::IsEmpty());
}

class SampleComponent : public test::ClientTest {
 protected:
  SampleComponent() { environment.androidScript = test::SourceFolder() + "/sample/android.lua"; }
};

TEST_F(SampleComponent, TheSamplesPlatformLibraryAnswersALoginThroughTheComponent) {
  Boot(R"(
    local platform = Host.engine.SceneObject("PlatformSdk")
    platform:AddComponent(Host.SdkComponent)
  )");
  Step();
  Lua(R"(
    local helper = Host.SdkComponent.__instanceSDKComp.sdk_helper
    helper:init(function(text) login = Host.SDKHelper.fromJson(text) end)
    helper:logIn("")
  )");
  // Gives the sample's answer 0.3 seconds of frames to arrive.
  StepSeconds(0.3);
  EXPECT_EQ(Lua<std::string>("return login.event .. ' ' .. login.token"), "login guest-token-1001");
}

}  // namespace
