#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Operations.h"
#include "sdk/client/Records.h"
#include "sdk/client/ReplyHandler.h"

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
};

}  // namespace RXSDK
