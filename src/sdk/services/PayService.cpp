/*
 * Carries product requests and payments from the caller to the client SDK and brings the replies
 * back as the service's own records. Both operations first need an open id from the login record;
 * without one they answer at once with a refusal and never reach the SDK. With one, they pass a
 * callback that converts the reply and runs the caller's delegate inside InnerTools::Guard. The
 * registration function makes all payment types known to reflection.
 */
#include "sdk/services/PayService.h"

#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/LoginRecord.h"

namespace QSDK {
namespace {

/// The refusal of a request before a login.
Ref<Result> NoOpenId() { return engine::New<Result>(ErrorCode::PayServerFailed, "open id is null or empty!", ""); }

}  // namespace

// Takes the SDK reference once, so the manager must already hold its SDK when the service is made;
// a later change in the manager is not picked up.
PayService::PayService() : qsdk(RXSDK::RXSDKMgr::instance().SDK) {}

// The unnamed flag is the interface's doLocalize, which has no effect here.
void PayService::RequestProduct(const Text& serverID, const Text& roleID, bool, PayRequestProductDelegate callback) {
  const Text openId = LoginRecord::OpenID();
  // An id that is absent and one that is an empty text are refused alike.
  if (!openId || openId->empty()) {
    // Runs before RequestProduct returns. The lists are absent here, whereas a reply without
    // products gives empty lists, so a caller can tell the two cases apart.
    if (callback) InnerTools::Guard([&] { callback(NoOpenId(), std::nullopt, std::nullopt); });
    return;
  }
  // The delegate is captured by copy because the reply may come after this method has returned.
  qsdk->SdkRequestProduct(openId, serverID, roleID, [callback](const Ref<RXSDK::PayRequestProductResult>& reply) {
    if (!callback) return;
    // A reply may have no product model. The result is still delivered then, with two empty lists.
    const Ref<RXSDK::RXRequestProductsModel>& product = reply->product;
    InnerTools::Guard([&] {
      callback(InnerTools::ConvertToResult(*reply),
               product ? PayInnerTools::Convert(product->products) : std::vector<Ref<Product>>(),
               product ? PayInnerTools::Convert(product->accumulations) : std::vector<Ref<ProductAccumulation>>());
    });
  });
}

void PayService::Pay(const Text& productID, GoodsType goodsType, const Text& serverID,
                     const Ref<RoleInfoForPay>& roleInfo, const Text& extraInfo, PayPaymentDelegate callback) {
  const Text openId = LoginRecord::OpenID();
  if (!openId || openId->empty()) {
    if (callback) InnerTools::Guard([&] { callback(NoOpenId(), std::nullopt, std::nullopt); });
    return;
  }
  // The goods type travels as its number, so SubscriptionGoods is sent as 3. The two empty texts
  // fill parameters for which this service takes no value.
  qsdk->SdkPay(
      openId, productID, serverID, "", roleInfo->RoleID, roleInfo->RoleName, roleInfo->RoleLevel,
      roleInfo->RoleVipLevel, extraInfo, "", static_cast<int32_t>(goodsType),
      [callback](const Ref<RXSDK::PayBuyProductResult>& reply) {
        if (!callback) return;
        // The order and product ids are passed on whatever the result says, so the caller has to
        // look at the result first.
        InnerTools::Guard([&] { callback(InnerTools::ConvertToResult(*reply), reply->orderId, reply->productId); });
      });
}

void IPayService::Reflect(engine::Class<IPayService>& type) {
  type.Method("RequestProduct", &IPayService::RequestProduct).Method("Pay", &IPayService::Pay);
}

void PayService::Reflect(engine::Class<PayService>& type) { type.Field("qsdk", &PayService::qsdk); }

void RegisterPayTypes() {
  engine::Register<IPayService, IService>("QSDK.IPayService").Interface();
  // The strings are the names seen through reflection and are not derived from the enumerators, so
  // a new enumerator must be added here by hand.
  engine::RegisterEnum<GoodsType>("QSDK.GoodsType", {{"UnknownGoodsType", GoodsType::UnknownGoodsType},
                                                     {"RealCurrencyGoods", GoodsType::RealCurrencyGoods},
                                                     {"VirtualCurrencyGoods", GoodsType::VirtualCurrencyGoods},
                                                     {"SubscriptionGoods", GoodsType::SubscriptionGoods},
                                                     {"RewardGoods", GoodsType::RewardGoods}});
  engine::RegisterEnum<ProductStatus>(
      "QSDK.ProductStatus", {{"NotAvailable", ProductStatus::NotAvailable}, {"Available", ProductStatus::Available}});
  engine::Register<GiftType>("QSDK.GiftType");
  engine::Register<ActivityType>("QSDK.ActivityType");
  engine::Register<ProductActivity, engine::Record>("QSDK.ProductActivity");
  engine::Register<Product, engine::Record>("QSDK.Product");
  engine::Register<ProductAccumulationDetail, engine::Record>("QSDK.ProductAccumulationDetail");
  engine::Register<ProductAccumulation, engine::Record>("QSDK.ProductAccumulation");
  engine::Register<ProductPriceInfo, engine::Record>("QSDK.ProductPriceInfo");
  engine::Register<PayInnerTools>("QSDK.PayInnerTools")
      .Static("ConvertProductStatus", &PayInnerTools::ConvertProductStatus)
      .Static("ConvertGoodsType", &PayInnerTools::ConvertGoodsType);
  engine::Register<PayService, IPayService>("QSDK.PayService");
}

}  // namespace QSDK
