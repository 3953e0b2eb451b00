#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the push service, as the facade `Push` gives it.
class IPushService : public IService {};

}  // namespace QSDK
