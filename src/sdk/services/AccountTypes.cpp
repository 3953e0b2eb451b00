#include "sdk/services/AccountTypes.h"

#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "sdk/services/AccountInnerTools.h"
#include "sdk/services/AccountVornikastService.h"

namespace QSDK {

using engine::Register;

std::string NameOf(AccountType type) { return engine::ClassOf<AccountType>().NameOfValue(static_cast<int64_t>(type)); }

void RegisterAccountRecordTypes() {
  engine::RegisterEnum<AccountType>("QSDK.AccountType", {{"None", AccountType::None},
                                                         {"Auto", AccountType::Auto},
                                                         {"Guest", AccountType::Guest},
                                                         {"Phone", AccountType::Phone},
                                                         {"FelMora", AccountType::FelMora},
                                                         {"Crelt", AccountType::Crelt},
                                                         {"Google", AccountType::Google},
                                                         {"Facebook", AccountType::Facebook},
                                                         {"Twitter", AccountType::Twitter},
                                                         {"Line", AccountType::Line},
                                                         {"KakaoTalk", AccountType::KakaoTalk},
                                                         {"VK", AccountType::VK},
                                                         {"Apple", AccountType::Apple},
                                                         {"CloudGame", AccountType::CloudGame},
                                                         {"CloudGameV2", AccountType::CloudGameV2},
                                                         {"Password", AccountType::Password},
                                                         {"Demvale", AccountType::Demvale},
                                                         {"Plovo", AccountType::Plovo},
                                                         {"TapTap", AccountType::TapTap},
                                                         {"Email", AccountType::Email},
                                                         {"Zarnet", AccountType::Zarnet},
                                                         {"GooglePlay", AccountType::GooglePlay},
                                                         {"Custom", AccountType::Custom}});
  engine::RegisterEnum<AccountActionType>("QSDK.AccountActionType",
                                          {{"EnableFacebook", AccountActionType::EnableFacebook}});
  engine::RegisterEnum<EmailOptType>("QSDK.EmailOptType", {{"None", EmailOptType::None},
                                                           {"REGISTER", EmailOptType::REGISTER},
                                                           {"FORGET_PASSWORD", EmailOptType::FORGET_PASSWORD}});
  engine::RegisterEnum<BindOrUnbindOperation>(
      "QSDK.BindOrUnbindOperation", {{"Bind", BindOrUnbindOperation::Bind}, {"Unbind", BindOrUnbindOperation::Unbind}});
  Register<UserDetailInfo, engine::Record>("QSDK.UserDetailInfo")
      .Field("PassportUserID", &UserDetailInfo::PassportUserID)
      .Field("AccountType", &UserDetailInfo::AccountType)
      .Field("NickName", &UserDetailInfo::NickName)
      .Field("AvatarUrl", &UserDetailInfo::AvatarUrl);
  Register<AccountInfo, engine::Record>("QSDK.AccountInfo")
      .Field("AccountType", &AccountInfo::AccountType)
      .Field("OpenID", &AccountInfo::OpenID)
      .Field("Token", &AccountInfo::Token)
      .Field("UserID", &AccountInfo::UserID)
      .Field("IsGuest", &AccountInfo::IsGuest)
      .Field("LoginTime", &AccountInfo::LoginTime)
      .Field("BindedUserInfoCollection", &AccountInfo::BindedUserInfoCollection)
      .Field("CancelLogoff", &AccountInfo::CancelLogoff);
  Register<LoginResult, engine::Record>("QSDK.LoginResult")
      .Field("Token", &LoginResult::Token)
      .Field("AccountInfo", &LoginResult::AccountInfo);
  Register<AccountInfoForCloudGame, engine::Record>("QSDK.AccountInfoForCloudGame")
      .Field("AccountType", &AccountInfoForCloudGame::AccountType)
      .Field("Token", &AccountInfoForCloudGame::Token);
  Register<AccountAction, engine::Record>("QSDK.AccountAction").Field("ActionType", &AccountAction::ActionType);
  Register<EnableFacebookAction, AccountAction>("QSDK.EnableFacebookAction")
      .Constructor<bool>()
      .Field("Enable", &EnableFacebookAction::Enable);
  Register<LinkInfo, engine::Record>("QSDK.LinkInfo")
      .Field("Platform", &LinkInfo::Platform)
      .Field("Nickname", &LinkInfo::Nickname)
      .Field("AvatarUrl", &LinkInfo::AvatarUrl)
      .Field("OpenId", &LinkInfo::OpenId)
      .Field("AccessToken", &LinkInfo::AccessToken)
      .Field("ScopeList", &LinkInfo::ScopeList);
  Register<ScopeInfo, engine::Record>("QSDK.ScopeInfo")
      .Field("Permission", &ScopeInfo::Permission)
      .Field("AdditionalPermissionSelected", &ScopeInfo::AdditionalPermissionSelected)
      .Field("AdditionalPermissionUnSelected", &ScopeInfo::AdditionalPermissionUnSelected)
      .Field("Extra", &ScopeInfo::Extra);
  Register<AccountConstants>("QSDK.AccountConstants")
      .Constant("MethodFetchLinkInfo", AccountConstants::MethodFetchLinkInfo)
      .Constant("MethodLinkAuth", AccountConstants::MethodLinkAuth)
      .Constant("MethodLinkRelease", AccountConstants::MethodLinkRelease)
      .Constant("MethodGetDefaultScopeInfo", AccountConstants::MethodGetDefaultScopeInfo)
      .Constant("EventLinkAuthResult", AccountConstants::EventLinkAuthResult);
  Register<AccountInnerTools>("QSDK.AccountInnerTools");
}

void IAccountService::Reflect(engine::Class<IAccountService>& type) {
  type.Interface()
      .Method("Logout", &IAccountService::Logout)
      .Property("HasLogined", &IAccountService::HasLogined)
      .Method("GetLoginRecord", &IAccountService::GetLoginRecord);
}

void IAccountVornikastService::Reflect(engine::Class<IAccountVornikastService>& type) {
  using I = IAccountVornikastService;
  type.Interface()
      .Field("LoginEvent", &I::LoginEvent)
      .Field("LogoutEvent", &I::LogoutEvent)
      .Field("RealNameAuthEvent", &I::RealNameAuthEvent)
      .Field("BindAccountEvent", &I::BindAccountEvent)
      .Field("UnbindAccountEvent", &I::UnbindAccountEvent)
      .Method("LoginWithUI", &I::LoginWithUI)
      .Method("LoginWithoutUI", &I::LoginWithoutUI)
      .Method("ResetGuest", &I::ResetGuest)
      .Method("IsProtocolUpdated", &I::IsProtocolUpdated)
      .Method("IsCloudRuntime", &I::IsCloudRuntime)
      .Method("ShowUserCenter", &I::ShowUserCenter)
      .Method("ShowPhoneBindingView", &I::ShowPhoneBindingView)
      .Method("HasBinded", &I::HasBinded)
      .Method("ShowLicense", &I::ShowLicense)
      .Method("LogoutAndSetTokenExpired", &I::LogoutAndSetTokenExpired)
      .Method("FetchLinkInfo", &I::FetchLinkInfo)
      .Method("LinkAuth", &I::LinkAuth)
      .Method("LinkRelease", &I::LinkRelease)
      .Method("GetDefaultScopeInfo", &I::GetDefaultScopeInfo);
}

void AccountVornikastService::Reflect(engine::Class<AccountVornikastService>& type) {
  type.Field("qsdk", &AccountVornikastService::qsdk)
      .Field("_accountInfo", &AccountVornikastService::_accountInfo)
      .Private()
      .Method("QRCodeAuthLogin", &AccountVornikastService::QRCodeAuthLogin);
}

void AccountVornikastService::UserCenter::Reflect(engine::Class<UserCenter>& type) {
  type.Field("LogoutAction", &UserCenter::LogoutAction)
      .Field("RealNameAction", &UserCenter::RealNameAction)
      .Field("BindIndependentAction", &UserCenter::BindIndependentAction)
      .Field("PanelClosedAction", &UserCenter::PanelClosedAction);
}

void AccountCallbackHandler::Reflect(engine::Class<AccountCallbackHandler>& type) {
  type.Field("AccountLinkInfoDelegate", &AccountCallbackHandler::AccountLinkInfoDelegate)
      .Method("HandleLinkInfo", &AccountCallbackHandler::HandleLinkInfo);
}

void RegisterAccountTypes() {
  RegisterAccountRecordTypes();
  Register<IAccountService, IService>("QSDK.IAccountService");
  Register<IAccountVornikastService, IAccountService>("QSDK.IAccountVornikastService");
  Register<AccountVornikastService, IAccountVornikastService>("QSDK.AccountVornikastService");
  Register<AccountVornikastService::UserCenter, RXSDK::IUserCenter>("QSDK.AccountVornikastService+UserCenter");
  Register<AccountCallbackHandler, SparlinkLib::BridgeCallBack>("QSDK.AccountCallbackHandler");
}

}  // namespace QSDK
