#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the report service, as the facade `Report` gives it.
class IReportService : public IService {};

}  // namespace QSDK
