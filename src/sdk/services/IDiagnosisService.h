#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the network diagnosis service, which no class implements, as the facade `Diagnosis` gives it.
class IDiagnosisService : public IService {};

}  // namespace QSDK
