#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/DrumoSDKConfig.h"
#include "analytics/Heartbeat.h"
#include "analytics/MessageSender.h"
#include "analytics/Records.h"

namespace drumosdk {

class BatchMessageSender;
class QuietableResendableMessageSender;
class SimpleHttpMessageSender;

/// What the game reports. Each operation turns into a message, or changes what later messages carry. A record
/// pointer may be null, which is ignored where the table of operations says so; a record is copied as it is sent,
/// so the caller may reuse it. An ext map, when not null, goes out under "ext".
class IDrumoSDK {
 public:
  virtual ~IDrumoSDK() = default;

  virtual std::shared_ptr<RoleInfo> Role() const = 0;
  virtual void OnDeviceConnect() = 0;
  virtual void OnAccountLogin(const OptionalText& accountId) = 0;
  virtual void OnAccountLogin(const OptionalText& accountId, const Value& ext) = 0;
  virtual void OnAccountLogout() = 0;
  /// The core keeps this record, and a level-up writes into it.
  virtual void OnRoleLogin(std::shared_ptr<RoleInfo> role) = 0;
  virtual void OnRoleLogin(std::shared_ptr<RoleInfo> role, const Value& ext) = 0;
  virtual void OnRoleLogout() = 0;
  virtual void OnResume() = 0;
  virtual void OnPause() = 0;
  virtual void OnEvent(const OptionalText& eventId, const OptionalText& eventDesc) = 0;
  virtual void OnEvent(CustomEvent* customEvent) = 0;
  virtual void OnRoleLevelUp(int32_t roleLevel) = 0;
  virtual void OnRoleLevelUp(int32_t roleLevel, const Value& ext) = 0;
  virtual void OnPayFinish(PayInfo* payInfo) = 0;
  virtual void OnMissionBegin(MissionInfo* missionInfo) = 0;
  virtual void OnMissionSuccess(MissionInfo* missionInfo) = 0;
  virtual void OnMissionFail(MissionInfo* missionInfo) = 0;
  virtual void OnVirtualCurrencyGain(VirtualCurrencyGainInfo* virtualCurrencyGainInfo) = 0;
  virtual void OnVirtualCurrencyGainForPurchased(VirtualCurrencyInfo* virtualCurrencyInfo,
                                                 const OptionalText& tradeNo) = 0;
  virtual void OnVirtualCurrencyConsume(VirtualCurrencyConsumeInfo* virtualCurrencyConsumeInfo) = 0;
  virtual void OnItemGain(ItemGainInfo* itemGainInfo) = 0;
  virtual void OnItemConsume(ItemConsumeInfo* itemConsumeInfo) = 0;
  virtual void OnGameLoadResource() = 0;
  virtual void OnGameLoadConfig() = 0;
  virtual void OnOpenAnnouncement() = 0;
  virtual void OnCloseAnnouncement() = 0;
  virtual void OnNewUserMission() = 0;
  virtual void OnPrivateFunCodeUse(FunCodeInfo* funCodeInfo) = 0;
  virtual void OnPublicFunCodeUse(FunCodeInfo* funCodeInfo) = 0;
  /// Hands a copy of the record's attributes to the chain as they stand; a null record throws.
  virtual void Send(const BaseInfo* baseInfo) = 0;
  virtual void Quiet() = 0;
  virtual void EndQuiet() = 0;
};

/// A stopwatch in milliseconds on the steady clock.
class DrumoSDKTimmer {
 public:
  /// Milliseconds from an arbitrary start; only differences mean anything.
  static int64_t GetTimeStamp();

  int64_t resume();
  int64_t pause();
  int64_t begin();
  int64_t end();
  void init() { start = result = 0, running = false; }

  int64_t start = 0;
  int64_t result = 0;
  bool running = false;
};

/// The one core. The game's thread calls it; the heartbeat's thread sends through it and reads the role, and the
/// batching worker reads the account, so those are guarded. At the client's end its workers are stopped and joined,
/// and messages not yet delivered are stored for the next start.
class DrumoSDK final : public IDrumoSDK {
 public:
  /// Creates the core once; a second call, or one without the settings "analyticsUrl" and "analyticsSalt", throws.
  static void InitDrumoSDK(const DrumoSDKConfig& config);
  static bool IsInited();
  /// Throws before a successful initialisation.
  static IDrumoSDK& Instance();
  static void InitMessageSender(DrumoSDK& sdk, const DrumoSDKConfig& config);
  /// The lower-case hexadecimal MD5 of the app id followed by the salt.
  static std::string BuildKey(std::string_view appId, std::string_view salt);

