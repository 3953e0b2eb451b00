#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/client/GLog.h"
#include "sdk/services/AccountInnerTools.h"
#include "sdk/services/AccountVornikastService.h"
#include "sdk/services/Facades.h"
#include "sdk/services/QSDKProfilerTools.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::AccountInfo;
using QSDK::AccountType;
using QSDK::Result;
using test::SentMessage;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view kLogin = R"({"code":0,"message":"","token":"tok-secret","userInfo":{"userType":100,
  "isGuest":false,"userId":"u1","channel":"c","channelId":"7","loginTime":"2026-01-02","cancelLogoff":true,
  "connectInfos":[{"puid":77,"user_type":4,"nickname":"Nick","avatar_url":"http://a"}]}})";

class Account : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    service = QSDK::Account::Service();
    ASSERT_TRUE(service);
    service->LoginEvent.Add([this](const Ref<Result>& result, const Ref<AccountInfo>& record) {
      events.push_back("login " + result->ToString());
      logins.push_back(record);
    });
    service->LogoutEvent.Add([this](const Ref<Result>& result) { events.push_back("logout " + result->ToString()); });
    service->BindAccountEvent.Add([this](const Ref<Result>& result, AccountType type) {
      events.push_back("bind " + std::to_string(result->Error) + " " + result->Message.value_or("") + " " +
                       QSDK::NameOf(type));
    });
    service->RealNameAuthEvent.Add([this](const Ref<Result>& result, const Ref<QSDK::RealNameAuthResult>& record) {
      events.push_back("realName " + std::to_string(result->Error) + " level " +
                       std::to_string(static_cast<int>(record->AuthLevel)) + " age " + std::to_string(record->Age));
    });
    Sent();
  }

  void LogIn(std::string_view reply = kLogin) {
    Answers("requestSdkOpenId", R"("open-1")");
    service->LoginWithUI({});
    Event("requestLoginResult", reply);
  }

  Ref<QSDK::IAccountVornikastService> service;
  std::vector<std::string> events;
  std::vector<Ref<AccountInfo>> logins;
};

TEST_F(Account, TheFacadeGivesTheOneAccountService) {
  EXPECT_EQ(QSDK::Account::Service(), service);
  EXPECT_TRUE(
      Lua<bool>("return Host.QSDK.Account.Service == Host.QSDK.ServiceProvider.Instance:GetService(2, "
                "'Vornikast')"));
}

TEST_F(Account, ASuccessfulLoginKeepsTheRecordAndNeverLogsTheToken) {
  std::vector<std::string> samples;
  QSDK::QSDKProfilerTools::OnBeginSample = [&](const std::string& tag) { samples.push_back(tag); };
  RXSDK::GLog::Level = 0;
  SparlinkLib::LogUtils::DEBUG = true;
  int closed = 0;
  Answers("requestSdkOpenId", R"("open-1")");
  service->LoginWithUI([&] { ++closed; });
  EXPECT_THAT(Targets(),
              ElementsAre("listen:requestLoginResult", "listen:requestLoginPanelClosedResult", "requestLogin"));
  Event("requestLoginResult", kLogin);
  Event("requestLoginPanelClosedResult", R"({"code":0,"message":""})");
  RXSDK::GLog::Level = 1;
  SparlinkLib::LogUtils::DEBUG = false;

  EXPECT_THAT(events, ElementsAre("login ErrorCode:0, Message:Login Success!, ExtraCode:0, ExtraMessage:, "
                                  "AddtionalInfo:"));
  EXPECT_EQ(closed, 1);
  const Ref<AccountInfo> record = service->GetLoginRecord();
  EXPECT_EQ(record, logins[0]);
  EXPECT_EQ(record->OpenID, "open-1");
  EXPECT_EQ(record->Token, "tok-secret");
  EXPECT_EQ(record->UserID, "u1");
  EXPECT_EQ(record->AccountType, AccountType::Password);
  EXPECT_EQ(record->LoginTime, "2026-01-02");
  EXPECT_TRUE(record->CancelLogoff);
  ASSERT_EQ(record->BindedUserInfoCollection.size(), 1u);
  EXPECT_EQ(record->BindedUserInfoCollection[0]->AccountType, AccountType::Crelt);
  EXPECT_EQ(record->BindedUserInfoCollection[0]->PassportUserID, 77);
  EXPECT_EQ(record->BindedUserInfoCollection[0]->NickName, "Nick");
  EXPECT_EQ(Logged("Login Success. UserID:u1 OpenID:open-1"), 1);
  EXPECT_EQ(Logged("==userInfo==: {isGuest:False, userType:RXUsertypePassword, isVerified:, channel:c, channelId:7}"),
            1);
  EXPECT_EQ(Logged("tok-secret"), 0);
  EXPECT_THAT(samples, ElementsAre("Account LoginWithUI"));
  QSDK::QSDKProfilerTools::OnBeginSample = {};

  // Logged in once the record is complete and the Android side agrees.
  Sent();
  Answers("requestLoginState", "true");
  EXPECT_TRUE(service->HasLogined());
  EXPECT_THAT(Targets(), ElementsAre("sync:requestLoginState"));
}

