#pragma once

#include "sdk/client/MainSDK.h"
#include "sdk/services/ICdKeyService.h"

namespace QSDK {

class CdKeyService final : public ICdKeyService {
 public:
  static void Reflect(engine::Class<CdKeyService>& type);

  CdKeyService();

  /// The log line shows the gift code masked.
  void RedeemGift(const Text& roleId, int32_t serverId, const Text& cdKey, CdKeyDelegate callback) override;

  Ref<RXSDK::MainSDK> _sdk;
};

void RegisterCdKeyTypes();

struct CdKeyInnerTools {
  /// All five fields of the reply.
  static Ref<Result> ConvertCdKeyError(const RXSDK::CallbackResult& result);
};

}  // namespace QSDK
