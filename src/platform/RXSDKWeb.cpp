/*
 * Opens web pages and the rating dialog for the scripts by passing their arguments to the web view
 * and rating services and turning the services' answers into script callbacks. Both functions use
 * the service and the callback without a check, so both must be there.
 */
#include "platform/RXSDKWeb.h"

#include "engine/base/Log.h"
#include "framework/log/Logger.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IRatingService.h"
#include "sdk/services/IWebviewService.h"

void RXSDKWeb::Reflect(engine::Class<RXSDKWeb>& type) { type.Static("openWeb", &RXSDKWeb::openWeb); }

void RXSDKWeb::openWeb(const std::optional<std::string>& url, engine::Action<std::string> callback) {
  QSDK::Webview::Service()->Open(
      engine::New<QSDK::WebviewParameter>("", url),
      [](const engine::Ref<QSDK::Result>& result) {
        // Just this one error is reported, and only to the log; the script is not told that the
        // page failed to open.
        if (result->Error == QSDK::ErrorCode::WebviewParameterError) Logger::logError("缺少必传参数，请检查调用");
      },
      [callback] { callback("Webview exit."); }, [](const QSDK::Text&) {});
}

void AppRatingController::Reflect(engine::Class<AppRatingController>& type) {
  type.Static("OnShowDefaultBtnClick", &AppRatingController::OnShowDefaultBtnClick);
}

void AppRatingController::OnShowDefaultBtnClick(const std::optional<std::string>& title,
                                                const std::optional<std::string>& secondTitle,
                                                const std::optional<std::string>& positiveButtonText,
                                                const std::optional<std::string>& negativeButtonText,
                                                engine::Action<int32_t> callBack) {
  // The texts are copied as they come, so one that the script leaves out stays unset in the
  // element.
  auto element = engine::New<QSDK::DefaultPraiseViewElement>();
  element->Title = title;
  element->SecondTitle = secondTitle;
  element->PositiveButtonText = positiveButtonText;
  element->NegativeButtonText = negativeButtonText;
  QSDK::Rating::Service()->ShowDefaultPraiseView(
      element,
      [callBack](const engine::Ref<QSDK::Result>& result) {
        // The script gets the bare code before the log entry is written; the message goes to the
        // log alone, as an empty text when there is none.
        callBack(result->Error);
        engine::Log::Info("callback result: code = " + std::to_string(result->Error) +
                          " message = " + result->Message.value_or(""));
      },
      false);
}
