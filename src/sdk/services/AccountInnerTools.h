#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/reflect/Class.h"
#include "sdk/client/Records.h"
#include "sdk/services/AccountTypes.h"

namespace QSDK {

/// The account service's conversions between the client layer's records and its own.
class AccountInnerTools {
 public:
  static void Reflect(engine::Class<AccountInnerTools>& type);

  /// The user type that a login through another platform sends; 0 for the types that have none.
  static int32_t ConvertAccountType(AccountType type);
  /// A user type received back; None for any type that is not listed.
  static AccountType ConvertUserType(RXSDK::RXUserType type);

  /// The login record of a login reply, without its open id (""), which the service asks for. An empty record for
  /// none.
  static Ref<AccountInfo> Convert(const Ref<RXSDK::LoginResultRet>& reply);
  static Ref<AccountInfo> Convert(const Ref<RXSDK::LoginResultFullRet>& reply);
  static Ref<AccountInfo> Convert(const Ref<RXSDK::BindLoginResultRet>& reply);
  static Ref<AccountInfo> Convert(const Ref<RXSDK::LoginWithPoorNetworkResultRet>& reply);
  static Ref<AccountInfo> Convert(const Ref<RXSDK::RXUserInfo>& userInfo);
  /// The linked accounts of a link reply's "resultList", in order; empty when it has none.
  static std::vector<Ref<LinkInfo>> Convert(const Value& linkReply);

  static Ref<Result> ConvertAccountError(int32_t code, const Text& message);
  static Ref<Result> ConvertAccountServerError(int32_t code, const Text& message);

  /// The account type and operation of a bind result's type code; None and Bind for a code without one.
  static std::pair<AccountType, BindOrUnbindOperation> ConvertBindAccountType(int32_t code);
  /// A linked platform's code: 4 is Crelt, anything else None.
  static AccountType GetLinkType(int32_t platformCode);
};

}  // namespace QSDK
