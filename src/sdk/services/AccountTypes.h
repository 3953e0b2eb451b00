#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "sdk/services/Result.h"

// The account service's records, enumerations and callbacks.

namespace QSDK {

enum class AccountType : int32_t {
  None = 0,
  Auto = 1,
  Guest = 2,
  Phone = 3,
  FelMora = 4,
  Crelt = 5,
  Google = 6,
  Facebook = 7,
  Twitter = 8,
  Line = 9,
  KakaoTalk = 10,
  VK = 11,
  Apple = 12,
  CloudGame = 13,
  CloudGameV2 = 14,
  Password = 15,
  Demvale = 16,
  Plovo = 17,
  TapTap = 18,
  Email = 19,
  Zarnet = 20,
  GooglePlay = 21,
  Custom = 22,
};

/// The member's name; the decimal digits of a value without one.
std::string NameOf(AccountType type);

enum class AccountActionType : int32_t { EnableFacebook = 1 };
enum class EmailOptType : int32_t { None = 0, REGISTER = 1, FORGET_PASSWORD = 2 };
enum class BindOrUnbindOperation : int32_t { Bind = 0, Unbind = 1 };

/// Another platform's account bound to the user.
class UserDetailInfo : public engine::Record {
 public:
  int64_t PassportUserID = 0;
  QSDK::AccountType AccountType = QSDK::AccountType::None;
  Text NickName;
  Text AvatarUrl;
};

/// The login record of the current player, which the other services read: the role service takes its token, the
/// payment service its open id.
class AccountInfo : public engine::Record {
 public:
  QSDK::AccountType AccountType = QSDK::AccountType::None;
  Text OpenID;
  Text Token;
  Text UserID;
  bool IsGuest = false;
  Text LoginTime;
  std::vector<Ref<UserDetailInfo>> BindedUserInfoCollection;
  bool CancelLogoff = false;
};

class LoginResult : public engine::Record {
 public:
  Text Token;
  Ref<QSDK::AccountInfo> AccountInfo;
};

class AccountInfoForCloudGame : public engine::Record {
 public:
  QSDK::AccountType AccountType = QSDK::AccountType::None;
  Text Token;
};

class AccountAction : public engine::Record {
 public:
  AccountActionType ActionType = AccountActionType::EnableFacebook;
};

class EnableFacebookAction : public AccountAction {
 public:
  EnableFacebookAction() = default;
  explicit EnableFacebookAction(bool enable) : Enable(enable) { ActionType = AccountActionType::EnableFacebook; }
  bool Enable = false;
};

/// An account linked on the publisher's short-video platform.
class LinkInfo : public engine::Record {
 public:
  AccountType Platform = AccountType::None;
  Text Nickname;
  Text AvatarUrl;
  Text OpenId;
  Text AccessToken;
  Text ScopeList;
};

/// The permissions of a linked authorisation; each part is sent only when it is there.
class ScopeInfo : public engine::Record {
 public:
  std::optional<std::vector<std::string>> Permission;
  std::optional<std::vector<std::string>> AdditionalPermissionSelected;
  std::optional<std::vector<std::string>> AdditionalPermissionUnSelected;
  /// A map, or none.
  Value Extra;
};

/// The wire names of the linked authorisation.
struct AccountConstants {
  static constexpr std::string_view MethodFetchLinkInfo = "queryQsdkAccountLinkAuth";
  static constexpr std::string_view MethodLinkAuth = "qsdkAccountLinkAuth";
  static constexpr std::string_view MethodLinkRelease = "qsdkAccountReleaseAuth";
  static constexpr std::string_view MethodGetDefaultScopeInfo = "getDefaultAuthPermissionInfo";
  static constexpr std::string_view EventLinkAuthResult = "qsdkAccountLinkAuthResult";
};

class RealNameAuthResult;

using AccountLoginEventHandler = engine::Action<Ref<Result>, Ref<AccountInfo>>;
using AccountLogoutEventHandler = engine::Action<Ref<Result>>;
using AccountRealNameAuthEventHandler = engine::Action<Ref<Result>, Ref<RealNameAuthResult>>;
using AccountBindAccountEventHandler = engine::Action<Ref<Result>, AccountType>;
using AccountUnbindAccountEventHandler = engine::Action<Ref<Result>, AccountType>;
using AccountPanelClosedDelegate = engine::Action<>;
using AccountResetGuestDelegate = engine::Action<Ref<Result>, bool>;
using QRCodeAuthLoginDelegate = engine::Action<Ref<Result>, int32_t>;
using AccountShowUserCenterDelegate = engine::Action<Ref<Result>>;
using AccountLinkInfoDelegate = engine::Action<Ref<Result>, std::vector<Ref<LinkInfo>>>;
using AccountLoginRecordForCloudGame = engine::Action<Ref<AccountInfoForCloudGame>>;

void RegisterAccountRecordTypes();

}  // namespace QSDK
