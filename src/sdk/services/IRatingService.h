#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the rating service, as the facade `Rating` gives it.
class IRatingService : public IService {};

}  // namespace QSDK
