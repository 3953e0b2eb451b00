#include "sdk/services/UpgradeRecords.h"

namespace QSDK {

void UpgradeInfo::Reflect(engine::Class<UpgradeInfo>& type) {
  type.Field("NeedUpgrade", &UpgradeInfo::NeedUpgrade)
      .Field("ChannelId", &UpgradeInfo::ChannelId)
      .Field("Url", &UpgradeInfo::Url)
      .Field("BackupUrl", &UpgradeInfo::BackupUrl)
      .Field("UrlType", &UpgradeInfo::UrlType)
      .Field("UrlTypeV2", &UpgradeInfo::UrlTypeV2)
      .Field("Text", &UpgradeInfo::Text)
      .Field("MinVersion", &UpgradeInfo::MinVersion)
      .Field("MaxVersion", &UpgradeInfo::MaxVersion)
      .Field("TargetVersion", &UpgradeInfo::TargetVersion)
      .Field("IsForceUpgrade", &UpgradeInfo::IsForceUpgrade)
      .Field("UpgradeType", &UpgradeInfo::UpgradeType)
      .Field("IsPreload", &UpgradeInfo::IsPreload)
      .Field("NetStatus", &UpgradeInfo::NetStatus);
}

void UpgradeDownloadInfo::Reflect(engine::Class<UpgradeDownloadInfo>& type) {
  type.Field("Status", &UpgradeDownloadInfo::Status)
      .Field("CurBytes", &UpgradeDownloadInfo::CurBytes)
      .Field("TotalBytes", &UpgradeDownloadInfo::TotalBytes);
}

void StartUpgradeInfo::Reflect(engine::Class<StartUpgradeInfo>& type) {
  type.Field("LifeCycle", &StartUpgradeInfo::LifeCycle)
      .Field("IsWifi", &StartUpgradeInfo::IsWifi)
      .Field("DownloadLengthInBytes", &StartUpgradeInfo::DownloadLengthInBytes)
      .Field("NewApkVersionCode", &StartUpgradeInfo::NewApkVersionCode)
      .Field("ApkPath", &StartUpgradeInfo::ApkPath)
      .Field("DownloadedFilePath", &StartUpgradeInfo::DownloadedFilePath)
      .Field("NewApkPath", &StartUpgradeInfo::NewApkPath);
}

void ContinueExecutionInfo::Reflect(engine::Class<ContinueExecutionInfo>& type) {
  type.Field("Status", &ContinueExecutionInfo::Status)
      .Field("EventType", &ContinueExecutionInfo::EventType)
      .Field("InitialProgress", &ContinueExecutionInfo::InitialProgress)
      .Field("Progress", &ContinueExecutionInfo::Progress)
      .Field("EndCode", &ContinueExecutionInfo::EndCode)
      .Field("EndMessage", &ContinueExecutionInfo::EndMessage);
}

}  // namespace QSDK
