#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Requests.h"
#include "sdk/services/Result.h"

namespace QSDK {

// The own-rule plan is the client layer's record, which goes back to the Android side as it is.
using RXSDK::OwnRuleApkInfo;
using RXSDK::OwnRuleFileInfo;
using RXSDK::OwnRulePatchInfo;
using RXSDK::OwnRuleUpgradeInfo;

enum class UrlType : int32_t { H5Link = 1, APKLink = 2 };
enum class UrlTypeV2 : int32_t { ApkLink = 1, SchemeLink = 2, H5Link = 3 };
enum class UpgradeType : int32_t { All = 0, BetweenMinVersionAndMaxVersion = 1 };
enum class NetStatus : int32_t { NoNetwork = -1, Wifi = 1, MobileNetwork = 2 };
enum class UpgradeDownloadStatus : int32_t {
  StartDonwload = 1,
  Downloading = 2,
  DownloadSuccess = 3,
  DownloadFailed = 4,
  InsufficientSpace = 5,
  StartPatch = 6,
  Patching = 7,
  PatchSuccess = 8,
  PatchFailed = 9,
  StartHotInstall = 10,
  HotInstalling = 11,
  HotInstallSuccess = 12,
  HotInstallFailed = 13,
  OverwriteSuccess = 14,
  OtherFailed = 15,
};
enum class OwnRuleUpgradeType : int32_t { OverwriteInstall = 1, HotUpdate = 2 };
enum class OwnRuleEffectiveMode : int32_t { EffectiveLater = 1, EffectiveImmediately = 2 };
enum class OwnRulePatchType : int32_t { Hdiff = 2, RemoteDiff = 3 };
enum class OwnRuleLifeCycle : int32_t {
  OnTaskStart = 1,
  OnTaskStop = 2,
  OnPrepareToDownload = 3,
  OnPrepareToSynthesize = 4,
  OnPrepareToHotUpdateInstall = 5,
  OnReadyToOverwriteInstall = 6,
  OnHotUpdateInstalled = 7,
  OnDownloadFinished = 8,
  OnSynthesizeFinished = 9,
};
enum class OwnRuleStatus : int32_t { OnBegin = 1, OnProgress = 2, OnEnd = 3 };

// Enumerations hold 0 until a reply sets them, as the Android side may send values that name no member.

/// Whether a newer app must or may be installed, and where it is.
class UpgradeInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<UpgradeInfo>& type);

  bool NeedUpgrade = false;
  // Spelled out: the record has a field named Text.
  std::optional<std::string> ChannelId;
  std::optional<std::string> Url;
  std::optional<std::string> BackupUrl;
  QSDK::UrlType UrlType{};
  QSDK::UrlTypeV2 UrlTypeV2{};
  std::optional<std::string> Text;
  std::optional<std::string> MinVersion;
  std::optional<std::string> MaxVersion;
  std::optional<std::string> TargetVersion;
  bool IsForceUpgrade = false;
  QSDK::UpgradeType UpgradeType = QSDK::UpgradeType::All;
  bool IsPreload = false;
  QSDK::NetStatus NetStatus{};
};

class UpgradeDownloadInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<UpgradeDownloadInfo>& type);

  UpgradeDownloadStatus Status{};
  int64_t CurBytes = 0;
  int64_t TotalBytes = 0;
};

class StartUpgradeInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<StartUpgradeInfo>& type);

  OwnRuleLifeCycle LifeCycle{};
  bool IsWifi = false;
  int64_t DownloadLengthInBytes = 0;
  int32_t NewApkVersionCode = 0;
  Text ApkPath;
  Text DownloadedFilePath;
  Text NewApkPath;
};

class ContinueExecutionInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<ContinueExecutionInfo>& type);

  OwnRuleStatus Status{};
  int32_t EventType = 0;
  float InitialProgress = 0;
  float Progress = 0;
  int32_t EndCode = 0;
  Text EndMessage;
};

}  // namespace QSDK
