#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/services/IService.h"
#include "sdk/services/RealNameTypes.h"

namespace QSDK {

/// The real-name service, as the facade `RealName` gives it: whether the device's user is verified, the verified
/// identity, and verification with the publisher's panel. Nothing is kept; every question goes to the Android side.
class IRealNameService : public IService {
 public:
  static void Reflect(engine::Class<IRealNameService>& type);

  virtual void FetchRealNameState(FetchRealNameStateDelegate callback) = 0;
  engine::Event<Ref<Result>, Ref<RealNameAuthResult>> RealNameAuthEvent;
  virtual void FetchRealNameInfo(FetchRealNameInfoDelegate callback) = 0;
  /// The callback gets every later verification event until another call replaces it.
  virtual void ComplianceRealNameAuth(ComplianceRealNameAuthResultDelegate realNameResultCallback) = 0;
  /// Verifies with the panel unless the device is verified already; the outcome is RealNameAuthEvent.
  virtual void AuthRealNameWithUI(RealNameAuthType authType) = 0;
};

}  // namespace QSDK
