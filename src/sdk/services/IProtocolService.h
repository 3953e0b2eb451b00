#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Records.h"
#include "sdk/services/IService.h"

namespace QSDK {

using LicenseUpdateAgreedDelegate = engine::Action<>;
using PanelClosedDelegate = engine::Action<>;
using ProtocolAgreedEventHandler = engine::Action<>;

/// The user agreement and privacy policy's addresses, as a reply gives them.
class ProtocolAddressResult : public RXSDK::CallbackResult {
 public:
  std::string ToString() const override;
  RXSDK::Text userAgreementUrl;
  RXSDK::Text privacyPolicy;
};

class ProtocolUpdateWithUIResult : public RXSDK::CallbackResult {
 public:
  bool hasAgree = false;
};

/// The user agreement service, reached through the compliance bundle's `Protocol`: the agreement panel, the guide to
/// an updated agreement, and the addresses of the agreement and the policy.
class IProtocolService : public IService {
 public:
  static void Reflect(engine::Class<IProtocolService>& type);

  /// Nothing raises it.
  engine::Event<> ProtocolAgreedEvent;
  virtual bool IsProtocolUpdated() = 0;
  virtual void SetUserHasAgreedProtocolsUpdate() = 0;
  /// The callback runs on every answer of the guide, whether the player agreed or not.
  virtual void ShowLicenseUpdateGuide(LicenseUpdateAgreedDelegate callback) = 0;
  virtual void ShowLicense(PanelClosedDelegate panelClosedCallback) = 0;
  virtual void SdkProtocolAddress(engine::Action<Ref<ProtocolAddressResult>> callback) = 0;
};

}  // namespace QSDK
