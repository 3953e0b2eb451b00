#include "sdk/services/AccountVornikastService.h"

#include "engine/reflect/ClassInfo.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/AccountInnerTools.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/QSDKProfilerTools.h"

namespace QSDK {
namespace {

using RXSDK::GLog;

std::string Flag(bool value) { return value ? "True" : "False"; }

bool IsMissing(const Text& text) { return !text || text->empty(); }

/// Marks the profiler's sample around a scope.
struct Sample {
  explicit Sample(std::string_view tag) { QSDKProfilerTools::BeginSample(tag); }
  ~Sample() { QSDKProfilerTools::EndSample(); }
  Sample(const Sample&) = delete;
  Sample& operator=(const Sample&) = delete;
};

}  // namespace

AccountVornikastService::AccountVornikastService()
    : qsdk(RXSDK::RXSDKMgr::instance().SDK), _accountInfo(engine::New<AccountInfo>()) {}

RXSDK::MainSDK::On<RXSDK::LoginResultRet> AccountVornikastService::LoginReply() {
  return {this, &AccountVornikastService::ProcessLoginResult};
}

RXSDK::MainSDK::On<RXSDK::CallbackResult> AccountVornikastService::PanelClosed(
    const AccountPanelClosedDelegate& callback) {
  return [callback](const Ref<RXSDK::CallbackResult>&) {
    InnerTools::SafeInvoke(
        [callback] {
          if (callback) callback();
        },
        false, engine::New<Closure>()->With("panelClosedCallback", callback));
  };
}

void AccountVornikastService::LoginWithUI(AccountPanelClosedDelegate panelClosedCallback) {
  const Sample sample("Account LoginWithUI");
  GLog::LogInfo("LoginWithUI");
  qsdk->SdkLogin(LoginReply(), PanelClosed(panelClosedCallback));
}

void AccountVornikastService::LoginWithoutUI(AccountType accountType) {
  const Sample sample("Account LoginWithoutUI " + NameOf(accountType));
  switch (accountType) {
    case AccountType::Auto:
      GLog::LogError("抱歉，国内暂不支持自动登录");
      return;
    case AccountType::Guest:
      GLog::LogInfo("GuestLogin");
      qsdk->SdkGuestLoginDomesticInterface(LoginReply());
      return;
    case AccountType::CloudGame:
      GLog::LogInfo("CloudGameLogin");
      qsdk->SdkCloudGameLogin(LoginReply());
      return;
    case AccountType::CloudGameV2:
      GLog::LogInfo("CloudGameLoginV2");
      qsdk->SdkCloudGameLoginV2(LoginReply());
      return;
    default:
      GLog::LogInfo("ThirdPartyAuthLogin: " + NameOf(accountType));
      qsdk->SdkAuthLoginInterface(AccountInnerTools::ConvertAccountType(accountType), LoginReply());
      return;
  }
}

void AccountVornikastService::ProcessLoginResult(const Ref<RXSDK::LoginResultRet>& reply) {
  GLog::LogInfo("LoginResult: " + reply->ToString());
  if (reply->code == 0 && reply->userInfo) {
    const RXSDK::RXUserInfo& user = *reply->userInfo;
    // The access token stays out of the log.
    const std::string openId = qsdk->SdkGetSdkOpenId();
    GLog::LogDebug("Login Success. UserID:" + user.userId.value_or("") + " OpenID:" + openId);
    GLog::LogDebug([&user] {
      return "==userInfo==: {isGuest:" + Flag(user.isGuest) +
             ", userType:" + engine::ClassOf<RXSDK::RXUserType>().NameOfValue(static_cast<int64_t>(user.userType)) +
             ", isVerified:, channel:" + user.channel.value_or("") + ", channelId:" + user.channelId.value_or("") + "}";
    });
    Ref<AccountInfo> record = AccountInnerTools::Convert(reply);
    record->OpenID = qsdk->SdkGetSdkOpenId();
    _accountInfo = record;
    InnerTools::Raise(LoginEvent, engine::New<Result>(0, "Login Success!", ""), record);
  } else if (reply->code == 0) {
    GLog::LogError("Login success, but ret.userInfo == null");
    InnerTools::Raise(
        LoginEvent,
        engine::New<Result>(ErrorCode::AccountUserInfoNullError, "Login success, but ret.userInfo == null", ""),
        Ref<AccountInfo>());
  } else {
    GLog::LogDebug("Login Failed");
    InnerTools::Raise(LoginEvent, InnerTools::ConvertToResult(*reply), Ref<AccountInfo>());
  }
}

void AccountVornikastService::Logout() {
  const Sample sample("Account Logout");
  GLog::LogInfo("Logout");
  qsdk->SdkLogoutAccount(
      engine::WhileAlive(this, [this](const Ref<RXSDK::CallbackResult>& reply) { ProcessLogout(reply, false); }));
}

void AccountVornikastService::LogoutAndSetTokenExpired() {
  GLog::LogInfo("logoutAndSetTokenExpired");
  qsdk->SdkLogoutAndSetTokenExpired(
      engine::WhileAlive(this, [this](const Ref<RXSDK::CallbackResult>& reply) { ProcessLogout(reply, true); }));
}

void AccountVornikastService::ProcessLogout(const Ref<RXSDK::CallbackResult>& reply, bool tokenExpired) {
  if (tokenExpired) {
    GLog::LogDebug("LogoutAndSetTokenExpiredResult: " + reply->ToString());
    if (reply->code == 0) {
      GLog::LogInfo("LogoutAndSetTokenExpiredResult Success.");
    } else {
      GLog::LogError("LogoutAndSetTokenExpiredResult Failed:" + reply->ToString());
    }
  } else {
    GLog::LogDebug("LogoutResult: " + reply->ToString());
    if (reply->code == 0) {
      GLog::LogInfo("Logout Success.");
    } else {
      GLog::LogError("Logout Failed.");
    }
  }
  // Whatever the answer, the player counts as logged out.
  _accountInfo = engine::New<AccountInfo>();
  InnerTools::Raise(LogoutEvent, InnerTools::ConvertToResult(*reply));
}

void AccountVornikastService::ResetGuest(AccountResetGuestDelegate resetGuestCallback) {
  qsdk->SdkResetGuest([resetGuestCallback](const Ref<RXSDK::ResetGuestResult>& reply) {
    const Ref<Result> result = InnerTools::ConvertToResult(*reply);
    const bool needLogout = reply->needLogout;
    InnerTools::SafeInvoke([resetGuestCallback, result, needLogout] { resetGuestCallback(result, needLogout); }, false,
                           engine::New<Closure>()
                               ->With("resetGuestCallback", resetGuestCallback)
                               .With("result", result)
                               .With("needLogout", needLogout));
  });
}

void AccountVornikastService::QRCodeAuthLogin(const Text& token, QRCodeAuthLoginDelegate qrCodeAuthLoginCallback) {
  qsdk->SdkScanQRCodeAuthLogin(token, [qrCodeAuthLoginCallback](const Ref<RXSDK::QRCodeAuthResult>& reply) {
    if (qrCodeAuthLoginCallback) qrCodeAuthLoginCallback(InnerTools::ConvertToResult(*reply), reply->status);
  });
}

bool AccountVornikastService::HasLogined() {
  const Sample sample("Account HasLogined");
  if (IsMissing(_accountInfo->OpenID) || IsMissing(_accountInfo->UserID) || IsMissing(_accountInfo->Token)) {
    return false;
  }
  return qsdk->SdkGetLoginState();
}

bool AccountVornikastService::IsCloudRuntime() {
  GLog::LogInfo("IsCloudRuntime");
  return qsdk->SdkIsCloudRuntime();
}

bool AccountVornikastService::IsProtocolUpdated() { return qsdk->SdkIsProtocolVersionUpdated(); }

}  // namespace QSDK
