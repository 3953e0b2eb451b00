#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/services/IDeepLinkService.h"

/// Answers the deep links that opened the app, through the typed deep link service: a link found on the clipboard
/// asks for a clipboard check, any other for attribution.
class RXSDKDeepLink : public engine::Object {
 public:
  static void Reflect(engine::Class<RXSDKDeepLink>& type);

  /// Subscribes, then initialises the service, so that the subscriptions take effect.
  void InitDeepLink();
  void RegisterDeepLinkObserver();
  void UnregisterDeepLinkObserver();
  void HandleParseTarnixEvent(const engine::Ref<QSDK::DeepLinkTarnixInfo>& info);
  void HandleAttributionEvent(const engine::Ref<QSDK::DeepLinkAttributionInfo>&) {}
  /// Nothing: the callback is never called.
  static void GetInvitation(const std::optional<std::string>&, const engine::Action<std::string>&) {}

  std::string invitationCode;
};
