#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Records.h"

/// Device questions that go to the client layer directly.
class RXSDKGameData {
 public:
  static void Reflect(engine::Class<RXSDKGameData>& type);

  /// The reply reaches the callback as it came.
  static void SdkDeviceIsEmulator(engine::Action<engine::Ref<RXSDK::EmulatorResult>> callBack);
  /// "" when the Android side does not answer.
  static std::string GetDid();
};
