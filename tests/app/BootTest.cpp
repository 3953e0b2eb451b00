/*
 * Follows the launch of the client from the platform's readiness over the settings, the splash and
 * the start of the scripts to an orderly quit. The first fixture runs the client inside the test
 * and steps its frames by hand, so that exact frame numbers can be expected; services replaced by
 * lambdas record when they are called. The second starts the built program as a child process with
 * folders of its own and judges it by its exit code and printed lines.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>

#include "app/Client.h"
#include "app/LuaGameLaunch.h"
#include "assets/ResourcesHelper.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Text.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Time.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/debug/CustomDebugger.h"
#include "framework/timer/TimeTools.h"
#include "luahost/LuaManager.h"
#include "support/ClientTest.h"
#include "support/FullDisk.h"
#include "support/Process.h"

namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Time;
using pz::framework::LuaFileHelper;
using pz::framework::ResourcesHelper;
using testing::HasSubstr;

// The tests set the services before they boot, and the lambdas append to one string. Comparing
// that string as a whole checks the order, the frame and the absence of further calls at once.
class Launch : public test::ClientTest {
 protected:
  /// Records each call of a service with the frame in which it came.
  void Note(const std::string& what) { calls += fmt::format("{}@{} ", what, Time::FrameCount()); }

  std::string calls;
};

TEST_F(Launch, HandsItsSettingsOverAndStartsTheScriptsAFifthOfASecondLater) {
  environment.settings = engine::Value::Map({{"frameRate", 30},
                                             {"useHovBattle", false},
                                             {"readOnlyDirFlag", true},
                                             {"useAssetBundle", false},
                                             {"lod_Level", 1},
                                             {"editor", true},
                                             {"name", "ignored"}});
  Restart();
  // Were this copy run, the boot would meet its error; with readOnlyDirFlag set, the script handed
  // to Boot has to win.
  persistent.Write("LuaScripts/Main.lua", "error('hidden by the flag')");
  bool ticked = false;
  // The timer is due after 0.01 s, long before the scripts start, yet it must not have fired when
  // Boot returns. It fires in the next frame, so timers wait for the scripts.
  TimeTools::Inst().DelayTime(0.01f, [&] { ticked = true; });
  LuaGameLaunch::Services().setBundleMode = [&](bool on) { Note(on ? "bundles" : "resources"); };
  LuaGameLaunch::Services().setLodLevel = [&](LODLevel level) { Note(fmt::format("lod {}", static_cast<int>(level))); };
  Boot("started = Host.engine.Time.frameCount");

  // The settings are handed over in frame 1 and the fifth of a second takes ten frames, hence 1 +
  // 10 = 11.
  EXPECT_EQ(Lua<int>("return started"), 11);
  EXPECT_EQ(calls, "resources@1 lod 1@11 ");
  EXPECT_EQ(Logged("  初始化 LuaGameLaunch 完成 "), 1);
  EXPECT_EQ(engine::Application::targetFrameRate, 30);
  EXPECT_FALSE(ResourcesHelper::useHovBattle || ResourcesHelper::useTest || ResourcesHelper::useAssetBundle || ticked);
  EXPECT_TRUE(SceneObject::Find("Boot/LuaManager"));
  Step();
  EXPECT_TRUE(ticked);
}

TEST_F(Launch, WaitsForThePlatformAndShowsTheSplashUntilTheScriptsHaveRun) {
  LaunchServices& services = LuaGameLaunch::Services();
  int asked = 0;
  int64_t firstTick = 0;
  services.platformReady = [&] {
    Note("ready?");
    // The first two questions get false and the third gets true, so the launch has to ask exactly
    // three times.
    return ++asked == 3;
  };
  services.setUpCamera = [&](SceneObject& camera, bool depthOnly) {
    Note(camera.name + (depthOnly ? " depth" : " black"));
  };
  services.takeSplash = [&](SceneObject& camera, bool bundles) {
    Note(bundles ? "splash from a bundle" : "splash from the resources");
    return Handle<SceneObject>(&SceneObject::Create("Splash", camera.GetTransform()));
  };
  services.releaseSplash = [&](SceneObject& splash, bool bundles) {
    Note(fmt::format("release {} {}", splash.name, bundles));
    engine::Destroy(splash);
  };
  // The settings of this test do not name the editor. A call would add its text to the record and
  // break the comparison below.
  services.setLodLevel = [&](LODLevel) { Note("lod outside the editor"); };
  // Zero stands for "not ticked yet", so the first tick sets the frame and later ones leave it
  // alone.
  services.ticks = {[&] { firstTick = firstTick ? firstTick : Time::FrameCount(); }};

  Boot("started = Host.engine.Time.frameCount");
  EXPECT_EQ(calls, "UICamera black@1 ready?@1 ready?@1 ready?@2 splash from a bundle@3 UICamera depth@3 ")
      << "asked at once, then at the end of each frame; the settings wait for the end of the frame after that";
  // The platform was ready for frame 3, and the same ten frames as without a wait follow: 3 + 10 =
  // 13.
  EXPECT_EQ(Lua<int>("return started"), 13);
  EXPECT_TRUE(SceneObject::Find("UICamera/Splash"));
  calls.clear();
  // Nineteen frames after frame 13 is frame 32, where the splash still stands; the twentieth,
  // frame 33, releases it. Testing both sides pins the release to one frame.
  Step(19);
  EXPECT_EQ(calls, "");
  Step();
  EXPECT_EQ(calls, "release Splash true@33 ");
  EXPECT_EQ(firstTick, 14) << "the services tick from the frame after the scripts started";
  EXPECT_EQ(Logged("no splash") + Logged("\"UICamera\""), 0);
}

TEST_F(Launch, GoesOnWithoutTheCameraTheSplashAndTheServices) {
  data.Write("LuaScripts/Main.lua", "GameMain = {onApplicationQuit = function() end}");
  data.Write("file_names.txt", "LuaScripts/Main.lua");
  bool tookSplash = false;
  LuaGameLaunch::Services().takeSplash = [&](SceneObject&, bool) { return tookSplash = true, Handle<SceneObject>(); };
  // The client is booted directly instead of through the fixture's Boot, which leaves a moment to
  // remove the camera before any frame is stepped.
  GetClient().Boot();
  engine::DestroyImmediate(SceneObject::Find("UICamera"));
  StepSeconds(1);
  EXPECT_TRUE(pz::framework::LuaManager::Instance().HasGameStart());
  // The service takes the camera by reference, so without a camera there is nothing to call it
  // with. The launch then reports the absent splash just as if the service had returned none.
  EXPECT_FALSE(tookSplash);
  EXPECT_EQ(Logged("the scene has no object \"UICamera\"; the launch goes on"), 1);
  EXPECT_EQ(Logged("there is no splash; the launch goes on"), 1);
}

TEST_F(Launch, TheUiCameraClearsToBlackUntilTheSplashIsUp) {
  data.Write("LuaScripts/Main.lua", "GameMain = {onApplicationQuit = function() end}");
  data.Write("file_names.txt", "LuaScripts/Main.lua");
  GetClient().Boot();
  auto& camera = SceneObject::Find("UICamera")->AddComponent<engine::Camera>();
  // Starting from a value that the launch does not set makes both changes visible: first to a
  // solid black, then to depth only.
  camera.clearFlags = engine::ClearFlags::Nothing;
  LuaGameLaunch::Services().takeSplash = [&](SceneObject&, bool) {
    // This state exists only while the splash is being fetched. By the time Step returns, the
    // flags are already Depth, so it has to be checked from inside the service.
    EXPECT_EQ(camera.clearFlags, engine::ClearFlags::SolidColor);
    EXPECT_EQ(camera.backgroundColor, engine::Color::Black());
    return Handle<SceneObject>();
  };
  Step();
  EXPECT_EQ(camera.clearFlags, engine::ClearFlags::Depth);
  EXPECT_EQ(Logged("there is no splash"), 1);
}

TEST_F(Launch, ForwardsFocusAndTicksEachServiceWhateverTheOthersDo) {
  LaunchServices& services = LuaGameLaunch::Services();
  int ticks = 0;
  services.setFocused = [&](bool focused) { Note(focused ? "wake" : "suspend"); };
  // The failing service stands first in the list, so the second is ticked only if the error of the
  // first is caught for each service by itself.
  services.ticks = {[] { engine::Fail("a service failed"); }, [&] { ++ticks; }};
  Boot("function GameMain.onApplicationFocus() end");
  // Ticks begin in the frame after the scripts have started, so nothing has failed when Boot
  // returns. The two steps that follow give two errors and two ticks.
  EXPECT_EQ(TakeError("a service failed"), 0);
  Step(2);
  EXPECT_EQ(TakeError("a service failed"), 2);
  EXPECT_EQ(ticks, 2);
  engine::Application::SetFocused(false);
  engine::Application::SetFocused(true);
  // The frame in which the focus changes is of no interest, so the pattern takes any number but
  // fixes the order and the count of the calls.
  EXPECT_THAT(calls, testing::MatchesRegex("suspend@[0-9]+ wake@[0-9]+ "));
}

TEST_F(Launch, ShowsTheSceneAgainAfterPausingTwice) {
  std::vector<bool> cameras;
  LuaGameLaunch::Services().showSceneCameras = [&](bool shown) { cameras.push_back(shown); };
  Boot();
  const SceneObject& scene = SceneObject::Create("Scene");
  // The calls are a resume without a pause before it, then two pauses. Pauses are not counted, so
  // the single resume below undoes both: the cameras are told true, false, false, true.
  Lua("local launch = Host.LuaGameLaunch.Instance launch:ResumeGame() launch:PauseGame() launch:PauseGame()");
  EXPECT_TRUE(!scene.ActiveSelf() && ResourcesHelper::stopClientUpdate);
  LuaGameLaunch::Instance().ResumeGame();
  EXPECT_TRUE(scene.ActiveSelf() && !ResourcesHelper::stopClientUpdate);
  EXPECT_THAT(cameras, testing::ElementsAre(true, false, false, true));
  EXPECT_THAT(LuaError("Host.LuaGameLaunch.testCrashes()"), HasSubstr("none"));
  Lua("Host.LuaGameLaunch.Instance:OpenDebugger() Host.LuaGameLaunch.Instance:OpenDebugger()");
  EXPECT_EQ(SceneObject::FindObjectsOfType<pz::framework::CustomDebugger>().size(), 1u) << "asking twice keeps one";
  Step();
  engine::Log::Warning("seen by the debugger");
  EXPECT_EQ(SceneObject::FindObjectOfType<pz::framework::CustomDebugger>()->_warningLogCount, 1);
  LuaGameLaunch::Services().openDebugger = nullptr;
  Lua("Host.LuaGameLaunch.Instance:OpenDebugger()");
  EXPECT_EQ(Logged("no debugger overlay"), 1);
}

// Each test gets two empty folders, one for the shipped data and one for what the client may
// write, and both go away with the fixture. Tests write their script into the data folder before
// they start a process.
class Executable : public testing::Test {
 protected:
  std::vector<std::string> Command(std::vector<std::string> extra = {}) const {
    // The fixed arguments go in front of the extra ones: Command({"--step", "1"}) gives the
    // program, --no-render, --data and --persistent with their folders, then --step 1.
    extra.insert(extra.begin(), {test::BuildFolder() + "/vesk", "--no-render", "--data", data.Path(), "--persistent",
                                 persistent.Path()});
    return extra;
  }

  static std::string Main(const std::string& body) {
    // The handler is what shows an orderly quit. Lua's print puts a tab between its arguments, so
    // a quit in frame 20 is logged as "info: quit", a tab and "20".
    return "GameMain = {onApplicationQuit = function() print('quit', Host.engine.Time.frameCount) end} " + body;
  }

  test::TemporaryFolder data;
  test::TemporaryFolder persistent;
};

TEST_F(Executable, BootsAPlainAnEncipheredAndAPatchedScript) {
  const auto play = [this](std::vector<std::string> extra = {}) {
    // Twenty frames of 0.1 s make two seconds of game time, well past the fifth of a second before
    // the scripts start. The frame limit ends the run, hence the quit in frame 20.
    extra.insert(extra.end(), {"--step", "0.1", "--frames", "20"});
    test::Process client(Command(extra));
    EXPECT_EQ(client.Wait(), 0);
    EXPECT_THAT(client.Output(), HasSubstr("info: quit\t20\n"));
    return client.Output();
  };
  data.Write("LuaScripts/Main.lua", Main("print('plain')"));
  EXPECT_THAT(play(), HasSubstr("info: plain\n"));
  // The key comes from elsewhere, so that the data folder holds nothing but the script.
  const test::TemporaryFolder elsewhere;
  const std::string settings = elsewhere.Write("settings.json", R"({"scriptKey": "0123456789abc"})");
  data.Write("LuaScripts/Main.lua", LuaFileHelper::Encode(Main("print('enciphered')"), "0123456789abc"));
  EXPECT_THAT(play({"--settings", settings}), HasSubstr("info: enciphered\n"));
  // The matcher stands for exactly one file, so this also fails if a run has left anything in the
  // data folder.
  EXPECT_THAT(engine::ListFiles(data.Path(), true), testing::ElementsAre(HasSubstr("LuaScripts/Main.lua")));
  // The patch is plain text while the settings still give a key, so a key must not keep plain
  // scripts from running. The copy in the persistent folder wins over the enciphered one in the
  // data folder.
  persistent.Write("LuaScripts/Main.lua", Main("print('patched')"));
  EXPECT_THAT(play({"--settings", settings}), HasSubstr("info: patched\n"));
}

TEST_F(Executable, QuitsInOrderOnASignalOrWithTheScriptsCode) {
  data.Write("LuaScripts/Main.lua", Main("print('running')"));
  test::Process signalled(Command());
  // Without a frame limit the client runs on until the signal comes. Waiting for the line makes
  // sure that the signal meets a running script and not a process that is still starting.
  ASSERT_TRUE(signalled.WaitForLine("running"));
  signalled.Signal(SIGTERM);
  EXPECT_EQ(signalled.Wait(), 0);
  EXPECT_THAT(signalled.Output(), HasSubstr("info: quit"));

  data.Write("LuaScripts/Main.lua", Main("Host.engine.Application.Quit(7)"));
  // The temporary process lives to the end of the full expression, so Wait can still return its
  // code.
  EXPECT_EQ(test::Process(Command({"--step", "1"})).Wait(), 7);
}

TEST_F(Executable, PlaysRoundsEachInAFreshFolderAndStopsAtTheFirstThatFails) {
  // Each round leaves a file behind and looks for the one of the round before. A folder shared
  // between rounds would print "not fresh" from the second round on.
  data.Write("LuaScripts/Main.lua", Main(R"(
    local path = Host.engine.Application.persistentFolder .. "/seen"
    print(io.open(path, "r") and "not fresh" or "fresh")
    io.open(path, "w"):close()
    Host.engine.Application.Quit(0))"));
  test::Process client(Command({"--step", "0.1", "--pace", "0.001", "--rounds", "4"}));
  EXPECT_EQ(client.Wait(), 0);
  const std::string output = client.Output();
  const auto count = [&](const std::string& text) {
    // Lines are compared whole, so a longer line that merely contains the text does not count.
    return std::ranges::count_if(engine::SplitLines(output), [&](const std::string& line) { return line == text; });
  };
  EXPECT_EQ(count("info: fresh"), 4);
  EXPECT_EQ(count("info: not fresh"), 0);
  EXPECT_THAT(output, testing::ContainsRegex("info: round 4 of 4: [0-9]+ objects, 0 bundles, [0-9]+ threads"));
  EXPECT_THAT(output, HasSubstr("from round 3 to the last, nothing that the clients leave grew"));
  EXPECT_THAT(engine::ListFolders(persistent.Path()), testing::ElementsAre()) << "each round's folder goes with it";

  data.Write("LuaScripts/Main.lua", Main("Host.engine.Application.Quit(7)"));
  test::Process failing(Command({"--step", "0.1", "--rounds", "3"}));
  EXPECT_EQ(failing.Wait(), 7);
  EXPECT_THAT(failing.Output(), HasSubstr("error: round 1 of 3 ended with code 7"));
  // Even the number of a second round must not appear, which shows that the failure of round 1
  // ended the run and did not just set the exit code.
  EXPECT_THAT(failing.Output(), testing::Not(HasSubstr("round 2")));
}

TEST_F(Executable, AScreenshotThatMeetsAFullDiskFailsTheRunAfterAnOrderlyQuit) {
  data.Write("LuaScripts/Main.lua", Main(""));
  const std::string shot = persistent.Write("shot.png", "the last picture");
  std::vector<std::string> command =
      Command({"--size", "96x54", "--step", "0.1", "--frames", "3", "--screenshot", shot});
  // A screenshot needs a rendered picture, which --no-render rules out.
  std::ranges::replace(command, std::string("--no-render"), std::string("--headless"));
  // The GL libraries keep memory to the end, which a sanitizer build would report as lost.
  command.insert(command.begin(), {"env", "ASAN_OPTIONS=detect_leaks=0"});
  {
    const test::FullDisk disk(100);
    test::Process client(command);
    // The failed screenshot gives code 1, while the scripts still get their quit in frame 3: the
    // failure may not cut the shutdown short.
    EXPECT_EQ(client.Wait(), 1);
    EXPECT_THAT(client.Output(), HasSubstr("the screenshot is not written"));
    EXPECT_THAT(client.Output(), HasSubstr("info: quit\t3\n"));
  }
  // The earlier picture must be unchanged, so a failed write may neither truncate nor remove it.
  // The same command succeeds once the disk has room again.
  EXPECT_EQ(persistent.Read("shot.png"), "the last picture");
  EXPECT_EQ(test::Process(command).Wait(), 0);
  // A PNG file starts with the byte 0x89 and the letters PNG. The P is no hexadecimal digit, so
  // the escape ends before it.
  EXPECT_TRUE(persistent.Read("shot.png").starts_with("\x89PNG"));
}

TEST_F(Executable, ShowsTheSplashInFrontAndSizesTheScreenForTheDesign) {
  data.Write("settings.json", R"({"useAssetBundle": false})");
  data.Write("Resources/UI/Splash/Splash.prefab", R"({"components": {"Canvas": {}}})");
  data.Write("LuaScripts/Main.lua", Main(R"(
    local engine = Host.engine
    local splash = engine.SceneObject.Find("UICamera").transform:GetChild(0)
    print("splash " .. splash:GetComponent(engine.Canvas).sortingOrder)
    for _, level in ipairs({0, 2, 1, 3, -1}) do
      Host.pz.framework.AssetLoaderHelper.Inst:SetScreenSize(level)
      print(("screen %d: %dx%d %s"):format(level, engine.Screen.width, engine.Screen.height, engine.Screen.fullScreen))
    end
    engine.Application.Quit(0))"));
  test::Process client(Command({"--size", "640x360", "--step", "0.1", "--frames", "50"}));
  EXPECT_EQ(client.Wait(), 0) << client.Output();
  EXPECT_THAT(client.Output(), HasSubstr("info: splash 10500\n"));
  // The heights are 480, 1080 and 720, and the width follows from the 16:9 of the window: 480 * 16
  // / 9 = 853.3, cut to 853. Levels 3 and -1 give the same size as level 1.
  EXPECT_THAT(client.Output(), HasSubstr("info: screen 0: 853x480 true\n"
                                         "info: screen 2: 1920x1080 true\n"
                                         "info: screen 1: 1280x720 true\n"
                                         "info: screen 3: 1280x720 true\n"
                                         "info: screen -1: 1280x720 true\n"));
}

TEST_F(Executable, TheClientLayersSamplesReachTheProfilerThatAScriptSets) {
  data.Write("LuaScripts/Main.lua", Main(R"(
    local tools = Host.QSDK.QSDKProfilerTools
    tools.OnBeginSample = function(tag) print("begin " .. tag) end
    tools.OnEndSample = function() print("end") end
    -- Without a Java side the request fails, once its sample is over.
    print(pcall(function() Host.RXSDK.MainSDK():SdkSetScreenBrightness(0.5) end))
    Host.engine.Application.Quit(0))"));
  test::Process client(Command({"--step", "0.1", "--frames", "50"}));
  EXPECT_EQ(client.Wait(), 0) << client.Output();
  // The order of the lines matters: the sample is ended before the error reaches pcall, which then
  // prints false, a tab and the message. A sample left open by the error would show up here.
  EXPECT_THAT(client.Output(), HasSubstr("info: begin DeviceInfo ScreenBrightness\ninfo: end\ninfo: false\t"));
}

TEST_F(Executable, TheGoldItemsOverAnObjectComeFromTheGamesPool) {
  data.Write("settings.json", R"({"useAssetBundle": false})");
  data.Write("Resources/UI/Battle/Coin.prefab", R"({"components": {"Image": {}}})");
  data.Write("LuaScripts/Main.lua", Main(R"(
    local engine = Host.engine
    local holder = engine.SceneObject("Gold")
    local gold = holder:AddComponent(Host.JuBaoShan3DUI)
    gold.root = holder
    local coin = gold:CreateUI("Coin")
    print(("coin %s under %s, %s"):format(coin.name, coin.transform.parent.sceneObject.name,
                                         tostring(coin:GetComponent(engine.Image) ~= nil)))
    print("missing " .. tostring(gold:CreateUI("Nothing")))
    engine.Application.Quit(0))"));
  test::Process client(Command({"--step", "0.1", "--frames", "50"}));
  EXPECT_EQ(client.Wait(), 0) << client.Output();
  EXPECT_THAT(client.Output(), HasSubstr("info: coin UI/Battle/Coin under Gold, true\n"));
  EXPECT_THAT(client.Output(), HasSubstr("info: missing nil\n"));
  // Not is found through its argument, whose type belongs to the testing namespace, so it needs no
  // using declaration.
  EXPECT_THAT(client.Output(), Not(HasSubstr("no source of UI items")));
}

TEST_F(Executable, TheResourceFacadesBanksReachTheSoundEngine) {
  data.Write("LuaScripts/Main.lua", Main(R"(
    Host.pz.framework.ResourcesHelper.LoadBank("Drums")
    Host.pz.framework.ResourcesHelper.LoadBank("Drums")
    Host.engine.Application.Quit(0))"));
  test::Process client(Command({"--step", "0.1", "--frames", "50"}));
  EXPECT_EQ(client.Wait(), 0) << client.Output();
  // Counted by the facade, so the engine is asked once.
  const std::string output = client.Output();
  const std::string asked = "warning: there is no sound bank \"Drums\"\n";
  // This has to come first: without the line both searches below would return npos and be equal.
  // With it, equal positions mean that the text occurs exactly once.
  ASSERT_THAT(output, HasSubstr(asked));
  EXPECT_EQ(output.find(asked), output.rfind(asked));
}

TEST_F(Executable, APressOnACrateIsFoundThroughThePhysics) {
  // The camera stays at the origin and the crate lies 5 units in front of it. The click goes to
  // (320, 180), the middle of the 640x360 window, so the ray runs straight through the crate.
  // Frames 3 to 6 leave the event time to arrive before the script quits.
  data.Write("LuaScripts/Main.lua", Main(R"(
    local engine = Host.engine
    engine.SceneObject("Events"):AddComponent(engine.EventSystem)
    local eye = engine.SceneObject("Eye")
    eye:AddComponent(engine.Camera)
    eye:AddComponent(engine.ColliderRaycaster)
    local crate = engine.SceneObject("Crate")
    crate.transform.position = engine.Vector3(0, 0, 5)
    crate:AddComponent(engine.BoxCollider)
    local mouse = crate:AddComponent(Host.pz.framework.MouseHelper)
    mouse:Begin()
    mouse.OnMouseDownHandler = function() print("pressed the crate") end
    local frames = 0
    GameMain.update = function()
      frames = frames + 1
      if frames == 2 then engine.Input.InjectClick(engine.Vector2(320, 180), 0) end
      if frames == 6 then engine.Application.Quit(0) end
    end)"));
  test::Process client(Command({"--size", "640x360", "--step", "0.1", "--frames", "50"}));
  EXPECT_EQ(client.Wait(), 0) << client.Output();
  // The script quits with code 0 whether or not the press is found, so this line decides the test.
  EXPECT_THAT(client.Output(), HasSubstr("info: pressed the crate\n"));
}

TEST_F(Executable, RefusesBadArgumentsAndSettingsInOneLine) {
  // The files are written while the table is being built, before the first process starts, and
  // Write gives the path to pass on. Each case names the word by which the message must point to
  // its cause.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--unknown"}, "--unknown"},
      {{"--size", "12"}, "--size"},
      {{"--step", "0"}, "--step"},
      {{"--frames", "many"}, "--frames"},
      {{"--rounds", "0"}, "--rounds"},
      {{"--pace", "2"}, "--pace"},
      {{"--settings", data / "missing"}, "missing"},
      {{"--settings", data.Write("list", "[]")}, "JSON object"},
      {{"--settings", data.Write("cut", R"({"scriptKey": "secret)")}, "invalid JSON"},
      {{"--settings", data.Write("key", R"({"scriptKey": 5})")}, "scriptKey"},
      {{"--settings", data.Write("field", R"({"useAssetBundle": "yes"})")}, "useAssetBundle"},
  };
  for (const auto& [arguments, named] : cases) {
    test::Process client(Command(arguments));
    EXPECT_EQ(client.Wait(), 2) << named;
    // One matcher means exactly one line of output, so neither a usage text nor a second error may
    // follow.
    EXPECT_THAT(engine::SplitLines(client.Output()), testing::ElementsAre(HasSubstr(named)));
    // In the case of the cut-off JSON the key's text stands right where the parser fails; the
    // message must not quote it.
    EXPECT_THAT(client.Output(), testing::Not(HasSubstr("secret")));
  }
}

}  // namespace
