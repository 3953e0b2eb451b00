#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

/// Plain records and markers that scenes and scripts fill in. The client itself gives them no behaviour: whatever
/// reads their fields lives in the scripts.

/// What a condition trigger of a quest or world event checks and opens.
class ConditionTriggerData : public engine::Record {
 public:
  static void Reflect(engine::Class<ConditionTriggerData>& type);

  int32_t m_type = 0;
  int32_t m_result = 0;
  int32_t finish_level = 0;
  int32_t hasTaskid = 0;
  int32_t hasCardid = 0;
  std::string openPanelName;
  engine::Vector3 task_position{0, 0, 0};
  engine::Vector3 npc_position{0, 0, 0};
  int32_t npcId = 0;
  bool openOrClose = true;
  int32_t worldEventPointId = 0;
  int32_t levelId = 0;
  int32_t taskID = 0;
  int32_t taskStep = 0;
  int32_t getReward = 0;
  int32_t getRewardCount = 0;
  int32_t talkid = 0;
};

class BigEventData : public engine::Record {
 public:
  static void Reflect(engine::Class<BigEventData>& type);

  int32_t activeId = 0;
};

/// The kind of content a bundle holds.
enum class GroupInfo { Hero = 0, UI = 1, Scene = 2, Other = 3 };

/// How a bundle is kept once loaded.
class AssetBundleConfig : public engine::Record {
 public:
  static void Reflect(engine::Class<AssetBundleConfig>& type);

  bool autoDestroy = true;
  GroupInfo m_group = GroupInfo::Other;
};

namespace Ostrel {

class OstrelSettingsModel : public engine::Record {
 public:
  static void Reflect(engine::Class<OstrelSettingsModel>& type);

  std::string ip;
  bool verified = false;
  bool isiOSPlatform = false;
};

}  // namespace Ostrel

/// Marks the object through which a scene is left; the scripts look for it.
class ChangeSceneTrigger : public engine::Component {
 public:
  static void Reflect(engine::Class<ChangeSceneTrigger>&) {}
};

/// Names the build-time script module's helpers, which have nothing to do in a running client.
class AndroidBuildHelper : public engine::Object {
 public:
  static void Reflect(engine::Class<AndroidBuildHelper>&) {}
};

class IosBuildHelper : public engine::Object {
 public:
  static void Reflect(engine::Class<IosBuildHelper>&) {}
};