TEST_F(Account, AFailedLoginLeavesTheRecordAndASecondLoginReplacesIt) {
  LogIn();
  const Ref<AccountInfo> first = service->GetLoginRecord();
  Event("requestLoginResult", R"({"code":-100001,"message":"cancelled"})");
  Event("requestLoginResult", R"({"code":0,"message":""})");
  EXPECT_EQ(TakeError("Login success, but ret.userInfo == null"), 1);
  EXPECT_EQ(service->GetLoginRecord(), first);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1], "login ErrorCode:-100001, Message:cancelled, ExtraCode:0, ExtraMessage:, AddtionalInfo:");
  EXPECT_EQ(events[2],
            "login ErrorCode:-105900, Message:Login success, but ret.userInfo == null, ExtraCode:0, "
            "ExtraMessage:, AddtionalInfo:");
  EXPECT_FALSE(logins[1]);
  EXPECT_FALSE(logins[2]);

  Event("requestLoginResult", R"({"code":0,"message":"","token":"t2","userInfo":{"userType":12,"userId":"u2"}})");
  EXPECT_NE(service->GetLoginRecord(), first);
  EXPECT_EQ(service->GetLoginRecord()->UserID, "u2");
  EXPECT_EQ(service->GetLoginRecord()->AccountType, AccountType::None);
  EXPECT_EQ(first->UserID, "u1");
}

