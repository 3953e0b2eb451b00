#pragma once

#include "sdk/services/Result.h"

namespace QSDK {

/// What the other services read of the account service's login record; none before a login, or without an account
/// service.
struct LoginRecord {
  /// The access token of the login.
  static Text Token();
  /// The SDK open id of the player.
  static Text OpenID();
};

}  // namespace QSDK
