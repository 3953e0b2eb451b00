#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the app service, as the facade `App` gives it.
class IAppService : public IService {};

}  // namespace QSDK
