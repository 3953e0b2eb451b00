#pragma once

#include <map>
#include <string>

#include "engine/base/Object.h"
#include "game/battle/FixHelper.h"

namespace vesk {

class Player;

/// One behaviour of a unit's AI, entered, updated and left by its engine.
class AIState : public engine::Object {
 public:
  static void Reflect(engine::Class<AIState>& type);

  virtual void Init(engine::Handle<Player> ply, const std::string& key, const std::string& stateName);
  virtual void Enter() {}
  virtual void Update(float) {}
  virtual void Exit() {}

  engine::Handle<Player> m_ply;
  std::string m_stateName;
  std::string m_key;
};

class AIStateIdle_Player : public AIState {};
class AIStateAttack_Player : public AIState {};
class AIStateAttack_Player_Fight : public AIStateAttack_Player {};
class AIStateDebuff_Player : public AIState {};
class AIStateSkill_Player : public AIState {};

/// Waits for an enemy; without one it asks to move.
class AIStatePatrol_Player : public AIState {
 public:
  static void Reflect(engine::Class<AIStatePatrol_Player>& type);

  void Enter() override;
  void Update(float time) override;
  void HasEnemy(float time);
  void NoEnemy(float time);

  std::string default_anim = "idle";
};

class AIStatePatrol_Player_Fight : public AIStatePatrol_Player {};

class AIStateMove_Player : public AIState {
 public:
  static void Reflect(engine::Class<AIStateMove_Player>& type);

  void Enter() override;
  void Update(float time) override;
  virtual void HasEnemy(float) {}
  virtual void NoEnemy(float time);

  std::string default_anim = "run";
};

class AIStateMove_Player_Fight : public AIStateMove_Player {};

/// The idle scene's walk: heroes follow the guide.
class AIStateMove_Player_HangUp : public AIStateMove_Player {
 public:
  static void Reflect(engine::Class<AIStateMove_Player_HangUp>& type);

  void NoEnemy(float time) override;
  /// Steps towards the point while it is more than ToFix2(0.1) away in the ground plane; `rate` is unused.
  void FollowPoint(const FixVector3& point, float time, float rate);
};

/// A unit's registry of states by key. It starts disabled.
class AIEngine : public engine::Object {
 public:
  static void Reflect(engine::Class<AIEngine>& type);

  virtual void Init(engine::Handle<Player> ply);
  void Start() { enableAI = true; }
  void Stop() { enableAI = false; }
  /// Replaces a state registered under the same key.
  void Register(const std::string& key, engine::Ref<AIState> state);
  /// Looks the key up and logs a key without a state; it does not switch.
  void ChangeState(const std::string& key, const std::string& data);
  void ChangeStateFinish() {}
  void Update(float time);
  void Destroy();

  engine::Handle<Player> m_ply;
  bool enableAI = false;
  std::map<std::string, engine::Ref<AIState>> stateMgr;
  engine::Ref<AIState> curState;

 private:
  void ToState(const std::string& key, const std::string& data);
};

/// Registers the unit's states: six in every scene and six more in the fight scene.
class AIEnginePlayer : public AIEngine {
 public:
  void Init(engine::Handle<Player> ply) override;
};

}  // namespace vesk
