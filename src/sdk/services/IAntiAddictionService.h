#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the anti-addiction service, as the facade `AntiAddiction` gives it.
class IAntiAddictionService : public IService {};

}  // namespace QSDK
