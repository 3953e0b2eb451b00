#include <gmock/gmock.h>

#include "sdk/services/ServiceFixture.h"
#include "support/Folders.h"

namespace {

// The sample's login screen against the services' stand-in.
class LoginScreen : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    const std::string screens = test::SourceFolder() + "/sample/scripts/screens/";
    for (const std::string name : {"login", "Look"})
      Lua("package.preload['screens." + name + "'] = assert(loadfile[[" + screens + name + ".lua]])");
    Lua("Login = require 'screens.login'");
    Replies("requestSDKInit", R"({"code":0,"message":""})");
    Replies("guestLoginDomesticInterface",
            R"({"code":0,"message":"","token":"t","userInfo":{"userId":"g1","isGuest":true}})");
    Answers("requestSdkOpenId", R"("open-1")");
  }
};

TEST_F(LoginScreen, AStartThatAnswersAfterTheScreenClosedSubscribesNothing) {
  // Back before the SDK has answered its start, then open again.
  Lua("Login.open(function() end) Login.close()");
  Step(3);
  Lua("Login.open(function() end)");
  Step(3);
  EXPECT_EQ(Logged("login: start"), 1);

  // The guest's sign-in is heard once, by the open screen.
  Lua("Login.guest.onClick:Invoke()");
  Step(3);
  EXPECT_EQ(Logged("login: sign in"), 1);
  EXPECT_TRUE(Lua<bool>("return Login.signedIn"));

  // Once closed, the screen hears neither sign-ins nor the privacy answer.
  Lua("Login.close() Login.privacyAgreed = false");
  Lua("Host.QSDK.Account.Service:LoginWithoutUI(Host.QSDK.AccountType.Guest) "
      "Host.QSDK.Privacy.Service:ShowPrivacy(nil)");
  Step(3);
  Event("requestShowPrivacyResult", R"({"code":0,"message":"","hasAgree":true})");
  EXPECT_EQ(Logged("login: sign in"), 1);
  EXPECT_FALSE(Lua<bool>("return Login.privacyAgreed"));
}

}  // namespace
