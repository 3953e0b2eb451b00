#pragma once

#include "sdk/client/MainSDK.h"
#include "sdk/services/IPayService.h"

namespace QSDK {

class PayService final : public IPayService {
 public:
  static void Reflect(engine::Class<PayService>& type);

  PayService();

  void RequestProduct(const Text& serverID, const Text& roleID, bool doLocalize,
                      PayRequestProductDelegate callback) override;
  void Pay(const Text& productID, GoodsType goodsType, const Text& serverID, const Ref<RoleInfoForPay>& roleInfo,
           const Text& extraInfo, PayPaymentDelegate callback) override;

  Ref<RXSDK::MainSDK> qsdk;
};

/// The payment service's conversions of client-layer records; a null list gives an empty one.
struct PayInnerTools {
  static ProductStatus ConvertProductStatus(int32_t status);
  /// 1 to 4, else UnknownGoodsType.
  static GoodsType ConvertGoodsType(int32_t goodsType);
  static std::vector<Ref<Product>> Convert(const std::vector<Ref<RXSDK::RXProductModel>>& products);
  static std::vector<Ref<ProductAccumulation>> Convert(
      const std::vector<Ref<RXSDK::RXProductAccumulation>>& accumulations);
};

/// Registers the service, its records and enumerations.
void RegisterPayTypes();

}  // namespace QSDK
