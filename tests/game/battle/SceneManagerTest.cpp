/*
 * Tests the battle from its frame driver down to single units. SceneManager adds up game time and
 * runs the current scene in steps of fixed length, and the scene passes each scaled step to its
 * units through the player manager. Spawn positions come from a Lua data module that the fixture
 * writes to disk, and positions are held in fixed units, 14 to one world unit. TimeManager is a
 * singleton, so the speed, scale and step length set here are shared by whatever reads the clock.
 * The driver has to be started with init before a scene can be changed or stepped.
 */
#include "game/battle/SceneManager.h"

#include <gmock/gmock.h>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimeManager.h"
#include "game/Figures.h"
#include "game/battle/AIEngine.h"
#include "game/battle/LuaTableLoader.h"
#include "game/battle/Player.h"
#include "game/camera/CameraController.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

using testing::ElementsAre;

/// Writes down every step that the driver hands it.
class RecordingScene : public Scene {
 public:
  RecordingScene() : Scene(SceneID::FightScene) {}
  // The text is cut after three decimals, not rounded, so a step of 0.0165 is written as "0.016".
  void Update(float time) override { calls.push_back("scaled " + std::to_string(time).substr(0, 5)); }
  void Update_UnScale(float time) override { calls.push_back("unscaled " + std::to_string(time).substr(0, 5)); }
  std::vector<std::string> calls;
};

// The counter is a global, so it outlives the module's own table and shows how often the file has
// run. The idle scene has three hero positions and no EnemyPos on purpose, which covers the
// missing path.
constexpr const char* kSceneInfo = R"(
  loads = (loads or 0) + 1
  return {
    chapter = {
      fightscene_data1 = {
        HeroPos = {{x = 1, y = 0, z = 2}, {x = -1.5, y = 0, z = 2}},
        EnemyPos = {{x = 10, y = 0.5, z = -2}},
      },
      hangUpscene_data_w = {
        HeroPos = {{x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 1}, {x = 2, y = 0, z = 2}},
      },
    },
  })";

class Battle : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    data.Write("LuaScripts/Battle/Data/SceneInfo/chapter1_info.lua", kSceneInfo);
    // GameMain.update calls a global Tick if there is one, so a test can hook into the frame later
    // by defining that function. The stage object counts its calls in a global too.
    Boot(R"(
      UserDataManager = {stage = 4, getCurStage = function(self) stages = (stages or 0) + 1 return self.stage end}
      function GameMain.update() if Tick then Tick() end end)");
    ClearLog();
  }

  SceneManager& Manager() { return SceneManager::Inst(); }

  /// Makes the recording scene current, with the driver started.
  RecordingScene& Record() {
    Manager().init();
    auto scene = engine::New<RecordingScene>();
    // This has to follow init, which fills the pool with the real scenes; the recorder then takes
    // the place of the fight scene both in the pool and as the current scene.
    Manager().scenePool[SceneID::FightScene] = scene;
    Manager().curScene = scene;
    return *scene;
  }

  /// One frame of `seconds` real time, then the scripts' call of the driver.
  void Frame(double seconds) {
    // The frame runs first, so that the driver adds the length of this frame and not that of the
    // one before.
    Step(1, seconds);
    Manager().Update();
  }
};

TEST_F(Battle, TheDriverRunsOneStepPerWholeStepOfGameTime) {
  RecordingScene& scene = Record();
  TimeManager& clock = TimeManager::Inst();
  // 0.1 s holds three steps of 0.033 s, 0.099 s in all, and leaves 0.001 s in the accumulator. In
  // each step the scaled update comes before the unscaled one.
  Frame(0.1);
  EXPECT_THAT(scene.calls, ElementsAre("scaled 0.033", "unscaled 0.033", "scaled 0.033", "unscaled 0.033",
                                       "scaled 0.033", "unscaled 0.033"));
  EXPECT_NEAR(Manager().curGameUpdateTime, 0.001, 1e-5) << "the remainder carries over";

  scene.calls.clear();
  clock.TimeSpeed = 2;
  // Double speed makes 0.066 s of the frame; with the 0.001 s left over that is 0.067 s, enough
  // for two steps of two calls each.
  Frame(0.033);
  EXPECT_EQ(scene.calls.size(), 4u) << "at double speed a step's worth of real time runs two";

  scene.calls.clear();
  clock.TimeSpeed = 1;
  clock.TimeScale = 0.5;
  engine::Time::SetTimeScale(0.25f);
  Frame(0.066);
  EXPECT_THAT(scene.calls, ElementsAre("scaled 0.016", "unscaled 0.033", "scaled 0.016", "unscaled 0.033"))
      << "slow motion shrinks the scaled step, not the number of steps; the engine's own time scale plays no part";
  engine::Time::SetTimeScale(1);

  scene.calls.clear();
  clock.TimeScale = 0;
  Frame(0.034);
  EXPECT_THAT(scene.calls, ElementsAre("unscaled 0.033")) << "a frozen step runs only the unscaled update";
}

