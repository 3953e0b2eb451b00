#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Math.h"
#include "engine/content/DataAsset.h"
#include "framework/util/ComponentSingleton.h"

namespace vesk {

class HpBar;
class PlayerLuaUI;
class PlayerLuaViewHelper;

/// A motion of four curves over seconds. `Alpha` is absent unless the data gives one.
class AnimData : public engine::Record {
 public:
  static void Reflect(engine::Class<AnimData>& type);

  /// The largest last-key time among the curves that have keys; 0 when none has any.
  float LastKeyTime() const;

  std::string name;
  /// The motion moves its object in local rather than world coordinates.
  bool isLocal = true;
  engine::Ref<engine::AnimationCurve> x_mCurve = engine::New<engine::AnimationCurve>();
  engine::Ref<engine::AnimationCurve> y_mCurve = engine::New<engine::AnimationCurve>();
  engine::Ref<engine::AnimationCurve> Scale = engine::New<engine::AnimationCurve>();
  engine::Ref<engine::AnimationCurve> Alpha;
};

/// One character of a digit font: the part of its sprite name after the kind's prefix, and the room it takes.
class HpNumberConfig : public engine::Record {
 public:
  static void Reflect(engine::Class<HpNumberConfig>& type);

  char16_t character = u'0';
  std::string name;
  float gap = 0;
};

class GroupItem : public engine::Record {
 public:
  static void Reflect(engine::Class<GroupItem>& type);

  int groupId = 0;
};

/// The stacking group of each damage-number kind, in the order of the kinds 0 to 13.
class GroupConfig : public engine::Record {
 public:
  static void Reflect(engine::Class<GroupConfig>& type);

  /// The entry of kind `type`; `common` for a kind outside 0 to 13.
  const engine::Ref<GroupItem>& ForKind(int type) const;

  engine::Ref<GroupItem> common = engine::New<GroupItem>(), baoji = engine::New<GroupItem>(),
                         zhiliao = engine::New<GroupItem>(), fangyu = engine::New<GroupItem>(),
                         nengliang = engine::New<GroupItem>(), gedang = engine::New<GroupItem>(),
                         shanbi = engine::New<GroupItem>(), mianyi = engine::New<GroupItem>(),
                         kill_enemy = engine::New<GroupItem>(), kill_my = engine::New<GroupItem>(),
                         kill2 = engine::New<GroupItem>(), kill3 = engine::New<GroupItem>(),
                         kill4 = engine::New<GroupItem>(), kill5 = engine::New<GroupItem>();
};

/// Three offset curves over seconds: a camera shake or a hit recoil.
class Curve3 : public engine::DataAsset {
 public:
  static void Reflect(engine::Class<Curve3>& type);

  engine::Ref<engine::AnimationCurve> x_curve = engine::New<engine::AnimationCurve>();
  engine::Ref<engine::AnimationCurve> y_curve = engine::New<engine::AnimationCurve>();
  engine::Ref<engine::AnimationCurve> z_curve = engine::New<engine::AnimationCurve>();
};

/// A role's camera shakes, played by index.
class ShakeCurve : public engine::DataAsset {
 public:
  static void Reflect(engine::Class<ShakeCurve>& type);

  std::vector<engine::Ref<Curve3>> curve3s;
};

class CurveDataItem : public engine::Record {
 public:
  static void Reflect(engine::Class<CurveDataItem>& type);

  std::string name;
  engine::Ref<engine::AnimationCurve> curveY = engine::New<engine::AnimationCurve>();
  engine::Ref<engine::AnimationCurve> curveX = engine::New<engine::AnimationCurve>();
};

/// Named curve pairs.
class CurveData : public engine::DataAsset {
 public:
  static void Reflect(engine::Class<CurveData>& type);

  /// The first item of that name's y or x curve; none when no item has the name.
  engine::Ref<engine::AnimationCurve> GetCurve(const std::string& curveName, bool isY) const;

  std::vector<engine::Ref<CurveDataItem>> curves;
};

class SceneCameraInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<SceneCameraInfo>& type);

  std::string sceneName;
  engine::Vector3 position;
  engine::Vector3 rotation;
  float fov = 0;
};

/// Camera placements per scene, for battles and for formations.
class BattleSceneConfig : public engine::DataAsset {
 public:
  static void Reflect(engine::Class<BattleSceneConfig>& type);

  engine::Ref<SceneCameraInfo> GetCameraInfo(const std::string& sceneName, bool isBattle) const;

  std::vector<engine::Ref<SceneCameraInfo>> CameraInfos_battle;
  std::vector<engine::Ref<SceneCameraInfo>> CameraInfos_formation;
};

