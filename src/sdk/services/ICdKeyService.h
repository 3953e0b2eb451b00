#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the gift code service, as the facade `CdKey` gives it.
class ICdKeyService : public IService {};

}  // namespace QSDK
