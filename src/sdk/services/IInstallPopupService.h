#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the install pop-up service, as the facade `InstallPopup` gives it.
class IInstallPopupService : public IService {};

}  // namespace QSDK
