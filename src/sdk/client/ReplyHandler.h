#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/Callback.h"
#include "engine/base/Json.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/Records.h"
#include "sdk/client/SdkUtil.h"

namespace RXSDK {

/// How one family of handlers answers a request that timed out, and how loudly it logs a failure reply.
struct HandlerPolicy {
  int32_t timeoutCode;
  std::string_view timeoutMessage;
  bool failureIsError;
};

inline constexpr HandlerPolicy kMainHandler{-321, "SP - request time out", true};
inline constexpr HandlerPolicy kUpgradeHandler{-321, "Upgrade - request time out", false};
inline constexpr HandlerPolicy kShareHandler{-321, "Share - request time out", false};
inline constexpr HandlerPolicy kPageHandler{-1, "RN - request time out", false};

/// What a reply becomes: a record, or a plain value such as a map of texts.
template <class R>
using ResultOf = std::conditional_t<std::derived_from<R, engine::Object>, Ref<R>, R>;

/// The caller's action for a result.
template <class R>
using ResultAction = engine::Action<ResultOf<R>>;

/// The debug line that a reply method writes before it reads the reply.
enum class Trace {
  /// The label as the tag and the reply as JSON.
  Json,
  /// The label alone.
  Label,
  None,
};

/// A reply method: how a reply or an event becomes a record and whom it reaches. The handler's action gets it first,
/// and then the receiver's, unless `receiverFirst`; either may be empty.
template <class R>
struct ReplyMethod {
  std::string_view label;
  Trace trace = Trace::Json;
  /// The listener that it removes after delivering, unless the delivery registered a new one of that name.
  std::string_view endsListening{};
  bool receiverFirst = false;
  /// Adjusts the reply before it is read.
  void (*prepare)(Value& reply) = nullptr;
  /// Runs with the record before anybody gets it.
  void (*beforeDelivery)(const R& record) = nullptr;
  const HandlerPolicy* policy = &kMainHandler;
};

namespace detail {

void TraceReply(std::string_view label, Trace trace, const Value& reply);
void LogFailure(const HandlerPolicy& policy, int32_t code, std::string_view failMsg);
Value TimeoutReply(const HandlerPolicy& policy);
/// A copy of the reply, adjusted.
Value Prepared(const Value& reply, void (*prepare)(Value&));

}  // namespace detail

/// The handler of one request or listener. A failure reply is only logged; a time-out reaches the reply method as
/// the policy's code and message, so that the caller gets its own record type.
template <class R>
class ReplyHandler final : public SparlinkLib::BridgeCallBack {
 public:
  ReplyHandler(const ReplyMethod<R>& method, ResultAction<R> callback, ResultAction<R> receiver = {})
      : callback(std::move(callback)), receiver(std::move(receiver)), method_(&method) {
    OnSuccess = [this](const Value& reply) { Receive(reply); };
    OnFailed = [this](int32_t code, const std::string& failMsg) { OnFailCallBack(code, failMsg); };
    OnTimeout = [this] { OnTimeoutCallBack(); };
  }

  /// Only logs: the caller hears nothing of a failure reply.
  void OnFailCallBack(int32_t code, const std::string& failMsg) const {
    detail::LogFailure(*method_->policy, code, failMsg);
  }
  /// Feeds the policy's time-out code and message to the bound reply method.
  void OnTimeoutCallBack() const {
    if (OnSuccess) OnSuccess(detail::TimeoutReply(*method_->policy));
  }

