/*
 * Passes device questions to the SDK object held by the RXSDKMgr instance, handing the emulator
 * callback on by move and returning the device id directly.
 */
#include "platform/RXSDKGameData.h"

#include "sdk/client/RXSDKMgr.h"

void RXSDKGameData::Reflect(engine::Class<RXSDKGameData>& type) {
  type.Static("SdkDeviceIsEmulator", &RXSDKGameData::SdkDeviceIsEmulator).Static("GetDid", &RXSDKGameData::GetDid);
}

void RXSDKGameData::SdkDeviceIsEmulator(engine::Action<engine::Ref<RXSDK::EmulatorResult>> callBack) {
  RXSDK::RXSDKMgr::instance().SDK->SdkDeviceIsEmulator(std::move(callBack));
}

std::string RXSDKGameData::GetDid() { return RXSDK::RXSDKMgr::instance().SDK->SdkGetDeviceId(); }
