/*
 * Runs a unit's AI as a set of states held by key. The engine passes Update on to its current
 * state while enableAI is set. The patrol and move states split that call by whether the unit has
 * an enemy, and without one each asks the engine for the other's key. Init empties the registry,
 * so states have to be registered after it; AIEnginePlayer does both in one call and picks the set
 * by the current scene.
 */
#include "game/battle/AIEngine.h"

#include "engine/reflect/Class.h"
#include "framework/log/Logger.h"
#include "game/battle/Player.h"
#include "game/battle/SceneManager.h"

namespace vesk {

void AIState::Reflect(engine::Class<AIState>& type) {
  type.Field("m_ply", &AIState::m_ply)
      .Field("m_stateName", &AIState::m_stateName)
      .Field("m_key", &AIState::m_key)
      .Method("Init", &AIState::Init)
      .Method("Enter", &AIState::Enter)
      .Method("Update", &AIState::Update)
      .Method("Exit", &AIState::Exit);
}

// Until this has run, m_ply is an unset handle. The patrol and move states tolerate that: Enter
// plays nothing, and Update ends in a NoEnemy that does nothing.
void AIState::Init(engine::Handle<Player> ply, const std::string& key, const std::string& stateName) {
  m_ply = ply;
  m_key = key;
  m_stateName = stateName;
}

namespace {

// A unit may lack an animator, or the handle may be unset; either way no clip starts. The handle
// is tested first because the second test reads through it.
void PlayDefault(const engine::Handle<Player>& unit, const std::string& clip) {
  if (unit && unit->m_animator) unit->m_animator->CrossFadeInFixedTime(clip);
}

}  // namespace

void AIStatePatrol_Player::Reflect(engine::Class<AIStatePatrol_Player>& type) {
  type.Field("default_anim", &AIStatePatrol_Player::default_anim)
      .Method("HasEnemy", &AIStatePatrol_Player::HasEnemy)
      .Method("NoEnemy", &AIStatePatrol_Player::NoEnemy);
}

// The clip name is read on entry, so a new default_anim shows at the next Enter.
void AIStatePatrol_Player::Enter() { PlayDefault(m_ply, default_anim); }

// The enemy is looked up anew on every call. This test is also what lets HasEnemy read the unit
// and its enemy without checks of its own.
void AIStatePatrol_Player::Update(float time) {
  if (m_ply && m_ply->enemy) {
    HasEnemy(time);
  } else {
    NoEnemy(time);
  }
}

// Needs a set m_ply with a set enemy; Update has tested both by the time it calls this.
void AIStatePatrol_Player::HasEnemy(float) {
  const Player& unit = *m_ply;
  [[maybe_unused]] const int32_t distance = FixHelper::FixDistance(unit.position, unit.enemy->position);
  [[maybe_unused]] const FixVector3 direction = FixHelper::FixDir(unit.enemy->position, unit.position);
}

// The handle is tested again because Update also comes here when m_ply is unset.
void AIStatePatrol_Player::NoEnemy(float) {
  if (m_ply && m_ply->m_ai) m_ply->m_ai->ChangeState("move", "");
}

void AIStateMove_Player::Reflect(engine::Class<AIStateMove_Player>& type) {
  type.Field("default_anim", &AIStateMove_Player::default_anim)
      .Method("HasEnemy", &AIStateMove_Player::HasEnemy)
      .Method("NoEnemy", &AIStateMove_Player::NoEnemy);
}

void AIStateMove_Player::Enter() { PlayDefault(m_ply, default_anim); }

void AIStateMove_Player::Update(float time) {
  if (m_ply && m_ply->enemy) {
    HasEnemy(time);
  } else {
    NoEnemy(time);
  }
}

// The counterpart of the patrol state's NoEnemy, with the same tests because an unset m_ply leads
// here too.
void AIStateMove_Player::NoEnemy(float) {
  if (m_ply && m_ply->m_ai) m_ply->m_ai->ChangeState("patrol", "");
}

void AIStateMove_Player_HangUp::Reflect(engine::Class<AIStateMove_Player_HangUp>& type) {
  type.Method("FollowPoint", &AIStateMove_Player_HangUp::FollowPoint);
}

void AIStateMove_Player_HangUp::NoEnemy(float time) {
  AIStateMove_Player::NoEnemy(time);
  const engine::Ref<Scene>& scene = SceneManager::Inst().curScene;
  // Camp 1 is the side that PlayerManager::CreatePlayer puts in hero_list; units of other camps
  // have no use for the guide. The scene is tested before its guide is read.
  if (m_ply && m_ply->m_camp == 1 && scene && scene->m_guide) {
    [[maybe_unused]] const FixVector3 point = scene->m_guide->GetPoint(-1);
  }
}

// The caller must have set m_ply, which is read unchecked.
void AIStateMove_Player_HangUp::FollowPoint(const FixVector3& point, float time, float) {
  Player& unit = *m_ply;
  // Both sides are squared measures. ToFix2(0.1f) is floor(19.6) = 19, so a raw gap of 17 along x
  // gives 289 / 14 = 20 and steps, while 16 gives 256 / 14 = 18 and stays.
  if (FixHelper::FixDistance(point, unit.position) > FixHelper::ToFix2(0.1f)) {
    unit.Move_No_Coiller(FixHelper::FixDir(point, unit.position), time);
  }
}

void AIEngine::Reflect(engine::Class<AIEngine>& type) {
  type.Field("m_ply", &AIEngine::m_ply)
      .Field("enableAI", &AIEngine::enableAI)
      .Field("stateMgr", &AIEngine::stateMgr)
      .Field("curState", &AIEngine::curState)
      .Method("Init", &AIEngine::Init)
      .Method("Start", &AIEngine::Start)
      .Method("Stop", &AIEngine::Stop)
      .Method("Register", &AIEngine::Register)
      .Method("ChangeState", &AIEngine::ChangeState)
      .Method("ChangeStateFinish", &AIEngine::ChangeStateFinish)
      .Method("Update", &AIEngine::Update)
      .Method("Destroy", &AIEngine::Destroy);
}

// Call this before Register, whose entries it would drop, and before Start, whose flag it resets.
void AIEngine::Init(engine::Handle<Player> ply) {
  m_ply = ply;
  enableAI = false;
  stateMgr.clear();
}

// Storing a state neither enters it nor makes it current.
void AIEngine::Register(const std::string& key, engine::Ref<AIState> state) { stateMgr[key] = std::move(state); }

void AIEngine::ChangeState(const std::string& key, const std::string&) {
  // Uses find because operator[] would add an empty entry for an unknown key.
  if (stateMgr.find(key) == stateMgr.end()) Logger::logError(key + " 状态不存在 ");
}

// An unknown key returns before Exit, so the current state carries on. Otherwise the old state is
// left before the new one is entered, and curState already names the new one while its Enter runs.
// Asking for the current key leaves and enters the same state again.
void AIEngine::ToState(const std::string& key, const std::string&) {
  const auto found = stateMgr.find(key);
  if (found == stateMgr.end()) return;
  if (curState) curState->Exit();
  curState = found->second;
  if (curState) curState->Enter();
}

void AIEngine::Update(float time) {
  if (enableAI && curState) curState->Update(time);
}

// Disabling comes first, so Update passes nothing on to a state that has been left.
void AIEngine::Destroy() {
  enableAI = false;
  if (curState) curState->Exit();
}

void AIEnginePlayer::Init(engine::Handle<Player> ply) {
  // The base call empties the registry, so it must precede every Register below.
  AIEngine::Init(ply);
  // The scene is read once, here: a unit made before curScene is set, or in another scene, gets
  // only the last six keys.
  const engine::Ref<Scene>& scene = SceneManager::Inst().curScene;
  if (scene && scene->ID() == SceneID::FightScene) {
    Register("patrol", engine::New<AIStatePatrol_Player_Fight>());
    Register("move", engine::New<AIStateMove_Player_Fight>());
    Register("attack", engine::New<AIStateAttack_Player_Fight>());
    Register("debuff", engine::New<AIStateDebuff_Player>());
    Register("idle", engine::New<AIStateIdle_Player>());
    Register("skill", engine::New<AIStateSkill_Player>());
  }
  // Each key gets an object of its own, so keys that share a class, such as "patrol" and
  // "injureMove", share no data.
  Register("injureMove", engine::New<AIStatePatrol_Player_Fight>());
  Register("getup", engine::New<AIStateMove_Player_Fight>());
  Register("die", engine::New<AIStateAttack_Player_Fight>());
  Register("spawn", engine::New<AIStateDebuff_Player>());
  Register("over", engine::New<AIStateIdle_Player>());
  Register("followPart", engine::New<AIStateSkill_Player>());
}

}  // namespace vesk
