#include "engine/base/Json.h"
#include "engine/reflect/Convert.h"
#include "sdk/client/ModuleNames.h"
#include "sdk/client/Modules.h"

namespace RXSDK {
namespace {

using U = UpgradeMethodName;
using H = UpgradeCallbackHandler;

constexpr auto kCheck = Message(U::CheckUpgrade, "withUI");
constexpr auto kCheckV2 = Message(U::CheckUpgradeV2, "withUI");
constexpr auto kCustom = Message(U::StartCustomUpgrade);
constexpr auto kCustomV2 = Message(U::StartCustomUpgradeV2);
constexpr auto kCancelCustom = Message(U::CancelCustomUpgrade);
constexpr auto kQueryOwnRule = Message(U::QueryUpgradeInfoForOwnRule);
constexpr auto kOwnRule = Message(U::StartUpgradeForOwnRule, "upgradeInfoWrapper");
constexpr auto kOwnRuleV2 = Message(U::StartUpgradeForOwnRuleV2, "upgradeInfoWrapper");
constexpr auto kContinue = Message(U::ContinueExecution, "lifeCycle");
constexpr auto kCancelExecution = Message(U::CancelExecution);
constexpr auto kRestart = Message(U::RestartApp);
constexpr auto kOverwriteInstall = Message(U::OverwriteInstallApk, "apkPath");

/// The plan as the JSON writer writes it, read back as a value.
Value Plan(const Ref<OwnRuleUpgradeInfo>& info) {
  return engine::ParseJson(engine::WriteJson(engine::ToTree(info ? info : engine::New<OwnRuleUpgradeInfo>())));
}

}  // namespace

void BaseUpgradeSDK::Reflect(engine::Class<BaseUpgradeSDK>& type) {
  type.Constant("UpgradeDownloading", UpgradeDownloading)
      .Constant("OwnRuleUpgradeEvent", OwnRuleUpgradeEvent)
      .Constant("ContinueExecutionEvent", ContinueExecutionEvent)
      .Method("CheckForceUpgrade", &BaseUpgradeSDK::CheckForceUpgrade)
      .Method("CheckForceUpgradeV2", &BaseUpgradeSDK::CheckForceUpgradeV2)
      .Method("StartCustomUpgrade", &BaseUpgradeSDK::StartCustomUpgrade)
      .Method("StartCustomUpgradeV2", &BaseUpgradeSDK::StartCustomUpgradeV2)
      .Method("CancelCustomUpgrade", &BaseUpgradeSDK::CancelCustomUpgrade)
      .Method("QueryUpgradeInfoForOwnRule", &BaseUpgradeSDK::QueryUpgradeInfoForOwnRule)
      .Method("StartUpgradeForOwnRule", &BaseUpgradeSDK::StartUpgradeForOwnRule)
      .Method("StartUpgradeForOwnRuleV2", &BaseUpgradeSDK::StartUpgradeForOwnRuleV2)
      .Method("ContinueExecution", &BaseUpgradeSDK::ContinueExecution)
      .Method("CancelExecution", &BaseUpgradeSDK::CancelExecution)
      .Method("RestartApp", &BaseUpgradeSDK::RestartApp)
      .Method("OverwriteInstallApk", &BaseUpgradeSDK::OverwriteInstallApk);
}

BaseUpgradeSDK::BaseUpgradeSDK() : SdkModule(U::Init) {}

void BaseUpgradeSDK::CheckForceUpgrade(On<CheckUpgradeResult> callBack, bool withUI) {
  Reply(kCheck, H::OnCheckUpgradeCallback, std::move(callBack), withUI);
}

void BaseUpgradeSDK::CheckForceUpgradeV2(On<CheckUpgradeResult> callBack, bool withUI) {
  Reply(kCheckV2, H::OnCheckUpgradeCallback, std::move(callBack), withUI);
}

void BaseUpgradeSDK::StartCustomUpgrade(On<DownloadUpdateResult> callBack) {
  Listen(kCustom, std::tuple{For(UpgradeDownloading, H::OnUpgradeDownloadCallback, std::move(callBack))});
}

void BaseUpgradeSDK::StartCustomUpgradeV2(On<DownloadUpdateResult> callBack) {
  Listen(kCustomV2, std::tuple{For(UpgradeDownloading, H::OnUpgradeDownloadCallback, std::move(callBack))});
}

void BaseUpgradeSDK::CancelCustomUpgrade() { Send(kCancelCustom); }

void BaseUpgradeSDK::QueryUpgradeInfoForOwnRule(On<QueryUpgradeInfoResult> callBack) {
  Reply(kQueryOwnRule, H::OnQueryUpgradeInfoCallback, std::move(callBack));
}

void BaseUpgradeSDK::StartUpgradeForOwnRule(const Ref<OwnRuleUpgradeInfo>& ownRuleUpgradeInfo,
                                            On<StartUpgradeInfoResult> callBack) {
  Listen(kOwnRule, std::tuple{For(OwnRuleUpgradeEvent, H::OnStartUpgradeCallback, std::move(callBack))},
         Plan(ownRuleUpgradeInfo));
}

void BaseUpgradeSDK::StartUpgradeForOwnRuleV2(const Ref<OwnRuleUpgradeInfo>& ownRuleUpgradeInfo,
                                              On<StartUpgradeInfoResult> callBack) {
  Listen(kOwnRuleV2, std::tuple{For(OwnRuleUpgradeEvent, H::OnStartUpgradeCallback, std::move(callBack))},
         Plan(ownRuleUpgradeInfo));
}

void BaseUpgradeSDK::ContinueExecution(int32_t ownRuleLifeCycle, On<ContinueExecutionResult> callBack) {
  Listen(kContinue, std::tuple{For(ContinueExecutionEvent, H::OnContinueExecutionCallback, std::move(callBack))},
         ownRuleLifeCycle);
}

void BaseUpgradeSDK::CancelExecution() { Send(kCancelExecution); }
void BaseUpgradeSDK::RestartApp() { Send(kRestart); }
void BaseUpgradeSDK::OverwriteInstallApk(const Text& apkPath) { Send(kOverwriteInstall, apkPath); }

}  // namespace RXSDK
