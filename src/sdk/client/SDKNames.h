#pragma once

#include <string_view>

#include "engine/reflect/Class.h"

// The names of the Android side's messages. Many are never sent by this client; they stay as its list of what the
// other side understands.

// clang-format off
#define RX_SDK_METHOD_NAMES(X) \
  X(SDKInit, "requestSDKInit") \
  X(SDKUpdateConfig, "setConfigurationDictionary") \
  X(SDKTriggerBridgeInit, "requestTriggerInit") \
  X(SDKLogin, "requestLogin") \
  X(SDKAuthLogin, "authLoginInterface") \
  X(SDKCloudGameLogin, "requestCloudGameLogin") \
  X(SDKCloudGameLoginV2, "requestCloudGameLoginV2") \
  X(SDKIsCloudRuntime, "isCloudRuntime") \
  X(SDKResetGuest, "requestReleaseGuest") \
  X(SDKGetDeviceId, "requestDeviceId") \
  X(SDKGetChannel, "getChannel") \
  X(SDKGetChannelOp, "getChannelOp") \
  X(SDKGetPayChannelOp, "getPayChannelOp") \
  X(SDKGetAppId, "requestAppId") \
  X(SDKGetSDKVersion, "getQSDKVersion") \
  X(SDKGetSdkOpenId, "requestSdkOpenId") \
  X(SDKGetInstallId, "requestInstallId") \
  X(SDKGetDownloadSource, "requestDownloadSource") \
  X(SDKLogout, "requestLogout") \
  X(SDKLogoutAndSetTokenExpired, "logoutAndSetTokenExpired") \
  X(SDKRequestPermissions, "requestPermission") \
  X(SDKLoginState, "requestLoginState") \
  X(SDKProtocolVersion, "checkProtocolVersion") \
  X(SDKShowUserCenter, "requestShowUserCenter") \
  X(SDKSetDebugMode, "requestSetDebugMode") \
  X(SDKRealNameAuth, "requestRealNameAuth") \
  X(SDKRealNameAuthWithoutUI, "requestRealNameAuthWithoutUI") \
  X(SDKIsVerified, "requestIsVerified") \
  X(SDKShowWebViewController, "requestShowWebViewController") \
  X(SDKShowWebViewWithCallbackController, "requestShowWebViewWithCallbackController") \
  X(SDKCloseWebView, "requestCloseWebView") \
  X(SDKGetBulletins, "requestBulletins") \
  X(SDKRequestProduct, "requestProduct") \
  X(SDKPay, "requestPay") \
  X(SDKCompensate, "requestCompensate") \
  X(SDKRequestAppTracking, "qsdkRequestTrackingAuthorization") \
  X(SDKGetLoginResultSync, "getLoginResultSync") \
  X(SDKGetLoginResult, "getLoginResult") \
  X(SDKCheckUnverifiedTransactionIfNeeded, "checkUnverifiedTransactionIfNeeded") \
  X(SDKConfigShowErrorTip, "configShowErrorTip") \
  X(SdkCheckLeftOrder, "requestCheckLeftOrder") \
  X(SdkTrackEvent, "requestTrackEvent") \
  X(SdkTrackSDKEvent, "requestTrackSDKEvent") \
  X(SdkRegisterDeepLink, "requestRegisterDeepLink") \
  X(SdkGetSecureHeader, "requestSecureHeader") \
  X(SdkGetLocation, "requestGetLocation") \
  X(SdkGetLocationByIp, "requestGetLocationByIp") \
  X(SdkRegisterExperiment, "requestRegisterExperiment") \
  X(SdkGetExperiment, "requestGetExperiment") \
  X(SdkCheckMethodEnable, "checkMethodEnable") \
  X(SdkShowFloating, "requestShowFloating") \
  X(SdkHideFloating, "requestHideFloating") \
  X(SdkRXLog, "requestRXLog") \
  X(SDKReportALogByUsers, "reportALogByUsers") \
  X(SDKOnReportALogByUsersEvent, "onReportALogByUsersEvent") \
  X(SdkRXLogException, "requestRXLogException") \
  X(SdkRXLogExceptionSyn, "requestRXLogExceptionSyn") \
  X(SdkRXUploadFile, "requestRXUploadFile") \
  X(SdkRXAddTags, "requestRXAddTags") \
  X(SdkRXAddTagsByJson, "requestRXAddTagsByJson") \
  X(SdkRXAddCustomInfo, "requestRXAddCustomInfo") \
  X(SdkRXAddCustomInfoByJson, "requestRXAddCustomInfoByJson") \
  X(SdkRXLogEvent, "requestRXLogEvent") \
  X(SdkMonitorEvent, "requestSdkMonitorEvent") \
  X(SdkRXEnableSystemLogUpload, "enableSystemLogUpload") \
  X(SdkRXOutputSystemLog, "outputSystemLog") \
  X(SdkRXSystemLogUploadEvent, "onSystemLogUploadEvent") \
  X(SdkZoneList, "requestZoneList") \
  X(SdkZoneListWithExtraInfo, "requestZoneListWithExtraInfo") \
  X(SdkRoleList, "requestRoleList") \
  X(SdkServerAndRole, "requestServerAndRole") \
  X(SdkServerAndRoleWithExtraInfo, "requestServerAndRoleWithExtraInfo") \
  X(SdkPing, "requestPing") \
  X(SdkZoneListWithTimeout, "requestZoneListWithTimeout") \
  X(SdkZoneListWithTimeoutAndExtraInfo, "requestZoneListWithTimeoutAndExtraInfo") \
  X(SdkRoleListWithTimeout, "requestRoleListWithTimeout") \
  X(SdkServerAndRoleWithTimeout, "requestServerAndRoleWithTimeout") \
  X(SdkServerAndRoleWithTimeoutAndExtraInfo, "requestServerAndRoleWithTimeoutAndExtraInfo") \
  X(SdkPingWithTimeout, "requestPingWithTimeout") \
  X(SdkGetCDKey, "requestCDKey") \
  X(SdkIsEmulator, "requestIsEmulator") \
  X(SdkSetLanguage, "requestSetLanguage") \
  X(SDKRegisterAccountStatusChangedListener, "requestRegisterAccountStatusChangedListener") \
  X(SDKEnterGameUpload, "requestEnterGameUpload") \
  X(SDKCreateNewRoleUpload, "requestCreateNewRoleUpload") \
  X(SDKRoleLevelUpload, "requestRoleLevelUp") \
  X(SDKRoleExitUpload, "requestRoleExitUp") \
  X(SdkOnExit, "requestOnExit") \
  X(SDKIsAvaliable, "requestiIsAvailable") \
  X(SDKIsVerifiedV2, "requestIsVerifyV2") \
  X(SDKFetchNetState, "requestCurrentNetState") \
  X(SdkIsFirstLogin, "isFirstLogin") \
  X(SDKStartRecyclePing, "requestRecyclePing") \
  X(SDKSetPatchVersion, "setRXPatchVersion") \
  X(SDKClearDidAndIid, "requestClearDidAndIid") \
  X(SDKGetSDKURLType, "getSDKURLType") \
  X(SDKSetGameInfo, "setGameInfo") \
  X(SDKAutoLoginPoorNetwork, "autoLoginWithPoorNetworkInterface") \
  X(SDKLaunchEvent, "requestLaunchEvent") \
  X(SDKStartTrace, "startTrace") \
  X(SDKStartSpan, "startSpan") \
  X(SDKEndSpan, "endSpan") \
  X(SDKEndTrace, "endTrace") \
  X(SDKCancelTrace, "cancelTrace") \
  X(SDKReportThreadCount, "reportThreadCount") \
  X(SDKStartCollectCurrent, "startCollectCurrent") \
  X(SDKStopCollectCurrent, "stopCollectCurrent") \
  X(SDKFriendChainInit, "registerFriendChainModule") \
  X(SdkHasOpenFriendChainPermission, "hasOpenFriendChainPermission") \
  X(SdkFetchFriendChainInfo, "showFriendChain") \
  X(SdkCrashInit, "registerCrash") \
  X(SdkBatteryRegister, "batteryRegisterReceiver") \
  X(SdkBatteryUnregister, "batteryUnregisterReciver") \
  X(SdkIsCharging, "isCharging") \
  X(SdkBatteryLevel, "getBatteryLevel") \
  X(SdkHeadsetRegister, "headsetRegisterReceiver") \
  X(SdkHeadsetUnregister, "headsetUnregisterReciver") \
  X(SdkIsHeadsetPlugged, "isHeadsetPlugged") \
  X(SdkScreenBrightness, "getScreenBrightness") \
  X(SdkSetScreenBrightness, "setScreenBrightness") \
  X(SdkSetCurrentWindowBrightness, "setCurrentWindowBrightness") \
  X(SdkGetCurrentWindowBrightness, "getCurrentWindowBrightness") \
  X(SdkIsScreenAnomalous, "getScreenIsAnomalous") \
  X(SdksetDebug, "setDebug") \
  X(SdksetQTXEnable, "setQTXEnable") \
  X(SdksetSandboxEnable, "setSandboxEnable") \
  X(SdkIsDebugEnable, "SdkIsDebugEnable") \
  X(SdkIsQTXEnable, "SdkIsQTXEnable") \
  X(SdkIsSandboxEnable, "SdkIsSandboxEnable") \
  X(SdksetRNDebugEnable, "setRNDebugEnable") \
  X(SdkIsRNDebugEnable, "SdkIsRNDebugEnable") \
  X(SDKShowPrivacy, "requestShowPrivacy") \
  X(SDKShowPrivacyWithContent, "requestShowPrivacyWithContent") \
  X(SDKCheckHasBindPhone, "requestCheckHasBindPhone") \
  X(SDKCheckHasBindQuimBo, "requestCheckHasBindQuimBo") \
  X(SDKCheckHasBindFelmora, "requestCheckHasBindFelmora") \
  X(SDKCheckHasBindApple, "requestCheckHasBindApple") \
  X(SDKCheckHasBindDemvale, "requestCheckHasBindDemvale") \
  X(SDKCheckHasBindPlovo, "requestCheckHasBindPlovo") \
  X(SDKCheckHasBindTapTap, "requestCheckHasBindTapTap") \
  X(SDKIndependentBindPhone, "requestIndependentBindPhoneMethod") \
  X(SdkGuestLoginDomestic, "guestLoginDomesticInterface") \
  X(SDKChannelGeneralAction, "channelGeneralAction") \
  X(SDKCheckRealNameResult, "checkRealNameResult") \
  X(SDKCheckHasAgreePrivacy, "requestCheckHasAgreePrivacy") \
  X(SDKShowLicensePanel, "requestShowLicense") \
  X(SDKRegisterChannelGeneralCallback, "registerChannelGeneralCallback") \
  X(SdkProtocolAddress, "requestProtocolAddress") \
  X(SdkQRCodeAuthLogin, "requestScanQRCodeLogin")

