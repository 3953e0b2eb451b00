#include <gmock/gmock.h>

#include "assets/ResourcesHelper.h"
#include "engine/base/Text.h"
#include "engine/scene/Application.h"
#include "luahost/LuaEnvMgr.h"
#include "luahost/LuaManager.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::Application;
using testing::HasSubstr;

class LuaHost : public test::ClientTest {
 protected:
  void BootRecorder() {
    Boot(R"(
      calls = ""
      for _, name in ipairs {"update", "lateUpdate", "fixedUpdate", "onApplicationFocus", "onApplicationQuit"} do
        GameMain[name] = function(first) calls = calls .. name .. (type(first) == "boolean" and ":" .. tostring(first) or "") .. " " end
      end)");
    TakeCalls();
  }

  std::string TakeCalls() { return Lua<std::string>("local taken = calls calls = '' return taken"); }
};

TEST_F(LuaHost, ScriptsGetEveryPhaseFocusAndQuit) {
  BootRecorder();
  Lua("GameMain.update = error  Host.vesk.TimeManager.Inst.pause = true");
  Step();
  EXPECT_EQ(TakeCalls(), "fixedUpdate update lateUpdate ")
      << "the functions are fetched once, and run while the battle is paused";
  ResourcesHelper::stopLuaUpdate = true;
  Step();
  Application::SetFocused(false);
  Application::SetFocused(true);
  Application::AnnounceQuit();
  EXPECT_EQ(TakeCalls(), "fixedUpdate lateUpdate onApplicationFocus:false onApplicationFocus:true onApplicationQuit ");
}

TEST_F(LuaHost, AnErrorInEveryFrameIsReportedEveryTime) {
  data.Write(
      "LuaScripts/battle/rules.lua",
      "\xEF\xBB\xBFlocal function dive(n) if n == 0 then local unit; return unit.hp end return dive(n - 1) + 0 end\n"
      "return function() return dive(40) end");
  Boot(R"(
    local rules = require "battle.rules"
    reports = {}
    function GameMain.update() coroutine.wrap(function() rules() end)() end
    function GameMain.luaExceptionError(message, trace) reports[#reports + 1] = message .. trace end)");
  Step(3);
  EXPECT_EQ(TakeError("Unhandled Exception: LuaScriptException: battle/rules:1: attempt to index a nil value (local "
                      "'unit').lua\nstack traceback:"),
            3);
  const auto reports = Lua<std::vector<std::string>>("return reports");
  ASSERT_EQ(reports.size(), 3u);
  for (const std::string& report : reports) {
    EXPECT_THAT(report, testing::AllOf(HasSubstr("battle/rules:1: in function 'dive'"), HasSubstr("Main:4")))
        << "the trace runs from inside the coroutine out to the frame's call";
    EXPECT_EQ(engine::Split(report, "'dive'").size(), 41u) << "every level of a deep stack is listed";
  }
}

TEST_F(LuaHost, AFailingEntryModuleIsLoggedAndTheHostStartsAnyway) {
  Application::SetFocused(false);
  Boot("require 'tools.emmy_core'");
  EXPECT_EQ(TakeError(" exception : Main:1: module 'tools.emmy_core' not found"), 1);
  EXPECT_EQ(Logged("file not exist"), 0) << "the debugger's module is not looked for";
  LuaManager::Instance().LoadScript("x') print('injected");
  EXPECT_EQ(TakeError("not found"), 1);
}

TEST_F(LuaHost, GarbageIsCollectedEvery7200FramesUnlessPaused) {
  Lua("collectgarbage('stop') function Drop() gone = false setmetatable({}, {__gc = function() gone = true end}) end "
      "Drop()");
  Step(7199, 0);
  EXPECT_FALSE(Lua<bool>("return gone"));
  Step(1, 0);
  EXPECT_TRUE(Lua<bool>("return gone"));
  Lua("Drop() Host.vesk.TimeManager.Inst.pause = true");
  Step(7200, 0);
  EXPECT_FALSE(Lua<bool>("return gone"));
}

TEST_F(LuaHost, AScriptCannotPullTheStateFromUnderItself) {
  BootRecorder();
  Lua("Host.pz.framework.LuaManager.Instance:Dispose()");
  EXPECT_EQ(TakeError("cannot be disposed"), 1);
  Lua("engine.SceneObject.DestroyImmediate(Host.pz.framework.LuaManager.Instance.sceneObject) collectgarbage() "
      "print('still here')");
  EXPECT_EQ(Logged("still here"), 1);
  Step();
}

TEST_F(LuaHost, AnObjectUpdaterCarriesItsRemainderOver) {
  Lua(R"(
    frames = {}
    local updater = engine.SceneObject("Ticker"):AddComponent("pz.framework.LuaGameObjectUpdater")
    updater:RegistLuaUpdate(function() frames[#frames + 1] = engine.Time.frameCount end, 0.75))");
  Step(7, 0.5);
  EXPECT_THAT(Lua<std::vector<int>>("return frames"), testing::ElementsAre(2, 4, 5, 7));
}

TEST_F(LuaHost, TheSecondStateRunsChunksInSandboxes) {
  LuaEnvMgr& second = LuaEnvMgr::Inst();
  const LuaEnvMgr::Table sandbox = second.GetNewTable();
  second.Execute("shared = {}");
  second.Execute("own = type(shared)", sandbox);
  EXPECT_EQ(sandbox->Get<std::string>("own"), "table");
  EXPECT_TRUE(second.GetTable("shared") && !second.Golbal()->Get<std::optional<std::string>>("own") &&
              Lua<bool>("return not shared"));
  EXPECT_THAT(test::ErrorOf([&] { second.Require("a.b", sandbox); }), HasSubstr("not found"));
  EXPECT_EQ(Logged(" 准备加载 a.b"), 1);
}

}  // namespace
}  // namespace pz::framework
