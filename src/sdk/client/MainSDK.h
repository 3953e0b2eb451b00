#pragma once

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"

namespace RXSDK {

/// The object through which every operation of the publisher SDK goes; RXSDKMgr owns the one instance.
class MainSDK : public engine::Object {
 public:
  static void Reflect(engine::Class<MainSDK>& type);
};

}  // namespace RXSDK
