/*
 * Tests how the battle configuration is loaded and what its lookups answer. The fixture writes the
 * asset as JSON before booting, and Config hands out one shared GameGlobalConfig to C++ and Lua
 * alike. One test replaces the asset with an object of another class and restarts, to see that
 * readers fail with the asset's name and leave nothing behind. The last test needs no asset, since
 * it fills curve and camera lists by hand.
 */
#include "game/hud/GameGlobalConfig.h"

#include <gmock/gmock.h>

#include "assets/AssetLoaderHelper.h"
#include "game/hud/HpLabel.h"
#include "game/hud/PlayerLuaUI.h"
#include "game/view/LuaViewHelper.h"
#include "support/ClientTest.h"

namespace {

using vesk::Config;
using vesk::GameGlobalConfig;

class BattleConfig : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The character fields are code units: 49 is '1' and 45 is '-'. The three entries hold '1'
    // twice, so the table built from them has two keys. Fields left out here, such as the outline
    // curve, are checked for their defaults.
    data.Write("Resources/Data/GameGlobalConfig.data.json", R"({"class": "GameGlobalConfig", "fields": {
      "mHpOverly": false, "commonScale": 0.5,
      "hpNumCfg": [{"character": 49, "name": "1", "gap": 20}, {"character": 49, "name": "one", "gap": 9},
                   {"character": 45, "name": "jian", "gap": 12}],
      "mReduceHpBarAnim": {"name": "loss", "x_mCurve": {"keys": [[0, 0], [0.8, 1]]}},
      "groupInfo": {"baoji": {"groupId": 3}}}})");
    Boot();
    pz::framework::AssetLoaderHelper::isUseBundle = false;
  }
  // Restores static state that the next fixture would otherwise inherit.
  void TearDown() override { pz::framework::AssetLoaderHelper::isUseBundle = true; }
};

TEST_F(BattleConfig, TheConfigurationIsLoadedOnceAndItsDigitTablesBuilt) {
  GameGlobalConfig& config = Config::Instance().GlobalConfig();
  EXPECT_EQ(&Config::Instance().GlobalConfig(), &config) << "loaded once";
  EXPECT_FALSE(config.mHpOverly);
  EXPECT_EQ(config.commonScale, 0.5f);
  ASSERT_EQ(config.m_hpNumberConfig.size(), 2u);
  EXPECT_EQ(config.m_hpNumberConfig.at(u'1')->name, "1") << "of a character listed twice, the first counts";
  EXPECT_EQ(config.m_hpNumberConfig.at(u'-')->gap, 12);
  EXPECT_TRUE(config.m_baoji_hpNumberConfig.empty());
  // The data names only the baoji entry. Kind 1 resolves to it and gets group 3, while kind 20
  // falls back to group 0.
  EXPECT_EQ(config.groupInfo->ForKind(1)->groupId, 3);
  EXPECT_EQ(config.groupInfo->ForKind(20)->groupId, 0) << "a kind outside the table is common";
  EXPECT_FLOAT_EQ(config.mReduceHpBarAnim->LastKeyTime(), 0.8f);
  EXPECT_FALSE(config.mHpOutlineAnim) << "absent unless the data has it";
  EXPECT_EQ(Lua<bool>("return Host.Config.Instance.GlobalConfig.mHpOverly"), false);
}

TEST_F(BattleConfig, WithoutTheAssetReadersGetAClearError) {
  // The file still loads as data but holds a CurveData, so it cannot serve as the configuration.
  // The restart is needed because a configuration already loaded is kept.
  data.Write("Resources/Data/GameGlobalConfig.data.json", R"({"class": "CurveData", "fields": {}})");
  Restart();
  Boot();
  pz::framework::AssetLoaderHelper::isUseBundle = false;
  // The two accessors differ on failure: TryGlobalConfig returns none and GlobalConfig throws.
  EXPECT_FALSE(Config::Instance().TryGlobalConfig());
  EXPECT_THAT(test::ErrorOf([] { Config::Instance().GlobalConfig(); }), testing::HasSubstr("Data/GameGlobalConfig"));

  // A label asked for then fails before it takes its object from the pool.
  data.Write("Resources/UI/Battle/HpLabel.prefab", R"({"components": {"RectTransform": {}}})");
  auto& unit = engine::SceneObject::Create("Unit").AddComponent<LuaViewHelper>();
  const auto ui = engine::New<vesk::PlayerLuaUI>();
  ui->Init(nullptr, engine::Handle<LuaViewHelper>(unit));
  // Counted after the container is set up, so that any difference comes from the failed label
  // alone.
  const int64_t objects = engine::Object::LiveCount();
  EXPECT_THAT(test::ErrorOf([&] { ui->CreateHpLabel("-1", 0, 1); }), testing::HasSubstr("Data/GameGlobalConfig"));
  EXPECT_EQ(engine::Object::LiveCount(), objects);
  EXPECT_TRUE(ui->mHpLabelGroups.empty());
}

TEST_F(BattleConfig, NamedCurvesAndCameraPlacementsAreFoundByTheirFirstEntry) {
  auto curves = engine::New<vesk::CurveData>();
  // Two items share the name "hit" with values 1 and 2, so an answer of 1 shows that the search
  // stops at the first.
  for (float value : {1.0f, 2.0f}) {
    auto item = engine::New<vesk::CurveDataItem>();
    item->name = "hit";
    item->curveY->AddKey(0, value);
    curves->curves.push_back(item);
  }
  // The flag picks the curve: true gives curveY, which has a key, and false gives the item's other
  // curve, which is still empty. An unknown name gives none.
  EXPECT_EQ(curves->GetCurve("hit", true)->Evaluate(0), 1);
  EXPECT_EQ(curves->GetCurve("hit", false)->Length(), 0);
  EXPECT_FALSE(curves->GetCurve("miss", true));

  auto scenes = engine::New<vesk::BattleSceneConfig>();
  auto info = engine::New<vesk::SceneCameraInfo>();
  info->sceneName = "forest";
  scenes->CameraInfos_formation.push_back(info);
  // The info sits only in the formation list, which is searched when the flag is false.
  EXPECT_FALSE(scenes->GetCameraInfo("forest", true));
  EXPECT_EQ(scenes->GetCameraInfo("forest", false), info);
}

}  // namespace
