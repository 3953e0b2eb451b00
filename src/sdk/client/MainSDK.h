#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Operations.h"
#include "sdk/client/Records.h"
#include "sdk/client/ReplyHandler.h"
#include "sdk/client/Requests.h"

namespace RXSDK {

/// The object through which every operation of the publisher SDK goes; RXSDKMgr owns the one instance. It keeps no
/// state: each call makes its own handler and parameter, and the bridge holds what is pending.
///
/// A failure reply is only logged; a time-out arrives as the operation's record with -321, and a disabled message
/// as -9999. A listener replaces the earlier one of its name, so operations that share a result take it from each
/// other.
class MainSDK : public engine::Object {
 public:
  static void Reflect(engine::Class<MainSDK>& type);

  static constexpr std::string_view Version = "3.16.6.1";
  /// The time-out argument that stands for none.
  static constexpr double kNoTimeout = std::numeric_limits<double>::quiet_NaN();

  template <class R>
  using On = ResultAction<R>;

  /// Sends "requestSDKInit", and right after it the web view, crash and friend-chain registrations.
  void SdkInit(On<CallbackResult> callback);

  // Account and login.
  void SdkLogin(On<LoginResultRet> callback, On<CallbackResult> panelClosedCallback);
  void SdkAuthLoginInterface(int32_t type, On<LoginResultRet> callback);
  void SdkScanQRCodeAuthLogin(const Text& token, On<QRCodeAuthResult> callback);
  void SdkCloudGameLogin(On<LoginResultRet> callback);
  void SdkCloudGameLoginV2(On<LoginResultRet> callback);
  void SdkGuestLoginDomesticInterface(On<LoginResultRet> callback);
  void SDKAutoLoginPoorNetworkInterface(On<LoginWithPoorNetworkResultRet> callback);
  void SdkLogoutAccount(On<CallbackResult> callback);
  void SdkLogoutAndSetTokenExpired(On<CallbackResult> callback);
  void SdkResetGuest(On<ResetGuestResult> callback);
  void SdkHasOpenFriendChainPermission(int32_t type, On<HasOpenFriendChainPermissionResultRet> callback);
  void SdkFetchFriendChainInfo(int32_t type, bool needRoleInfo, On<FriendChainSDKResultRet> callback);
  /// Listens for the user centre's four events, then opens it; 0 when nothing came back.
  int32_t SdkShowUserCenter(const Ref<IUserCenter>& receiver);
  void ListenLogoutEvent(const Ref<IUserCenter>& receiver);
  void ListenRealNameAuth(const Ref<IUserCenter>& receiver);
  void ListenBindInUserCenterAuth(const Ref<IUserCenter>& receiver);
  void ListenPanelClosed(const Ref<IUserCenter>& receiver);
  /// -1 when nothing came back.
  int32_t SdkShowIndependentBindPhone(On<BindIndependentResult> callback, On<CallbackResult> panelClosedCallback);
  bool SdkGetLoginState();
  bool SdkIsFirstLogin();
  bool SdkIsCloudRuntime();
  std::string SdkGetSdkOpenId();
  /// The login record; one with nothing set when nothing came back.
  Ref<LoginResultFullRet> SdkGetLoginResult();
  bool SdkCheckHasBindPhone();
  bool SdkCheckHasBindQuimBo();
  bool SdkCheckHasBindFelMora();
  bool SdkCheckHasBindApple();
  bool SdkCheckHasBindDemvale();
  bool SdkCheckHasBindPlovo();
  bool SdkCheckHasBindTapTap();

  // Compliance, privacy and permissions.
  void SDKRequestPermission(const std::vector<std::string>& permissions,
                            const Ref<IRequestPermissionCallback>& callback);
  void ListenPermissionResult(const Ref<IRequestPermissionCallback>& callback);
  void ListenPrivacyResult(const Ref<IRequestPermissionCallback>& callback);
  void SDKShowPrivacy(On<RXShowPrivacyResult> callback);
  void SDKShowPrivacy(const Text& content, On<RXShowPrivacyResult> callback);
  bool SdkCheckHasAgreePrivacy();
  void SdkShowLicense(On<CallbackResult> panelClosedCallback);
  void SdkProtocolAddress(On<ProtocolAddressResult> callback);
  bool SdkIsProtocolVersionUpdated();
  void SdkRealNameAuth(int32_t type, On<RealNameAuthRet> callback);
  void SdkRealNameAuth(const Text& sdkOpenId, const Text& name, const Text& idCardNum, On<RealNameAuthRet> callback);
  void SdkCheckRealNameResult(On<RealNameResultRet> callback);
  void SdkDeviceIsVerifedV2(On<VerifiedResult> callback);
  void SDKRequestAppTracking();

