#include "sdk/client/RXSDKMgr.h"

#include <cxxabi.h>

#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/InvokeClassStaticMethodResult.h"

namespace RXSDK {

void LogSingletonCreation(const char* typeName) {
  if (!SparlinkLib::LogUtils::IsDebug()) return;
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
  SparlinkLib::LogUtils::D(std::string("Create QSDK Service Singleton:") + (status == 0 ? demangled : typeName));
  std::free(demangled);
}

RXSDKMgr::RXSDKMgr() {
  if (SDK) return;
  SDK = engine::New<MainSDK>();
  SparlinkLib::Sparlink::setCallBackTimeout(kReplyTimeoutMilliseconds);
}

namespace {

bool Exists(std::string_view className) { return InvokeClassStaticMethodResult::existClass(className); }

}  // namespace

// The modules that the client carries are registered under these names; the others are not part of it.
bool RXSDKMgr::IsReplayWork() { return Exists("RXSDK.BaseReplaySDK"); }
bool RXSDKMgr::IsVoiceWork() { return Exists("RXSDK.BaseVoiceSDK"); }
bool RXSDKMgr::IsAdjustWork() { return Exists("RXSDK.BaseAdjustSDK"); }
bool RXSDKMgr::IsPushWork() { return Exists("RXSDK.BasePushSDK"); }
bool RXSDKMgr::IsShareWork() { return Exists("RXSDK.ShareSDK"); }
bool RXSDKMgr::IsTranslateWork() { return Exists("RXSDK.BaseTranslateSDK"); }
bool RXSDKMgr::IsForceUpgradeWork() { return Exists("RXSDK.BaseUpgradeSDK"); }
bool RXSDKMgr::IsVantorrWork() { return Exists("RXSDK.BaseVantorrSDK"); }
bool RXSDKMgr::IsLocationWork() { return Exists("RXSDK.BaseLocationSDK"); }
bool RXSDKMgr::IsDownloadWork() { return Exists("RXSDK.BaseDownloadSDK"); }
bool RXSDKMgr::IsPointsSystemWork() { return Exists("RXSDK.PointsSDK"); }
bool RXSDKMgr::IsRatingWork() { return Exists("RXSDK.BaseRatingSDK"); }
bool RXSDKMgr::IsPosterWork() { return Exists("RXSDK.BasePosterSDK"); }
bool RXSDKMgr::IsReactNativeWork() { return Exists("RXSDK.BaseReactNativeSDK"); }
bool RXSDKMgr::IsGPMMonitorWork() { return Exists("RXSDK.BaseGPMSDK"); }
bool RXSDKMgr::IsMediaUploadWork() { return Exists("RXSDK.BaseMediaUploadSDK"); }
bool RXSDKMgr::IsHelvarinWork() { return Exists("RXSDK.BaseHelvarinSDK"); }
bool RXSDKMgr::IsIMWork() { return Exists("RXSDK.BaseIMSDK"); }
bool RXSDKMgr::IsRecommendContactWork() { return Exists("RXSDK.BaseRecommendContactSDK"); }
bool RXSDKMgr::IsOptimizationWork() { return Exists("RXSDK.BaseDiagnosisSDK"); }
bool RXSDKMgr::IsAdWork() { return Exists("RXSDK.BaseAdSDK"); }
bool RXSDKMgr::IsLiveWork() { return Exists("RXSDK.BaseLiveSDK"); }
bool RXSDKMgr::IsIEmoticonWork() { return Exists("QSDK.IEmoticonService"); }

void RXSDKMgr::Reflect(engine::Class<RXSDKMgr>& type) {
  type.StaticProperty("instance", [] { return engine::Ref<RXSDKMgr>(&instance()); })
      .Property("SDK", [](RXSDKMgr& manager) { return manager.SDK; })
      .Static("IsReplayWork", &IsReplayWork)
      .Static("IsVoiceWork", &IsVoiceWork)
      .Static("IsAdjustWork", &IsAdjustWork)
      .Static("IsPushWork", &IsPushWork)
      .Static("IsShareWork", &IsShareWork)
      .Static("IsTranslateWork", &IsTranslateWork)
      .Static("IsForceUpgradeWork", &IsForceUpgradeWork)
      .Static("IsVantorrWork", &IsVantorrWork)
      .Static("IsLocationWork", &IsLocationWork)
      .Static("IsDownloadWork", &IsDownloadWork)
      .Static("IsPointsSystemWork", &IsPointsSystemWork)
      .Static("IsRatingWork", &IsRatingWork)
      .Static("IsPosterWork", &IsPosterWork)
      .Static("IsReactNativeWork", &IsReactNativeWork)
      .Static("IsGPMMonitorWork", &IsGPMMonitorWork)
      .Static("IsMediaUploadWork", &IsMediaUploadWork)
      .Static("IsHelvarinWork", &IsHelvarinWork)
      .Static("IsIMWork", &IsIMWork)
      .Static("IsRecommendContactWork", &IsRecommendContactWork)
      .Static("IsOptimizationWork", &IsOptimizationWork)
      .Static("IsAdWork", &IsAdWork)
      .Static("IsLiveWork", &IsLiveWork)
      .Static("IsIEmoticonWork", &IsIEmoticonWork);
}

}  // namespace RXSDK
