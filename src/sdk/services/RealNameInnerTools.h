#pragma once

#include "engine/reflect/Class.h"
#include "sdk/client/Records.h"
#include "sdk/services/RealNameTypes.h"

namespace QSDK {

/// The real-name records made from the client layer's replies.
class RealNameInnerTools {
 public:
  static void Reflect(engine::Class<RealNameInnerTools>& type);

  static Ref<RealNameState> Convert(const RXSDK::VerifiedResult& reply);
  static Ref<RealNameInfo> Convert(const RXSDK::RealNameResultRet& reply);
  /// The level is kept from Low to High; any other is Default.
  static Ref<RealNameAuthResult> Convert(const RXSDK::RealNameAuthRet& reply);
};

}  // namespace QSDK
