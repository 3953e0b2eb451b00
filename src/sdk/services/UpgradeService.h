#pragma once

#include "sdk/client/Records.h"
#include "sdk/services/IUpgradeService.h"

namespace QSDK {

/// Keeps no state: each call takes the upgrade module from its manager.
class UpgradeService final : public IUpgradeService {
 public:
  static void Reflect(engine::Class<UpgradeService>& type);

  void CheckForceUpgrade(CheckForceUpgradeDelegate callback, bool withUI) override;
  void CheckForceUpgradeV2(CheckForceUpgradeDelegate callback, bool withUI) override;
  void StartCustomUpgrade(DownloadUpdateDelegate callback) override;
  void StartCustomUpgradeV2(DownloadUpdateDelegate callback) override;
  void CancelCustomUpgrade() override;
  void QueryUpgradeInfoForOwnRule(QueryUpgradeInfoDelegate callback) override;
  void StartUpgradeForOwnRule(const Ref<OwnRuleUpgradeInfo>& info, StartUpgradeDelegate callback) override;
  void StartUpgradeForOwnRuleV2(const Ref<OwnRuleUpgradeInfo>& info, StartUpgradeDelegate callback) override;
  void ContinueExecution(OwnRuleLifeCycle lifeCycle, ContinueExecutionDelegate callback) override;
  void CancelExecution() override;
  void RestartApp() override;
  void OverwriteInstallApk(const Text& apkPath) override;
};

struct UpgradeInnerTools {
  static Ref<UpgradeInfo> ConvertCheckUpgradeResult(const Ref<RXSDK::CheckUpgradeResult>& result);
  static Ref<UpgradeDownloadInfo> ConvertToUpgradeDownloadInfo(const Ref<RXSDK::DownloadUpdateResult>& result);
  static Ref<StartUpgradeInfo> ConvertStartUpgradeInfoResult(const Ref<RXSDK::StartUpgradeInfoResult>& result);
  static Ref<ContinueExecutionInfo> ConvertContinueExecutionResult(const Ref<RXSDK::ContinueExecutionResult>& result);
  /// `NeedUpgrade` alone when the reply has no plan.
  static Ref<OwnRuleUpgradeInfo> ConvertQueryUpgradeInfoResult(const Ref<RXSDK::QueryUpgradeInfoResult>& result);
};

/// Registers the service, its records and enumerations.
void RegisterUpgradeTypes();

}  // namespace QSDK
