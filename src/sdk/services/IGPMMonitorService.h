#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the performance monitor service, as the facade `GPMMonitor` gives it.
class IGPMMonitorService : public IService {};

}  // namespace QSDK
