#include "sdk/client/MainSDK.h"

#include <cmath>

#include "sdk/client/SDKNames.h"

namespace RXSDK {
namespace {

using M = SDKMethodName;
using E = SDKResultName;
using H = RXSPCallbackHandler;

// Each operation's message, keys and debug line; the methods below say how it travels.

constexpr auto kInit = Message(M::SDKInit);
constexpr auto kRegisterWebView = Message("registerWebView");
constexpr auto kRegisterCrash = Message(M::SdkCrashInit);
constexpr auto kRegisterFriendChain = Message(M::SDKFriendChainInit);

constexpr auto kLogin = Message(M::SDKLogin);
constexpr auto kAuthLogin = Message(M::SDKAuthLogin, "type");
constexpr auto kScanQRCodeLogin = Message(M::SdkQRCodeAuthLogin, "token");
constexpr auto kCloudGameLogin = Message(M::SDKCloudGameLogin);
constexpr auto kCloudGameLoginV2 = Message(M::SDKCloudGameLoginV2);
constexpr auto kGuestLoginDomestic = Message(M::SdkGuestLoginDomestic);
constexpr auto kAutoLoginPoorNetwork = Message(M::SDKAutoLoginPoorNetwork);
constexpr auto kLogout = Message(M::SDKLogout).Debug("Sdk -- Host -- Logout");
constexpr auto kLogoutAndSetTokenExpired =
    Message(M::SDKLogoutAndSetTokenExpired).Debug("Sdk -- Host -- SdkLogoutAndSetTokenExpired");
constexpr auto kResetGuest = Message(M::SDKResetGuest);
constexpr auto kHasFriendChainPermission = Message(M::SdkHasOpenFriendChainPermission, "type");
constexpr auto kFetchFriendChain = Message(M::SdkFetchFriendChainInfo, "type", "needRoleInfo");
constexpr auto kShowUserCenter = Message(M::SDKShowUserCenter);
constexpr auto kIndependentBindPhone = Message(M::SDKIndependentBindPhone).Or(-1);
constexpr auto kLoginState = Message(M::SDKLoginState);
constexpr auto kIsFirstLogin = Message(M::SdkIsFirstLogin);
constexpr auto kIsCloudRuntime = Message(M::SDKIsCloudRuntime);
constexpr auto kSdkOpenId = Message(M::SDKGetSdkOpenId);
constexpr auto kLoginResult = Message(M::SDKGetLoginResultSync).AsEmpty();
constexpr auto kHasBindPhone = Message(M::SDKCheckHasBindPhone);
constexpr auto kHasBindQuimBo = Message(M::SDKCheckHasBindQuimBo);
constexpr auto kHasBindFelmora = Message(M::SDKCheckHasBindFelmora);
constexpr auto kHasBindApple = Message(M::SDKCheckHasBindApple);
constexpr auto kHasBindDemvale = Message(M::SDKCheckHasBindDemvale);
constexpr auto kHasBindPlovo = Message(M::SDKCheckHasBindPlovo);
constexpr auto kHasBindTapTap = Message(M::SDKCheckHasBindTapTap);

constexpr auto kRequestPermission = Message(M::SDKRequestPermissions, "permissions").Debug("SDKRequestPermission");
constexpr auto kShowPrivacy = Message(M::SDKShowPrivacy);
constexpr auto kShowPrivacyWithContent = Message(M::SDKShowPrivacyWithContent, "content");
constexpr auto kHasAgreePrivacy = Message(M::SDKCheckHasAgreePrivacy);
constexpr auto kShowLicense = Message(M::SDKShowLicensePanel).Debug("Sdk -- Host -- SdkShowLicense");
constexpr auto kProtocolAddress = Message(M::SdkProtocolAddress).Debug("Sdk -- Host -- SdkProtocolAddress");
constexpr auto kProtocolVersion = Message(M::SDKProtocolVersion);
constexpr auto kRealNameAuth = Message(M::SDKRealNameAuth, "type");
constexpr auto kRealNameAuthWithoutUI = Message(M::SDKRealNameAuthWithoutUI, "sdkOpenId", "name", "idCardNum");
constexpr auto kCheckRealNameResult = Message(M::SDKCheckRealNameResult);
constexpr auto kIsVerifiedV2 = Message(M::SDKIsVerifiedV2).Debug("Sdk -- Host -- IsVerifedV2");
constexpr auto kRequestAppTracking = Message(M::SDKRequestAppTracking).Debug("SDKRequestAppTracking");

constexpr auto kRequestProduct = Message(M::SDKRequestProduct, "sdkOpenId", "gameServerId", "roleId").AsData();
constexpr auto kRequestProductAdapted =
    Message(M::SDKRequestProduct, "sdkOpenId", "gameServerId", "roleId", "doCurrencyAdapt").AsData();
constexpr auto kPay = Message(M::SDKPay, "sdkOpenId", "productId", "serverId", "currency", "roleId", "roleName",
                              "roleLevel", "roleVipLevel", "extraInfo", "activity", "goodsType")
                          .AsData();
constexpr auto kCheckLeftOrder = Message(M::SdkCheckLeftOrder);
constexpr auto kCDKey = Message(M::SdkGetCDKey, "role_id", "server_id", "cdKey").AsData();
constexpr auto kZoneList =
    Message(M::SdkZoneList, "accessToken", "gameVersion", Key("timeout", Encode::OmitNaN), "extraInfo");
constexpr auto kRoleList = Message(M::SdkRoleList, "accessToken", Key("timeout", Encode::OmitNaN));
constexpr auto kServerAndRole =
    Message(M::SdkServerAndRole, "accessToken", "gameVersion", Key("timeout", Encode::OmitNaN), "extraInfo");
constexpr auto kPing = Message(M::SdkPing, Key("servers", Encode::JsonTextOrList), Key("timeout", Encode::OmitNaN));
constexpr auto kRecyclePing = Message(M::SDKStartRecyclePing, "host", "serverType");
constexpr auto kEnterGameUpload = Message(M::SDKEnterGameUpload, "cpUploadInfo");
constexpr auto kCreateNewRoleUpload = Message(M::SDKCreateNewRoleUpload, "cpUploadInfo");
constexpr auto kRoleLevelUpload = Message(M::SDKRoleLevelUpload, "cpUploadInfo");
constexpr auto kRoleExitUpload = Message(M::SDKRoleExitUpload, "cpUploadInfo");
constexpr auto kAccountStatusListener = Message(M::SDKRegisterAccountStatusChangedListener);
constexpr auto kOnExit = Message(M::SdkOnExit).Debug("Sdk -- Host -- onExit");
constexpr auto kChannelGeneral =
    Message(M::SDKChannelGeneralAction, "generalData").Debug("Sdk -- Host -- SdkChannelGeneral");
constexpr auto kChannelGeneralCallback =
    Message(M::SDKRegisterChannelGeneralCallback).Debug("Sdk -- Host -- SdkChannelGeneralCallback");
constexpr auto kIsAvailable = Message(M::SDKIsAvaliable, "apiName").Debug("Sdk -- Host --IsAvaliable");
constexpr auto kSetGameInfo = Message(M::SDKSetGameInfo, "gameInfo").Debug("Sdk -- Host --SDKSetGameInfo");
constexpr auto kChannel = Message(M::SDKGetChannel).Debug("Sdk -- Host -- SdkGetChannel").Strict();
constexpr auto kChannelOp = Message(M::SDKGetChannelOp).Debug("Sdk -- Host -- SdkGetChannelOp").Strict();
constexpr auto kPayChannelOp = Message(M::SDKGetPayChannelOp).Debug("Sdk -- Host -- SdkGetPayChannelOp").Strict();

bool HasText(const Text& text) { return text && !text->empty(); }

/// One of four messages, by whether a time-out and extra information are given.
std::string_view ByTimeoutAndExtra(double timeout, const Text& extraInfo, std::string_view plain,
                                   std::string_view extra, std::string_view timed, std::string_view both) {
  const bool timed_ = !std::isnan(timeout);
  return HasText(extraInfo) ? (timed_ ? both : extra) : (timed_ ? timed : plain);
}

}  // namespace

void MainSDK::Reflect(engine::Class<MainSDK>& type) {
  type.Constant("Version", Version)
      .Method("SdkInit", &MainSDK::SdkInit)
      .Method("SdkLogin", &MainSDK::SdkLogin)
      .Method("SdkAuthLoginInterface", &MainSDK::SdkAuthLoginInterface)
      .Method("SdkScanQRCodeAuthLogin", &MainSDK::SdkScanQRCodeAuthLogin)
      .Method("SdkCloudGameLogin", &MainSDK::SdkCloudGameLogin)
      .Method("SdkCloudGameLoginV2", &MainSDK::SdkCloudGameLoginV2)
      .Method("SdkGuestLoginDomesticInterface", &MainSDK::SdkGuestLoginDomesticInterface)
      .Method("SDKAutoLoginPoorNetworkInterface", &MainSDK::SDKAutoLoginPoorNetworkInterface)
      .Method("SdkLogoutAccount", &MainSDK::SdkLogoutAccount)
      .Method("SdkLogoutAndSetTokenExpired", &MainSDK::SdkLogoutAndSetTokenExpired)
      .Method("SdkResetGuest", &MainSDK::SdkResetGuest)
      .Method("SdkHasOpenFriendChainPermission", &MainSDK::SdkHasOpenFriendChainPermission)
      .Method("SdkFetchFriendChainInfo", &MainSDK::SdkFetchFriendChainInfo)
      .Method("SdkShowUserCenter", &MainSDK::SdkShowUserCenter)
      .Method("ListenLogoutEvent", &MainSDK::ListenLogoutEvent)
      .Method("ListenRealNameAuth", &MainSDK::ListenRealNameAuth)
      .Method("ListenBindInUserCenterAuth", &MainSDK::ListenBindInUserCenterAuth)
      .Method("ListenPanelClosed", &MainSDK::ListenPanelClosed)
      .Method("SdkShowIndependentBindPhone", &MainSDK::SdkShowIndependentBindPhone)
      .Method("SdkGetLoginState", &MainSDK::SdkGetLoginState)
      .Method("SdkIsFirstLogin", &MainSDK::SdkIsFirstLogin)
      .Method("SdkIsCloudRuntime", &MainSDK::SdkIsCloudRuntime)
      .Method("SdkGetSdkOpenId", &MainSDK::SdkGetSdkOpenId)
      .Method("SdkGetLoginResult", &MainSDK::SdkGetLoginResult)
      .Method("SdkCheckHasBindPhone", &MainSDK::SdkCheckHasBindPhone)
      .Method("SdkCheckHasBindQuimBo", &MainSDK::SdkCheckHasBindQuimBo)
      .Method("SdkCheckHasBindFelMora", &MainSDK::SdkCheckHasBindFelMora)
      .Method("SdkCheckHasBindApple", &MainSDK::SdkCheckHasBindApple)
      .Method("SdkCheckHasBindDemvale", &MainSDK::SdkCheckHasBindDemvale)
      .Method("SdkCheckHasBindPlovo", &MainSDK::SdkCheckHasBindPlovo)
      .Method("SdkCheckHasBindTapTap", &MainSDK::SdkCheckHasBindTapTap)
      .Method("SDKRequestPermission", &MainSDK::SDKRequestPermission)
      .Method("ListenPermissionResult", &MainSDK::ListenPermissionResult)
      .Method("ListenPrivacyResult", &MainSDK::ListenPrivacyResult)
      .Method("SDKShowPrivacy", engine::Overload<On<RXShowPrivacyResult>>(&MainSDK::SDKShowPrivacy))
      .Method("SDKShowPrivacy", engine::Overload<const Text&, On<RXShowPrivacyResult>>(&MainSDK::SDKShowPrivacy))
      .Method("SdkCheckHasAgreePrivacy", &MainSDK::SdkCheckHasAgreePrivacy)
      .Method("SdkShowLicense", &MainSDK::SdkShowLicense)
      .Method("SdkProtocolAddress", &MainSDK::SdkProtocolAddress)
      .Method("SdkIsProtocolVersionUpdated", &MainSDK::SdkIsProtocolVersionUpdated)
      .Method("SdkRealNameAuth", engine::Overload<int32_t, On<RealNameAuthRet>>(&MainSDK::SdkRealNameAuth))
      .Method("SdkRealNameAuth",
              engine::Overload<const Text&, const Text&, const Text&, On<RealNameAuthRet>>(&MainSDK::SdkRealNameAuth))
      .Method("SdkCheckRealNameResult", &MainSDK::SdkCheckRealNameResult)
      .Method("SdkDeviceIsVerifedV2", &MainSDK::SdkDeviceIsVerifedV2)
      .Method("SDKRequestAppTracking", &MainSDK::SDKRequestAppTracking)
      .Method("SdkRequestProduct", engine::Overload<const Text&, const Text&, const Text&, On<PayRequestProductResult>>(
                                       &MainSDK::SdkRequestProduct))
      .Method("SdkRequestProduct",
              engine::Overload<const Text&, const Text&, const Text&, bool, On<PayRequestProductResult>>(
                  &MainSDK::SdkRequestProduct))
      .Method("SdkPay", &MainSDK::SdkPay)
      .Method("SdkCheckLeftOrder", &MainSDK::SdkCheckLeftOrder)
      .Method("SdkGetCDKeyInfo", &MainSDK::SdkGetCDKeyInfo)
      .Method("SdkGetZonesList", &MainSDK::SdkGetZonesList)
      .Defaults({kNoTimeout, Value()})
      .Method("SdkGetRolesList", &MainSDK::SdkGetRolesList)
      .Defaults({kNoTimeout})
      .Method("SdkGetServersAndRolesList", &MainSDK::SdkGetServersAndRolesList)
      .Defaults({kNoTimeout, Value()})
      .Method("SdkPingServerList", &MainSDK::SdkPingServerList)
      .Defaults({kNoTimeout})
      .Method("StartRecyclePing", &MainSDK::StartRecyclePing)
      .Method("EnterGameUpload", &MainSDK::EnterGameUpload)
      .Method("CreateNewRoleUpload", &MainSDK::CreateNewRoleUpload)
      .Method("RoleLevelUpload", &MainSDK::RoleLevelUpload)
      .Method("RoleExitUpload", &MainSDK::RoleExitUpload)
      .Method("RegisterAccountStatusChangedListener", &MainSDK::RegisterAccountStatusChangedListener)
      .Method("ListenChannelLogoutEvent", &MainSDK::ListenChannelLogoutEvent)
      .Method("ListenChannelSwitchAccountEvent", &MainSDK::ListenChannelSwitchAccountEvent)
      .Method("ListenChannelOnExitEvent", &MainSDK::ListenChannelOnExitEvent)
      .Method("SdkOnExit", &MainSDK::SdkOnExit)
      .Method("SdkChannelGeneral", &MainSDK::SdkChannelGeneral)
      .Method("SdkChannelGeneralCallback", &MainSDK::SdkChannelGeneralCallback)
      .Method("SDKIsAvailable", &MainSDK::SDKIsAvailable)
      .Method("SDKSetGameInfo", &MainSDK::SDKSetGameInfo)
      .Method("SdkGetChannel", &MainSDK::SdkGetChannel)
      .Method("SdkGetChannelOp", &MainSDK::SdkGetChannelOp)
      .Method("SdkGetPayChannelOp", &MainSDK::SdkGetPayChannelOp);
  ReflectDeviceOperations(type);
  ReflectWebOperations(type);
}

void MainSDK::SdkInit(On<CallbackResult> callback) {
  Reply(kInit, H::OnInitCallBack, std::move(callback));
  Send(kRegisterWebView);
  Send(kRegisterCrash);
  Send(kRegisterFriendChain);
}

void MainSDK::SdkLogin(On<LoginResultRet> callback, On<CallbackResult> panelClosedCallback) {
  Listen(kLogin,
         std::tuple{For(E::SDKLoginResult, H::OnLoginCallBack, std::move(callback)),
                    For(E::SDKLoginPanelClosedResult, H::OnPanelClosedCallBack, std::move(panelClosedCallback))});
}

void MainSDK::SdkAuthLoginInterface(int32_t type, On<LoginResultRet> callback) {
  Listen(kAuthLogin, std::tuple{For(E::SDKAuthLoginResult, H::OnAuthLoginInterfaceCallBack, std::move(callback))},
         type);
}

void MainSDK::SdkScanQRCodeAuthLogin(const Text& token, On<QRCodeAuthResult> callback) {
  Listen(kScanQRCodeLogin, std::tuple{For(E::QRCodeAuthResult, H::OnQRCodeAuthCallBack, std::move(callback))}, token);
}

void MainSDK::SdkCloudGameLogin(On<LoginResultRet> callback) {
  Listen(kCloudGameLogin, std::tuple{For(E::SDKLoginResult, H::OnLoginCallBack, std::move(callback))});
}

void MainSDK::SdkCloudGameLoginV2(On<LoginResultRet> callback) {
  Listen(kCloudGameLoginV2, std::tuple{For(E::SDKLoginResult, H::OnLoginCallBack, std::move(callback))});
}

void MainSDK::SdkGuestLoginDomesticInterface(On<LoginResultRet> callback) {
  Reply(kGuestLoginDomestic, H::OnLoginInterfaceCallBack, std::move(callback));
}

void MainSDK::SDKAutoLoginPoorNetworkInterface(On<LoginWithPoorNetworkResultRet> callback) {
  Reply(kAutoLoginPoorNetwork, H::OnLoginWithpoorNetworkInterfaceCallBack, std::move(callback));
}

void MainSDK::SdkLogoutAccount(On<CallbackResult> callback) {
  Reply(kLogout, H::OnLogoutCallBack, std::move(callback));
}

void MainSDK::SdkLogoutAndSetTokenExpired(On<CallbackResult> callback) {
  Reply(kLogoutAndSetTokenExpired, H::OnLogoutAndSetTokenExpiredCallBack, std::move(callback));
}

void MainSDK::SdkResetGuest(On<ResetGuestResult> callback) {
  Reply(kResetGuest, H::OnResetGuestCallback, std::move(callback));
}

void MainSDK::SdkHasOpenFriendChainPermission(int32_t type, On<HasOpenFriendChainPermissionResultRet> callback) {
  Reply(kHasFriendChainPermission, H::OnHasOpenFriendChainPermissionCallback, std::move(callback), type);
}

void MainSDK::SdkFetchFriendChainInfo(int32_t type, bool needRoleInfo, On<FriendChainSDKResultRet> callback) {
  Reply(kFetchFriendChain, H::OnFriendChainInfoCallback, std::move(callback), type, needRoleInfo);
}

int32_t MainSDK::SdkShowUserCenter(const Ref<IUserCenter>& receiver) {
  ListenLogoutEvent(receiver);
  ListenRealNameAuth(receiver);
  ListenBindInUserCenterAuth(receiver);
  ListenPanelClosed(receiver);
  return Sync<int32_t>(kShowUserCenter);
}

void MainSDK::ListenLogoutEvent(const Ref<IUserCenter>& receiver) {
  Listen(For(E::SDKLogoutResult, H::OnLogoutCallBack, {}, Receive(receiver, &IUserCenter::logoutCallback)));
}

void MainSDK::ListenRealNameAuth(const Ref<IUserCenter>& receiver) {
  Listen(For(E::SDKRealNameResult, H::OnRealNameAuthCallBack, {}, Receive(receiver, &IUserCenter::realNameCallback)));
}

void MainSDK::ListenBindInUserCenterAuth(const Ref<IUserCenter>& receiver) {
  Listen(For(E::SDKBindInUserCenterResult, H::OnBindInUserCenterCallBack, {},
             Receive(receiver, &IUserCenter::bindCallback)));
}

void MainSDK::ListenPanelClosed(const Ref<IUserCenter>& receiver) {
  Listen(For(E::SDKManagementPanelClosedResult, H::OnUserCenterClosedCallBack, {},
             Receive(receiver, &IUserCenter::closeCallback)));
}

int32_t MainSDK::SdkShowIndependentBindPhone(On<BindIndependentResult> callback,
                                             On<CallbackResult> panelClosedCallback) {
  Listen(For(E::SDKIndependentBindPhoneResult, H::OnIndependentBindPhoneCallBack, std::move(callback)));
  Listen(For(E::SDKManagementPanelClosedResult, H::OnPanelClosedCallBack, std::move(panelClosedCallback)));
  return Sync<int32_t>(kIndependentBindPhone);
}

bool MainSDK::SdkGetLoginState() { return Sync<bool>(kLoginState); }
bool MainSDK::SdkIsFirstLogin() { return Sync<bool>(kIsFirstLogin); }
bool MainSDK::SdkIsCloudRuntime() { return Sync<bool>(kIsCloudRuntime); }
std::string MainSDK::SdkGetSdkOpenId() { return Sync<std::string>(kSdkOpenId); }
Ref<LoginResultFullRet> MainSDK::SdkGetLoginResult() { return Sync<Ref<LoginResultFullRet>>(kLoginResult); }
bool MainSDK::SdkCheckHasBindPhone() { return Sync<bool>(kHasBindPhone); }
bool MainSDK::SdkCheckHasBindQuimBo() { return Sync<bool>(kHasBindQuimBo); }
bool MainSDK::SdkCheckHasBindFelMora() { return Sync<bool>(kHasBindFelmora); }
bool MainSDK::SdkCheckHasBindApple() { return Sync<bool>(kHasBindApple); }
bool MainSDK::SdkCheckHasBindDemvale() { return Sync<bool>(kHasBindDemvale); }
bool MainSDK::SdkCheckHasBindPlovo() { return Sync<bool>(kHasBindPlovo); }
bool MainSDK::SdkCheckHasBindTapTap() { return Sync<bool>(kHasBindTapTap); }

void MainSDK::SDKRequestPermission(const std::vector<std::string>& permissions,
                                   const Ref<IRequestPermissionCallback>& callback) {
  Listen(kRequestPermission,
         std::tuple{For(E::SDKRequestPermissionsResult, H::OnPermissionCallBack, {},
                        Receive(callback, &IRequestPermissionCallback::OnPermissionResult)),
                    For(E::SDKPrivacyResult, H::OnPrivacyCallBack, {},
                        Receive(callback, &IRequestPermissionCallback::onPrivacyResult))},
         permissions);
}

void MainSDK::ListenPermissionResult(const Ref<IRequestPermissionCallback>& callback) {
  Listen(For(E::SDKRequestPermissionsResult, H::OnPermissionCallBack, {},
             Receive(callback, &IRequestPermissionCallback::OnPermissionResult)));
}

void MainSDK::ListenPrivacyResult(const Ref<IRequestPermissionCallback>& callback) {
  Listen(For(E::SDKPrivacyResult, H::OnPrivacyCallBack, {},
             Receive(callback, &IRequestPermissionCallback::onPrivacyResult)));
}

void MainSDK::SDKShowPrivacy(On<RXShowPrivacyResult> callback) {
  Listen(kShowPrivacy, std::tuple{For(E::SDKShowPrivacyResult, H::OnShowPrivacyCallBack, std::move(callback))});
}

void MainSDK::SDKShowPrivacy(const Text& content, On<RXShowPrivacyResult> callback) {
  Listen(kShowPrivacyWithContent,
         std::tuple{For(E::SDKShowPrivacyResult, H::OnShowPrivacyCallBack, std::move(callback))}, content);
}

bool MainSDK::SdkCheckHasAgreePrivacy() { return Sync<bool>(kHasAgreePrivacy); }

void MainSDK::SdkShowLicense(On<CallbackResult> panelClosedCallback) {
  Listen(kShowLicense,
         std::tuple{For(E::SDKManagementPanelClosedResult, H::OnPanelClosedCallBack, std::move(panelClosedCallback))});
}

void MainSDK::SdkProtocolAddress(On<ProtocolAddressResult> callback) {
  Reply(kProtocolAddress, H::OnProtocolAddressCallBack, std::move(callback));
}

bool MainSDK::SdkIsProtocolVersionUpdated() { return Sync<bool>(kProtocolVersion); }

void MainSDK::SdkRealNameAuth(int32_t type, On<RealNameAuthRet> callback) {
  Listen(kRealNameAuth, std::tuple{For(E::SDKRealNameResult, H::OnRealNameAuthCallBack, std::move(callback))}, type);
}

void MainSDK::SdkRealNameAuth(const Text& sdkOpenId, const Text& name, const Text& idCardNum,
                              On<RealNameAuthRet> callback) {
  Reply(kRealNameAuthWithoutUI, H::OnRealNameAuthCallBack, std::move(callback), sdkOpenId, name, idCardNum);
}

void MainSDK::SdkCheckRealNameResult(On<RealNameResultRet> callback) {
  Listen(kCheckRealNameResult,
         std::tuple{For(E::SDKCheckRealNameResult, H::OnCheckRealNameResultCallBack, std::move(callback))});
}

void MainSDK::SdkDeviceIsVerifedV2(On<VerifiedResult> callback) {
  Reply(kIsVerifiedV2, H::OnIsVerifiedCallBack, std::move(callback));
}

void MainSDK::SDKRequestAppTracking() { Send(kRequestAppTracking); }

void MainSDK::SdkRequestProduct(const Text& sdkOpenId, const Text& serverId, const Text& roleId,
                                On<PayRequestProductResult> callback) {
  Reply(kRequestProduct, H::OnRequestProductCallBack, std::move(callback), sdkOpenId, serverId, roleId);
}

void MainSDK::SdkRequestProduct(const Text& sdkOpenId, const Text& serverId, const Text& roleId, bool doCurrencyAdapt,
                                On<PayRequestProductResult> callback) {
  Reply(kRequestProductAdapted, H::OnRequestProductCallBack, std::move(callback), sdkOpenId, serverId, roleId,
        doCurrencyAdapt);
}

void MainSDK::SdkPay(const Text& sdkOpenId, const Text& productId, const Text& serverId, const Text& currency,
                     const Text& roleId, const Text& roleName, const Text& roleLevel, int32_t roleVipLevel,
                     const Text& extraInfo, const Text& activity, int32_t goodsType, On<PayBuyProductResult> callback) {
  Listen(kPay, std::tuple{For(E::SDKBuyProductResult, H::OnBuyProductCallBack, std::move(callback))}, sdkOpenId,
         productId, serverId, currency, roleId, roleName, roleLevel, roleVipLevel, extraInfo, activity, goodsType);
}

void MainSDK::SdkCheckLeftOrder() { Send(kCheckLeftOrder); }

void MainSDK::SdkGetCDKeyInfo(const Text& roleId, const Text& serverId, const Text& cdKey,
                              On<CallbackResult> callback) {
  Reply(kCDKey, H::OnCDKInfoCallBack, std::move(callback), roleId, serverId, cdKey);
}

void MainSDK::SdkGetZonesList(const Text& accessToken, const Text& gameVersion, On<ZonesListResult> callback,
                              double timeout, const Text& extraInfo) {
  const auto operation =
      kZoneList.Named(ByTimeoutAndExtra(timeout, extraInfo, M::SdkZoneList, M::SdkZoneListWithExtraInfo,
                                        M::SdkZoneListWithTimeout, M::SdkZoneListWithTimeoutAndExtraInfo));
  Reply(operation, H::OnGetZoneListCallBack, std::move(callback), accessToken, gameVersion, timeout, extraInfo);
}

void MainSDK::SdkGetRolesList(const Text& accessToken, On<RolesListResult> callback, double timeout) {
  const auto operation = kRoleList.Named(std::isnan(timeout) ? M::SdkRoleList : M::SdkRoleListWithTimeout);
  Reply(operation, H::OnGetRoleListCallBack, std::move(callback), accessToken, timeout);
}

void MainSDK::SdkGetServersAndRolesList(const Text& accessToken, const Text& gameVersion,
                                        On<ServersAndRolesResult> callback, double timeout, const Text& extraInfo) {
  const auto operation = kServerAndRole.Named(
      ByTimeoutAndExtra(timeout, extraInfo, M::SdkServerAndRole, M::SdkServerAndRoleWithExtraInfo,
                        M::SdkServerAndRoleWithTimeout, M::SdkServerAndRoleWithTimeoutAndExtraInfo));
  Reply(operation, H::OnServersAndRolesListCallBack, std::move(callback), accessToken, gameVersion, timeout, extraInfo);
}

void MainSDK::SdkPingServerList(const std::vector<Ref<RXServerModel>>& servers, On<PingServersResult> callback,
                                double timeout) {
  const auto operation = kPing.Named(std::isnan(timeout) ? M::SdkPing : M::SdkPingWithTimeout);
  Listen(operation, std::tuple{For(E::SdkPingResult, H::OnPingSeversListCallBack, std::move(callback))}, servers,
         timeout);
}

void MainSDK::StartRecyclePing(const Text& host, const Text& serverType) { Send(kRecyclePing, host, serverType); }
void MainSDK::EnterGameUpload(const Ref<CpUploadInfo>& info) { Send(kEnterGameUpload, info); }
void MainSDK::CreateNewRoleUpload(const Ref<CpUploadInfo>& info) { Send(kCreateNewRoleUpload, info); }
void MainSDK::RoleLevelUpload(const Ref<CpUploadInfo>& info) { Send(kRoleLevelUpload, info); }
void MainSDK::RoleExitUpload(const Ref<CpUploadInfo>& info) { Send(kRoleExitUpload, info); }

void MainSDK::RegisterAccountStatusChangedListener(const Ref<IChannelExtraCallbackCenter>& receiver) {
  ListenChannelLogoutEvent(receiver);
  ListenChannelSwitchAccountEvent(receiver);
  ListenChannelOnExitEvent(receiver);
  Send(kAccountStatusListener);
}

void MainSDK::ListenChannelLogoutEvent(const Ref<IChannelExtraCallbackCenter>& receiver) {
  Listen(For(E::SDKChannelLogoutResult, H::OnChannelLogoutCallBack, {},
             Receive(receiver, &IChannelExtraCallbackCenter::logoutChannelCallback)));
}

void MainSDK::ListenChannelSwitchAccountEvent(const Ref<IChannelExtraCallbackCenter>& receiver) {
  Listen(For(E::SDKChannelSwitchAccountResult, H::OnChannelSwicthAccountCallBack, {},
             Receive(receiver, &IChannelExtraCallbackCenter::switchAccountChannelCallback)));
}

void MainSDK::ListenChannelOnExitEvent(const Ref<IChannelExtraCallbackCenter>& receiver) {
  Listen(For(E::SDKChannelOnExitResult, H::OnChannelExitCallBack, {},
             Receive(receiver, &IChannelExtraCallbackCenter::onExitChannelCallback)));
}

void MainSDK::SdkOnExit(On<OnExitResult> callback) { Reply(kOnExit, H::OnExitCallBack, std::move(callback)); }
void MainSDK::SdkChannelGeneral(const Value& json) { Send(kChannelGeneral, json); }

void MainSDK::SdkChannelGeneralCallback(On<ChannelGeneralCallbackResult> callback) {
  Listen(kChannelGeneralCallback,
         std::tuple{For(E::ChannelGeneralCallbackResult, H::OnChannelGeneralCallback, std::move(callback))});
}

bool MainSDK::SDKIsAvailable(const Text& apiName) { return Sync<bool>(kIsAvailable, apiName); }
void MainSDK::SDKSetGameInfo(const Value& gameInfo) { Send(kSetGameInfo, gameInfo); }
std::string MainSDK::SdkGetChannel() { return Sync<std::string>(kChannel); }
std::string MainSDK::SdkGetChannelOp() { return Sync<std::string>(kChannelOp); }
std::string MainSDK::SdkGetPayChannelOp() { return Sync<std::string>(kPayChannelOp); }

}  // namespace RXSDK