TEST_F(Battle, AScriptDrivesTheBattleOncePerFrame) {
  Lua(R"(
    local battle, clock = Host.vesk.SceneManager.Inst, Host.vesk.TimeManager.Inst
    battle:init()
    battle:ChangeScene(2)
    local scene = battle.curScene
    scene.m_sceneState = Host.vesk.SceneState.SceneRuning
    unit = scene.plyMgr:CreatePlayer("", 2, 0)
    function Tick() battle:Update() end
    function Clip() return unit.m_animator.m_view.curClip.curTime end
    function Speed(speed, scale) clock.TimeSpeed, clock.TimeScale = speed, scale end
  )");
  EXPECT_EQ(TakeError("idle 动画没有注册"), 1) << "the stand-in model has no clips";
  ClearLog();
  // Gives the unit a clip after its creation has failed to find one, so that Clip() has a time to
  // read.
  figures::Animate(*Manager().curScene->plyMgr->enemy_list.at(0));
  EXPECT_EQ(Lua<std::string>("return unit.position:ToString()"), "(140,7,-28)") << "the first enemy spawn position";
  struct Case {
    float speed, scale;
    int frames;
    double frameSeconds, clip;
  };
  // 34 frames of 0.02 s hold 20.6 steps at speed 1 and 41.2 at speed 2; slow motion shrinks each step instead.
  for (const Case& c : {Case{1, 1, 34, 0.02, 20 * 0.033},
                        {2, 1, 34, 0.02, 41 * 0.033},
                        {1, 0.5, 34, 0.02, 10 * 0.033},
                        {1, 0, 34, 0.02, 0},
                        {0, 1, 34, 0.02, 0},
                        {1, 1, 1, 0.1, 3 * 0.033}}) {
    Lua("unit.m_animator.m_view.curClip.curTime = 0");
    // Each case starts with an empty accumulator. The first one uses 0.66 s of its 0.68 s, and the
    // 0.02 s left over would otherwise count towards the next case's steps.
    Manager().curGameUpdateTime = 0;
    Lua("Speed(" + std::to_string(c.speed) + ", " + std::to_string(c.scale) + ")");
    Step(c.frames, c.frameSeconds);
    EXPECT_NEAR(Lua<double>("return Clip()"), c.clip, 1e-4) << c.speed << " " << c.scale << " " << c.frames;
  }
}

TEST_F(Battle, NoStepRunsWhileTheStepIsNotAboveZeroOrTheDriverIsStopped) {
  RecordingScene& scene = Record();
  TimeManager& clock = TimeManager::Inst();
  // The driver takes whole steps out of the accumulator, which zero or less would never bring
  // below one step, so such a length has to be refused before the loop.
  for (const float step : {0.0f, -0.033f}) {
    clock.TimeUpdateDelaTime = step;
    Frame(0.1);
    EXPECT_TRUE(scene.calls.empty()) << "a step of " << step << " would never empty the accumulator";
  }
  clock.TimeUpdateDelaTime = 0.033f;
  // Cleared by hand so that the check after the stopped frame reads nothing but what that frame
  // added.
  Manager().curGameUpdateTime = 0;
  Manager().Stop();
  Frame(0.1);
  EXPECT_EQ(Manager().curGameUpdateTime, 0) << "a stopped driver does not accumulate";
  Manager().Play();
  Frame(0.04);
  EXPECT_EQ(scene.calls.size(), 2u);

  scene.calls.clear();
  // No scene is registered under 7. The switch logs this and leaves no current scene, so the
  // recorder must hear nothing although the driver is still running.
  Lua("Host.vesk.SceneManager.Inst:ChangeScene(7)");
  EXPECT_EQ(Logged(" 场景没有注册 7"), 1);
  Frame(0.1);
  EXPECT_TRUE(scene.calls.empty()) << "without a current scene the steps update nothing";
}

