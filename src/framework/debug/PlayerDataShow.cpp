/*
 * Keeps a unit's attributes, each with its previous value, and two lists of hits, one for those it
 * dealt and one for those it took. Numbers come in as raw fixed-point integers and are turned into
 * floats for reading and for comparing. Init has to run first, because it creates the attribute
 * records that RefreshData and RefreshAnger update through SetAttribute. The hit lists need no
 * such setup and grow until Clear empties them.
 */
#include "framework/debug/PlayerDataShow.h"

#include <cmath>

#include "engine/reflect/Class.h"
#include "framework/log/Logger.h"

namespace pz::framework {
namespace {

using QeAnimationSystem::FixNumberTool;

FixVal FromRaw(int64_t raw) { return FixVal(raw, false); }

// The getters and the change test in SetAttribute both convert here, so a change is judged on the
// same numbers that a reader sees.
float ToFloat(FixVal value) { return FixNumberTool::FixToFloat(value.GetRaw(), 3); }

}  // namespace

// Entries are found by the number of their DataType, so the order must follow the enum: index 2 is
// "anger" because DataType::anger is 2. Two swapped keys would still compile and put each value
// under the other attribute. There are 32 attributes and one more entry for `end`.
const std::array<const char*, DataTypeLanguage::kCount + 1>& DataTypeLanguage::Keys() {
  static const std::array<const char*, kCount + 1> keys = {"hp",
                                                           "curHp",
                                                           "anger",
                                                           "atk",
                                                           "def",
                                                           "atd",
                                                           "physicaldamage",
                                                           "res",
                                                           "magicdamage",
                                                           "critrate",
                                                           "critrate_correct",
                                                           "resi",
                                                           "resi_correct",
                                                           "crit",
                                                           "discrit",
                                                           "dodge",
                                                           "hr",
                                                           "haste",
                                                           "spd",
                                                           "cdup",
                                                           "leeching",
                                                           "atkrageregen",
                                                           "hurtrageregen",
                                                           "restore_anger",
                                                           "hpRecover",
                                                           "cureRate",
                                                           "discontrol",
                                                           "resatd",
                                                           "pmdamage",
                                                           "rediscontrol",
                                                           "disres",
                                                           "disatd",
                                                           "end"};
  return keys;
}

// Follows the same order as Keys, and a new attribute needs an entry in both. With too few entries
// the array still compiles, but its last pointers are null.
const std::array<const char*, DataTypeLanguage::kCount + 1>& DataTypeLanguage::Labels() {
  static const std::array<const char*, kCount + 1> labels = {"血量",
                                                             "当前血量",
                                                             "怒气值",
                                                             "攻击力",
                                                             "防御力",
                                                             "外伤伤害减伤率",
                                                             "外伤伤害增加率",
                                                             "内伤伤害减少率",
                                                             "内伤伤害增加率",
                                                             "暴击率",
                                                             "暴击率修正值",
                                                             "抗暴率",
                                                             "抗暴率修正值",
                                                             "暴击效果",
                                                             "暴击减免效果",
                                                             "闪避等级",
                                                             "命中等级",
                                                             "攻速",
                                                             "移速",
                                                             "冷却加速",
                                                             "吸血等级",
                                                             "攻击回复怒气比例",
                                                             "受伤回复怒气比例",
                                                             "怒气每秒回复",
                                                             "生命回复效果",
                                                             "治疗效果",
                                                             "坚韧",
                                                             "伤害减免",
                                                             "伤害增加",
                                                             "坚韧抵抗",
                                                             "内伤加深",
                                                             "外伤加深",
                                                             "结束"};
  return labels;
}

float PlayerData::getCurValue() const { return ToFloat(curValue); }
float PlayerData::getLastValue() const { return ToFloat(lastValue); }
float DamageLog::getFLoatValue(FixVal value) { return ToFloat(value); }

void PlayerDataShow::Init(const std::string& unitType, int campNumber) {
  plyType = unitType;
  // Any number but 1 gives "enemy", 0 and negative numbers included.
  camp = campNumber == 1 ? "hero" : "enemy";
  // Records that exist already are kept, so a second Init changes the unit's type and camp but not
  // its attribute values or hits. The loop stops before `end`, which therefore never gets a
  // record.
  for (int attribute = 0; attribute < DataTypeLanguage::kCount; ++attribute)
    if (!playerData.contains(attribute)) playerData[attribute].language = DataTypeLanguage::Labels()[attribute];
}

void PlayerDataShow::SetAttribute(DataType attribute, int64_t value) {
  const auto found = playerData.find(static_cast<int>(attribute));
  // A missing record means that Init has not run. The value is dropped and an error is logged,
  // once for each attribute that is set.
  if (found == playerData.end()) {
    Logger::logError(std::string(" 属性 ") + DataTypeLanguage::Keys()[static_cast<int>(attribute)] + " 找不到 ");
    return;
  }
  PlayerData& record = found->second;
  const FixVal next = FromRaw(value);
  // Changes below 0.01 are ignored so that lastValue keeps the value before the last real change.
  // The comparison is with the stored value, so small steps still add up: from 5.000, the values
  // 5.004 and 5.008 are ignored, but 5.012 is stored and lastValue becomes 5.000.
  if (std::fabs(ToFloat(next) - record.getCurValue()) < 0.01f) return;
  // Must come before the next assignment, or both fields would hold the new value.
  record.lastValue = record.curValue;
  record.curValue = next;
}

void PlayerDataShow::RefreshData(const engine::Ref<engine::LuaTable>& data) {
  // A null table leaves the attributes as they are, unlike an empty entry in a table, which sets
  // its attribute to 0.
  if (!data) return;
  for (int attribute = 0; attribute < DataTypeLanguage::kCount; ++attribute) {
    // Anger comes through RefreshAnger alone. Read here, a table without a number for it would
    // reset it to 0.
    if (attribute == static_cast<int>(DataType::anger)) continue;
    engine::Value entry = data->Get<engine::Value>(engine::Value(DataTypeLanguage::Keys()[attribute]));
    // A nested table arrives as a map.
    if (entry.IsMap()) {
      const engine::Value* value = entry.AsMap().Find("value");
      // The conditional makes a temporary copy, so the found value is copied out before `entry`,
      // which the map came from, is overwritten.
      entry = value ? *value : engine::Value();
    }
    // An entry that is not a number counts as 0 and does not keep its old value. If just hp and
    // atk hold numbers, the other 29 attributes read here become 0.
    SetAttribute(static_cast<DataType>(attribute), entry.IsNumber() ? entry.AsInt64() : 0);
  }
}

void PlayerDataShow::RefreshAnger(int64_t value) { SetAttribute(DataType::anger, value); }

void PlayerDataShow::AddDamageData(bool isKiller, const std::string& otherType, int64_t damage,
                                   const std::string& skill, bool crit, bool god, bool dodge, int64_t attackerAnger,
                                   int64_t defenderAnger) {
  // The values fill DamageLog in the order of its fields, so reordering fields of the same type
  // there would mix them up without a compile error. For a unit "A" and another "B", isKiller
  // makes A the killer and B the victim in attackList; otherwise B is the killer and A the victim
  // in injureList. The two anger values belong to attacker and defender, so they are not swapped
  // with the names.
  DamageLog log{isKiller ? plyType : otherType,
                isKiller ? otherType : plyType,
                skill,
                FromRaw(damage),
                FromRaw(attackerAnger),
                FromRaw(defenderAnger),
                crit,
                god,
                dodge};
  (isKiller ? attackList : injureList).push_back(std::move(log));
}

void PlayerDataShow::AddCustomData(bool isKiller, const std::string& otherType, int64_t damage,
                                   const std::string& skill, bool crit, bool god, bool dodge, int64_t attackerAnger,
                                   int64_t defenderAnger) {
  // The entry goes into the same lists as an ordinary hit and carries no mark that tells them
  // apart.
  AddDamageData(isKiller, otherType, damage, skill, crit, god, dodge, attackerAnger, defenderAnger);
}

// Empties the hits alone; the attributes keep their current and previous values.
void PlayerDataShow::Clear() {
  attackList.clear();
  injureList.clear();
}

void PlayerData::Reflect(engine::Class<PlayerData>& type) {
  type.Field("curValue", &PlayerData::curValue)
      .Field("lastValue", &PlayerData::lastValue)
      .Field("language", &PlayerData::language)
      .Method("getCurValue", &PlayerData::getCurValue)
      .Method("getLastValue", &PlayerData::getLastValue);
}

void DamageLog::Reflect(engine::Class<DamageLog>& type) {
  type.Field("killer", &DamageLog::killer)
      .Field("victim", &DamageLog::victim)
      .Field("skill", &DamageLog::skill)
      .Field("damage", &DamageLog::damage)
      .Field("isCrit", &DamageLog::isCrit)
      .Field("isGod", &DamageLog::isGod)
      .Field("isDodge", &DamageLog::isDodge)
      .Static("getFLoatValue", &DamageLog::getFLoatValue);
}

// The attribute map and the hit lists are not registered as fields; the registered methods are
// what fills them.
void PlayerDataShow::Reflect(engine::Class<PlayerDataShow>& type) {
  type.Field("plyType", &PlayerDataShow::plyType)
      .Field("camp", &PlayerDataShow::camp)
      .Method("Init", &PlayerDataShow::Init)
      .Method("RefreshData", &PlayerDataShow::RefreshData)
      .Method("RefreshAnger", &PlayerDataShow::RefreshAnger)
      .Method("AddDamageData", &PlayerDataShow::AddDamageData)
      .Method("AddCustomData", &PlayerDataShow::AddCustomData)
      .Method("Clear", &PlayerDataShow::Clear);
}

}  // namespace pz::framework
