/*
 * Sends a gift code with its role and server to the client layer, then converts the reply, logs it
 * and hands it to the caller's delegate.
 */
#include "sdk/services/CdKeyService.h"

#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/InnerTools.h"

namespace QSDK {
namespace {

using RXSDK::GLog;

/// What the log shows of a gift code, which is as good as money.
constexpr std::string_view kMaskedCode = "***";

}  // namespace

Ref<Result> CdKeyInnerTools::ConvertCdKeyError(const RXSDK::CallbackResult& result) {
  return InnerTools::ConvertToResult(result);
}

// The SDK reference is read once, so it has to be set in RXSDKMgr before this service is made.
CdKeyService::CdKeyService() : _sdk(RXSDK::RXSDKMgr::instance().SDK) {}

void CdKeyService::RedeemGift(const Text& roleId, int32_t serverId, const Text& cdKey, CdKeyDelegate callback) {
  // The mask takes the place of cdKey in this line; the real code goes only into the request
  // below.
  GLog::LogInfoFormat("ExchangeGift ,roleId:{0} ,serverId:{1} ,cdKey:{2}",
                      {roleId.value_or(""), std::to_string(serverId), std::string(kMaskedCode)});
  // The server id travels as decimal text, so 7 is sent as "7".
  _sdk->SdkGetCDKeyInfo(roleId, std::to_string(serverId), cdKey, [callback](const Ref<RXSDK::CallbackResult>& reply) {
    const Ref<Result> result = CdKeyInnerTools::ConvertCdKeyError(*reply);
    // Logged ahead of the delegate check, so the outcome is on record even when nobody receives
    // it.
    GLog::LogInfo("Perform CdKeyDelegate, Result====" + result->ToString());
    if (!callback) {
      GLog::LogWarning("CdKeyDelegate is null");
      return;
    }
    InnerTools::Guard([&] { callback(result); });
  });
}

void ICdKeyService::Reflect(engine::Class<ICdKeyService>& type) {
  type.Method("RedeemGift", &ICdKeyService::RedeemGift);
}

void CdKeyService::Reflect(engine::Class<CdKeyService>& type) { type.Field("_sdk", &CdKeyService::_sdk); }

void RegisterCdKeyTypes() {
  engine::Register<ICdKeyService, IService>("QSDK.ICdKeyService").Interface();
  engine::Register<CdKeyInnerTools>("QSDK.CdKeyInnerTools")
      .Static("ConvertCdKeyError", &CdKeyInnerTools::ConvertCdKeyError);
  engine::Register<CdKeyService, ICdKeyService>("QSDK.CdKeyService");
}

}  // namespace QSDK
