/*
 * Asks the native side whether the user has agreed to the privacy terms, shows the privacy panel
 * and reports the answer through PrivacyShownEvent. The panel has two routes: with own content it
 * goes over the Sparlink bridge, otherwise through the client SDK. Both routes meet in
 * OnPrivacyAnswer, which raises the event. On the bridge route, PrivacyCallbackHandler first turns
 * the JSON answer into a ShowPrivacyResult.
 */
#include "sdk/services/PrivacyService.h"

#include "sdk/bridge/Sparlink.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/JsonText.h"

namespace QSDK {

using SparlinkLib::Sparlink;

PrivacyService::PrivacyService() { Sparlink::Call(Init); }

bool PrivacyService::HasAgreePrivacy() {
  const Value answer = Sparlink::CallSync(SDKCheckHasAgreePrivacy);
  return AnswerFlag(answer);
}

void PrivacyService::ShowPrivacy(const Text& content) {
  // Tests whether a text is present, not whether it has characters: an empty text still takes the
  // bridge route, and only an absent one goes to the client SDK.
  if (content) {
    auto handler = engine::New<PrivacyCallbackHandler>();
    // The lambda uses the service through a raw pointer and may be called long after this method
    // returns, so it is tied to the service's life by WhileAlive.
    handler->showPrivacyCallBack =
        engine::WhileAlive(this, [this](const Ref<ShowPrivacyResult>& result) { OnPrivacyAnswer(result->hasAgree); });
    // Listening comes before the call, so an answer that arrives quickly still finds its handler.
    Sparlink::Listen(SDKShowPrivacyResult, handler);
    Sparlink::Call(SDKShowPrivacyWithContent, Value::Map({{"content", *content}}));
    return;
  }
  RXSDK::RXSDKMgr::instance().SDK->SDKShowPrivacy(engine::WhileAlive(
      this, [this](const Ref<RXSDK::RXShowPrivacyResult>& result) { OnPrivacyAnswer(result->hasAgree); }));
}

void PrivacyService::OnPrivacyAnswer(bool hasAgree) {
  // With no subscriber the answer is dropped; it is not kept for one that subscribes later.
  if (PrivacyShownEvent.IsEmpty()) return;
  InnerTools::Guard([&] {
    InnerTools::SafeInvoke([this, hasAgree] { PrivacyShownEvent(hasAgree); }, false,
                           engine::New<Closure>()->With("hasAgree", hasAgree));
  });
}

PrivacyCallbackHandler::PrivacyCallbackHandler() {
  // Capturing the raw pointer is enough while the action stays a member of this same object. A Ref
  // here would make the handler keep itself alive.
  OnSuccess = [this](const Value& json) { OnShowPrivacyCallBack(json); };
}

void PrivacyCallbackHandler::OnShowPrivacyCallBack(const Value& json) {
  // The JSON is read into a record first, so whoever set showPrivacyCallBack never deals with raw
  // values.
  RXSDK::SdkUtil::InvokeAction(showPrivacyCallBack, RXSDK::SdkUtil::ReadRecord<ShowPrivacyResult>(json));
}

void IPrivacyService::Reflect(engine::Class<IPrivacyService>& type) {
  type.Interface()
      .Field("PrivacyShownEvent", &IPrivacyService::PrivacyShownEvent)
      .Property("HasAgreePrivacy", &IPrivacyService::HasAgreePrivacy)
      .Method("ShowPrivacy", &IPrivacyService::ShowPrivacy);
}

void PrivacyService::Reflect(engine::Class<PrivacyService>& type) {
  type.Constant("SDKCheckHasAgreePrivacy", SDKCheckHasAgreePrivacy)
      .Constant("SDKShowPrivacy", SDKShowPrivacy)
      .Constant("SDKShowPrivacyWithContent", SDKShowPrivacyWithContent)
      .Constant("SDKShowPrivacyResult", SDKShowPrivacyResult)
      .Constant("Init", Init);
}

void PrivacyCallbackHandler::Reflect(engine::Class<PrivacyCallbackHandler>& type) {
  type.Field("showPrivacyCallBack", &PrivacyCallbackHandler::showPrivacyCallBack)
      .Method("OnShowPrivacyCallBack", &PrivacyCallbackHandler::OnShowPrivacyCallBack);
}

void RegisterPrivacyTypes() {
  using engine::Register;
  // Registered with CallbackResult as its base, so only the field it adds is listed.
  Register<ShowPrivacyResult, RXSDK::CallbackResult>("QSDK.ShowPrivacyResult")
      .Field("hasAgree", &ShowPrivacyResult::hasAgree);
  Register<IPrivacyService, IService>("QSDK.IPrivacyService");
  Register<PrivacyService, IPrivacyService>("QSDK.PrivacyService");
  Register<PrivacyCallbackHandler, SparlinkLib::BridgeCallBack>("QSDK.PrivacyCallbackHandler");
}

}  // namespace QSDK
