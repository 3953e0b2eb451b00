#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the distribution channel's service, as the facade `Channel` gives it.
class IChannelService : public IService {};

}  // namespace QSDK
