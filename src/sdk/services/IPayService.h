#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the payment service, as the facade `Pay` gives it.
class IPayService : public IService {};

}  // namespace QSDK
