#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the deep link service, as the facade `DeepLink` gives it.
class IDeepLinkService : public IService {};

}  // namespace QSDK
