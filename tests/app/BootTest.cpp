#include <gmock/gmock.h>

#include <csignal>

#include "app/Client.h"
#include "app/LuaGameLaunch.h"
#include "assets/ResourcesHelper.h"
#include "engine/base/Text.h"
#include "engine/scene/Application.h"
#include "engine/scene/Time.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/timer/TimeTools.h"
#include "support/ClientTest.h"
#include "support/Process.h"

namespace {

using pz::framework::LuaFileHelper;
using pz::framework::ResourcesHelper;
using testing::HasSubstr;

using Launch = test::ClientTest;

TEST_F(Launch, HandsItsSettingsOverAndStartsTheScriptsAFifthOfASecondLater) {
  environment.settings =
      engine::Value::Map({{"frameRate", 30}, {"useHovBattle", false}, {"readOnlyDirFlag", true}, {"name", "ignored"}});
  Restart();
  persistent.Write("LuaScripts/Main.lua", "error('hidden by the flag')");
  bool ticked = false;
  TimeTools::Inst().DelayTime(0.01f, [&] { ticked = true; });
  Boot("started = Host.engine.Time.frameCount");

  EXPECT_EQ(Lua<int>("return started"), 11);
  EXPECT_EQ(Logged("  初始化 LuaGameLaunch 完成 "), 1);
  EXPECT_EQ(engine::Application::targetFrameRate, 30);
  EXPECT_FALSE(ResourcesHelper::useHovBattle || ResourcesHelper::useTest || ticked);
  EXPECT_TRUE(engine::SceneObject::Find("Boot/LuaManager"));
  Step();
  EXPECT_TRUE(ticked);
}

TEST_F(Launch, ShowsTheSceneAgainAfterPausingTwice) {
  Boot();
  const engine::SceneObject& scene = engine::SceneObject::Create("Scene");
  Lua("local launch = Host.LuaGameLaunch.Instance launch:ResumeGame() launch:PauseGame() launch:PauseGame()");
  EXPECT_TRUE(!scene.ActiveSelf() && ResourcesHelper::stopClientUpdate);
  LuaGameLaunch::Instance().ResumeGame();
  EXPECT_TRUE(scene.ActiveSelf() && !ResourcesHelper::stopClientUpdate);
  EXPECT_THAT(LuaError("Host.LuaGameLaunch.testCrashes()"), HasSubstr("none"));
}

class Executable : public testing::Test {
 protected:
  std::vector<std::string> Command(std::vector<std::string> extra = {}) const {
    extra.insert(extra.begin(), {test::BuildFolder() + "/vesk", "--no-render", "--data", data.Path(), "--persistent",
                                 persistent.Path()});
    return extra;
  }

  static std::string Main(const std::string& body) {
    return "GameMain = {onApplicationQuit = function() print('quit', Host.engine.Time.frameCount) end} " + body;
  }

  test::TemporaryFolder data;
  test::TemporaryFolder persistent;
};

TEST_F(Executable, BootsAPlainAnEncipheredAndAPatchedScript) {
  const auto play = [this] {
    test::Process client(Command({"--step", "0.1", "--frames", "20"}));
    EXPECT_EQ(client.Wait(), 0);
    EXPECT_THAT(client.Output(), HasSubstr("info: quit\t20\n"));
    return client.Output();
  };
  data.Write("LuaScripts/Main.lua", Main("print('plain')"));
  EXPECT_THAT(play(), HasSubstr("info: plain\n"));
  data.Write("settings.json", R"({"scriptKey": "0123456789abc"})");
  data.Write("LuaScripts/Main.lua", LuaFileHelper::Encode(Main("print('enciphered')"), "0123456789abc"));
  EXPECT_THAT(play(), HasSubstr("info: enciphered\n"));
  persistent.Write("LuaScripts/Main.lua", Main("print('patched')"));
  EXPECT_THAT(play(), HasSubstr("info: patched\n"));
}

TEST_F(Executable, QuitsInOrderOnASignalOrWithTheScriptsCode) {
  data.Write("LuaScripts/Main.lua", Main("print('running')"));
  test::Process signalled(Command());
  ASSERT_TRUE(signalled.WaitForLine("running"));
  signalled.Signal(SIGTERM);
  EXPECT_EQ(signalled.Wait(), 0);
  EXPECT_THAT(signalled.Output(), HasSubstr("info: quit"));

  data.Write("LuaScripts/Main.lua", Main("Host.engine.Application.Quit(7)"));
  EXPECT_EQ(test::Process(Command({"--step", "1"})).Wait(), 7);
}

TEST_F(Executable, RefusesBadArgumentsAndSettingsInOneLine) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--unknown"}, "--unknown"},
      {{"--size", "12"}, "--size"},
      {{"--step", "0"}, "--step"},
      {{"--frames", "many"}, "--frames"},
      {{"--settings", data / "missing"}, "missing"},
      {{"--settings", data.Write("list", "[]")}, "JSON object"},
      {{"--settings", data.Write("cut", R"({"scriptKey": "secret)")}, "invalid JSON"},
      {{"--settings", data.Write("key", R"({"scriptKey": 5})")}, "scriptKey"},
      {{"--settings", data.Write("field", R"({"useAssetBundle": "yes"})")}, "useAssetBundle"},
  };
  for (const auto& [arguments, named] : cases) {
    test::Process client(Command(arguments));
    EXPECT_EQ(client.Wait(), 2) << named;
    EXPECT_THAT(engine::SplitLines(client.Output()), testing::ElementsAre(HasSubstr(named)));
    EXPECT_THAT(client.Output(), testing::Not(HasSubstr("secret")));
  }
}

}  // namespace
