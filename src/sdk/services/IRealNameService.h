#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the real-name service, as the facade `RealName` gives it.
class IRealNameService : public IService {};

}  // namespace QSDK
