#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations that every account service has: log out and the login record.
class IAccountService : public IService {};

}  // namespace QSDK
