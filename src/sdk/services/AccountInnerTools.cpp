#include "sdk/services/AccountInnerTools.h"

#include "engine/base/Text.h"
#include "sdk/services/JsonText.h"

namespace QSDK {
namespace {

using RXSDK::RXUserType;

struct UserTypeRow {
  AccountType account;
  RXUserType user;
};

// The account types that have a user type of their own, both ways.
constexpr UserTypeRow kUserTypes[] = {
    {AccountType::Guest, RXUserType::RXUserTypeGuest},
    {AccountType::Phone, RXUserType::RXUserTypePhone},
    {AccountType::FelMora, RXUserType::RXUserTypeFM},
    {AccountType::Crelt, RXUserType::RXUserTypeCrelt},
    {AccountType::Google, RXUserType::RXUserTypeGoogle},
    {AccountType::Facebook, RXUserType::RXUserTypeFacebook},
    {AccountType::Twitter, RXUserType::RXUserTypeTwitter},
    {AccountType::Line, RXUserType::RXUserTypeLine},
    {AccountType::KakaoTalk, RXUserType::RXUserTypeKakaoTalk},
    {AccountType::VK, RXUserType::RXUserTypeVK},
    {AccountType::Apple, RXUserType::RXUsertypeApple},
    {AccountType::Password, RXUserType::RXUsertypePassword},
    {AccountType::Demvale, RXUserType::RXUserTypeDemvale},
    {AccountType::Plovo, RXUserType::RXUsertypePlovo},
    {AccountType::TapTap, RXUserType::RXUsertypeTapTap},
    {AccountType::Email, RXUserType::RXUsertypeEmail},
    {AccountType::Zarnet, RXUserType::RXUserTypeZarnet},
    {AccountType::GooglePlay, RXUserType::RXUserTypeGooglePlay},
};

struct BindRow {
  int32_t code;
  AccountType account;
  BindOrUnbindOperation operation;
};

constexpr BindRow kBindTypes[] = {
    {0, AccountType::Phone, BindOrUnbindOperation::Bind},      {1, AccountType::Crelt, BindOrUnbindOperation::Bind},
    {2, AccountType::Crelt, BindOrUnbindOperation::Unbind},    {3, AccountType::FelMora, BindOrUnbindOperation::Bind},
    {4, AccountType::FelMora, BindOrUnbindOperation::Unbind},  {5, AccountType::Apple, BindOrUnbindOperation::Bind},
    {6, AccountType::Apple, BindOrUnbindOperation::Unbind},    {11, AccountType::Demvale, BindOrUnbindOperation::Bind},
    {12, AccountType::Demvale, BindOrUnbindOperation::Unbind}, {13, AccountType::Plovo, BindOrUnbindOperation::Bind},
    {14, AccountType::Plovo, BindOrUnbindOperation::Unbind},   {17, AccountType::TapTap, BindOrUnbindOperation::Bind},
    {18, AccountType::TapTap, BindOrUnbindOperation::Unbind},
};

std::vector<Ref<UserDetailInfo>> BoundAccounts(const RXSDK::RXUserInfo& userInfo) {
  std::vector<Ref<UserDetailInfo>> bound;
  for (const Ref<RXSDK::RXConnectInfo>& connect : userInfo.connectInfos) {
    if (!connect) continue;
    auto detail = engine::New<UserDetailInfo>();
    detail->AccountType = AccountInnerTools::ConvertUserType(connect->user_type);
    detail->PassportUserID = connect->puid;
    detail->NickName = connect->nickname;
    detail->AvatarUrl = connect->avatar_url;
    bound.push_back(detail);
  }
  return bound;
}

/// What the login replies share: the token, the user's type, guest flag, id and bound accounts.
Ref<AccountInfo> FromLogin(const Text& token, const Ref<RXSDK::RXUserInfo>& userInfo, Text openId) {
  auto record = engine::New<AccountInfo>();
  record->OpenID = std::move(openId);
  record->Token = token;
  if (!userInfo) {
    record->AccountType = AccountType::None;
    record->IsGuest = false;
    record->UserID = "";
    return record;
  }
  record->AccountType = AccountInnerTools::ConvertUserType(userInfo->userType);
  record->IsGuest = userInfo->isGuest;
  record->UserID = userInfo->userId;
  record->BindedUserInfoCollection = BoundAccounts(*userInfo);
  return record;
}

}  // namespace

int32_t AccountInnerTools::ConvertAccountType(AccountType type) {
  for (const UserTypeRow& row : kUserTypes) {
    if (row.account == type) return static_cast<int32_t>(row.user);
  }
  return 0;
}

AccountType AccountInnerTools::ConvertUserType(RXUserType type) {
  for (const UserTypeRow& row : kUserTypes) {
    if (row.user == type) return row.account;
  }
  return AccountType::None;
}

Ref<AccountInfo> AccountInnerTools::Convert(const Ref<RXSDK::LoginResultRet>& reply) {
  if (!reply) return engine::New<AccountInfo>();
  Ref<AccountInfo> record = FromLogin(reply->token, reply->userInfo, "");
  if (reply->userInfo) {
    record->LoginTime = reply->userInfo->loginTime;
    record->CancelLogoff = reply->userInfo->cancelLogoff;
  } else {
    record->CancelLogoff = false;
  }
  return record;
}

Ref<AccountInfo> AccountInnerTools::Convert(const Ref<RXSDK::LoginResultFullRet>& reply) {
  if (!reply) return engine::New<AccountInfo>();
  return FromLogin(reply->token, reply->userInfo, reply->sdkOpenId);
}

Ref<AccountInfo> AccountInnerTools::Convert(const Ref<RXSDK::BindLoginResultRet>& reply) {
  if (!reply) return engine::New<AccountInfo>();
  return FromLogin(reply->token, reply->userInfo, "");
}

Ref<AccountInfo> AccountInnerTools::Convert(const Ref<RXSDK::LoginWithPoorNetworkResultRet>& reply) {
  if (!reply) return engine::New<AccountInfo>();
  return FromLogin(reply->token, reply->userInfo, reply->sdkOpenId);
}

Ref<AccountInfo> AccountInnerTools::Convert(const Ref<RXSDK::RXUserInfo>& userInfo) {
  auto record = engine::New<AccountInfo>();
  if (!userInfo) return record;
  record->AccountType = ConvertUserType(userInfo->userType);
  record->UserID = userInfo->userId;
  record->IsGuest = userInfo->isGuest;
  record->LoginTime = userInfo->loginTime;
  record->BindedUserInfoCollection = BoundAccounts(*userInfo);
  return record;
}

std::vector<Ref<LinkInfo>> AccountInnerTools::Convert(const Value& linkReply) {
  std::vector<Ref<LinkInfo>> links;
  const Value* list = linkReply.IsMap() ? linkReply.Find("resultList") : nullptr;
  if (!list || !list->IsList()) return links;
  const auto textOf = [](const Value& element, std::string_view key) -> std::string {
    return HasKey(element, key) ? PlainText(element[key]) : "";
  };
  for (const Value& element : list->AsList()) {
    auto link = engine::New<LinkInfo>();
    const std::string code = HasKey(element, "platformCode") ? PlainText(element["platformCode"]) : "0";
    link->Platform = GetLinkType(engine::ParseInt(engine::Trim(code)).value_or(0));
    link->Nickname = textOf(element, "nickname");
    link->AvatarUrl = textOf(element, "avatarUrl");
    link->OpenId = textOf(element, "openId");
    link->AccessToken = textOf(element, "accessToken");
    link->ScopeList = textOf(element, "scopeList");
    links.push_back(link);
  }
  return links;
}

Ref<Result> AccountInnerTools::ConvertAccountError(int32_t code, const Text& message) {
  return engine::New<Result>(code, message, "");
}

Ref<Result> AccountInnerTools::ConvertAccountServerError(int32_t code, const Text& message) {
  return engine::New<Result>(code, message, "");
}

std::pair<AccountType, BindOrUnbindOperation> AccountInnerTools::ConvertBindAccountType(int32_t code) {
  for (const BindRow& row : kBindTypes) {
    if (row.code == code) return {row.account, row.operation};
  }
  return {AccountType::None, BindOrUnbindOperation::Bind};
}

AccountType AccountInnerTools::GetLinkType(int32_t platformCode) {
  return platformCode == 4 ? AccountType::Crelt : AccountType::None;
}

void AccountInnerTools::Reflect(engine::Class<AccountInnerTools>& type) {
  type.Static("ConvertAccountType", &AccountInnerTools::ConvertAccountType)
      .Static("ConvertUserType", &AccountInnerTools::ConvertUserType)
      .Static("ConvertBindAccountType",
              [](int32_t code) { return AccountInnerTools::ConvertBindAccountType(code).first; })
      .Static("GetLinkType", &AccountInnerTools::GetLinkType)
      .Static("ConvertAccountError", &AccountInnerTools::ConvertAccountError)
      .Static("ConvertAccountServerError", &AccountInnerTools::ConvertAccountServerError);
}

}  // namespace QSDK
