/*
 * Connects callers to the native user agreement screens over the Sparlink bridge. Each request
 * that expects a later answer makes its own ProtocolCallbackHandler, sets the one action it needs
 * and points OnSuccess at the matching decoding method. The two panels answer on separate result
 * names, so their handlers must be listening before the call is made; the address request carries
 * its handler with the call instead. Answers travel as JSON to OnSuccess, become a record there
 * and end in the caller's callback.
 */
#include "sdk/services/ProtocolService.h"

#include "engine/base/Json.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/JsonText.h"

namespace QSDK {
namespace {

using RXSDK::SdkUtil;
using SparlinkLib::LogUtils;
using SparlinkLib::Sparlink;

/// The guarded call of a caller's callback without arguments.
engine::Action<> Guarded(const engine::Action<>& callback, std::string_view name) {
  // The name is copied into a string because the returned action can outlive the text that the
  // view points to. The callback is copied for the same reason.
  return [callback, name = std::string(name)] {
    InnerTools::SafeInvoke(
        [callback] {
          // An empty callback is allowed and simply does nothing, so the callers of Guarded need
          // no check of their own.
          if (callback) callback();
        },
        false, engine::New<Closure>()->With(name, callback));
  };
}

}  // namespace

// An absent text prints like an empty one. With code 0 and no texts the result is {code=0,
// message='', userAgreementUrl='', privacyPolicy=''}.
std::string ProtocolAddressResult::ToString() const {
  return "{code=" + std::to_string(code) + ", message='" + message.value_or("") + "', userAgreementUrl='" +
         userAgreementUrl.value_or("") + "', privacyPolicy='" + privacyPolicy.value_or("") + "'}";
}

ProtocolService::ProtocolService() { Sparlink::Call(Init); }

// Uses the synchronous call because the answer is the return value; the other requests here
// deliver theirs through a handler or expect none.
bool ProtocolService::IsProtocolUpdated() {
  const Value answer = Sparlink::CallSync(SDKProtocolVersion);
  return AnswerFlag(answer);
}

void ProtocolService::SetUserHasAgreedProtocolsUpdate() {
  LogUtils::D("Sdk -- Host -- SetUserHasAgreedProtocolsUpdate");
  // Sent without a handler, so the caller gets no confirmation.
  Sparlink::Call(SDKSetUserHasAgreedProtocolsUpdate);
}

void ProtocolService::ShowLicenseUpdateGuide(LicenseUpdateAgreedDelegate callback) {
  auto handler = engine::New<ProtocolCallbackHandler>();
  // Wrapped before it goes into the handler, so the bridge's thread of calls runs the caller's
  // code only through SafeInvoke.
  const engine::Action<> agreed = Guarded(callback, "callback");
  // Every answer reaches the callback, whatever it says of the agreement.
  handler->protocolUpdateWithUIResult = [agreed](const Ref<ProtocolUpdateWithUIResult>&) { agreed(); };
  // OnSuccess is stored inside the handler itself, so it holds a raw pointer. Capturing the Ref
  // would make the handler own itself, and it would never be freed.
  handler->OnSuccess = [raw = handler.Get()](const Value& json) { raw->OnProtocolUpdateWithUICallBack(json); };
  // The result name and the request name differ in more than the ending:
  // SDKshowLicenseUpdateGuideResult has a small "s" after SDK. Listening has to come first so that
  // the answer is not missed.
  Sparlink::Listen(SDKshowLicenseUpdateGuideResult, handler);
  Sparlink::Call(SDKShowLicenseUpdateGuide);
}

void ProtocolService::ShowLicense(PanelClosedDelegate panelClosedCallback) {
  LogUtils::D("Sdk -- Host -- SdkShowLicense");
  auto handler = engine::New<ProtocolCallbackHandler>();
  const engine::Action<> closed = Guarded(panelClosedCallback, "panelClosedCallback");
  // Closing the panel carries no data of interest, so the record is dropped and the callback takes
  // no arguments.
  handler->panelClosedResult = [closed](const Ref<RXSDK::CallbackResult>&) { closed(); };
  handler->OnSuccess = [raw = handler.Get()](const Value& json) { raw->OnPanelClosedCallBack(json); };
  // As with the update guide, the handler must be in place before the panel can be shown and
  // closed.
  Sparlink::Listen(SDKManagementPanelClosedResult, handler);
  Sparlink::Call(SDKShowLicensePanel);
}

void ProtocolService::SdkProtocolAddress(engine::Action<Ref<ProtocolAddressResult>> callback) {
  LogUtils::D("Sdk -- Host -- SdkProtocolAddress");
  auto handler = engine::New<ProtocolCallbackHandler>();
  // Here the caller receives the decoded record itself, so the delegate is moved in as it is and
  // not wrapped by Guarded, which fits only callbacks without arguments.
  handler->protocolAddressCallBack = std::move(callback);
  handler->OnSuccess = [raw = handler.Get()](const Value& json) { raw->OnProtocolAddressCallBack(json); };
  // The handler goes along with this one call, so no result name and no Listen are needed. The
  // braces stand for a call without parameters.
  Sparlink::Call(SDKProtocolAddress, {}, handler);
}

void ProtocolCallbackHandler::OnPanelClosedCallBack(const Value& json) {
  // The check spares writing the JSON out as text when debug logging is off.
  if (LogUtils::IsDebug()) LogUtils::D("OnPanelClosedCallBack:" + engine::WriteJson(json));
  // The record is read even though ShowLicense ignores it, because the action's type requires one.
  SdkUtil::InvokeAction(panelClosedResult, SdkUtil::ReadRecord<RXSDK::CallbackResult>(json));
}

void ProtocolCallbackHandler::OnProtocolAddressCallBack(const Value& json) {
  LogUtils::D("OnProtocolAddressCallBack --- ");
  // Decodes into the record type of its own action; pairing OnSuccess with the wrong method would
  // call an action that was never set.
  SdkUtil::InvokeAction(protocolAddressCallBack, SdkUtil::ReadRecord<ProtocolAddressResult>(json));
}

void ProtocolCallbackHandler::OnProtocolUpdateWithUICallBack(const Value& json) {
  LogUtils::D("OnProtocolUpdateWithUICallBack --- ");
  // Reached through the OnSuccess that ShowLicenseUpdateGuide sets. The decoded hasAgree is passed
  // along, but the action set there does not look at it.
  SdkUtil::InvokeAction(protocolUpdateWithUIResult, SdkUtil::ReadRecord<ProtocolUpdateWithUIResult>(json));
}

void IProtocolService::Reflect(engine::Class<IProtocolService>& type) {
  type.Interface()
      .Field("ProtocolAgreedEvent", &IProtocolService::ProtocolAgreedEvent)
      .Method("IsProtocolUpdated", &IProtocolService::IsProtocolUpdated)
      .Method("SetUserHasAgreedProtocolsUpdate", &IProtocolService::SetUserHasAgreedProtocolsUpdate)
      .Method("ShowLicenseUpdateGuide", &IProtocolService::ShowLicenseUpdateGuide)
      .Method("ShowLicense", &IProtocolService::ShowLicense)
      .Method("SdkProtocolAddress", &IProtocolService::SdkProtocolAddress);
}

void ProtocolService::Reflect(engine::Class<ProtocolService>& type) {
  type.Constant("SDKManagementPanelClosedResult", SDKManagementPanelClosedResult)
      .Constant("SDKshowLicenseUpdateGuideResult", SDKshowLicenseUpdateGuideResult)
      .Constant("SDKShowLicensePanel", SDKShowLicensePanel)
      .Constant("SDKProtocolVersion", SDKProtocolVersion)
      .Constant("SDKSetUserHasAgreedProtocolsUpdate", SDKSetUserHasAgreedProtocolsUpdate)
      .Constant("SDKShowLicenseUpdateGuide", SDKShowLicenseUpdateGuide)
      .Constant("SDKProtocolAddress", SDKProtocolAddress)
      .Constant("Init", Init);
}

void ProtocolCallbackHandler::Reflect(engine::Class<ProtocolCallbackHandler>& type) {
  type.Field("panelClosedResult", &ProtocolCallbackHandler::panelClosedResult)
      .Field("protocolAddressCallBack", &ProtocolCallbackHandler::protocolAddressCallBack)
      .Field("protocolUpdateWithUIResult", &ProtocolCallbackHandler::protocolUpdateWithUIResult)
      .Method("OnPanelClosedCallBack", &ProtocolCallbackHandler::OnPanelClosedCallBack)
      .Method("OnProtocolAddressCallBack", &ProtocolCallbackHandler::OnProtocolAddressCallBack)
      .Method("OnProtocolUpdateWithUICallBack", &ProtocolCallbackHandler::OnProtocolUpdateWithUICallBack);
}

void RegisterProtocolTypes() {
  using engine::Register;
  // ToString is registered along with the fields, so it can be called through reflection too.
  Register<ProtocolAddressResult, RXSDK::CallbackResult>("QSDK.ProtocolAddressResult")
      .Field("userAgreementUrl", &ProtocolAddressResult::userAgreementUrl)
      .Field("privacyPolicy", &ProtocolAddressResult::privacyPolicy)
      .Method("ToString", &ProtocolAddressResult::ToString);
  Register<ProtocolUpdateWithUIResult, RXSDK::CallbackResult>("QSDK.ProtocolUpdateWithUIResult")
      .Field("hasAgree", &ProtocolUpdateWithUIResult::hasAgree);
  Register<IProtocolService, IService>("QSDK.IProtocolService");
  Register<ProtocolService, IProtocolService>("QSDK.ProtocolService");
  Register<ProtocolCallbackHandler, SparlinkLib::BridgeCallBack>("QSDK.ProtocolCallbackHandler");
}

}  // namespace QSDK
