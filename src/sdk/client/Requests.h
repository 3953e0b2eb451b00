#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/client/Records.h"

// The records that operations send rather than receive, and the typed services' handlers that the client layer
// registers for them.

namespace RXSDK {

using engine::Ref;
using engine::Value;

/// How the publisher's web view shows a page. Texts go over as strings, null for none, everything else as whole
/// numbers.
class WebviewParameter : public engine::Record {
 public:
  enum WebOrientation : int32_t { Autorotate = 0, Landscape = 1, Portrait = 2 };

  WebviewParameter() = default;
  WebviewParameter(Text title, Text url) : Title(std::move(title)), URL(std::move(url)) {}

  Text Title;
  Text URL;
  /// Where the request comes from; "fromSource" on the wire.
  Text Source = "";
  int32_t Orientation = Autorotate;
  /// 1: the view takes the place and size below.
  int32_t CustomsizeScreen = 0;
  int32_t Width = -1;
  int32_t Height = -1;
  int32_t LocationX = 0;
  int32_t LocationY = 0;
  int32_t HorizontalScrollbarHidden = 0;
  int32_t VerticalScrollbarHidden = 0;
};

/// One local notification. The countdown and calendar fields mean what the Android side makes of them. A text left
/// out is none: null on the wire, but for the identifier, which goes as "".
class LocalPushModel : public engine::Record {
 public:
  Text title;
  Text subTitle;
  Text body;
  int64_t timeInterval = 0;
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t weekday = 0;
  int32_t week = 0;
  Text identifier;
  /// Kept for the caller; no operation sends it.
  Value userInfo;
};

// The own-rule upgrade plan as the upgrade service holds it. It goes back to the Android side under its members'
// own names, which differ from those it arrived with.

class OwnRuleFileInfo : public engine::Record {
 public:
  Text Md5;
  Text Crc32;
  Text DownloadUrl;
  std::vector<std::string> BackupDownloadUrl;
  int64_t FileLength = 0;
};

class OwnRulePatchInfo : public engine::Record {
 public:
  enum PatchType : int32_t { Hdiff = 2, RemoteDiff = 3 };

  int32_t OwnRulePatchType = 0;
  Ref<RXSDK::OwnRuleFileInfo> OwnRuleFileInfo;
  Text PackageName;
  int32_t BaseApkVersionCode = 0;
  Text BaseApkVersionName;
  Text BaseApkIdentity;
  int32_t NewApkVersionCode = 0;
  Text NewApkVersionName;
  Text NewApkIdentity;
};

class OwnRuleApkInfo : public engine::Record {
 public:
  Ref<RXSDK::OwnRuleFileInfo> OwnRuleFileInfo;
  Text PackageName;
  int32_t VersionCode = 0;
  Text VersionName;
  Text ApkIdentity;
};

class OwnRuleUpgradeInfo : public engine::Record {
 public:
  enum Type : int32_t { OverwriteInstall = 1, HotUpdate = 2 };
  enum Mode : int32_t { Later = 1, Immediately = 2 };

  bool NeedUpgrade = false;
  Ref<RXSDK::OwnRulePatchInfo> OwnRulePatchInfo;
  Ref<RXSDK::OwnRuleApkInfo> OwnRuleApkInfo;
  int32_t UpgradeType = 0;
  int32_t EffectiveMode = 0;
  Text CustomRule;
  bool ShowPreDownloadNotifyDialog = false;
  bool NeedUploadEntryInfo = false;
};

/// The app service's listener for the answer to a log upload that the user asked for. It answers once: it stops
/// listening before it reports.
class AppServiceCallbackHandler : public SparlinkLib::BridgeCallBack {
 public:
  static constexpr std::string_view ReportLogEvent = "onReportALogByUsersEvent";

  /// Whether the upload went through, and how many files it took.
  using ReportLogDelegate = engine::Action<bool, int32_t>;

  AppServiceCallbackHandler();

  void onReportLogEventHandler(const Value& message);

  ReportLogDelegate ReportLogHandler;
};

void RegisterRequestTypes();

}  // namespace RXSDK