  // Payment, roles and the channel.
  void SdkRequestProduct(const Text& sdkOpenId, const Text& serverId, const Text& roleId,
                         On<PayRequestProductResult> callback);
  void SdkRequestProduct(const Text& sdkOpenId, const Text& serverId, const Text& roleId, bool doCurrencyAdapt,
                         On<PayRequestProductResult> callback);
  void SdkPay(const Text& sdkOpenId, const Text& productId, const Text& serverId, const Text& currency,
              const Text& roleId, const Text& roleName, const Text& roleLevel, int32_t roleVipLevel,
              const Text& extraInfo, const Text& activity, int32_t goodsType, On<PayBuyProductResult> callback);
  void SdkCheckLeftOrder();
  void SdkGetCDKeyInfo(const Text& roleId, const Text& serverId, const Text& cdKey, On<CallbackResult> callback);
  /// NaN for no time-out; the extra information counts when it is neither none nor "".
  void SdkGetZonesList(const Text& accessToken, const Text& gameVersion, On<ZonesListResult> callback,
                       double timeout = kNoTimeout, const Text& extraInfo = {});
  void SdkGetRolesList(const Text& accessToken, On<RolesListResult> callback, double timeout = kNoTimeout);
  void SdkGetServersAndRolesList(const Text& accessToken, const Text& gameVersion, On<ServersAndRolesResult> callback,
                                 double timeout = kNoTimeout, const Text& extraInfo = {});
  /// One record per server, as its ping arrives.
  void SdkPingServerList(const std::vector<Ref<RXServerModel>>& servers, On<PingServersResult> callback,
                         double timeout = kNoTimeout);
  void StartRecyclePing(const Text& host, const Text& serverType);
  void EnterGameUpload(const Ref<CpUploadInfo>& info);
  void CreateNewRoleUpload(const Ref<CpUploadInfo>& info);
  void RoleLevelUpload(const Ref<CpUploadInfo>& info);
  void RoleExitUpload(const Ref<CpUploadInfo>& info);
  void RegisterAccountStatusChangedListener(const Ref<IChannelExtraCallbackCenter>& receiver);
  void ListenChannelLogoutEvent(const Ref<IChannelExtraCallbackCenter>& receiver);
  void ListenChannelSwitchAccountEvent(const Ref<IChannelExtraCallbackCenter>& receiver);
  void ListenChannelOnExitEvent(const Ref<IChannelExtraCallbackCenter>& receiver);
  void SdkOnExit(On<OnExitResult> callback);
  void SdkChannelGeneral(const Value& json);
  /// Answers the first event only; call again for the next.
  void SdkChannelGeneralCallback(On<ChannelGeneralCallbackResult> callback);
  bool SDKIsAvailable(const Text& apiName);
  void SDKSetGameInfo(const Value& gameInfo);
  std::string SdkGetChannel();
  std::string SdkGetChannelOp();
  std::string SdkGetPayChannelOp();

  // The device and the installation; the SDK's own modes.
  std::string SdkGetDeviceId();
  std::string SdkGetInstallId();
  std::string SdkGetAppId();
  std::string SdkGetSDKVersion();
  std::string SDKGetDownloadSource();
  std::string SdkGetSecureHeaders();
  /// -1 when nothing came back.
  int32_t SdkFetchNetState();
  /// Every change of the charging state goes to the callback until the receiver is unregistered.
  void SdkBatteryRegisterReceiver(On<BatteryInfoCallbackResult> callback);
  void SdkBatteryUnregisterReceiver();
  bool SdkIsCharging();
  double SdkBatteryLevel();
  void SdkHeadsetRegisterReceiver(On<HeadsetInfoCallbackResult> callback);
  void SdkHeadsetUnregisterReceiver();
  bool SdkIsHeadsetPlugged();
  double SdkScreenBrightness();
  void SdkSetScreenBrightness(float brightness);
  double SdkCurrentWindowBrightness();
  void SdkSetCurrentWindowBrightness(float brightness);
  int16_t SdkIsScreenAnomalous();
  void SdkDeviceIsEmulator(On<EmulatorResult> callback);
  /// The place that the device knows; one with default fields when nothing came back.
  Ref<RXLocationModel> SdkGetLocation();
  void SdkGetLocationByIp(On<LocationResult> callback);
  void SdkSetDebugMode(bool debug);
  void SdksetDebug(bool enable);
  void SdksetRnDebug(bool enable);
  void SdksetQTXEnable(bool enable, const Text& qtxHeader);
  void SdksetSandboxEnable(bool enable);
  bool SdkIsDebugEnable();
  bool SdkIsRNDebugEnable();
  bool SdkIsQTXEnable();
  bool SdkIsSandboxEnable();

