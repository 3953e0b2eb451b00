#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the cloud game service, as the facade `CloudGame` gives it.
class ICloudGameService : public IService {};

}  // namespace QSDK
