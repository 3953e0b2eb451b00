#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the bulletin service, as the facade `Bulletin` gives it.
class IBulletinService : public IService {};

}  // namespace QSDK
