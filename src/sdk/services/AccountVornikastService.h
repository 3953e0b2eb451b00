#pragma once

#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/client/MainSDK.h"
#include "sdk/client/ReplyHandler.h"
#include "sdk/services/IAccountVornikastService.h"

namespace QSDK {

/// The account service. It keeps the login record: replaced on every successful login reply that carries the
/// user's information, emptied on every logout reply, left alone by a failed login and by the user centre's logout.
class AccountVornikastService final : public IAccountVornikastService {
 public:
  static void Reflect(engine::Class<AccountVornikastService>& type);

  /// What the user centre reports while it is open; the service fills the actions before opening it.
  class UserCenter final : public RXSDK::IUserCenter {
   public:
    static void Reflect(engine::Class<UserCenter>& type);

    void logoutCallback(const Ref<RXSDK::CallbackResult>& result) override;
    void realNameCallback(const Ref<RXSDK::RealNameAuthRet>& result) override;
    void bindCallback(const Ref<RXSDK::BindIndependentResult>& result) override;
    void closeCallback(const Ref<RXSDK::CallbackResult>& result) override;

    engine::Action<Ref<Result>> LogoutAction;
    engine::Action<Ref<Result>, Ref<RealNameAuthResult>> RealNameAction;
    engine::Action<Ref<Result>, Ref<RXSDK::BindIndependentResult>> BindIndependentAction;
    engine::Action<> PanelClosedAction;
  };

  AccountVornikastService();

  void Logout() override;
  bool HasLogined() override;
  Ref<AccountInfo> GetLoginRecord() override { return _accountInfo; }

  void LoginWithUI(AccountPanelClosedDelegate panelClosedCallback) override;
  void LoginWithoutUI(AccountType accountType) override;
  void ResetGuest(AccountResetGuestDelegate resetGuestCallback) override;
  bool IsProtocolUpdated() override;
  bool IsCloudRuntime() override;
  void ShowUserCenter(AccountShowUserCenterDelegate showUserCenterDelegate,
                      AccountPanelClosedDelegate panelClosedCallback) override;
  void ShowPhoneBindingView(AccountPanelClosedDelegate panelClosedCallback) override;
  bool HasBinded(AccountType type) override;
  void ShowLicense(AccountPanelClosedDelegate panelClosedCallback) override;
  void LogoutAndSetTokenExpired() override;
  void FetchLinkInfo(AccountLinkInfoDelegate callback) override;
  void LinkAuth(AccountLinkInfoDelegate callback, const Ref<ScopeInfo>& scopeInfo) override;
  void LinkRelease(AccountLinkInfoDelegate callback) override;
  Ref<ScopeInfo> GetDefaultScopeInfo() override;

  /// Confirms a login scanned from a QR code; the callback gets the reply's status whatever its code.
  void QRCodeAuthLogin(const Text& token, QRCodeAuthLoginDelegate qrCodeAuthLoginCallback);

  Ref<RXSDK::MainSDK> qsdk;
  Ref<AccountInfo> _accountInfo;

 private:
  void ProcessLoginResult(const Ref<RXSDK::LoginResultRet>& reply);
  void ProcessLogout(const Ref<RXSDK::CallbackResult>& reply, bool tokenExpired);
  /// Raises BindAccountEvent with the account type of the record's bind type.
  void OnShowIndependentBindPhoneCallback(const Ref<Result>& result, const Ref<RXSDK::BindIndependentResult>& record);
  RXSDK::MainSDK::On<RXSDK::LoginResultRet> LoginReply();
  /// The panel-closed reply that calls the caller's callback, guarded.
  static RXSDK::MainSDK::On<RXSDK::CallbackResult> PanelClosed(const AccountPanelClosedDelegate& callback);
};

/// The reply handler of the linked authorisation's three messages.
class AccountCallbackHandler final : public SparlinkLib::BridgeCallBack {
 public:
  static void Reflect(engine::Class<AccountCallbackHandler>& type);

  explicit AccountCallbackHandler(QSDK::AccountLinkInfoDelegate callback = {});
  /// The result and, when it is a success, the linked accounts; no result at all when the reply has neither code
  /// nor message.
  void HandleLinkInfo(const Value& reply);

  QSDK::AccountLinkInfoDelegate AccountLinkInfoDelegate;
};

void RegisterAccountTypes();

}  // namespace QSDK
