#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/lua/LuaState.h"
#include "engine/scene/Component.h"
#include "framework/util/FixVal.h"

namespace pz::framework {

/// The attributes of a battle unit, by number; `end` is never stored.
enum class DataType {
  hp,
  curHp,
  anger,
  atk,
  def,
  atd,
  physicaldamage,
  res,
  magicdamage,
  critrate,
  critrate_correct,
  resi,
  resi_correct,
  crit,
  discrit,
  dodge,
  hr,
  haste,
  spd,
  cdup,
  leeching,
  atkrageregen,
  hurtrageregen,
  restore_anger,
  hpRecover,
  cureRate,
  discontrol,
  resatd,
  pmdamage,
  rediscontrol,
  disres,
  disatd,
  end
};

/// The attributes' keys in the scripts' tables and their display labels, by number.
struct DataTypeLanguage {
  static constexpr int kCount = static_cast<int>(DataType::end);
  static const std::array<const char*, kCount + 1>& Keys();
  static const std::array<const char*, kCount + 1>& Labels();
};

/// One attribute's value and the one before its last change.
struct PlayerData {
  static void Reflect(engine::Class<PlayerData>& type);

  FixVal curValue;
  FixVal lastValue;
  std::string language;

  float getCurValue() const;
  float getLastValue() const;
};

/// One hit between two units.
struct DamageLog {
  static void Reflect(engine::Class<DamageLog>& type);

  std::string killer;
  std::string victim;
  std::string skill;
  FixVal damage;
  FixVal attackerAnger;
  FixVal defenderAnger;
  bool isCrit = false;
  bool isGod = false;
  bool isDodge = false;

  static float getFLoatValue(FixVal value);
};

/// The record of one battle unit that scripts fill and developers read: its attributes, the damage it dealt and
/// the damage it took.
class PlayerDataShow : public engine::Component {
 public:
  static void Reflect(engine::Class<PlayerDataShow>& type);

  std::string plyType;
  /// "hero" for camp 1, "enemy" for any other.
  std::string camp;
  std::map<int, PlayerData> playerData;
  std::vector<DamageLog> attackList;
  std::vector<DamageLog> injureList;

  void Init(const std::string& unitType, int campNumber);
  /// Reads every attribute but anger from the table: a number, or a table whose "value" is one, as a raw fixed-point
  /// value.
  void RefreshData(const engine::Ref<engine::LuaTable>& data);
  void RefreshAnger(int64_t value);
  void AddDamageData(bool isKiller, const std::string& otherType, int64_t damage, const std::string& skill, bool crit,
                     bool god, bool dodge, int64_t attackerAnger, int64_t defenderAnger);
  void AddCustomData(bool isKiller, const std::string& otherType, int64_t damage, const std::string& skill, bool crit,
                     bool god, bool dodge, int64_t attackerAnger, int64_t defenderAnger);
  void Clear();

 private:
  void SetAttribute(DataType attribute, int64_t value);
};

}  // namespace pz::framework