TEST_F(Account, EachLoginWithoutThePanelTakesItsOwnWay) {
  struct Case {
    AccountType type;
    SentMessage sent;
  };
  const Case cases[] = {
      {AccountType::FelMora, {"authLoginInterface", R"({"type":3})"}},
      {AccountType::Custom, {"authLoginInterface", R"({"type":0})"}},
      {AccountType::None, {"authLoginInterface", R"({"type":0})"}},
      {AccountType::GooglePlay, {"authLoginInterface", R"({"type":19})"}},
      {AccountType::Guest, {"guestLoginDomesticInterface", ""}},
      {AccountType::CloudGame, {"requestCloudGameLogin", ""}},
      {AccountType::CloudGameV2, {"requestCloudGameLoginV2", ""}},
  };
  for (const Case& c : cases) {
    service->LoginWithoutUI(c.type);
    const std::vector<SentMessage> sent = Sent();
    ASSERT_FALSE(sent.empty()) << QSDK::NameOf(c.type);
    EXPECT_EQ(sent.back(), c.sent) << QSDK::NameOf(c.type);
  }
  service->LoginWithoutUI(AccountType::Auto);
  EXPECT_EQ(TakeError("抱歉，国内暂不支持自动登录"), 1);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(Account, ALoginRequestTakesEachBranchOfTheRoad) {
  // Refused by its header code: only logged, and nothing follows, not even a time-out.
  Replies("guestLoginDomesticInterface", R"({"code":0})", 5);
  service->LoginWithoutUI(AccountType::Guest);
  Step(2);
  EXPECT_EQ(TakeError("接口访问失败 5 refused"), 1);
  clock.Advance(61);
  SparlinkLib::BridgeCore::Sweep();
  Step(2);
  EXPECT_THAT(events, IsEmpty());

  // Never answered: the time-out after 60 s.
  Unanswered("guestLoginDomesticInterface");
  service->LoginWithoutUI(AccountType::Guest);
  clock.Advance(59.5);
  SparlinkLib::BridgeCore::Sweep();
  Step(2);
  EXPECT_THAT(events, IsEmpty());
  clock.Advance(1);
  SparlinkLib::BridgeCore::Sweep();
  Step(2);
  EXPECT_THAT(events, ElementsAre("login ErrorCode:-321, Message:SP - request time out, ExtraCode:0, ExtraMessage:, "
                                  "AddtionalInfo:"));
}

TEST_F(Account, ADisabledLoginIsAnsweredAtOnceAsAFailure) {
  Disable("guestLoginDomesticInterface");
  service->LoginWithoutUI(AccountType::Guest);
  Step(2);
  EXPECT_THAT(events, ElementsAre("login ErrorCode:-9999, Message:method invalid, ExtraCode:0, ExtraMessage:, "
                                  "AddtionalInfo:"));
  EXPECT_FALSE(service->GetLoginRecord()->Token);
  EXPECT_THAT(Targets(), testing::Not(testing::Contains("guestLoginDomesticInterface")));
}

TEST_F(Account, UserTypesMapBothWays) {
  using RXSDK::RXUserType;
  EXPECT_EQ(QSDK::AccountInnerTools::ConvertUserType(RXUserType::RXUsertypePassword), AccountType::Password);
  EXPECT_EQ(QSDK::AccountInnerTools::ConvertUserType(static_cast<RXUserType>(12)), AccountType::None);
  EXPECT_EQ(QSDK::AccountInnerTools::ConvertUserType(static_cast<RXUserType>(18)), AccountType::None);
  EXPECT_EQ(QSDK::AccountInnerTools::ConvertUserType(RXUserType::RXUserTypeZarnet), AccountType::Zarnet);
  EXPECT_EQ(QSDK::AccountInnerTools::ConvertAccountType(AccountType::Email), 17);
  EXPECT_EQ(QSDK::AccountInnerTools::ConvertAccountType(AccountType::Auto), 0);
  EXPECT_EQ(QSDK::AccountInnerTools::ConvertAccountType(AccountType::CloudGameV2), 0);
  EXPECT_FALSE(QSDK::AccountInnerTools::Convert(Ref<RXSDK::LoginResultRet>())->Token);
}

TEST_F(Account, AnyLogoutReplyEmptiesTheRecord) {
  EXPECT_FALSE(service->HasLogined());
  EXPECT_THAT(Sent(), IsEmpty()) << "no question without a record";
  LogIn();
  Replies("requestLogout", R"({"code":-5,"message":"no"})");
  service->Logout();
  Step(2);
  EXPECT_EQ(TakeError("Logout Failed."), 1);
  EXPECT_EQ(events.back(), "logout ErrorCode:-5, Message:no, ExtraCode:0, ExtraMessage:, AddtionalInfo:");
  EXPECT_FALSE(service->GetLoginRecord()->Token);
  EXPECT_FALSE(service->HasLogined());

  LogIn();
  Replies("logoutAndSetTokenExpired", R"({"code":0,"message":""})");
  service->LogoutAndSetTokenExpired();
  Step(2);
  EXPECT_EQ(Logged("LogoutAndSetTokenExpiredResult Success."), 1);
  EXPECT_FALSE(service->GetLoginRecord()->UserID);
}

TEST_F(Account, GuestResetAndQrCodeLoginAnswerTheirCallbacks) {
  Replies("requestReleaseGuest", R"({"code":0,"message":"","needLogout":true})");
  std::vector<std::string> got;
  service->ResetGuest([&](const Ref<Result>& result, bool needLogout) {
    got.push_back(std::to_string(result->Error) + (needLogout ? " logout" : ""));
  });
  Step(2);
  EXPECT_THAT(got, ElementsAre("0 logout"));

  // Without a callback the guarded call fails and says which callback was missing.
  service->ResetGuest({});
  Step(2);
  EXPECT_EQ(TakeError("A null delegate exists in this callback."), 1);
  EXPECT_EQ(TakeError(""), 1);
  EXPECT_EQ(Logged("Name: resetGuestCallback"), 1);

  auto& account = dynamic_cast<QSDK::AccountVornikastService&>(*service);
  account.QRCodeAuthLogin("qr", [&](const Ref<Result>& result, int32_t status) {
    got.push_back(std::to_string(result->Error) + " status " + std::to_string(status));
  });
  EXPECT_EQ(Sent().back(), (SentMessage{"requestScanQRCodeLogin", R"({"token":"qr"})"}));
  Event("scanQRCodeLoginResult", R"({"code":-3,"message":"expired","status":2})");
  EXPECT_THAT(got, ElementsAre("0 logout", "-3 status 2"));
}

TEST_F(Account, TheUserCentreAnswersAtOnceAndReportsThroughTheEvents) {
  struct Case {
    const char* answer;
    const char* result;
  };
  const Case cases[] = {
      {nullptr, "ErrorCode:0, Message:Show user center success"},
      {"-109800", "ErrorCode:-109800, Message:user not logged in"},
      {"3", "ErrorCode:0, Message:Show user center success"},
      {"-105999", "ErrorCode:-105999, Message:show user center failed"},
  };
  for (const Case& c : cases) {
    if (c.answer) Answers("requestShowUserCenter", c.answer);
    std::string got;
    service->ShowUserCenter([&](const Ref<Result>& result) { got = result->ToString(); }, {});
    EXPECT_THAT(got, testing::StartsWith(c.result)) << (c.answer ? c.answer : "none");
  }
  EXPECT_EQ(TakeError("ShowUserCenter Failed"), 2);

  LogIn();
  events.clear();
  int closed = 0;
  Answers("requestShowUserCenter", "0");
  service->ShowUserCenter({}, [&] { ++closed; });
  Event("requestLogoutResult", R"({"code":0,"message":"bye"})");
  Event("requestRealNameResult", R"({"code":0,"message":"","authLevel":4,"age":20})");
  Event("bindInUserCenterResult", R"({"code":0,"message":"","type":2})");
  Event("requestManagementPanelClosedResult", R"({"code":0,"message":""})");
  EXPECT_THAT(events, ElementsAre("logout ErrorCode:0, Message:bye, ExtraCode:0, ExtraMessage:, AddtionalInfo:",
                                  "realName 0 level 0 age 20", "bind 0  Crelt"));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(service->GetLoginRecord()->UserID, "u1") << "the user centre's logout keeps the record";
}

TEST_F(Account, ThePhoneBindingViewReportsItsOpeningAtOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"-105025", "bind -105025 only visitor can be bound None"},
      {"-109800", "bind -109800 User didn't log in None"},
      {"0", "bind -105999 client internal error None"},
  };
  for (const auto& [answer, shows] : cases) {
    Answers("requestIndependentBindPhoneMethod", answer);
    service->ShowPhoneBindingView({});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), shows);
  }
  Event("requestindependentBindPhoneResult", R"({"code":0,"message":"ok","type":9})");
  Event("requestindependentBindPhoneResult", R"({"code":0,"message":"ok","type":2})");
  EXPECT_THAT(std::vector(events.end() - 2, events.end()), ElementsAre("bind 0 ok None", "bind 0 ok Crelt"));
}