TEST_F(Battle, ScenesReadTheirSpawnPositionsOnceFromTheirLuaData) {
  // The fight scene is entered twice with the idle scene between, which gives two switch messages
  // for it but one run of the shared data module.
  Lua(R"(
    local manager = Host.vesk.SceneManager.Inst
    manager:init()
    manager:ChangeScene(2)
    fight = manager.curScene
    manager:ChangeScene(1)
    hangUp = manager.curScene
    manager:ChangeScene(2)
  )");
  EXPECT_EQ(Logged("<color=#FF0000>[VYR]</color> 场景初始化完成"), 1);
  EXPECT_EQ(Logged(" 场景切换 FightScene"), 2);
  EXPECT_EQ(Lua<int>("return loads"), 1) << "the module is loaded once and then taken from the cache";
  EXPECT_EQ(Lua<std::string>("return type(chapter1_info)"), "table") << "the loader leaves the module as a global";
  EXPECT_GE(Lua<int>("return stages"), 1) << "the idle scene asks the scripts for the stage";

  const Scene& fight = *Manager().scenePool.at(SceneID::FightScene);
  EXPECT_EQ(&fight, Manager().curScene.Get());
  EXPECT_EQ(fight.m_sceneState, SceneState::SceneInit);
  EXPECT_EQ(fight.sceneObjName, "fightscene_data1");
  EXPECT_THAT(fight.heroPosList, ElementsAre(FixVector3(1, 0, 2), FixVector3(-1.5f, 0, 2)));
  EXPECT_EQ(fight.FindSpawnPosition(2, 0), FixVector3::Raw(140, 7, -28));
  // Camp 1 reads the hero list and camp 2 the enemy list. The second hero position, x = -1.5 and z
  // = 2, becomes -21 and 28 in fixed units.
  EXPECT_EQ(fight.FindSpawnPosition(1, 1), FixVector3::Raw(-21, 0, 28));
  // One index past the heroes, a negative index, one past the single enemy and a camp that does
  // not exist: each gives the zero position instead of reading outside a list.
  for (const auto& [camp, index] : {std::pair{1, 2}, {1, -1}, {2, 1}, {0, 5}}) {
    EXPECT_EQ(fight.FindSpawnPosition(camp, index), FixVector3::zero()) << camp << " " << index;
  }
  const Scene& hangUp = *Manager().scenePool.at(SceneID::HangUpScene);
  EXPECT_EQ(hangUp.heroPosList.size(), 3u);
  EXPECT_TRUE(hangUp.enemyPosList.empty()) << "a missing path leaves its list empty";
  EXPECT_EQ(Lua<std::string>("return fight:FindSpawnPosition(2, 0):ToString()"), "(140,7,-28)");
}

TEST_F(Battle, AFailingDataModulePassesItsErrorToTheScript) {
  data.Write("LuaScripts/Battle/Data/SceneInfo/chapter1_info.lua", "error('broken data')");
  Manager().init();
  // A leftover entry is planted so that an empty list afterwards proves the clearing; without it
  // the list would be empty whether or not the failed load had touched it.
  Manager().scenePool.at(SceneID::FightScene)->heroPosList.push_back(FixVector3::one());
  EXPECT_THAT(LuaError("Host.vesk.SceneManager.Inst:ChangeScene(2)"), testing::HasSubstr("broken data"));
  const Scene& fight = *Manager().scenePool.at(SceneID::FightScene);
  EXPECT_TRUE(fight.heroPosList.empty()) << "the lists are emptied before the load";
  EXPECT_EQ(fight.FindSpawnPosition(1, 0), FixVector3::zero());
  EXPECT_THAT(LuaError("Host.vesk.LuaTableLoader.Inst:LoadTable(\"x' os.exit() --\")"),
              testing::HasSubstr("is not a module path"));
}

