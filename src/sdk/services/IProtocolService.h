#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the user agreement service, reached through the compliance bundle.
class IProtocolService : public IService {};

}  // namespace QSDK
