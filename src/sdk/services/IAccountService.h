#pragma once

#include "engine/reflect/Class.h"
#include "sdk/services/AccountTypes.h"
#include "sdk/services/IService.h"

namespace QSDK {

/// What every account service has: log out, whether a player is logged in, and the login record.
class IAccountService : public IService {
 public:
  static void Reflect(engine::Class<IAccountService>& type);

  /// Empties the login record whatever the answer, and raises the logout event.
  virtual void Logout() = 0;
  /// False without asking when the record lacks its open id, user id or token.
  virtual bool HasLogined() = 0;
  /// The live record, not a copy: before a login and after a logout one whose texts are none.
  virtual Ref<AccountInfo> GetLoginRecord() = 0;
};

}  // namespace QSDK
