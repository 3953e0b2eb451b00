#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the web view service, as the facade `Webview` gives it.
class IWebviewService : public IService {};

}  // namespace QSDK
