#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "sdk/services/IRoleService.h"
#include "sdk/services/IService.h"
#include "sdk/services/PayRecords.h"
#include "sdk/services/Result.h"

namespace QSDK {

using PayRequestProductDelegate = engine::Action<Ref<Result>, ListOrNone<Product>, ListOrNone<ProductAccumulation>>;
using PayPaymentDelegate = engine::Action<Ref<Result>, Text, Text>;

/// The products on sale on a server, and purchases through the publisher's payment flow. Both need a login: without
/// an SDK open id they answer at once with PayServerFailed.
class IPayService : public IService {
 public:
  static void Reflect(engine::Class<IPayService>& type);

  /// `doLocalize` is not used.
  virtual void RequestProduct(const Text& serverID, const Text& roleID, bool doLocalize,
                              PayRequestProductDelegate callback) = 0;
  /// The callback gets the order and product ids. The answer arrives at the latest purchase's callback.
  virtual void Pay(const Text& productID, GoodsType goodsType, const Text& serverID,
                   const Ref<RoleInfoForPay>& roleInfo, const Text& extraInfo, PayPaymentDelegate callback) = 0;
};

}  // namespace QSDK
