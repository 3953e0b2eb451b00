/*
 * Covers the registry of AI states and the states a player uses. Scene tests compare which state
 * class stands behind each key, a probe state records the calls an engine makes, and the last test
 * runs the move and patrol states on an animated unit. A request for another state is seen through
 * the error that ChangeState logs when the key is not registered.
 */
#include "game/battle/AIEngine.h"

#include <gmock/gmock.h>

#include "game/Figures.h"
#include "game/battle/Player.h"
#include "game/battle/SceneManager.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

using testing::ElementsAre;

/// Notes what its engine does with it.
class ProbeState : public AIState {
 public:
  void Enter() override { calls += "enter "; }
  void Update(float time) override { calls += "update " + std::to_string(static_cast<int>(time)) + " "; }
  void Exit() override { calls += "exit "; }
  std::string calls;
};

class UnitAi : public test::ClientTest {
 protected:
  // Lists the states as "key:class". The current scene must be set before Init, because the set of
  // states registered depends on it.
  std::vector<std::string> KeysIn(SceneID id) {
    SceneManager::Inst().init();
    SceneManager::Inst().curScene = SceneManager::Inst().scenePool.at(id);
    AIEnginePlayer engine;
    engine.Init(unit);
    std::vector<std::string> keys;
    // The local variable does not hide the namespace in engine::ClassOf, since a name before :: is
    // looked up only among namespaces, types and templates.
    for (const auto& [key, state] : engine.stateMgr)
      keys.push_back(key + ":" + std::string(engine::ClassOf(*state)->ShortName()));
    return keys;
  }

  Player unit;
};

TEST_F(UnitAi, EachSceneRegistersItsStatesAndTheEngineStartsDisabled) {
  EXPECT_THAT(
      KeysIn(SceneID::HangUpScene),
      ElementsAre("die:AIStateAttack_Player_Fight", "followPart:AIStateSkill_Player", "getup:AIStateMove_Player_Fight",
                  "injureMove:AIStatePatrol_Player_Fight", "over:AIStateIdle_Player", "spawn:AIStateDebuff_Player"));
  const std::vector<std::string> fight = KeysIn(SceneID::FightScene);
  EXPECT_EQ(fight.size(), 12u);
  EXPECT_THAT(fight, testing::Contains("patrol:AIStatePatrol_Player_Fight"));
  EXPECT_THAT(fight, testing::Contains("move:AIStateMove_Player_Fight"));
  EXPECT_THAT(fight, testing::Contains("skill:AIStateSkill_Player"));
}

TEST_F(UnitAi, TheRegistryLooksUpWithoutSwitching) {
  AIEngine engine;
  engine.Init(unit);
  EXPECT_FALSE(engine.enableAI);
  auto first = engine::New<ProbeState>();
  auto second = engine::New<ProbeState>();
  engine.Register("patrol", first);
  engine.Register("patrol", second);
  EXPECT_EQ(engine.stateMgr.size(), 1u);
  EXPECT_EQ(engine.stateMgr.at("patrol"), second) << "a second registration replaces the first";

  engine.ChangeState("patrol", "");
  EXPECT_FALSE(engine.curState) << "a found state is not entered";
  engine.ChangeState("charge", "");
  EXPECT_EQ(TakeError("charge 状态不存在 "), 1);

  // Set by hand, as ChangeState leaves it empty. Start then only enables the engine: the probe
  // records no "enter", just the update and the exit that Destroy calls.
  engine.curState = second;
  engine.Update(3);
  EXPECT_EQ(second->calls, "") << "a disabled engine updates nothing";
  engine.Start();
  engine.Update(3);
  engine.Destroy();
  EXPECT_EQ(second->calls, "update 3 exit ");
  EXPECT_FALSE(engine.enableAI);
  EXPECT_EQ(first->calls, "");
}

TEST_F(UnitAi, PatrolAndMoveAskForEachOtherAndFollowingStopsNearThePoint) {
  figures::Animate(unit);
  // A plain engine with no states registered, so that asking it for patrol leaves an error to
  // count.
  unit.m_ai = engine::New<AIEngine>();
  unit.m_ai->Init(unit);
  AIStateMove_Player_HangUp move;
  move.Init(unit, "move", "move");
  move.Enter();
  EXPECT_EQ(figures::PlayingClip(unit), "run");
  move.Update(1);
  EXPECT_EQ(TakeError("patrol 状态不存在 "), 1) << "without an enemy, move asks for patrol";
  AIStatePatrol_Player patrol;
  patrol.Init(unit, "patrol", "patrol");
  patrol.Enter();
  EXPECT_EQ(figures::PlayingClip(unit), "idle");
  auto enemy = engine::New<Player>();
  // From here on a patrol that asked for another state would log an error, so a count of 0 means
  // that it stayed.
  unit.enemy = *enemy;
  patrol.Update(1);
  EXPECT_EQ(TakeError("状态不存在"), 0) << "with an enemy, patrol stays";

  unit.m_data = engine::New<PlayerData>();
  // One unit is 14 raw, and 14 * 14 / 14 = 14 stays within the limit of 19.
  move.FollowPoint(FixVector3(1, 0, 0), 1, 0);
  EXPECT_EQ(unit.position, FixVector3::zero()) << "14 squared fixed units is not above 19";
  // 42 raw units away gives 42 * 42 / 14 = 126, above the limit. Half a second covers 28 of the
  // 42, which is two units, or four a second.
  move.FollowPoint(FixVector3(0, 0, -3), 0.5f, 0);
  EXPECT_EQ(unit.position, FixVector3::Raw(0, 0, -28));
}

}  // namespace
}  // namespace vesk
