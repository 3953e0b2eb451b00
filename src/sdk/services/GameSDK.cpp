/*
 * Starts the client layer, takes reply code 0 as success and passes the converted reply to the
 * caller. C++ and scripts reach the same QSDKInner singleton through GameSDK.
 */
#include "sdk/services/GameSDK.h"

#include "engine/base/Singleton.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IAntiAddictionService.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/Versions.h"

namespace QSDK {

void QSDKInner::Initialize(InitializeDelegate callback) {
  RXSDK::GLog::LogInfo(std::string("Host SDK Version: ") + std::string(VersionCode::HostVersion));
  RXSDK::SdkUtil::IsFromHost3 = true;
  RXSDK::RXSDKMgr::instance().SDK->SdkInit([callback](const Ref<RXSDK::CallbackResult>& reply) {
    if (reply->code == 0) {
      // The returned Ref is dropped: the lookup is made for its effect, before the caller's
      // callback runs.
      AntiAddiction::Service();
    } else {
      RXSDK::GLog::LogError("SDKInit failed, errorCode is:" + std::to_string(reply->code));
    }
    // Runs for zero and nonzero codes alike; an empty callback is skipped.
    if (callback) callback(InnerTools::ConvertToResult(*reply));
  });
}

IQSDK& GameSDK::Instance() { return engine::Singleton<QSDKInner>(); }

void GameSDK::Reflect(engine::Class<GameSDK>& type) {
  type.StaticProperty("Instance", [] { return Ref<IQSDK>(&Instance()); });
}

}  // namespace QSDK
