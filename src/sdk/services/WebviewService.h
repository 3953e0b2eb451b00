#pragma once

#include <optional>
#include <string>
#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Requests.h"
#include "sdk/services/IService.h"
#include "sdk/services/IWebviewService.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// The publisher's web view, through the client layer.
class WebviewService final : public IWebviewService {
 public:
  void Open(const Ref<WebviewParameter>& parameter, WebviewShowDelegate showDelegate, WebviewExitDelegate exitDelegate,
            WebviewCustomParamDelegate customParamDelegate) override;
  void Close() override;
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterWebviewTypes();

}  // namespace QSDK
