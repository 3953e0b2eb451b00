#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The compliance bundle, as the facade `Compliance` gives it.
class IComplianceService : public IService {};

}  // namespace QSDK