  // The web view, bulletins, deep links and the floating button.
  /// Without an exit or parameter action the page is shown plainly; with one, those events are listened for too.
  void SdkShowWebViewController(const Ref<WebviewParameter>& parameter, On<CallbackResult> exitCallback,
                                On<CallbackResult> showCallback, On<OnWebViewCustomParamResult> paramCallback);
  void SdkShowWebViewController(const Text& title, const Text& url, const Text& source, int32_t orientation,
                                On<CallbackResult> exitCallback, On<CallbackResult> showCallback,
                                On<OnWebViewCustomParamResult> paramCallback);
  void SdkCloseWebView();
  /// Each text counts when it is given, even empty; the extra information goes over as JSON text.
  void SdkGetBulletins(const Text& openId, const Text& language, const Text& region, int32_t scene,
                       On<BulletinRet> callback, const Text& serverId, const Text& zoneId, const Text& roleId,
                       const Value& extraInfo);
  void SdkRegisterDeepLink(const Text& url);
  void SdkShowFloatingView();
  void SdkHideFloatingView();

  // Tracking, logs and performance monitoring.
  void SdkTrackEvent(const Text& eventName, const Value& eventParams);
  void SdkLog(int32_t level, const Text& content);
  void SdkLogException(const Text& name, const Text& reason, const Text& stack, const Value& filter,
                       const Value& extraParams);
  void SdkLogExceptionSyn(const Text& name, const Text& reason, const Text& stack);
  /// An empty map sends nothing.
  void SdkAddTags(const std::map<std::string, std::string>& tags);
  /// An empty text sends nothing; the text goes over unread.
  void SdkAddTagsByJson(const Text& json);
  void SdkAddCustomInfo(const std::map<std::string, std::string>& info);
  void SdkAddCustomInfoByJson(const Text& json);
  void SdkUploadFile(const Text& path, const Text& type, const Text& scene, const Value& extraInfo,
                     On<CallbackResult> callback);
  void SdkLogEvent(const Text& eventName, const Value& metric, const Value& category, const Value& extraValue);
  /// The handler hears the first answer only.
  void SdkReportLogByUser(int64_t startTime, int64_t endTime, const Text& scene,
                          AppServiceCallbackHandler::ReportLogDelegate handler);
  void SetRXPatchVersion(const Text& version);
  void SDKLaunchEvent();
  void SDKStartTrace();
  void SDKStartSpan(const Text& moduleName, const Text& taskName);
  void SDKEndSpan(const Text& moduleName, const Text& taskName);
  void SDKEndTrace(const Text& launchTag, const Text& endActivityName, int64_t maxTimeMs);
  void SDKCancelTrace();
  void SDKReportTrace(const Text& scene);
  void SDKStartCollectCurrent(const Text& scene);
  void SDKStopCollectCurrent(const Text& scene);

  // Experiments and configuration.
  bool SdkRegisterExperiment(const Text& key, const Text& description, const Text& owner, const Text& defaultValue);
  bool SdkRegisterExperiment(const Text& key, const Text& description, const Text& owner, const Text& defaultValue,
                             bool isBindUser);
  std::string SdkGetExperimentValue(const Text& key, bool withExposure);
  void SDKUpdateConfig(const Value& extraParams);

 private:
  static void ReflectDeviceOperations(engine::Class<MainSDK>& type);
  static void ReflectWebOperations(engine::Class<MainSDK>& type);
};

}  // namespace RXSDK
