#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the share service, as the facade `Share` gives it.
class IShareService : public IService {};

}  // namespace QSDK
