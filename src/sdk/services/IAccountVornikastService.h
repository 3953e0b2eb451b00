#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/services/IAccountService.h"
#include "sdk/services/RealNameTypes.h"

namespace QSDK {

/// The account service, as the facade `Account` gives it: logins with and without the publisher's panel, the user
/// centre, phone binding, the licence and the linked authorisation with the short-video platform. Outcomes arrive
/// through the events; their handlers run in the order they were added, and a failing one is logged.
class IAccountVornikastService : public IAccountService {
 public:
  static void Reflect(engine::Class<IAccountVornikastService>& type);

  engine::Event<Ref<Result>, Ref<AccountInfo>> LoginEvent;
  engine::Event<Ref<Result>> LogoutEvent;
  engine::Event<Ref<Result>, Ref<RealNameAuthResult>> RealNameAuthEvent;
  /// Binds and unbinds alike.
  engine::Event<Ref<Result>, AccountType> BindAccountEvent;
  /// Nothing raises it.
  engine::Event<Ref<Result>, AccountType> UnbindAccountEvent;

  virtual void LoginWithUI(AccountPanelClosedDelegate panelClosedCallback) = 0;
  virtual void LoginWithoutUI(AccountType accountType) = 0;
  virtual void ResetGuest(AccountResetGuestDelegate resetGuestCallback) = 0;
  virtual bool IsProtocolUpdated() = 0;
  virtual bool IsCloudRuntime() = 0;
  virtual void ShowUserCenter(AccountShowUserCenterDelegate showUserCenterDelegate,
                              AccountPanelClosedDelegate panelClosedCallback) = 0;
  virtual void ShowPhoneBindingView(AccountPanelClosedDelegate panelClosedCallback) = 0;
  virtual bool HasBinded(AccountType type) = 0;
  virtual void ShowLicense(AccountPanelClosedDelegate panelClosedCallback) = 0;
  virtual void LogoutAndSetTokenExpired() = 0;
  virtual void FetchLinkInfo(AccountLinkInfoDelegate callback) = 0;
  virtual void LinkAuth(AccountLinkInfoDelegate callback, const Ref<ScopeInfo>& scopeInfo) = 0;
  virtual void LinkRelease(AccountLinkInfoDelegate callback) = 0;
  virtual Ref<ScopeInfo> GetDefaultScopeInfo() = 0;
};

}  // namespace QSDK
