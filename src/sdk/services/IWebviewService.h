#pragma once

#include <optional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Requests.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

using RXSDK::WebviewParameter;
using WebOrientation = RXSDK::WebviewParameter::WebOrientation;

using WebviewShowDelegate = engine::Action<Ref<Result>>;
using WebviewExitDelegate = engine::Action<>;
using WebviewCustomParamDelegate = engine::Action<Text>;

class IWebviewService : public IService {
 public:
  static void Reflect(engine::Class<IWebviewService>& type);

  /// Shows the page. The show delegate hears once (a time-out is -321); the exit and custom-parameter delegates
  /// hear every such event until a later Open takes them over. A null parameter answers -149902 at once.
  virtual void Open(const Ref<WebviewParameter>& parameter, WebviewShowDelegate showDelegate,
                    WebviewExitDelegate exitDelegate, WebviewCustomParamDelegate customParamDelegate) = 0;
  virtual void Close() = 0;
};

}  // namespace QSDK
