#include "framework/util/InertRecords.h"

#include "engine/reflect/Class.h"

void ConditionTriggerData::Reflect(engine::Class<ConditionTriggerData>& type) {
  using C = ConditionTriggerData;
  type.Field("m_type", &C::m_type)
      .Field("m_result", &C::m_result)
      .Field("finish_level", &C::finish_level)
      .Field("hasTaskid", &C::hasTaskid)
      .Field("hasCardid", &C::hasCardid)
      .Field("openPanelName", &C::openPanelName)
      .Field("task_position", &C::task_position)
      .Field("npc_position", &C::npc_position)
      .Field("npcId", &C::npcId)
      .Field("openOrClose", &C::openOrClose)
      .Field("worldEventPointId", &C::worldEventPointId)
      .Field("levelId", &C::levelId)
      .Field("taskID", &C::taskID)
      .Field("taskStep", &C::taskStep)
      .Field("getReward", &C::getReward)
      .Field("getRewardCount", &C::getRewardCount)
      .Field("talkid", &C::talkid);
}

void BigEventData::Reflect(engine::Class<BigEventData>& type) { type.Field("activeId", &BigEventData::activeId); }

void AssetBundleConfig::Reflect(engine::Class<AssetBundleConfig>& type) {
  type.Field("autoDestroy", &AssetBundleConfig::autoDestroy).Field("m_group", &AssetBundleConfig::m_group);
}

void Ostrel::OstrelSettingsModel::Reflect(engine::Class<OstrelSettingsModel>& type) {
  type.Field("ip", &OstrelSettingsModel::ip)
      .Field("verified", &OstrelSettingsModel::verified)
      .Field("isiOSPlatform", &OstrelSettingsModel::isiOSPlatform);
}
