/*
 * Plays a guest's session through the bridge against the sample Android script: log in, list zones
 * and products, then buy. The steps build on each other, since the token in the login reply is the
 * access token of the zone request.
 */
#include <gmock/gmock.h>

#include "sdk/bridge/Sparlink.h"
#include "support/ClientTest.h"

namespace {

using engine::Value;
using SparlinkLib::BridgeCallBack;
using SparlinkLib::Sparlink;

class SampleJava : public test::ClientTest {
 protected:
  SampleJava() { environment.androidScript = test::SourceFolder() + "/sample/android.lua"; }

  /// Calls `target` and steps until its reply has come, which it gives.
  Value CallAndWait(std::string_view target, const Value& param = Value::Map()) {
    // The callback writes to this local by reference, so the reply has to come within the 0.3
    // seconds stepped below. Without a success the default Value is returned.
    Value answer;
    auto callBack = engine::New<BridgeCallBack>();
    callBack->OnSuccess = [&](const Value& data) { answer = data; };
    Sparlink::Call(target, param, callBack);
    StepSeconds(0.3);
    return answer;
  }
};

TEST_F(SampleJava, GivesAGuestAccountZonesAndProducts) {
  Boot();
  EXPECT_FALSE(Sparlink::CallSync("requestLoginState").AsBool());
  const Value login = CallAndWait("guestLoginDomesticInterface");
  EXPECT_EQ(login["code"], Value(0));
  EXPECT_EQ(login["userInfo"]["isGuest"], Value(true));
  EXPECT_FALSE(login["token"].AsText().empty());
  EXPECT_TRUE(Sparlink::CallSync("requestLoginState").AsBool());

  const Value zones = CallAndWait("requestZoneList", Value::Map({{"accessToken", login["token"]}}));
  ASSERT_EQ(zones["zoneList"].AsList().size(), 2u);
  EXPECT_FALSE(zones["zoneList"].AsList()[0]["servers"].AsList().empty());
  const Value products = CallAndWait("requestProduct", Value::Map({{"data", Value::Map({{"sdkOpenId", "1001"}})}}));
  EXPECT_EQ(products["product"]["products"].AsList().size(), 3u);

  Value bought;
  auto listener = engine::New<BridgeCallBack>();
  listener->OnSuccess = [&](const Value& data) { bought = data; };
  // The purchase's outcome comes as an event and not as a reply to requestPay, so the listener has
  // to be in place before the call.
  Sparlink::Listen("requestBuyProductResult", listener);
  Sparlink::Call("requestPay", Value::Map({{"data", Value::Map({{"productId", "gems_60"}})}}));
  StepSeconds(0.3);
  EXPECT_EQ(bought["productId"], Value("gems_60"));
  EXPECT_EQ(bought["code"], Value(0));
}

}  // namespace
