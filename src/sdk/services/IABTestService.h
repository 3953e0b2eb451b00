#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the experiment service, as the facade `ABTest` gives it.
class IABTestService : public IService {};

}  // namespace QSDK
