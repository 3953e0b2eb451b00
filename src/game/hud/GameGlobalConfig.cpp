/*
 * Describes the battle presentation's tuning data to the reflection system and answers lookups in
 * it: curves and cameras by name, stacking groups by number, digits by character. The lookups scan
 * short lists, take the first match and skip empty entries, while the digit lists are turned into
 * tables once the asset is loaded. A singleton loads the main configuration on first use and keeps
 * it, with one accessor that may return none and another that throws. The same singleton can also
 * set up a single unit when it sits on a scene's root.
 */
#include "game/hud/GameGlobalConfig.h"

#include <algorithm>

#include "assets/AssetLoaderHelper.h"
#include "assets/ResourcesHelper.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "game/hud/HpBar.h"
#include "game/hud/PlayerLuaUI.h"
#include "game/view/PlayerLuaViewHelper.h"

namespace vesk {

using engine::Ref;

void AnimData::Reflect(engine::Class<AnimData>& type) {
  type.Field("name", &AnimData::name)
      .Field("isLocal", &AnimData::isLocal)
      .Field("x_mCurve", &AnimData::x_mCurve)
      .Field("y_mCurve", &AnimData::y_mCurve)
      .Field("Scale", &AnimData::Scale)
      .Field("Alpha", &AnimData::Alpha);
}

// Gives the time by which all four curves have run out. Curves whose last keys lie at 0.5, 0.8 and
// 0.3 s, with no alpha curve, give 0.8.
float AnimData::LastKeyTime() const {
  float last = 0;
  for (const auto* curve : {&x_mCurve, &y_mCurve, &Scale, &Alpha}) {
    // Both tests are needed: Alpha is normally absent, and a default-made curve has no keys to ask
    // a time of.
    if (*curve && (*curve)->Length() > 0) last = std::max(last, (*curve)->LastKeyTime());
  }
  return last;
}

void HpNumberConfig::Reflect(engine::Class<HpNumberConfig>& type) {
  type.Field("character", &HpNumberConfig::character)
      .Field("name", &HpNumberConfig::name)
      .Field("gap", &HpNumberConfig::gap);
}

void GroupItem::Reflect(engine::Class<GroupItem>& type) { type.Field("groupId", &GroupItem::groupId); }

void GroupConfig::Reflect(engine::Class<GroupConfig>& type) {
  type.Field("common", &GroupConfig::common)
      .Field("baoji", &GroupConfig::baoji)
      .Field("zhiliao", &GroupConfig::zhiliao)
      .Field("fangyu", &GroupConfig::fangyu)
      .Field("nengliang", &GroupConfig::nengliang)
      .Field("gedang", &GroupConfig::gedang)
      .Field("shanbi", &GroupConfig::shanbi)
      .Field("mianyi", &GroupConfig::mianyi)
      .Field("kill_enemy", &GroupConfig::kill_enemy)
      .Field("kill_my", &GroupConfig::kill_my)
      .Field("kill2", &GroupConfig::kill2)
      .Field("kill3", &GroupConfig::kill3)
      .Field("kill4", &GroupConfig::kill4)
      .Field("kill5", &GroupConfig::kill5);
}

// Maps a kind's number to its entry by position, so the order of the table below is part of the
// data's meaning: 2 gives zhiliao and 13 gives kill5, while -1 and 14 both give common. A new kind
// needs an entry here and a larger bound in the test.
const Ref<GroupItem>& GroupConfig::ForKind(int type) const {
  // Holds addresses of the members and not copies, so the returned reference points into this
  // object and stays valid after the local table is gone.
  const Ref<GroupItem>* const kinds[] = {&common, &baoji,      &zhiliao, &fangyu, &nengliang, &gedang, &shanbi,
                                         &mianyi, &kill_enemy, &kill_my, &kill2,  &kill3,     &kill4,  &kill5};
  return type >= 0 && type < 14 ? *kinds[type] : common;
}

void Curve3::Reflect(engine::Class<Curve3>& type) {
  type.Field("x_curve", &Curve3::x_curve).Field("y_curve", &Curve3::y_curve).Field("z_curve", &Curve3::z_curve);
}

void ShakeCurve::Reflect(engine::Class<ShakeCurve>& type) { type.Field("curve3s", &ShakeCurve::curve3s); }

void CurveDataItem::Reflect(engine::Class<CurveDataItem>& type) {
  type.Field("name", &CurveDataItem::name)
      .Field("curveY", &CurveDataItem::curveY)
      .Field("curveX", &CurveDataItem::curveX);
}

void CurveData::Reflect(engine::Class<CurveData>& type) {
  type.Field("curves", &CurveData::curves).Method("GetCurve", &CurveData::GetCurve);
}

Ref<engine::AnimationCurve> CurveData::GetCurve(const std::string& curveName, bool isY) const {
  for (const auto& item : curves) {
    // The first item with the name decides, even if the curve asked for is empty in it; later
    // items of the same name are not tried.
    if (item && item->name == curveName) return isY ? item->curveY : item->curveX;
  }
  return nullptr;
}

void SceneCameraInfo::Reflect(engine::Class<SceneCameraInfo>& type) {
  type.Field("sceneName", &SceneCameraInfo::sceneName)
      .Field("position", &SceneCameraInfo::position)
      .Field("rotation", &SceneCameraInfo::rotation)
      .Field("fov", &SceneCameraInfo::fov);
}

void BattleSceneConfig::Reflect(engine::Class<BattleSceneConfig>& type) {
  type.Field("CameraInfos_battle", &BattleSceneConfig::CameraInfos_battle)
      .Field("CameraInfos_formation", &BattleSceneConfig::CameraInfos_formation)
      .Method("GetCameraInfo", &BattleSceneConfig::GetCameraInfo);
}

// Searches only the list chosen by the flag: a scene placed for battles alone yields none when
// asked for its formation camera. As with the curves, the first entry of a name wins.
Ref<SceneCameraInfo> BattleSceneConfig::GetCameraInfo(const std::string& sceneName, bool isBattle) const {
  for (const auto& info : isBattle ? CameraInfos_battle : CameraInfos_formation) {
    if (info && info->sceneName == sceneName) return info;
  }
  return nullptr;
}

// The three digit tables are not described here, because they are derived: Init builds them from
// the three lists, which are. Whoever changes a list afterwards has to call Init again for the
// tables to follow.
void GameGlobalConfig::Reflect(engine::Class<GameGlobalConfig>& type) {
  using C = GameGlobalConfig;
  type.Field("useVyr", &C::useVyr)
      .Field("openTest", &C::openTest)
      .Field("openHpNumUnit", &C::openHpNumUnit)
      .Field("myRoleBeHitColor", &C::myRoleBeHitColor)
      .Field("enemyRoleBeHitColor", &C::enemyRoleBeHitColor)
      .Field("bossBeHitColor", &C::bossBeHitColor)
      .Field("curUseCurveId", &C::curUseCurveId)
      .Field("curBossUseCurveId", &C::curBossUseCurveId)
      .Field("mCurveDatas", &C::mCurveDatas)
      .Field("mReduceHpBarAnim", &C::mReduceHpBarAnim)
      .Field("mReduceHpBarColor", &C::mReduceHpBarColor)
      .Field("mAddHpABarAnim", &C::mAddHpABarAnim)
      .Field("mAddHpBarColor", &C::mAddHpBarColor)
      .Field("mHpOutlineAnim", &C::mHpOutlineAnim)
      .Field("mHpOutlineColor", &C::mHpOutlineColor)
      .Field("mWordOffsetPosition", &C::mWordOffsetPosition)
      .Field("mHpOverly", &C::mHpOverly)
      .Field("mOverlyOffset", &C::mOverlyOffset)
      .Field("mCommonHitAnim", &C::mCommonHitAnim)
      .Field("mCtrlAnim", &C::mCtrlAnim)
      .Field("mCureAnim", &C::mCureAnim)
      .Field("mDefendAnim", &C::mDefendAnim)
      .Field("mPowerAnim", &C::mPowerAnim)
      .Field("mGeDangAnim", &C::mGeDangAnim)
      .Field("mShanBiAnim", &C::mShanBiAnim)
      .Field("mMianYiAnim", &C::mMianYiAnim)
      .Field("mKillAnim", &C::mKillAnim)
      .Field("mBlood2Anim", &C::mBlood2Anim)
      .Field("mBlood3Anim", &C::mBlood3Anim)
      .Field("mBlood4Anim", &C::mBlood4Anim)
      .Field("mBlood5Anim", &C::mBlood5Anim)
      .Field("mCommonHitShakeAnim", &C::mCommonHitShakeAnim)
      .Field("mCommonSkillShakeAnim", &C::mCommonSkillShakeAnim)
      .Field("mBigSkillShakeAnim", &C::mBigSkillShakeAnim)
      .Field("hpNumCfg", &C::hpNumCfg)
      .Field("baoji_hpNumCfg", &C::baoji_hpNumCfg)
      .Field("other_hpNumCfg", &C::other_hpNumCfg)
      .Field("numGap", &C::numGap)
      .Field("baoji_numGap", &C::baoji_numGap)
      .Field("other_numGap", &C::other_numGap)
      .Field("groupInfo", &C::groupInfo)
      .Field("commonScale", &C::commonScale)
      .Field("baojiScale", &C::baojiScale)
      .Field("otherScale", &C::otherScale)
      .Field("mInjureAnim", &C::mInjureAnim)
      .Field("mSelfInjureAnimActive", &C::mSelfInjureAnimActive)
      .Method("Init", &C::Init);
}

void GameGlobalConfig::Init() {
  const auto build = [](DigitTable& table, const std::vector<Ref<HpNumberConfig>>& list) {
    // Clearing first matters because emplace leaves an existing key alone; on a second run the old
    // entries would otherwise win over the new list.
    table.clear();
    for (const auto& entry : list) {
      // The table shares the list's records, so a change to an entry's name or gap shows in both.
      // A changed character does not move the entry to another key.
      if (entry) table.emplace(entry->character, entry);
    }
  };
  build(m_hpNumberConfig, hpNumCfg);
  build(m_baoji_hpNumberConfig, baoji_hpNumCfg);
  build(m_other_hpNumberConfig, other_hpNumCfg);
}

void HpBarCurveData::Reflect(engine::Class<HpBarCurveData>& type) {
  type.Field("max_time", &HpBarCurveData::max_time).Field("curve", &HpBarCurveData::curve);
}

// The configuration is offered through the accessor that can answer none, so reading the property
// does not raise the error that GlobalConfig does.
void Config::Reflect(engine::Class<Config>& type) {
  ReflectSingleton(type)
      .Field("target", &Config::target)
      .Field("mCameraCon", &Config::mCameraCon)
      .Property("GlobalConfig", &Config::TryGlobalConfig);
}

// Only a successful load is remembered. After a failed one the member stays empty and the next
// call tries again, so a reader that polls this repeats the load each time.
Ref<GameGlobalConfig> Config::TryGlobalConfig() {
  if (!mGlobalConfig) {
    mGlobalConfig = engine::Cast<GameGlobalConfig>(pz::framework::ResourcesHelper::LoadGameGloballConfig());
  }
  return mGlobalConfig;
}

GameGlobalConfig& Config::GlobalConfig() {
  // The local reference ends with this statement, but mGlobalConfig holds the same object and
  // keeps the returned reference valid. Callers should not keep it beyond a replacement of that
  // member.
  if (const Ref<GameGlobalConfig> config = TryGlobalConfig()) return *config;
  throw engine::Error("Config: the battle UI configuration \"Data/GameGlobalConfig\" cannot be loaded");
}

void Config::Start() {
  // The singleton made on demand lives under "Boot"; only a Config on a scene's root sets up a unit by itself.
  if (GetSceneObject().GetTransform().Parent()) return;
  // The flag is static, so this changes it for the whole program and not just for this unit. It is
  // set before InitAll, so that whatever the unit loads there already meets the new value, and it
  // is set even without a target.
  pz::framework::AssetLoaderHelper::isUseBundle = false;
  if (!target) return;
  target->InitAll();
  // Read after InitAll, so that a UI the unit sets up during it is the one picked up here. A unit
  // without one is left with no bar.
  m_ui = target->m_ui;
  if (m_ui) mHpBar = m_ui->CreateHpBar(1, 1000, target->head, false);
}

}  // namespace vesk