  DrumoSDK();
  ~DrumoSDK() override;

  std::shared_ptr<RoleInfo> Role() const override;
  void OnDeviceConnect() override;
  void OnAccountLogin(const OptionalText& accountId) override { OnAccountLogin(accountId, Value()); }
  void OnAccountLogin(const OptionalText& accountId, const Value& ext) override;
  void OnAccountLogout() override;
  void OnRoleLogin(std::shared_ptr<RoleInfo> role) override { OnRoleLogin(std::move(role), Value()); }
  void OnRoleLogin(std::shared_ptr<RoleInfo> role, const Value& ext) override;
  void OnRoleLogout() override;
  void OnResume() override { heartbeat_.ResumeBeating(); }
  void OnPause() override { heartbeat_.PauseBeating(); }
  void OnEvent(const OptionalText& eventId, const OptionalText& eventDesc) override;
  void OnEvent(CustomEvent* customEvent) override;
  void OnRoleLevelUp(int32_t roleLevel) override { OnRoleLevelUp(roleLevel, Value()); }
  void OnRoleLevelUp(int32_t roleLevel, const Value& ext) override;
  void OnPayFinish(PayInfo* payInfo) override;
  void OnMissionBegin(MissionInfo* missionInfo) override;
  void OnMissionSuccess(MissionInfo* missionInfo) override { EndMission(missionInfo, "success"); }
  void OnMissionFail(MissionInfo* missionInfo) override { EndMission(missionInfo, "failed"); }
  void OnVirtualCurrencyGain(VirtualCurrencyGainInfo* virtualCurrencyGainInfo) override;
  void OnVirtualCurrencyGainForPurchased(VirtualCurrencyInfo* virtualCurrencyInfo,
                                         const OptionalText& tradeNo) override;
  void OnVirtualCurrencyConsume(VirtualCurrencyConsumeInfo* virtualCurrencyConsumeInfo) override;
  void OnItemGain(ItemGainInfo* itemGainInfo) override;
  void OnItemConsume(ItemConsumeInfo* itemConsumeInfo) override;
  void OnGameLoadResource() override { OnEvent("drumosdk.gameresource.load", "游戏加载资源"); }
  void OnGameLoadConfig() override { OnEvent("drumosdk.gameconfig.load", "游戏加载配置"); }
  void OnOpenAnnouncement() override { OnEvent("drumosdk.announcement.open", "游戏打开公告"); }
  void OnCloseAnnouncement() override { OnEvent("drumosdk.announcement.close", "游戏关闭公告"); }
  void OnNewUserMission() override { OnEvent("drumosdk.newusermission.finish", "新手任务结束"); }
  void OnPrivateFunCodeUse(FunCodeInfo* funCodeInfo) override { FunCodeUse(funCodeInfo, "private"); }
  void OnPublicFunCodeUse(FunCodeInfo* funCodeInfo) override { FunCodeUse(funCodeInfo, "public"); }
  void Send(const BaseInfo* baseInfo) override;
  void Quiet() override;
  void EndQuiet() override;

  const std::string& Version() const { return version_; }
  Heartbeat& GetHeartbeat() { return heartbeat_; }
  /// Writes the account, the session and a copy of the role's attributes into a message; any thread.
  void PutAccountAndRole(const Value& message) const;

  /// Stops the workers, cuts short a post in flight and stores what is not yet delivered.
  void Shutdown();

 private:
  /// Writes the record's type and its own keys, then the role's, and sends it.
  void SendRecord(BaseInfo& record, std::string_view msgType,
                  std::initializer_list<std::pair<std::string_view, Value>> keys = {}, const Value& ext = Value());
  void CopyRole(BaseInfo& record) const;
  void EndMission(MissionInfo* missionInfo, std::string_view result);
  void FunCodeUse(FunCodeInfo* funCodeInfo, std::string_view scope);

  std::shared_ptr<IQuietableMessageSender> messageSender_;
  Heartbeat heartbeat_;
  const std::string version_ = "0.0.1";
  /// Guards the role, its attributes and the account.
  mutable std::mutex mutex_;
  std::shared_ptr<RoleInfo> role_;
  OptionalText accountId_;
  /// The game's thread's own.
  std::map<std::string, DrumoSDKTimmer> timmers_;

  // The links that a quit must stop.
  std::shared_ptr<BatchMessageSender> batchSender_;
  std::shared_ptr<QuietableResendableMessageSender> resendSender_;
  std::shared_ptr<SimpleHttpMessageSender> httpSender_;
};

}  // namespace drumosdk
