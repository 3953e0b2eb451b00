/*
 * Declares the game's static entry points to the analytics core, from initialisation to the
 * reports on accounts, roles, missions and purchases. InitDrumoSDK comes first, then the log-ins,
 * whose account and role are attached to later messages until log-out.
 */
#pragma once

#include "analytics/DrumoSDK.h"

namespace drumosdk {

/// The game's door to the analytics SDK. Every call goes to the core and returns normally: a failure below it is
/// logged under "DSDK." + the operation's name + "()", and nothing is sent.
class DSDK {
 public:
  static void InitDrumoSDK(const DrumoSDKConfig& config);
  /// None on failure.
  static std::shared_ptr<RoleInfo> Role();

  static void OnDeviceConnect();
  static void OnAccountLogin(const OptionalText& accountId);
  static void OnAccountLogin(const OptionalText& accountId, const Value& ext);
  static void OnAccountLogout();
  // Ignored for a null role, and also, with a warning, while another role is still logged in: log
  // that one out first.
  static void OnRoleLogin(std::shared_ptr<RoleInfo> role);
  static void OnRoleLogin(std::shared_ptr<RoleInfo> role, const Value& ext);
  static void OnRoleLogout();
  static void OnResume();
  static void OnPause();
  static void OnEvent(const OptionalText& eventId, const OptionalText& eventDesc);
  // The record is written to before it is copied, so it comes back with the role's attributes
  // added.
  static void OnEvent(CustomEvent* customEvent);
  static void OnRoleLevelUp(int32_t roleLevel);
  static void OnRoleLevelUp(int32_t roleLevel, const Value& ext);
  static void OnPayFinish(PayInfo* payInfo);
  // Begin and end are matched by mission id in a map without a lock, so make these calls from one
  // thread.
  static void OnMissionBegin(MissionInfo* missionInfo);
  static void OnMissionSuccess(MissionInfo* missionInfo);
  static void OnMissionFail(MissionInfo* missionInfo);
  static void OnVirtualCurrencyGain(VirtualCurrencyGainInfo* virtualCurrencyGainInfo);
  static void OnVirtualCurrencyGainForPurchased(VirtualCurrencyInfo* virtualCurrencyInfo, const OptionalText& tradeNo);
  static void OnVirtualCurrencyConsume(VirtualCurrencyConsumeInfo* virtualCurrencyConsumeInfo);
  static void OnItemGain(ItemGainInfo* itemGainInfo);
  static void OnItemConsume(ItemConsumeInfo* itemConsumeInfo);
  static void OnGameLoadResource();
  static void OnGameLoadConfig();
  static void OnOpenAnnouncement();
  static void OnCloseAnnouncement();
  static void OnNewUserMission();
  static void Send(const BaseEvent* baseEvent);
  static void Quiet();
  static void EndQuiet();

  void OnPrivateFunCodeUse(FunCodeInfo* funCodeInfo);
  void onPublicFunCodeUse(FunCodeInfo* funCodeInfo);
};

}  // namespace drumosdk
