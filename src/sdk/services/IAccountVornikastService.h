#pragma once

#include "sdk/services/IAccountService.h"

namespace QSDK {

/// The operations of the account service, as the facade `Account` gives it.
class IAccountVornikastService : public IAccountService {};

}  // namespace QSDK
