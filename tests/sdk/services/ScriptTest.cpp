#include <gmock/gmock.h>

#include "sdk/services/ServiceFixture.h"

namespace {

using testing::Contains;

// Scripts reach the typed SDK through Host.QSDK and get every answer as a Result.
class Scripts : public test::ServiceTest {};

TEST_F(Scripts, InitialiseLogInVerifyAndBeTakenOffline) {
  Replies("requestSDKInit", R"({"code":0,"message":""})");
  Replies("requestIsVerifyV2", R"({"code":0,"message":"","isVerified":false})");
  Replies("requestLogout", R"({"code":0,"message":""})");
  Answers("requestSdkOpenId", R"("open-9")");
  Lua(R"(
    local QSDK = Host.QSDK
    seen = {}
    local function note(text) seen[#seen + 1] = text end
    QSDK.GameSDK.Instance:Initialize(function(result)
      note("start " .. result.Error)
      local account = QSDK.Account.Service
      account.LoginEvent:Add(function(result, record) note("login " .. result.Error .. " " .. (record and record.UserID or "none")) end)
      account.LogoutEvent:Add(function(result) note("logout " .. result.Error) end)
      QSDK.RealName.Service.RealNameAuthEvent:Add(function(result, record) note("age " .. record.Age) end)
      QSDK.AntiAddiction.Service.AntiAddictionStatusEvent:Add(function(info)
        note("status " .. info.operation .. " " .. info.message)
        if info.operation == QSDK.AntiAddictionOperation.ForceOffline then account:Logout() end
      end)
    end)
  )");
  Step(2);
  EXPECT_THAT(Targets(), Contains("registerAntiAddictionStatusListener"));
  Replies("guestLoginDomesticInterface", "{}");
  Lua("Host.QSDK.Account.Service:LoginWithoutUI(Host.QSDK.AccountType.Guest)");
  Replies("guestLoginDomesticInterface",
          R"({"code":0,"message":"","token":"t","userInfo":{"userId":"g1","isGuest":true}})");
  Lua("Host.QSDK.Account.Service:LoginWithoutUI(Host.QSDK.AccountType.Guest)");
  Step(2);
  Lua("Host.QSDK.RealName.Service:AuthRealNameWithUI(Host.QSDK.RealNameAuthType.EnforceAuth)");
  Step(2);
  Event("requestRealNameResult", R"({"code":0,"message":"","authLevel":2,"age":15})");
  Event("antiAddictionResult", R"({"operation":2,"message":"curfew"})");
  Step(2);
  EXPECT_EQ(TakeError("Login success, but ret.userInfo == null"), 1);
  EXPECT_EQ(Lua<std::string>("return table.concat(seen, ', ')"),
            "start 0, login -105900 none, login 0 g1, age 15, status 2 curfew, logout 0");
  EXPECT_FALSE(Lua<bool>("return Host.QSDK.Account.Service.HasLogined"));
}

}  // namespace
