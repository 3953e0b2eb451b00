/*
 * Checks how the payment and gift-code services turn calls into native messages and native replies
 * into results, using a fixture that fakes the native side. Where messages matter, a test creates
 * its services, calls Sent() to drop whatever creating them sent, acts, and then reads what is
 * left. A prepared reply must be registered under its message name before the request, and Step(2)
 * then lets it reach the delegate. The product test needs no service: it feeds parsed JSON
 * straight to the converters.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/client/GLog.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IAccountVornikastService.h"
#include "sdk/services/ICdKeyService.h"
#include "sdk/services/PayService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::Result;
using testing::ElementsAre;

class PayServiceTest : public test::ServiceTest {};

TEST_F(PayServiceTest, BeforeALoginBothRequestsAreRefusedAtOnce) {
  // Both services are created before the drain below, so the empty Targets() at the end speaks for
  // the two requests alone.
  const Ref<QSDK::IPayService> pay = QSDK::Pay::Service();
  QSDK::Account::Service();
  Sent();
  int answers = 0;
  pay->RequestProduct("s1", "r1", false,
                      [&](const Ref<Result>& result, const QSDK::ListOrNone<QSDK::Product>& products,
                          const QSDK::ListOrNone<QSDK::ProductAccumulation>& accumulations) {
                        ++answers;
                        EXPECT_EQ(result->Error, -397000);
                        EXPECT_EQ(result->Message, "open id is null or empty!");
                        // A refusal hands over no list at all, which a caller can tell apart from
                        // a successful reply with an empty list.
                        EXPECT_FALSE(products.has_value());
                        EXPECT_FALSE(accumulations.has_value());
                      });
  pay->Pay("p1", QSDK::GoodsType::RealCurrencyGoods, "s1", engine::New<QSDK::RoleInfoForPay>(), "",
           [&](const Ref<Result>& result, const QSDK::Text& order, const QSDK::Text& product) {
             ++answers;
             EXPECT_EQ(result->Error, -397000);
             EXPECT_FALSE(order.has_value());
             EXPECT_FALSE(product.has_value());
           });
  // No Step() has run yet, so a count of 2 means both delegates were called from inside the
  // requests themselves.
  EXPECT_EQ(answers, 2);
  EXPECT_THAT(Targets(), ElementsAre());
}

TEST_F(PayServiceTest, ProductsAreClampedAndTheirKindsCompareByText) {
  // The values sit at and past the edges: goodsType 4 is still RewardGoods, while 5 falls back to
  // UnknownGoodsType. The trailing null stands for a product entry with nothing in it.
  const auto model = RXSDK::SdkUtil::ReadRecord<RXSDK::RXRequestProductsModel>(engine::ParseJson(R"({
    "products":[
      {"appid":"a","productId":"p1","price":600,"status":2,"goodsType":5,"extra":"10% off",
       "activities":[{"activityId":3,"activityType":"First","giftType":"coin","itemId":"i"},
                     {"activityType":"Limit","giftType":"coin"}]},
      {"productId":"p2","status":1,"goodsType":4},
      null],
    "accumulations":[{"accId":9,"giftType":"item","details":[{"coinNumber":5,"itemId":"x","levelNumber":2}]}]})"));
  const auto products = QSDK::PayInnerTools::Convert(model->products);
  // The null entry is kept as an object with its fields left out, so the list keeps its length and
  // products[2] can be read.
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[0]->AppID, "a");
  EXPECT_EQ(products[0]->Price, 600);
  EXPECT_EQ(products[0]->Status, QSDK::ProductStatus::NotAvailable);
  EXPECT_EQ(products[0]->GoodsType, QSDK::GoodsType::UnknownGoodsType);
  EXPECT_EQ(products[0]->ExtraDiscountInfo, "10% off");
  EXPECT_EQ(products[1]->Status, QSDK::ProductStatus::Available);
  EXPECT_EQ(products[1]->GoodsType, QSDK::GoodsType::RewardGoods);
  EXPECT_EQ(products[2]->ProductID, std::nullopt) << "a text the reply leaves out stays none";
  const auto& activities = products[0]->Activities;
  ASSERT_EQ(activities.size(), 2u);
  EXPECT_EQ(activities[0]->ActivityID, 3);
  EXPECT_EQ(activities[0]->ItemID, "i");
  EXPECT_TRUE(activities[0]->ActivityType->Equals(QSDK::ActivityType::First()));
  EXPECT_FALSE(activities[1]->ActivityType->Equals(QSDK::ActivityType::First()));
  EXPECT_TRUE(activities[0]->GiftType->Equals(QSDK::GiftType::Coin()));
  EXPECT_TRUE(activities[1]->GiftType->Equals(activities[0]->GiftType));
  // Equals looks at the text, while this operator does not: the converted kind reads "coin" like
  // the shared Coin(), yet the two differ here. Code that compares kinds must therefore call
  // Equals.
  EXPECT_NE(activities[1]->GiftType, QSDK::GiftType::Coin());

  const auto accumulations = QSDK::PayInnerTools::Convert(model->accumulations);
  ASSERT_EQ(accumulations.size(), 1u);
  EXPECT_EQ(accumulations[0]->AccumulationID, 9);
  EXPECT_EQ(accumulations[0]->GiftType->GetValue(), "item");
  EXPECT_EQ(accumulations[0]->Desc, std::nullopt);
  ASSERT_EQ(accumulations[0]->Details.size(), 1u);
  EXPECT_EQ(accumulations[0]->Details[0]->ItemID, "x");
  EXPECT_EQ(accumulations[0]->Details[0]->LevelNumber, 2);
}

TEST_F(PayServiceTest, AGiftCodeGoesWithItsServerAsTextAndIsMaskedInTheLog) {
  const Ref<QSDK::ICdKeyService> codes = QSDK::CdKey::Service();
  Sent();
  Replies("requestCDKey", R"({"code":-400006,"message":"used","extraErrorCode":12})");
  Ref<Result> got;
  codes->RedeemGift("r1", 1001, "GIFT-SECRET-42", [&](const Ref<Result>& result) { got = result; });
  Step(2);
  const Value data = ParamOf(Sent(), "requestCDKey")["data"];
  EXPECT_EQ(data["role_id"].AsText(), "r1");
  // The server is passed as the number 1001 and has to arrive as text.
  EXPECT_EQ(data["server_id"].AsText(), "1001");
  EXPECT_EQ(data["cdKey"].AsText(), "GIFT-SECRET-42");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Error, -400006);
  EXPECT_EQ(got->ExtraCode, 12);
  EXPECT_EQ(Logged("ExchangeGift ,roleId:r1 ,serverId:1001 ,cdKey:***"), 1);
  EXPECT_EQ(Logged("Perform CdKeyDelegate, Result====ErrorCode:-400006"), 1);

  // Not even with every debug line on.
  RXSDK::GLog::Level = 0;
  // With the log levels opened up, the bridge may write whole messages, which is where an unmasked
  // code could slip out.
  SparlinkLib::LogUtils::DEBUG = true;
  SparlinkLib::LogUtils::LogLevel = SparlinkLib::LogUtils::LV;
  codes->RedeemGift("r1", 1001, "GIFT-SECRET-42", {});
  Step(2);
  EXPECT_EQ(Logged("CdKeyDelegate is null"), 1);
  // Proves that the request itself was logged, so the zero on the next line means the code was
  // masked and not that logging was silent.
  EXPECT_GT(Logged("requestCDKey"), 0);
  EXPECT_EQ(Logged("GIFT-SECRET-42"), 0);
}

}  // namespace
