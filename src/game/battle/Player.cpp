/*
 * Creates the battle's units and updates them in two lists, one per side. CreatePlayer joins a
 * unit to its AI engine, model, animator and spawn position, then files it by camp. Movement
 * changes only the fixed-point position; SetPosition carries that over to the scene object. A unit
 * marked isDestroy leaves its list at the next walk over it.
 */
#include "game/battle/Player.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Transform.h"
#include "game/battle/AIEngine.h"
#include "game/battle/ResourceUtil.h"
#include "game/battle/SceneManager.h"

namespace vesk {

void PlayerData::Reflect(engine::Class<PlayerData>& type) {
  type.Field("spd", &PlayerData::spd).Method("getAtkSpeed", &PlayerData::getAtkSpeed);
}

void Player::Reflect(engine::Class<Player>& type) {
  type.Field("isDestroy", &Player::isDestroy)
      .Field("m_obj", &Player::m_obj)
      .Field("m_animator", &Player::m_animator)
      .Field("m_data", &Player::m_data)
      .Field("enemy", &Player::enemy)
      .Field("position", &Player::position)
      .Field("m_camp", &Player::m_camp)
      .Field("m_playerId", &Player::m_playerId)
      .Field("m_plyMgr", &Player::m_plyMgr)
      .Field("m_state", &Player::m_state)
      .Method("SetPosition", &Player::SetPosition)
      .Method("IsLive", &Player::IsLive)
      .Method("Spawn", &Player::Spawn)
      .Method("SetPos", &Player::SetPos)
      .Method("Move_No_Coiller", &Player::Move_No_Coiller)
      .Method("RotaTo", &Player::RotaTo)
      .Method("Update", &Player::Update)
      .Method("Update_UnScale", &Player::Update_UnScale);
}

Player::Player() = default;
Player::~Player() = default;

void Player::createById(int playerId, engine::Handle<engine::SceneObject> parent, engine::Ref<AIEngine> ai,
                        engine::Handle<PlayerManager> manager, int camp, int index) {
  m_camp = camp;
  m_playerId = playerId;
  m_ai = std::move(ai);
  m_plyMgr = manager;
  m_data = engine::New<PlayerData>();
  // The unit stays in this state until Spawn makes it Live.
  m_state = PlayerState::NoBorn;
  // Every unit has the same model for now, whatever its id.
  m_obj = ResourceUtil::LoadRole3d("Role3d/BaGua10", parent);
  m_animator = engine::New<PlayerAnimator>(1.0f);
  // Needs the model loaded above, whose children are searched for the engine's animator; without a
  // model it is given null.
  m_animator->Init(*this, m_obj ? m_obj->GetComponentInChildren<engine::Animator>(true) : nullptr);
  const engine::Ref<Scene>& scene = SceneManager::Inst().curScene;
  // Without a scene the unit starts at the origin. The model is not moved here.
  position = scene ? scene->FindSpawnPosition(camp, index) : FixVector3::zero();
}

void Player::SetPosition() {
  // ToVector3 keeps whole units only, so a raw position of (20,0,-7) places the object at (1,0,0).
  if (m_obj) m_obj->GetTransform().SetPosition(position.ToVector3());
}

void Player::Spawn(const std::string&) { m_state = PlayerState::Live; }

void Player::Move_No_Coiller(const FixVector3& dir, float time) {
  using F = FixHelper;
  const int32_t s = F::ToFix(m_data ? m_data->spd : PlayerData().spd);
  const int32_t t = F::ToFix(time);
  const auto step = [&](int32_t c) { return F::Scale(F::Scale(c, s), t); };
  position = position + FixVector3::Raw(step(dir.x()), step(dir.y()), step(dir.z()));
}

void Player::Update(float time) {
  if (m_animator) m_animator->Update(time);
}

void PlayerManager::Reflect(engine::Class<PlayerManager>& type) {
  type.Field("hero_list", &PlayerManager::hero_list)
      .Field("enemy_list", &PlayerManager::enemy_list)
      .Method("Clear", &PlayerManager::Clear)
      .Method("Update", &PlayerManager::Update)
      .Method("Update_UnScale", &PlayerManager::Update_UnScale)
      .Method("PlayerSpawn", &PlayerManager::PlayerSpawn)
      .Method("CreatePlayer", &PlayerManager::CreatePlayer);
}

// Only drops the lists' references; no unit is told.
void PlayerManager::Clear() {
  hero_list.clear();
  enemy_list.clear();
}

template <class F>
void PlayerManager::Walk(std::vector<engine::Ref<Player>>& list, F visit) {
  // A unit's update may destroy others, or add to the list: each turn looks at the list anew.
  for (size_t i = 0; i < list.size();) {
    // A copy, not a reference into the list: it keeps the unit alive and valid if the visit
    // changes the list.
    const engine::Ref<Player> unit = list[i];
    if (!unit || unit->isDestroy) {
      // Erasing shifts the next unit into place i, so i must not advance. In a list of A, B, C
      // with B destroyed, C moves to 1 and is visited next.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Units appended during a visit are still reached in this walk, because the size is read anew
    // each turn.
    visit(*unit);
    ++i;
  }
}

// Heroes go first, so enemies already see what the heroes changed in this update.
void PlayerManager::Update(float time) {
  Walk(hero_list, [time](Player& unit) { unit.Update(time); });
  Walk(enemy_list, [time](Player& unit) { unit.Update(time); });
}

void PlayerManager::Update_UnScale(float time) {
  Walk(hero_list, [time](Player& unit) { unit.Update_UnScale(time); });
  Walk(enemy_list, [time](Player& unit) { unit.Update_UnScale(time); });
}

void PlayerManager::PlayerSpawn(const std::string& data) {
  // The braces copy both lists, so units that a Spawn adds are not spawned by this call, and
  // changes to the lists cannot upset the loops.
  for (const auto& list : {hero_list, enemy_list}) {
    for (const engine::Ref<Player>& unit : list) {
      if (unit) unit->Spawn(data);
    }
  }
}

// Camp 1 joins hero_list and every other value enemy_list. curScene should be set beforehand: it
// decides the AI's states, the model's parent and the spawn position.
engine::Ref<Player> PlayerManager::CreatePlayer(const std::string&, int camp, int index) {
  auto unit = engine::New<Player>();
  auto ai = engine::New<AIEnginePlayer>();
  // Registers the states but leaves the AI disabled until Start is called.
  ai->Init(*unit);
  const engine::Ref<Scene>& scene = SceneManager::Inst().curScene;
  unit->createById(1, scene ? scene->obj : nullptr, ai, *this, camp, index);
  (camp == 1 ? hero_list : enemy_list).push_back(unit);
  return unit;
}

}  // namespace vesk