#define RX_SDK_RESULT_NAMES(X) \
  X(SDKRequestPermissionsResult, "requestPermissionsResult") \
  X(SDKPrivacyResult, "privacyResult") \
  X(SDKLoginResult, "requestLoginResult") \
  X(SDKAuthLoginResult, "authLoginInterfaceResult") \
  X(SDKLogoutResult, "requestLogoutResult") \
  X(SDKRealNameResult, "requestRealNameResult") \
  X(SdkPingResult, "requestPingResult") \
  X(SDKBuyProductResult, "requestBuyProductResult") \
  X(SDKChannelLogoutResult, "requestChannelLogoutResult") \
  X(SDKChannelSwitchAccountResult, "requestChannelSwitchAccountResult") \
  X(SDKChannelBindSuccessResult, "requestChannelBindSuccessResult") \
  X(SDKChannelOnExitResult, "requestChannelExitResult") \
  X(SDKWebViewExitResult, "requestExitResult") \
  X(SDKWebViewCustomParamEvent, "requestCustomCallbackResult") \
  X(SDKCheckRealNameResult, "requestCheckRealNameResult") \
  X(SDKBindInUserCenterResult, "bindInUserCenterResult") \
  X(SdkBatteryRegisterResult, "batteryRegisterResult") \
  X(SdkHeadsetRegisterResult, "headsetRegisterResult") \
  X(SDKLoginPanelClosedResult, "requestLoginPanelClosedResult") \
  X(SDKManagementPanelClosedResult, "requestManagementPanelClosedResult") \
  X(SDKIndependentBindPhoneResult, "requestindependentBindPhoneResult") \
  X(SDKShowPrivacyResult, "requestShowPrivacyResult") \
  X(ChannelGeneralCallbackResult, "channelGeneralCallbackResult") \
  X(QRCodeAuthResult, "scanQRCodeLoginResult")
// clang-format on

namespace RXSDK {

#define RX_SDK_NAME_CONSTANT(name, value) static constexpr std::string_view name = value;

/// The request messages.
struct SDKMethodName {
  static void Reflect(engine::Class<SDKMethodName>& type);
  RX_SDK_METHOD_NAMES(RX_SDK_NAME_CONSTANT)
};

/// The result and event messages that operations listen for.
struct SDKResultName {
  static void Reflect(engine::Class<SDKResultName>& type);
  RX_SDK_RESULT_NAMES(RX_SDK_NAME_CONSTANT)
};

#undef RX_SDK_NAME_CONSTANT

}  // namespace RXSDK