/// The tuning of the battle's head-up presentation: bar motions and colours, damage-number motions, digit tables,
/// gaps, scales and stacking groups, and the hit flash and recoil of units.
class GameGlobalConfig : public engine::DataAsset {
 public:
  static void Reflect(engine::Class<GameGlobalConfig>& type);

  using DigitTable = std::map<char16_t, engine::Ref<HpNumberConfig>>;

  /// Builds the three digit tables from their lists. Of a character listed twice the first entry counts.
  void Init();
  void OnLoaded() override { Init(); }

  bool useVyr = false;
  bool openTest = true;
  bool openHpNumUnit = false;
  DigitTable m_hpNumberConfig;
  DigitTable m_baoji_hpNumberConfig;
  DigitTable m_other_hpNumberConfig;
  engine::Color myRoleBeHitColor = engine::Color::White();
  engine::Color enemyRoleBeHitColor = engine::Color::White();
  engine::Color bossBeHitColor = engine::Color::White();
  int curUseCurveId = 0;
  int curBossUseCurveId = 0;
  std::vector<engine::Ref<AnimData>> mCurveDatas;
  engine::Ref<AnimData> mReduceHpBarAnim;
  engine::Color mReduceHpBarColor = engine::Color::White();
  engine::Ref<AnimData> mAddHpABarAnim;
  engine::Color mAddHpBarColor = engine::Color::White();
  engine::Ref<AnimData> mHpOutlineAnim;
  engine::Color mHpOutlineColor = engine::Color::White();
  engine::Vector2 mWordOffsetPosition;
  bool mHpOverly = true;
  engine::Vector2 mOverlyOffset;
  engine::Ref<AnimData> mCommonHitAnim;
  engine::Ref<AnimData> mCtrlAnim;
  engine::Ref<AnimData> mCureAnim;
  engine::Ref<AnimData> mDefendAnim;
  engine::Ref<AnimData> mPowerAnim;
  engine::Ref<AnimData> mGeDangAnim;
  engine::Ref<AnimData> mShanBiAnim;
  engine::Ref<AnimData> mMianYiAnim;
  engine::Ref<AnimData> mKillAnim;
  engine::Ref<AnimData> mBlood2Anim;
  engine::Ref<AnimData> mBlood3Anim;
  engine::Ref<AnimData> mBlood4Anim;
  engine::Ref<AnimData> mBlood5Anim;
  engine::Ref<Curve3> mCommonHitShakeAnim;
  engine::Ref<Curve3> mCommonSkillShakeAnim;
  engine::Ref<Curve3> mBigSkillShakeAnim;
  std::vector<engine::Ref<HpNumberConfig>> hpNumCfg;
  std::vector<engine::Ref<HpNumberConfig>> baoji_hpNumCfg;
  std::vector<engine::Ref<HpNumberConfig>> other_hpNumCfg;
  std::vector<float> numGap = std::vector<float>(10, 0.0f);
  std::vector<float> baoji_numGap = std::vector<float>(10, 0.0f);
  std::vector<float> other_numGap = std::vector<float>(10, 0.0f);
  engine::Ref<GroupConfig> groupInfo = engine::New<GroupConfig>();
  float commonScale = 1;
  float baojiScale = 1;
  float otherScale = 1;
  engine::Ref<Curve3> mInjureAnim;
  bool mSelfInjureAnimActive = true;
};

/// Nothing reads it; kept for the templates that carry one.
class HpBarCurveData : public engine::Component {
 public:
  static void Reflect(engine::Class<HpBarCurveData>& type);

  float max_time = 1;
  engine::Ref<engine::AnimationCurve> curve = engine::New<engine::AnimationCurve>();
};

/// Hands the battle UI configuration to its readers, loading it on first use.
///
/// Placed on a root object of a scene, it shows its `target` unit with a head-up bar, without the scripts: for
/// looking at a unit in a scene of its own.
class Config : public pz::framework::ComponentSingleton<Config> {
 public:
  static void Reflect(engine::Class<Config>& type);

  /// The configuration, loaded once through the resource facade. Throws when there is none to load, since every
  /// reader depends on it.
  GameGlobalConfig& GlobalConfig();
  /// The configuration when it is loaded or can be, else none; never throws.
  engine::Ref<GameGlobalConfig> TryGlobalConfig();

  engine::Handle<PlayerLuaViewHelper> target;
  engine::Handle<engine::Component> mCameraCon;
  engine::Ref<GameGlobalConfig> mGlobalConfig;
  engine::Ref<PlayerLuaUI> m_ui;
  engine::Ref<HpBar> mHpBar;

 private:
  void Start() override;
};

}  // namespace vesk