TEST_F(Battle, TheIdleSceneSetsUpItsGuideAndThreeHeroes) {
  // InitScene finds its objects by name, so the root, the scene object below it and the children
  // must have exactly these names. The scene object starts inactive, and the set-up has to find it
  // in that state and switch it on.
  auto& root = engine::SceneObject::Create("sceneRoot_chapter");
  auto& object = engine::SceneObject::Create("hangUpscene_data_w", root.GetTransform());
  object.SetActive(false);
  auto& guide = engine::SceneObject::Create("Guide", object.GetTransform());
  guide.GetTransform().SetPosition({2, 0, 0});
  engine::SceneObject::Create("HpBarContent", object.GetTransform());
  auto& rig = engine::SceneObject::Create("Camera", object.GetTransform()).AddComponent<CameraController>();

  Lua(R"(
    local manager = Host.vesk.SceneManager.Inst
    manager:init()
    manager:ChangeScene(1)
    manager.curScene:InitScene()
    uses_points = manager.curScene.cameraController.usePoints
  )");
  EXPECT_EQ(Manager().curScene->cameraController.Get(), &rig);
  EXPECT_FALSE(Lua<bool>("return uses_points")) << "scripts reach the rig's own fields";
  TakeError("BGM还未初始化");
  TakeError("Role3d/BaGua10");
  // One message for each hero, as the three spawn positions of the idle scene's data give three
  // units.
  EXPECT_EQ(TakeError("idle 动画没有注册"), 3) << "the stand-in model has no clips";
  const Scene& scene = *Manager().curScene;
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_TRUE(scene.hpBarContent);
  EXPECT_EQ(scene.m_sceneState, SceneState::SceneRuning);
  ASSERT_TRUE(scene.m_guide);
  EXPECT_TRUE(scene.m_guide->moving);
  EXPECT_EQ(scene.m_guide->position, FixVector3::Raw(28, 0, 0));
  ASSERT_EQ(scene.plyMgr->hero_list.size(), 3u);
  Player& third = *scene.plyMgr->hero_list[2];
  figures::Animate(third);
  EXPECT_EQ(third.position, FixVector3::Raw(28, 0, 28)) << "the unit stands at its spawn position";
  EXPECT_EQ(third.m_camp, 1);
  EXPECT_EQ(third.m_state, PlayerState::NoBorn);
  EXPECT_EQ(figures::PlayingClip(third), "idle");
  EXPECT_EQ(third.m_ai->stateMgr.size(), 6u);

  // The guide speeds up to its top speed, in whole fixed units.
  scene.m_guide->Update(1);
  EXPECT_EQ(scene.m_guide->curSpeed, 3.5f);
  EXPECT_EQ(scene.m_guide->position, FixVector3::Raw(28 + 49, 0, 0));
  EXPECT_EQ(guide.GetTransform().Position(), (engine::Vector3{5, 0, 0})) << "the marker shows whole units";
  scene.m_guide->Update(1);
  EXPECT_EQ(scene.m_guide->curSpeed, 4);

  // Steps reach the units once the scene runs; each advances the unit's clip by the scaled step.
  Frame(0.04);
  EXPECT_NEAR(figures::ClipTime(third), 0.033, 1e-6);
  Lua("Host.vesk.SceneManager.Inst.curScene.gameover = true");
  // With what the last frame left over this frame is again long enough for a step, so the
  // unchanged clip time comes from the gameover flag and not from a lack of time.
  Frame(0.04);
  EXPECT_NEAR(figures::ClipTime(third), 0.033, 1e-6) << "a finished battle passes nothing on";
}

TEST_F(Battle, AMissingSceneObjectEndsTheSetUpEarly) {
  Manager().init();
  Manager().ChangeScene(1, "");
  Manager().curScene->InitScene();
  EXPECT_EQ(TakeError(" sceneRoot 找不到"), 1);
  // With the root in place the set-up gets one lookup further and stops at the scene object. Both
  // early ends leave the hero list empty.
  engine::SceneObject::Create("sceneRoot_chapter");
  Manager().curScene->InitScene();
  EXPECT_EQ(TakeError("hangUpscene_data_w 找不到"), 1);
  EXPECT_TRUE(Manager().curScene->plyMgr->hero_list.empty());
}

TEST_F(Battle, DestroyedUnitsLeaveTheWalkAndTheNextOneIsStillUpdated) {
  PlayerManager manager;
  std::vector<engine::Ref<Player>> units;
  for (int i = 0; i < 4; ++i) {
    units.push_back(engine::New<Player>());
    figures::Animate(*units.back());
    manager.hero_list.push_back(units.back());
  }
  manager.enemy_list.push_back(engine::New<Player>());
  // Two neighbours are marked, so a walk that steps on after a removal would miss the second of
  // them or the live unit behind them. The vector of references keeps the removed units alive for
  // the checks below.
  units[1]->isDestroy = units[2]->isDestroy = true;
  manager.Update(0.5f);
  ASSERT_EQ(manager.hero_list.size(), 2u);
  EXPECT_EQ(manager.hero_list[1], units[3]);
  EXPECT_EQ(figures::ClipTime(*units[3]), 0.5f);
  EXPECT_EQ(figures::ClipTime(*units[1]), 0);
  manager.PlayerSpawn("");
  EXPECT_TRUE(manager.enemy_list[0]->IsLive());
  EXPECT_FALSE(units[1]->IsLive());
}

TEST_F(Battle, UnitsMoveInWholeFixedUnits) {
  Player unit;
  unit.m_data = engine::New<PlayerData>();
  // The time is turned into fixed units first: 0.033 s times 14 is 0.46, which is cut to 0, and so
  // the unit stays where it is.
  unit.Move_No_Coiller(FixVector3::right(), TimeManager::Inst().TimeUpdateDelaTime);
  EXPECT_EQ(unit.position, FixVector3::zero()) << "a battle step is below one fixed unit of time";
  unit.Move_No_Coiller(FixVector3::Raw(14, 0, -14), 0.5f);
  EXPECT_EQ(unit.position, FixVector3::Raw(28, 0, -28)) << "speed 4 for half a second";
  unit.m_data->spd = 1.5f;
  // Speed 1.5 is 21 fixed units, so one second forward takes z from -28 to -7 and leaves x alone.
  unit.Move_No_Coiller(FixVector3::forward(), 1);
  EXPECT_EQ(unit.position, FixVector3::Raw(28, 0, -7));
}

}  // namespace
}  // namespace vesk
