#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the zone and role service, as the facade `Role` gives it.
class IRoleService : public IService {};

}  // namespace QSDK
