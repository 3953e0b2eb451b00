/*
 * Connects this object to the two events of the deep link service and answers parsed links.
 * InitDeepLink subscribes and starts the service; each parsed link then comes to
 * HandleParseTarnixEvent, which asks the service for the next step.
 */
#include "platform/RXSDKDeepLink.h"

#include "sdk/services/Facades.h"

void RXSDKDeepLink::Reflect(engine::Class<RXSDKDeepLink>& type) {
  type.Field("invitationCode", &RXSDKDeepLink::invitationCode)
      .Method("InitDeepLink", &RXSDKDeepLink::InitDeepLink)
      .Method("RegisterDeepLinkObserver", &RXSDKDeepLink::RegisterDeepLinkObserver)
      .Method("UnregisterDeepLinkObserver", &RXSDKDeepLink::UnregisterDeepLinkObserver)
      .Method("HandleParseTarnixEvent", &RXSDKDeepLink::HandleParseTarnixEvent)
      .Method("HandleAttributionEvent", &RXSDKDeepLink::HandleAttributionEvent)
      .Static("GetInvitation", &RXSDKDeepLink::GetInvitation);
}

void RXSDKDeepLink::InitDeepLink() {
  RegisterDeepLinkObserver();
  QSDK::DeepLink::Service()->Initialize();
}

void RXSDKDeepLink::RegisterDeepLinkObserver() {
  const engine::Ref<QSDK::IDeepLinkService> service = QSDK::DeepLink::Service();
  service->ParseTarnixEvent.Add({this, &RXSDKDeepLink::HandleParseTarnixEvent});
  service->AttributionEvent.Add({this, &RXSDKDeepLink::HandleAttributionEvent});
}

// Names the same object and method pairs as RegisterDeepLinkObserver. A handler added there needs
// its removal here, or it stays subscribed.
void RXSDKDeepLink::UnregisterDeepLinkObserver() {
  const engine::Ref<QSDK::IDeepLinkService> service = QSDK::DeepLink::Service();
  service->ParseTarnixEvent.Remove({this, &RXSDKDeepLink::HandleParseTarnixEvent});
  service->AttributionEvent.Remove({this, &RXSDKDeepLink::HandleAttributionEvent});
}

// The service is fetched anew here, since no reference to it is kept in the object. A source type
// added later takes the attribution branch unless it gets a case of its own.
void RXSDKDeepLink::HandleParseTarnixEvent(const engine::Ref<QSDK::DeepLinkTarnixInfo>& info) {
  if (info->SourceType == QSDK::DeepLinkSourceType::Clipboard) {
    QSDK::DeepLink::Service()->CheckClipboard();
  } else {
    QSDK::DeepLink::Service()->DoAttribution();
  }
}