TEST_F(Account, BindingIsAskedOnlyForThePlatformsThatHaveAQuestion) {
  EXPECT_FALSE(service->HasBinded(AccountType::Google));
  EXPECT_THAT(Sent(), IsEmpty());
  Answers("requestCheckHasBindPhone", "true");
  EXPECT_TRUE(service->HasBinded(AccountType::Phone));
  EXPECT_FALSE(service->HasBinded(AccountType::TapTap));
  EXPECT_THAT(Targets(), ElementsAre("sync:requestCheckHasBindPhone", "sync:requestCheckHasBindTapTap"));
}

TEST_F(Account, LinkedAccountsComeWithTheirPlatformAndNoTokenInTheLog) {
  std::vector<std::string> got;
  const QSDK::AccountLinkInfoDelegate record = [&](const Ref<Result>& result,
                                                   const std::vector<Ref<QSDK::LinkInfo>>& links) {
    std::string line = result ? std::to_string(result->Error) : "none";
    for (const auto& link : links) {
      line += " [" + QSDK::NameOf(link->Platform) + " " + link->Nickname.value_or("?") + " " +
              link->OpenId.value_or("?") + "]";
    }
    got.push_back(line);
  };
  RXSDK::GLog::Level = 0;
  Replies("queryQsdkAccountLinkAuth", R"({"code":0,"message":"ok","resultList":[
    {"platformCode":"4","nickname":"n","accessToken":"link-secret"},{"openId":"o"},{"platformCode":"x"}]})");
  service->FetchLinkInfo(record);
  Step(2);
  RXSDK::GLog::Level = 1;
  EXPECT_EQ(Logged("link-secret"), 0);
  EXPECT_EQ(Logged("HandleLinkInfoResult:"), 1);

  Replies("qsdkAccountReleaseAuth", R"({"code":-101032,"message":"none","resultList":[{"platformCode":4}]})");
  service->LinkRelease(record);
  Step(2);
  Replies("qsdkAccountReleaseAuth", R"({"resultList":[]})");
  service->LinkRelease(record);
  Step(2);
  EXPECT_EQ(Logged("JsonData don't contain"), 1);
  EXPECT_THAT(got, ElementsAre("0 [Crelt n ] [None  o] [None  ]", "-101032", "none"));

  // A release that is never answered reaches the callback as a time-out.
  Unanswered("qsdkAccountReleaseAuth");
  service->LinkRelease(record);
  clock.Advance(61);
  SparlinkLib::BridgeCore::Sweep();
  Step(2);
  EXPECT_EQ(got.back(), "-321");

  service->LinkRelease({});
  Replies("qsdkAccountReleaseAuth", R"({"code":0,"message":""})");
  service->LinkRelease({});
  Step(2);
  EXPECT_EQ(TakeError("AccountLinkInfoDelegate is null, "), 1);
}

