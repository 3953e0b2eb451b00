#include "sdk/client/Requests.h"

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "sdk/bridge/MsgUtils.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RecordField.h"
#include "sdk/client/Records.h"
#include "sdk/client/SdkUtil.h"

namespace RXSDK {
namespace {

using engine::Register;

std::string TextOf(const Value& value) {
  if (value.IsNull()) return {};
  return value.IsText() ? value.AsText() : engine::WriteJson(value);
}

int32_t Count(const Value& value) {
  if (value.IsNumber()) return value.AsInt();
  // The whole text as a decimal integer; a count with anything after it is none.
  return engine::ParseInt(TextOf(value)).value_or(0);
}

}  // namespace

AppServiceCallbackHandler::AppServiceCallbackHandler() {
  OnSuccess = [this](const Value& message) { onReportLogEventHandler(message); };
}

void AppServiceCallbackHandler::onReportLogEventHandler(const Value& message) {
  // The listener goes first, so that a handler which uploads again listens anew.
  const Ref<AppServiceCallbackHandler> self(this);
  SparlinkLib::Sparlink::UnListen(ReportLogEvent);
  GLog::LogInfo("onReportLogEventHandler:" + SparlinkLib::MsgUtils::Masked(engine::WriteJson(message)));
  if (!ReportLogHandler) return;
  const Value isSuccess = message.IsMap() ? message["isSuccess"] : Value();
  const Value fileCount = message.IsMap() ? message["fileCount"] : Value();
  ReportLogHandler(ReplyFlag(isSuccess), Count(fileCount));
}

void RegisterRequestTypes() {
  // clang-format off
  Register<WebviewParameter, engine::Record>("RXSDK.WebviewParameter")
      .Constructor<std::string, std::string>()
      RX_FIELD(WebviewParameter, Title) RX_FIELD(WebviewParameter, URL) RX_FIELD(WebviewParameter, Source)
      RX_FIELD(WebviewParameter, Orientation) RX_FIELD(WebviewParameter, CustomsizeScreen)
      RX_FIELD(WebviewParameter, Width) RX_FIELD(WebviewParameter, Height) RX_FIELD(WebviewParameter, LocationX)
      RX_FIELD(WebviewParameter, LocationY) RX_FIELD(WebviewParameter, HorizontalScrollbarHidden)
      RX_FIELD(WebviewParameter, VerticalScrollbarHidden);
  Register<LocalPushModel, engine::Record>("RXSDK.LocalPushModel")
      RX_FIELD(LocalPushModel, title) RX_FIELD(LocalPushModel, subTitle) RX_FIELD(LocalPushModel, body)
      RX_FIELD(LocalPushModel, timeInterval) RX_FIELD(LocalPushModel, year) RX_FIELD(LocalPushModel, month)
      RX_FIELD(LocalPushModel, day) RX_FIELD(LocalPushModel, hour) RX_FIELD(LocalPushModel, minute)
      RX_FIELD(LocalPushModel, second) RX_FIELD(LocalPushModel, weekday) RX_FIELD(LocalPushModel, week)
      RX_FIELD(LocalPushModel, identifier) RX_FIELD(LocalPushModel, userInfo);
  Register<OwnRuleFileInfo, engine::Record>("RXSDK.OwnRuleFileInfo")
      RX_FIELD(OwnRuleFileInfo, Md5) RX_FIELD(OwnRuleFileInfo, Crc32) RX_FIELD(OwnRuleFileInfo, DownloadUrl)
      RX_FIELD(OwnRuleFileInfo, BackupDownloadUrl) RX_FIELD(OwnRuleFileInfo, FileLength);
  Register<OwnRulePatchInfo, engine::Record>("RXSDK.OwnRulePatchInfo")
      RX_FIELD(OwnRulePatchInfo, OwnRulePatchType) RX_FIELD(OwnRulePatchInfo, OwnRuleFileInfo)
      RX_FIELD(OwnRulePatchInfo, PackageName) RX_FIELD(OwnRulePatchInfo, BaseApkVersionCode)
      RX_FIELD(OwnRulePatchInfo, BaseApkVersionName) RX_FIELD(OwnRulePatchInfo, BaseApkIdentity)
      RX_FIELD(OwnRulePatchInfo, NewApkVersionCode) RX_FIELD(OwnRulePatchInfo, NewApkVersionName)
      RX_FIELD(OwnRulePatchInfo, NewApkIdentity);
  Register<OwnRuleApkInfo, engine::Record>("RXSDK.OwnRuleApkInfo")
      RX_FIELD(OwnRuleApkInfo, OwnRuleFileInfo) RX_FIELD(OwnRuleApkInfo, PackageName)
      RX_FIELD(OwnRuleApkInfo, VersionCode) RX_FIELD(OwnRuleApkInfo, VersionName) RX_FIELD(OwnRuleApkInfo, ApkIdentity);
  Register<OwnRuleUpgradeInfo, engine::Record>("RXSDK.OwnRuleUpgradeInfo")
      RX_FIELD(OwnRuleUpgradeInfo, NeedUpgrade) RX_FIELD(OwnRuleUpgradeInfo, OwnRulePatchInfo)
      RX_FIELD(OwnRuleUpgradeInfo, OwnRuleApkInfo) RX_FIELD(OwnRuleUpgradeInfo, UpgradeType)
      RX_FIELD(OwnRuleUpgradeInfo, EffectiveMode) RX_FIELD(OwnRuleUpgradeInfo, CustomRule)
      RX_FIELD(OwnRuleUpgradeInfo, ShowPreDownloadNotifyDialog) RX_FIELD(OwnRuleUpgradeInfo, NeedUploadEntryInfo);
  // clang-format on
  Register<AppServiceCallbackHandler, SparlinkLib::BridgeCallBack>("RXSDK.AppServiceCallbackHandler")
      .Field("ReportLogHandler", &AppServiceCallbackHandler::ReportLogHandler)
      .Method("onReportLogEventHandler", &AppServiceCallbackHandler::onReportLogEventHandler);
}

}  // namespace RXSDK
