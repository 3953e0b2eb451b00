#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the upgrade service, as the facade `Upgrade` gives it.
class IUpgradeService : public IService {};

}  // namespace QSDK
