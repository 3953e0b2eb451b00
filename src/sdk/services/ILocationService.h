#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the location service, as the facade `Location` gives it.
class ILocationService : public IService {};

}  // namespace QSDK
