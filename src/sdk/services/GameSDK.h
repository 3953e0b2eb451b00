#pragma once

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/services/Result.h"

namespace QSDK {

using InitializeDelegate = engine::Action<Ref<Result>>;

/// Starts the typed SDK.
class IQSDK : public engine::Object {
 public:
  virtual void Initialize(InitializeDelegate callback) = 0;
};

/// Starts the client layer ("requestSDKInit" and its registrations) and, once it has started, the anti-addiction
/// service, whose status listener must be in place from then on. The callback gets the start's result, also a
/// failure or a time-out. Each call starts again.
class QSDKInner final : public IQSDK {
 public:
  void Initialize(InitializeDelegate callback) override;
};

/// The entry point of the typed SDK.
class GameSDK {
 public:
  static void Reflect(engine::Class<GameSDK>& type);

  static IQSDK& Instance();
};

}  // namespace QSDK
