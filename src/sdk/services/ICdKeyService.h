/*
 * Declares gift-code redemption for one role on one server; the call itself returns nothing, and
 * its Result comes through the callback.
 */
#pragma once

#include "engine/base/Callback.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

using CdKeyDelegate = engine::Action<Ref<Result>>;

/// Redeems gift codes.
class ICdKeyService : public IService {
 public:
  static void Reflect(engine::Class<ICdKeyService>& type);

  virtual void RedeemGift(const Text& roleId, int32_t serverId, const Text& cdKey, CdKeyDelegate callback) = 0;
};

}  // namespace QSDK
