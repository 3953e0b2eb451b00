#include "sdk/services/UpgradeService.h"

#include "sdk/client/Modules.h"
#include "sdk/services/Conversion.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/QSDKProfilerTools.h"

namespace QSDK {
namespace {

using RXSDK::BaseUpgradeSDK;

constexpr Rename kUpgradeRenames[] = {
    {"BackupUrl", "backUrl"}, {"UrlTypeV2", "urlType"}, {"UpgradeType", "forceUpdateType"}};
constexpr Conversion kUpgrade = Converts<UpgradeInfo, RXSDK::CheckUpgradeResult>(kUpgradeRenames);
constexpr Rename kDownloadRenames[] = {{"Status", "downloadStatus"}};
constexpr Conversion kDownload = Converts<UpgradeDownloadInfo, RXSDK::DownloadUpdateResult>(kDownloadRenames);
constexpr Conversion kStart = Converts<StartUpgradeInfo, RXSDK::StartUpgradeInfoResult>();
constexpr Conversion kContinue = Converts<ContinueExecutionInfo, RXSDK::ContinueExecutionResult>();

constexpr Conversion kFile = Converts<OwnRuleFileInfo, RXSDK::FileInfoWrapper>();
constexpr const Conversion* kFileNested[] = {&kFile};
constexpr Rename kPatchRenames[] = {{"OwnRulePatchType", "patchType"}, {"OwnRuleFileInfo", "fileInfoWrapper"}};
constexpr Conversion kPatch = Converts<OwnRulePatchInfo, RXSDK::PatchInfoWrapper>(kPatchRenames, kFileNested);
constexpr Rename kApkRenames[] = {{"OwnRuleFileInfo", "fileInfoWrapper"}};
constexpr Conversion kApk = Converts<OwnRuleApkInfo, RXSDK::ApkInfoWrapper>(kApkRenames, kFileNested);
// The plan's own flag comes from the reply around it.
constexpr Rename kPlanRenames[] = {
    {"NeedUpgrade", ""}, {"OwnRulePatchInfo", "patchInfoWrapper"}, {"OwnRuleApkInfo", "apkInfoWrapper"}};
constexpr const Conversion* kPlanNested[] = {&kPatch, &kApk};
constexpr Conversion kPlan = Converts<OwnRuleUpgradeInfo, RXSDK::UpgradeInfoWrapper>(kPlanRenames, kPlanNested);

/// The upgrade module, taken anew for each call.
BaseUpgradeSDK& Module() { return *RXSDK::RXUpgradeMgr::instance().SDK(); }

/// The profiling sample around one operation.
class Sample {
 public:
  explicit Sample(std::string_view tag) { QSDKProfilerTools::BeginSample(tag); }
  ~Sample() { QSDKProfilerTools::EndSample(); }
  Sample(const Sample&) = delete;
  Sample& operator=(const Sample&) = delete;
};

/// The reply action for a delegate: the result and the converted payload, or nothing for a null delegate.
template <class R, class Payload>
RXSDK::ResultAction<R> Answer(const engine::Action<Ref<Result>, Ref<Payload>>& callback,
                              Ref<Payload> (*convert)(const Ref<R>&)) {
  return [callback, convert](const Ref<R>& reply) {
    if (callback) callback(InnerTools::ConvertToResult(*reply), convert(reply));
  };
}

}  // namespace

Ref<UpgradeInfo> UpgradeInnerTools::ConvertCheckUpgradeResult(const Ref<RXSDK::CheckUpgradeResult>& result) {
  return Convert<UpgradeInfo>(kUpgrade, result);
}

Ref<UpgradeDownloadInfo> UpgradeInnerTools::ConvertToUpgradeDownloadInfo(
    const Ref<RXSDK::DownloadUpdateResult>& result) {
  return Convert<UpgradeDownloadInfo>(kDownload, result);
}

Ref<StartUpgradeInfo> UpgradeInnerTools::ConvertStartUpgradeInfoResult(
    const Ref<RXSDK::StartUpgradeInfoResult>& result) {
  return Convert<StartUpgradeInfo>(kStart, result);
}

Ref<ContinueExecutionInfo> UpgradeInnerTools::ConvertContinueExecutionResult(
    const Ref<RXSDK::ContinueExecutionResult>& result) {
  return Convert<ContinueExecutionInfo>(kContinue, result);
}

Ref<OwnRuleUpgradeInfo> UpgradeInnerTools::ConvertQueryUpgradeInfoResult(
    const Ref<RXSDK::QueryUpgradeInfoResult>& result) {
  if (!result) return engine::New<OwnRuleUpgradeInfo>();
  Ref<OwnRuleUpgradeInfo> plan = result->upgradeInfoWrapper
                                     ? Convert<OwnRuleUpgradeInfo>(kPlan, result->upgradeInfoWrapper)
                                     : engine::New<OwnRuleUpgradeInfo>();
  plan->NeedUpgrade = result->needUpgrade;
  return plan;
}

void UpgradeService::CheckForceUpgrade(CheckForceUpgradeDelegate callback, bool withUI) {
  const Sample sample("Upgrade CheckForceUpgrade");
  Module().CheckForceUpgrade(Answer(callback, &UpgradeInnerTools::ConvertCheckUpgradeResult), withUI);
}

void UpgradeService::CheckForceUpgradeV2(CheckForceUpgradeDelegate callback, bool withUI) {
  const Sample sample("Upgrade CheckForceUpgradeV2");
  Module().CheckForceUpgradeV2(Answer(callback, &UpgradeInnerTools::ConvertCheckUpgradeResult), withUI);
}

void UpgradeService::StartCustomUpgrade(DownloadUpdateDelegate callback) {
  const Sample sample("Upgrade StartCustomUpgrade");
  Module().StartCustomUpgrade(Answer(callback, &UpgradeInnerTools::ConvertToUpgradeDownloadInfo));
}

void UpgradeService::StartCustomUpgradeV2(DownloadUpdateDelegate callback) {
  const Sample sample("Upgrade StartCustomUpgradeV2");
  Module().StartCustomUpgradeV2(Answer(callback, &UpgradeInnerTools::ConvertToUpgradeDownloadInfo));
}

void UpgradeService::CancelCustomUpgrade() {
  const Sample sample("Upgrade CancelCustomUpgrade");
  Module().CancelCustomUpgrade();
}

void UpgradeService::QueryUpgradeInfoForOwnRule(QueryUpgradeInfoDelegate callback) {
  const Sample sample("Upgrade QueryUpgradeInfoForOwnRule");
  Module().QueryUpgradeInfoForOwnRule(Answer(callback, &UpgradeInnerTools::ConvertQueryUpgradeInfoResult));
}

void UpgradeService::StartUpgradeForOwnRule(const Ref<OwnRuleUpgradeInfo>& info, StartUpgradeDelegate callback) {
  const Sample sample("Upgrade StartUpgradeForOwnRule");
  Module().StartUpgradeForOwnRule(info, Answer(callback, &UpgradeInnerTools::ConvertStartUpgradeInfoResult));
}

void UpgradeService::StartUpgradeForOwnRuleV2(const Ref<OwnRuleUpgradeInfo>& info, StartUpgradeDelegate callback) {
  const Sample sample("Upgrade StartUpgradeForOwnRuleV2");
  Module().StartUpgradeForOwnRuleV2(info, Answer(callback, &UpgradeInnerTools::ConvertStartUpgradeInfoResult));
}

void UpgradeService::ContinueExecution(OwnRuleLifeCycle lifeCycle, ContinueExecutionDelegate callback) {
  const Sample sample("Upgrade ContinueExecution");
  Module().ContinueExecution(static_cast<int32_t>(lifeCycle),
                             Answer(callback, &UpgradeInnerTools::ConvertContinueExecutionResult));
}

void UpgradeService::CancelExecution() {
  const Sample sample("Upgrade CancelExecution");
  Module().CancelExecution();
}

void UpgradeService::RestartApp() {
  const Sample sample("Upgrade RestartApp");
  Module().RestartApp();
}

void UpgradeService::OverwriteInstallApk(const Text& apkPath) {
  const Sample sample("Upgrade OverwriteInstallApk");
  Module().OverwriteInstallApk(apkPath);
}

void IUpgradeService::Reflect(engine::Class<IUpgradeService>& type) {
  using Self = IUpgradeService;
  type.Method("CheckForceUpgrade", &Self::CheckForceUpgrade)
      .Method("CheckForceUpgradeV2", &Self::CheckForceUpgradeV2)
      .Method("StartCustomUpgrade", &Self::StartCustomUpgrade)
      .Method("StartCustomUpgradeV2", &Self::StartCustomUpgradeV2)
      .Method("CancelCustomUpgrade", &Self::CancelCustomUpgrade)
      .Method("QueryUpgradeInfoForOwnRule", &Self::QueryUpgradeInfoForOwnRule)
      .Method("StartUpgradeForOwnRule", &Self::StartUpgradeForOwnRule)
      .Method("StartUpgradeForOwnRuleV2", &Self::StartUpgradeForOwnRuleV2)
      .Method("ContinueExecution", &Self::ContinueExecution)
      .Method("CancelExecution", &Self::CancelExecution)
      .Method("RestartApp", &Self::RestartApp)
      .Method("OverwriteInstallApk", &Self::OverwriteInstallApk);
}

void UpgradeService::Reflect(engine::Class<UpgradeService>&) {}

void RegisterUpgradeTypes() {
  engine::Register<IUpgradeService, IService>("QSDK.IUpgradeService").Interface();
  using engine::RegisterEnum;
  RegisterEnum<UrlType>("QSDK.UrlType", {{"H5Link", UrlType::H5Link}, {"APKLink", UrlType::APKLink}});
  RegisterEnum<UrlTypeV2>(
      "QSDK.UrlTypeV2",
      {{"ApkLink", UrlTypeV2::ApkLink}, {"SchemeLink", UrlTypeV2::SchemeLink}, {"H5Link", UrlTypeV2::H5Link}});
  RegisterEnum<UpgradeType>(
      "QSDK.UpgradeType",
      {{"All", UpgradeType::All}, {"BetweenMinVersionAndMaxVersion", UpgradeType::BetweenMinVersionAndMaxVersion}});
  RegisterEnum<NetStatus>(
      "QSDK.NetStatus",
      {{"NoNetwork", NetStatus::NoNetwork}, {"Wifi", NetStatus::Wifi}, {"MobileNetwork", NetStatus::MobileNetwork}});
  using S = UpgradeDownloadStatus;
  RegisterEnum<S>("QSDK.UpgradeDownloadStatus", {{"StartDonwload", S::StartDonwload},
                                                 {"Downloading", S::Downloading},
                                                 {"DownloadSuccess", S::DownloadSuccess},
                                                 {"DownloadFailed", S::DownloadFailed},
                                                 {"InsufficientSpace", S::InsufficientSpace},
                                                 {"StartPatch", S::StartPatch},
                                                 {"Patching", S::Patching},
                                                 {"PatchSuccess", S::PatchSuccess},
                                                 {"PatchFailed", S::PatchFailed},
                                                 {"StartHotInstall", S::StartHotInstall},
                                                 {"HotInstalling", S::HotInstalling},
                                                 {"HotInstallSuccess", S::HotInstallSuccess},
                                                 {"HotInstallFailed", S::HotInstallFailed},
                                                 {"OverwriteSuccess", S::OverwriteSuccess},
                                                 {"OtherFailed", S::OtherFailed}});
  RegisterEnum<OwnRuleUpgradeType>(
      "QSDK.OwnRuleUpgradeType",
      {{"OverwriteInstall", OwnRuleUpgradeType::OverwriteInstall}, {"HotUpdate", OwnRuleUpgradeType::HotUpdate}});
  RegisterEnum<OwnRuleEffectiveMode>("QSDK.OwnRuleEffectiveMode",
                                     {{"EffectiveLater", OwnRuleEffectiveMode::EffectiveLater},
                                      {"EffectiveImmediately", OwnRuleEffectiveMode::EffectiveImmediately}});
  RegisterEnum<OwnRulePatchType>("QSDK.OwnRulePatchType",
                                 {{"Hdiff", OwnRulePatchType::Hdiff}, {"RemoteDiff", OwnRulePatchType::RemoteDiff}});
  using L = OwnRuleLifeCycle;
  RegisterEnum<L>("QSDK.OwnRuleLifeCycle", {{"OnTaskStart", L::OnTaskStart},
                                            {"OnTaskStop", L::OnTaskStop},
                                            {"OnPrepareToDownload", L::OnPrepareToDownload},
                                            {"OnPrepareToSynthesize", L::OnPrepareToSynthesize},
                                            {"OnPrepareToHotUpdateInstall", L::OnPrepareToHotUpdateInstall},
                                            {"OnReadyToOverwriteInstall", L::OnReadyToOverwriteInstall},
                                            {"OnHotUpdateInstalled", L::OnHotUpdateInstalled},
                                            {"OnDownloadFinished", L::OnDownloadFinished},
                                            {"OnSynthesizeFinished", L::OnSynthesizeFinished}});
  RegisterEnum<OwnRuleStatus>("QSDK.OwnRuleStatus", {{"OnBegin", OwnRuleStatus::OnBegin},
                                                     {"OnProgress", OwnRuleStatus::OnProgress},
                                                     {"OnEnd", OwnRuleStatus::OnEnd}});
  engine::Register<UpgradeInfo, engine::Record>("QSDK.UpgradeInfo");
  engine::Register<UpgradeDownloadInfo, engine::Record>("QSDK.UpgradeDownloadInfo");
  engine::Register<StartUpgradeInfo, engine::Record>("QSDK.StartUpgradeInfo");
  engine::Register<ContinueExecutionInfo, engine::Record>("QSDK.ContinueExecutionInfo");
  using T = UpgradeInnerTools;
  engine::Register<T>("QSDK.UpgradeInnerTools")
      .Static("ConvertCheckUpgradeResult", &T::ConvertCheckUpgradeResult)
      .Static("ConvertToUpgradeDownloadInfo", &T::ConvertToUpgradeDownloadInfo)
      .Static("ConvertStartUpgradeInfoResult", &T::ConvertStartUpgradeInfoResult)
      .Static("ConvertContinueExecutionResult", &T::ConvertContinueExecutionResult)
      .Static("ConvertQueryUpgradeInfoResult", &T::ConvertQueryUpgradeInfoResult);
  engine::Register<UpgradeService, IUpgradeService>("QSDK.UpgradeService");
}

}  // namespace QSDK
