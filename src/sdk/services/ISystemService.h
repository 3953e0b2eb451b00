#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the system service, as the facade `System` gives it.
class ISystemService : public IService {};

}  // namespace QSDK
