/*
 * Sends the registration message from the base constructor, before the derived constructor's body
 * runs.
 */
#include "sdk/client/Modules.h"

#include "sdk/bridge/Sparlink.h"

namespace RXSDK {

SdkModule::SdkModule(std::string_view registration) { SparlinkLib::Sparlink::Call(registration); }

}  // namespace RXSDK