TEST_F(Account, LinkAuthorisationSendsOnlyTheScopesThatAreThere) {
  auto scope = engine::New<QSDK::ScopeInfo>();
  scope->Permission = std::vector<std::string>{"user_info"};
  scope->AdditionalPermissionUnSelected = std::vector<std::string>{};
  std::vector<int> got;
  service->LinkAuth([&](const Ref<Result>& result, const auto&) { got.push_back(result->Error); }, scope);
  const std::vector<SentMessage> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].target, "listen:qsdkAccountLinkAuthResult");
  EXPECT_EQ(sent[1], (SentMessage{"qsdkAccountLinkAuth",
                                  R"({"data":{"permissions":["user_info"],"additionalPermissionsUnSelected":[]}})"}));
  Event("qsdkAccountLinkAuthResult", R"({"code":0,"message":""})");
  Event("qsdkAccountLinkAuthResult", R"({"code":-101030,"message":"expired"})");
  EXPECT_THAT(got, ElementsAre(0, -101030)) << "the listener stays";

  service->LinkAuth({}, nullptr);
  EXPECT_EQ(ParamOf(Sent(), "qsdkAccountLinkAuth").ToString(), engine::ParseJson(R"({"data":{}})").ToString());
}

TEST_F(Account, TheDefaultScopeIsNeverNone) {
  const Ref<QSDK::ScopeInfo> none = service->GetDefaultScopeInfo();
  ASSERT_TRUE(none->Permission && none->AdditionalPermissionSelected && none->AdditionalPermissionUnSelected);
  EXPECT_THAT(*none->Permission, IsEmpty());
  EXPECT_TRUE(none->Extra.IsMap());

  Answers("getDefaultAuthPermissionInfo",
          R"({"permissions":["a","b"],"additionalPermissionsSelected":["c"],"extraInfo":{"k":1}})");
  const Ref<QSDK::ScopeInfo> scope = service->GetDefaultScopeInfo();
  EXPECT_THAT(*scope->Permission, ElementsAre("a", "b"));
  EXPECT_THAT(*scope->AdditionalPermissionSelected, ElementsAre("c"));
  EXPECT_THAT(*scope->AdditionalPermissionUnSelected, IsEmpty());
  EXPECT_EQ(scope->Extra["k"].AsInt(), 1);
}

}  // namespace
