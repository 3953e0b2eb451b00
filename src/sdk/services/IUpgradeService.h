#pragma once

#include "engine/base/Callback.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"
#include "sdk/services/UpgradeRecords.h"

namespace QSDK {

using CheckForceUpgradeDelegate = engine::Action<Ref<Result>, Ref<UpgradeInfo>>;
using DownloadUpdateDelegate = engine::Action<Ref<Result>, Ref<UpgradeDownloadInfo>>;
using QueryUpgradeInfoDelegate = engine::Action<Ref<Result>, Ref<OwnRuleUpgradeInfo>>;
using StartUpgradeDelegate = engine::Action<Ref<Result>, Ref<StartUpgradeInfo>>;
using ContinueExecutionDelegate = engine::Action<Ref<Result>, Ref<ContinueExecutionInfo>>;

/// The app's own upgrade: the check, the publisher's download of a new package, and the own-rule upgrade with its
/// plan and steps. Progress, life-cycle and status events reach the latest delegate of their kind; a null delegate
/// drops them.
class IUpgradeService : public IService {
 public:
  static void Reflect(engine::Class<IUpgradeService>& type);

  virtual void CheckForceUpgrade(CheckForceUpgradeDelegate callback, bool withUI) = 0;
  virtual void CheckForceUpgradeV2(CheckForceUpgradeDelegate callback, bool withUI) = 0;
  virtual void StartCustomUpgrade(DownloadUpdateDelegate callback) = 0;
  virtual void StartCustomUpgradeV2(DownloadUpdateDelegate callback) = 0;
  virtual void CancelCustomUpgrade() = 0;
  virtual void QueryUpgradeInfoForOwnRule(QueryUpgradeInfoDelegate callback) = 0;
  /// The plan is normally the one that the query gave.
  virtual void StartUpgradeForOwnRule(const Ref<OwnRuleUpgradeInfo>& info, StartUpgradeDelegate callback) = 0;
  virtual void StartUpgradeForOwnRuleV2(const Ref<OwnRuleUpgradeInfo>& info, StartUpgradeDelegate callback) = 0;
  virtual void ContinueExecution(OwnRuleLifeCycle lifeCycle, ContinueExecutionDelegate callback) = 0;
  virtual void CancelExecution() = 0;
  virtual void RestartApp() = 0;
  virtual void OverwriteInstallApk(const Text& apkPath) = 0;
};

}  // namespace QSDK
