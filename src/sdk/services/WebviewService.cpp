#include "sdk/services/WebviewService.h"

#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/QSDKProfilerTools.h"

namespace QSDK {

using RXSDK::GLog;

void IWebviewService::Reflect(engine::Class<IWebviewService>& type) {
  type.Method("Open", &IWebviewService::Open).Method("Close", &IWebviewService::Close);
}

void WebviewService::Open(const Ref<WebviewParameter>& parameter, WebviewShowDelegate showDelegate,
                          WebviewExitDelegate exitDelegate, WebviewCustomParamDelegate customParamDelegate) {
  if (!parameter) {
    GLog::LogError("parameter is null.");
    if (showDelegate)
      showDelegate(engine::New<Result>(ErrorCode::WebviewParameterError, "WebviewParameter is null.", ""));
    return;
  }
  QSDKProfilerTools::BeginSample("@dovel WebView Open");
  // All three wrappers always go, so that the client layer always asks for the page that reports exits and data.
  RXSDK::RXSDKMgr::instance().SDK->SdkShowWebViewController(
      parameter,
      [exitDelegate](const Ref<RXSDK::CallbackResult>&) {
        InnerTools::SafeInvoke([exitDelegate] {
          if (exitDelegate) {
            exitDelegate();
          } else {
            GLog::LogInfo("webviewExitDelegate is null.");
          }
        });
      },
      [showDelegate](const Ref<RXSDK::CallbackResult>& reply) {
        QSDKProfilerTools::EndSample();
        InnerTools::SafeInvoke([showDelegate, reply] {
          if (showDelegate) showDelegate(InnerTools::ConvertToResult(*reply));
        });
      },
      [customParamDelegate](const Ref<RXSDK::OnWebViewCustomParamResult>& reply) {
        if (customParamDelegate) {
          customParamDelegate(reply->data);
        } else {
          GLog::LogInfo("webviewCustomParamDelegate is null.");
        }
      });
}

void WebviewService::Close() {
  QSDKProfilerTools::BeginSample("@dovel WebView close");
  RXSDK::RXSDKMgr::instance().SDK->SdkCloseWebView();
  QSDKProfilerTools::EndSample();
}

void RegisterWebviewTypes() {
  using engine::Register;
  Register<IWebviewService, IService>("QSDK.IWebviewService").Interface();
  Register<WebviewService, IWebviewService>("QSDK.WebviewService");
}

}  // namespace QSDK
