#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the privacy service, as the facade `Privacy` gives it.
class IPrivacyService : public IService {};

}  // namespace QSDK
