#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/anim/PlayerAnimator.h"
#include "game/battle/FixHelper.h"

namespace engine {
class Animator;
}

namespace vesk {

class AIEngine;
class PlayerManager;

enum class PlayerState { NoBorn = 0, Live = 1, Dead = -1, RealDead = -2, Destroy = -3 };

class PlayerData : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerData>& type);

  int getAtkSpeed() const { return 1; }

  float spd = 4;
};

/// One battle unit: its fixed-point position, its model, its animator and its AI.
class Player : public engine::Object {
 public:
  static void Reflect(engine::Class<Player>& type);

  Player();
  ~Player() override;

  void createById(int playerId, engine::Handle<engine::SceneObject> parent, engine::Ref<AIEngine> ai,
                  engine::Handle<PlayerManager> manager, int camp, int index);
  /// Moves the model to `position`, in whole units.
  void SetPosition();
  bool IsLive() const { return m_state == PlayerState::Live; }
  void Spawn(const std::string& data);
  void SetPos(const FixVector3& pos) { position = pos; }
  /// Moves by dir x speed x time, each product in fixed units; a step shorter than 1/14 s moves nothing.
  void Move_No_Coiller(const FixVector3& dir, float time);
  void RotaTo() {}
  void Update(float time);
  void Update_UnScale(float) {}

  bool isDestroy = false;
  engine::Handle<engine::SceneObject> m_obj;
  engine::Ref<PlayerAnimator> m_animator;
  engine::Ref<PlayerData> m_data;
  engine::Handle<Player> enemy;
  FixVector3 position;
  engine::Ref<AIEngine> m_ai;
  int m_camp = 0;
  int m_playerId = 0;
  engine::Handle<PlayerManager> m_plyMgr;
  PlayerState m_state = PlayerState::NoBorn;
};

class Scene;

/// The units of a scene, heroes and enemies, walked in that order.
class PlayerManager : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerManager>& type);

  void Init(engine::Handle<Scene> scene) { m_scene = scene; }
  void Clear();
  void Update(float time);
  void Update_UnScale(float time);
  void PlayerSpawn(const std::string& data);
  engine::Ref<Player> CreatePlayer(const std::string& playerData, int camp, int index);

  engine::Handle<Scene> m_scene;
  std::vector<engine::Ref<Player>> hero_list;
  std::vector<engine::Ref<Player>> enemy_list;

 private:
  /// Drops destroyed units on the way.
  template <class F>
  static void Walk(std::vector<engine::Ref<Player>>& list, F visit);
};

}  // namespace vesk