  /// Reads the reply and delivers it.
  void Receive(const Value& reply) {
    const ReplyMethod<R>& method = *method_;
    const std::string_view ends = method.endsListening;
    // One that ends its listener answers once, also when an event reaches it again during its delivery.
    if (!ends.empty() && std::exchange(answered_, true)) return;
    detail::TraceReply(method.label, method.trace, reply);
    const ResultOf<R> result = Read(method.prepare ? detail::Prepared(reply, method.prepare) : reply);
    if constexpr (std::derived_from<R, engine::Object>) {
      if (method.beforeDelivery) method.beforeDelivery(*result);
    }
    const Ref<SparlinkLib::BridgeCallBack> listening = ends.empty() ? nullptr : SparlinkLib::BridgeCore::Listener(ends);
    // Both actions get the record even when one of them replaces this handler.
    const ResultAction<R> first = method.receiverFirst ? receiver : callback;
    const ResultAction<R> second = method.receiverFirst ? callback : receiver;
    SdkUtil::InvokeAction<ResultOf<R>>(first, result);
    SdkUtil::InvokeAction<ResultOf<R>>(second, result);
    if (!ends.empty() && SparlinkLib::BridgeCore::Listener(ends) == listening) SparlinkLib::Sparlink::UnListen(ends);
  }

  ResultAction<R> callback;
  /// The receiver's operation for this result.
  ResultAction<R> receiver;

 private:
  static ResultOf<R> Read(const Value& reply) {
    if constexpr (requires { R::FromReply(reply); }) {
      return R::FromReply(reply);
    } else if constexpr (std::derived_from<R, engine::Object>) {
      return SdkUtil::ReadRecord<R>(reply);
    } else {
      return SdkUtil::ReadValue<R>(reply);
    }
  }

  const ReplyMethod<R>* method_;
  bool answered_ = false;
};

/// One of a receiver's operations as an action; none for no receiver.
template <class Receiver, class R>
ResultAction<R> Receive(const Ref<Receiver>& receiver, void (Receiver::*operation)(const Ref<R>&)) {
  if (!receiver) return {};
  return [receiver, operation](const Ref<R>& result) { (receiver.Get()->*operation)(result); };
}

/// What the user centre reports.
class IUserCenter : public engine::Object {
 public:
  virtual void logoutCallback(const Ref<CallbackResult>& result) = 0;
  virtual void realNameCallback(const Ref<RealNameAuthRet>& result) = 0;
  virtual void bindCallback(const Ref<BindIndependentResult>& result) = 0;
  virtual void closeCallback(const Ref<CallbackResult>& result) = 0;
};

/// What the distribution channel reports of its account.
class IChannelExtraCallbackCenter : public engine::Object {
 public:
  virtual void logoutChannelCallback(const Ref<CallbackResult>& result) = 0;
  virtual void switchAccountChannelCallback(const Ref<LoginResultRet>& result) = 0;
  virtual void onExitChannelCallback(const Ref<ExitResult>& result) = 0;
};

/// What the permission request and the privacy consent report.
class IRequestPermissionCallback : public engine::Object {
 public:
  virtual void OnPermissionResult(const Ref<PermissionRequestResult>& result) = 0;
  virtual void onPrivacyResult(const Ref<PrivacyResult>& result) = 0;
};

/// Receivers whose operations are actions, for scripts.
class UserCenterActions final : public IUserCenter {
 public:
  void logoutCallback(const Ref<CallbackResult>& result) override { SdkUtil::InvokeAction(logout, result); }
  void realNameCallback(const Ref<RealNameAuthRet>& result) override { SdkUtil::InvokeAction(realName, result); }
  void bindCallback(const Ref<BindIndependentResult>& result) override { SdkUtil::InvokeAction(bind, result); }
  void closeCallback(const Ref<CallbackResult>& result) override { SdkUtil::InvokeAction(close, result); }

  engine::Action<Ref<CallbackResult>> logout;
  engine::Action<Ref<RealNameAuthRet>> realName;
  engine::Action<Ref<BindIndependentResult>> bind;
  engine::Action<Ref<CallbackResult>> close;
};

class ChannelExtraActions final : public IChannelExtraCallbackCenter {
 public:
  void logoutChannelCallback(const Ref<CallbackResult>& result) override { SdkUtil::InvokeAction(logout, result); }
  void switchAccountChannelCallback(const Ref<LoginResultRet>& result) override {
    SdkUtil::InvokeAction(switchAccount, result);
  }
  void onExitChannelCallback(const Ref<ExitResult>& result) override { SdkUtil::InvokeAction(exit, result); }

