#pragma once

#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/client/MainSDK.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/client/ServiceSingleton.h"

namespace RXSDK {

/// The client layer's manager. Making it starts the bridge and raises the default reply time-out to 60000 ms.
class RXSDKMgr : public engine::Object, public ServiceSingleton<RXSDKMgr> {
 public:
  static void Reflect(engine::Class<RXSDKMgr>& type);

  static constexpr int64_t kReplyTimeoutMilliseconds = 60000;

  engine::Ref<MainSDK> SDK;
  /// Gets the failures that the client layer catches; none drops them.
  engine::Ref<RXExeptionInterface> exceptionCallback;

  // Whether an optional module is part of the client.
  static bool IsReplayWork();
  static bool IsVoiceWork();
  static bool IsAdjustWork();
  static bool IsPushWork();
  static bool IsShareWork();
  static bool IsTranslateWork();
  static bool IsForceUpgradeWork();
  static bool IsVantorrWork();
  static bool IsLocationWork();
  static bool IsDownloadWork();
  static bool IsPointsSystemWork();
  static bool IsRatingWork();
  static bool IsPosterWork();
  static bool IsReactNativeWork();
  static bool IsGPMMonitorWork();
  static bool IsMediaUploadWork();
  static bool IsHelvarinWork();
  static bool IsIMWork();
  static bool IsRecommendContactWork();
  static bool IsOptimizationWork();
  static bool IsAdWork();
  static bool IsLiveWork();
  static bool IsIEmoticonWork();

 private:
  friend class ServiceSingleton<RXSDKMgr>;
  RXSDKMgr();
};

}  // namespace RXSDK
