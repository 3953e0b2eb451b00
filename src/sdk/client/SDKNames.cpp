#include "sdk/client/SDKNames.h"

namespace RXSDK {

#define RX_SDK_NAME_DECLARATION(name, value) .Constant(#name, value)

void SDKMethodName::Reflect(engine::Class<SDKMethodName>& type) { type RX_SDK_METHOD_NAMES(RX_SDK_NAME_DECLARATION); }

void SDKResultName::Reflect(engine::Class<SDKResultName>& type) { type RX_SDK_RESULT_NAMES(RX_SDK_NAME_DECLARATION); }

#undef RX_SDK_NAME_DECLARATION

}  // namespace RXSDK
