/*
 * Shows the rating prompt through the client layer's rating module, either as the default view
 * with given texts or as the caller's custom view. Both routes use the same module method and
 * differ in which of its two event slots gets the caller's delegate. Clicks in a custom view come
 * back through CustomPraiseViewHandler, which passes them to the same module.
 */
#include "sdk/services/RatingService.h"

#include "sdk/client/GLog.h"
#include "sdk/client/Modules.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/InnerTools.h"

namespace QSDK {

using engine::Ref;

namespace {

// Looked up again on each use, so no pointer to the module is kept here; the manager must already
// have its module, since the result is dereferenced.
RXSDK::BaseRatingSDK& Module() { return *RXSDK::RXRatingMgr::instance().SDK(); }

/// Each event, read as a result, goes to the delegate under the guard.
RXSDK::BaseRatingSDK::EventAction Delivering(engine::Action<Ref<Result>> callback) {
  // The closure owns a copy of the callback, so it can still run after the Show method has
  // returned.
  return [callback](const engine::Value& event) {
    const Ref<RXSDK::CallbackResult> record = RXSDK::SdkUtil::ReadRecord<RXSDK::CallbackResult>(event);
    const Ref<Result> result = InnerTools::ConvertToResult(*record);
    InnerTools::SafeInvoke([callback, result] { callback(result); });
  };
}

}  // namespace

void DefaultPraiseViewElement::Reflect(engine::Class<DefaultPraiseViewElement>& type) {
  type.Field("Title", &DefaultPraiseViewElement::Title)
      .Field("SecondTitle", &DefaultPraiseViewElement::SecondTitle)
      .Field("PositiveButtonText", &DefaultPraiseViewElement::PositiveButtonText)
      .Field("NegativeButtonText", &DefaultPraiseViewElement::NegativeButtonText);
}

void CustomPraiseViewHandler::OnFeedbackButtonClicked() { Module().CPUIFeedbackClick(); }
void CustomPraiseViewHandler::OnCancelButtonClicked() { Module().CPUICancelClick(); }
void CustomPraiseViewHandler::OnPraiseButtonClicked() { Module().CPUIPraiseClick(); }

void IRatingService::Reflect(engine::Class<IRatingService>& type) {
  type.Method("ShowDefaultPraiseView", &IRatingService::ShowDefaultPraiseView)
      .Method("ShowCustomPraiseView", &IRatingService::ShowCustomPraiseView)
      .Method("GetCustomPraiseViewHandler", &IRatingService::GetCustomPraiseViewHandler);
}

void RatingService::ShowDefaultPraiseView(const Ref<DefaultPraiseViewElement>& element, ClickFeedbackDelegate callback,
                                          bool isServeJudge) {
  // Only a reminder in the log: the call goes on with the flag unchanged.
  if (isServeJudge) RXSDK::GLog::LogDebug("Please confirm that the publisher has been configured with UG services");
  // The first slot is filled and the second left empty, the reverse of ShowCustomPraiseView. The
  // element must be set, as its four texts are read here.
  Module().ShowPraiseView(Delivering(std::move(callback)), {}, isServeJudge, element->Title, element->SecondTitle,
                          element->PositiveButtonText, element->NegativeButtonText);
}

void RatingService::ShowCustomPraiseView(OnShowCustomViewDelegate callback, bool isServeJudge) {
  Module().ShowPraiseView({}, Delivering(std::move(callback)), isServeJudge, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt);
}

void RegisterRatingTypes() {
  using engine::Register;
  Register<DefaultPraiseViewElement, engine::Record>("QSDK.DefaultPraiseViewElement");
  Register<ICustomPraiseViewHandler>("QSDK.ICustomPraiseViewHandler")
      .Interface()
      .Method("OnFeedbackButtonClicked", &ICustomPraiseViewHandler::OnFeedbackButtonClicked)
      .Method("OnCancelButtonClicked", &ICustomPraiseViewHandler::OnCancelButtonClicked)
      .Method("OnPraiseButtonClicked", &ICustomPraiseViewHandler::OnPraiseButtonClicked);
  // Scripts cannot build a handler; they get the service's own one from
  // GetCustomPraiseViewHandler.
  Register<CustomPraiseViewHandler, ICustomPraiseViewHandler>("QSDK.CustomPraiseViewHandler").NotConstructible();
  Register<IRatingService, IService>("QSDK.IRatingService").Interface();
  Register<RatingService, IRatingService>("QSDK.RatingService");
}

}  // namespace QSDK