  engine::Action<Ref<CallbackResult>> logout;
  engine::Action<Ref<LoginResultRet>> switchAccount;
  engine::Action<Ref<ExitResult>> exit;
};

class RequestPermissionActions final : public IRequestPermissionCallback {
 public:
  void OnPermissionResult(const Ref<PermissionRequestResult>& result) override {
    SdkUtil::InvokeAction(permission, result);
  }
  void onPrivacyResult(const Ref<PrivacyResult>& result) override { SdkUtil::InvokeAction(privacy, result); }

  engine::Action<Ref<PermissionRequestResult>> permission;
  engine::Action<Ref<PrivacyResult>> privacy;
};

/// The reply methods of the main SDK object's operations.
struct RXSPCallbackHandler {
  /// Reports a successful start to the SDK's monitoring before the caller hears of it.
  static void AnnounceInit(const CallbackResult& result);

  static constexpr ReplyMethod<CallbackResult> OnInitCallBack{"OnInitCallBack: ", Trace::Json, {}, false, nullptr,
                                                              &AnnounceInit};
  static constexpr ReplyMethod<CallbackResult> OnTriggerInitCallBack{"OnTriggerInitCallBack: "};
  static constexpr ReplyMethod<PermissionRequestResult> OnPermissionCallBack{"OnPermissionCallBack: "};
  static constexpr ReplyMethod<PrivacyResult> OnPrivacyCallBack{"OnPrivacyCallBack: "};
  static constexpr ReplyMethod<LoginResultRet> OnLoginCallBack{"OnLoginCallBack:"};
  static constexpr ReplyMethod<LoginResultRet> OnLoginInterfaceCallBack{"OnLoginCallBack:"};
  static constexpr ReplyMethod<LoginResultRet> OnAuthLoginInterfaceCallBack{"OnLoginCallBack:", Trace::Json,
                                                                            "authLoginInterfaceResult"};
  static constexpr ReplyMethod<BindLoginResultRet> OnBindLoginCallBack{"OnBindLoginCallBack:"};
  static constexpr ReplyMethod<CallbackResult> OnPanelClosedCallBack{"OnPanelClosedCallBack:"};
  static constexpr ReplyMethod<CallbackResult> OnLogoutCallBack{"OnLogoutCallBack:", Trace::Json,
                                                                "requestLogoutResult"};
  static constexpr ReplyMethod<CallbackResult> OnLogoutAndSetTokenExpiredCallBack{
      "OnLogoutAndSetTokenExpiredCallBack:"};
  static constexpr ReplyMethod<ResetGuestResult> OnResetGuestCallback{"OnResetGuestCallback:"};
  static constexpr ReplyMethod<RealNameAuthRet> OnRealNameAuthCallBack{
      "OnRealNameAuthCallBack:", Trace::Json, {}, true};
  static constexpr ReplyMethod<CallbackResult> OnRealNameAuthWithoutUICallBack{"OnRealNameAuthWithoutUICallBack:"};
  static constexpr ReplyMethod<CallbackResult> OnUserCenterClosedCallBack{"OnUserCenterClosedCallBack:"};
  static constexpr ReplyMethod<BindIndependentResult> OnBindInUserCenterCallBack{"OnBindInUserCenterCallBack:"};
  static constexpr ReplyMethod<RealNameResultRet> OnCheckRealNameResultCallBack{
      "OnCheckRealNameResultCallBack:", Trace::Json, "requestCheckRealNameResult", false,
      &RealNameResultRet::Normalise};
  static constexpr ReplyMethod<CallbackResult> OnChannelLogoutCallBack{"OnChannelLogoutCallBack:"};
  static constexpr ReplyMethod<LoginResultRet> OnChannelSwicthAccountCallBack{"OnChannelSwitchAccountCallBack:"};
  static constexpr ReplyMethod<ExitResult> OnChannelExitCallBack{"OnChannelExitCallBack:"};
  static constexpr ReplyMethod<EmulatorResult> OnIsEmulatorCallBack{"OnIsEmulatorCallBack --- ", Trace::Label};
  static constexpr ReplyMethod<VerifiedResult> OnIsVerifiedCallBack{"OnIsVerifiedCallBack --- ", Trace::Label};
  static constexpr ReplyMethod<ChannelGeneralCallbackResult> OnChannelGeneralCallback{
      "OnChannelGeneralCallback --- ", Trace::Label, "channelGeneralCallbackResult"};
  static constexpr ReplyMethod<OnExitResult> OnExitCallBack{"OnExitCallBack --- ", Trace::Label};
  static constexpr ReplyMethod<BulletinRet> OnRequestBulletinCallBack{"OnRequestBulletinCallBack --- "};
  static constexpr ReplyMethod<PayRequestProductResult> OnRequestProductCallBack{"OnRequestProductCallBack --- ",
                                                                                 Trace::Label};
  static constexpr ReplyMethod<PayBuyProductResult> OnBuyProductCallBack{"OnBuyProductCallBack --- ", Trace::Label};
  static constexpr ReplyMethod<LocationResult> OnLocationCallBack{"OnLocationCallBack --- ", Trace::Label};
  static constexpr ReplyMethod<ZonesListResult> OnGetZoneListCallBack{"OnGetZoneListCallBack", Trace::Label};
  static constexpr ReplyMethod<RolesListResult> OnGetRoleListCallBack{"OnGetRoleListCallBack", Trace::Label};
  static constexpr ReplyMethod<ServersAndRolesResult> OnServersAndRolesListCallBack{"OnServersAndRolesListCallBack",
                                                                                    Trace::Label};
  static constexpr ReplyMethod<PingServersResult> OnPingSeversListCallBack{"OnPingSeversListCallBack", Trace::Label};
  static constexpr ReplyMethod<CallbackResult> OnCDKInfoCallBack{{}, Trace::None};
  static constexpr ReplyMethod<CallbackResult> OnUploadFileCallBack{{}, Trace::None};
  static constexpr ReplyMethod<RXShowPrivacyResult> OnShowPrivacyCallBack{{}, Trace::None};
  static constexpr ReplyMethod<CallbackResult> OnWebViewExitCallback{{}, Trace::None};
  static constexpr ReplyMethod<CallbackResult> OnWebViewCallback{{}, Trace::None};
  static constexpr ReplyMethod<OnWebViewCustomParamResult> onCustomParamWebviewCallback{{}, Trace::None};
  static constexpr ReplyMethod<LoginWithPoorNetworkResultRet> OnLoginWithpoorNetworkInterfaceCallBack{
      "OnLoginpoorNetworkCallBack:"};
  static constexpr ReplyMethod<BindIndependentResult> OnIndependentBindPhoneCallBack{"OnIndependentBindPhoneCallBack:"};
  static constexpr ReplyMethod<BindIndependentResult> OnBindAuthCallBack{"OnBindAuthCallBack:"};
  static constexpr ReplyMethod<HasOpenFriendChainPermissionResultRet> OnHasOpenFriendChainPermissionCallback{
      "OnHasOpenFriendChainPermissionCallback:"};
  static constexpr ReplyMethod<FriendChainSDKResultRet> OnFriendChainInfoCallback{"OnFriendChainInfoCallback:"};
  static constexpr ReplyMethod<ProtocolAddressResult> OnProtocolAddressCallBack{"OnProtocolAddressCallBack --- ",
                                                                                Trace::Label};
  static constexpr ReplyMethod<QRCodeAuthResult> OnQRCodeAuthCallBack{"OnQRCodeAuthCallBack:"};
  static constexpr ReplyMethod<BatteryInfoCallbackResult> OnBatteryInfoCallBack{"OnBatteryInfoCallBack:"};
  static constexpr ReplyMethod<HeadsetInfoCallbackResult> OnHeadsetInfoCallBack{"OnHeadsetInfoCallBack:"};
  static constexpr ReplyMethod<std::map<std::string, std::string>> OnSystemLogUploadCallBack{
      "OnSystemLogUploadCallBack:"};
};

}  // namespace RXSDK
