#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the activity box service, as the facade `Helvarin` gives it.
class IHelvarinService : public IService {};

}  // namespace QSDK
