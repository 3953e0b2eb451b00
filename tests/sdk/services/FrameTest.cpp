/*
 * Checks the frame that the services share: the registry that makes them by name, the result type
 * and its error codes, the guarded calling of callbacks, initialisation and the component table.
 * Small services registered for these tests stand in the registry beside the real ones, so making,
 * failing and reporting can be watched one at a time. The registry lives on between tests, so a
 * test that expects a service to be made uses a name that has not been asked for earlier.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/GLog.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/ComponentManager.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/Facades.h"
#include "sdk/services/GameSDK.h"
#include "sdk/services/IAccountVornikastService.h"
#include "sdk/services/IDiagnosisService.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/Result.h"
#include "sdk/services/ServiceFixture.h"
#include "sdk/services/ServiceProvider.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::InnerTools;
using QSDK::Result;
using testing::ElementsAre;
using testing::HasSubstr;

// Services that only these tests have: the registry makes them by their names like any other.
class ProbeService : public QSDK::IService {
 public:
  // The message sent from the constructor lets a test count how often the service was made.
  ProbeService() { SparlinkLib::Sparlink::Call("registerProbe"); }
};
// Its name is the one the registry makes without sending a report, and it sends nothing itself.
class AgreementService : public QSDK::IService {};
class FaultyService : public QSDK::IService {
 public:
  // Counts the constructions that are still to fail. It is static because a failed construction
  // leaves no object behind to remember it.
  static inline int failures = 1;
  FaultyService() {
    if (failures > 0) {
      --failures;
      throw std::runtime_error("not ready");
    }
  }
};
// Registered under a name that fits a service but derived from Object, so the registry finds a
// class and must still refuse it.
class NotAServiceService : public engine::Object {};

class Frame : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // The names follow the pattern by which the registry looks classes up: the key "Probe" leads
    // to QSDK.ProbeService.
    RegisterOnce([] {
      engine::Register<ProbeService, QSDK::IService>("QSDK.ProbeService");
      engine::Register<AgreementService, QSDK::IService>("QSDK.AgreementService");
      engine::Register<FaultyService, QSDK::IService>("QSDK.FaultyService");
      engine::Register<NotAServiceService>("QSDK.NotAServiceService");
    });
    Sent();
  }

  // Reaches past the public provider, which takes a service type, to the one that takes any name
  // as key. The cast to a reference throws if another kind of provider is installed.
  static QSDK::MobileServiceProvider& Registry() {
    return dynamic_cast<QSDK::MobileServiceProvider&>(*QSDK::ServiceProvider::Instance()._serviceProvider);
  }
  /// The service names of the "qsdk_host_service_init" events sent since the last look.
  static std::vector<std::string> Reported() {
    // Reads through Sent() and so empties the record, including messages it skips; a test cannot
    // look at the targets of the same stretch afterwards.
    std::vector<std::string> names;
    for (const test::SentMessage& message : Sent()) {
      if (message.target != "requestSdkMonitorEvent") continue;
      const Value data = engine::ParseJson(message.param)["data"];
      EXPECT_EQ(data["event"].AsText(), "qsdk_host_service_init");
      EXPECT_TRUE(data["category"]["is_from_host3"].AsBool());
      names.push_back(data["category"]["service_name"].AsText());
    }
    return names;
  }
};

TEST_F(Frame, MakesEachServiceOnceAndReportsItsMaking) {
  const Ref<QSDK::IService> first = Registry().GetService("Probe", "");
  const Ref<QSDK::IService> second = Registry().GetService("Probe", "");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_NE(dynamic_cast<ProbeService*>(first.Get()), nullptr);
  // Two requests gave one registration and one report, with the report after the constructor has
  // run.
  EXPECT_THAT(Targets(), ElementsAre("registerProbe", "requestSdkMonitorEvent"));
  Registry().GetService("Probe", "");
  // Asking for a service that exists already is not reported again.
  EXPECT_THAT(Reported(), ElementsAre());

  // The key is the service's name followed by the module's.
  EXPECT_EQ(Registry().GetService("Pro", "be"), first);
}

TEST_F(Frame, TheAgreementIsMadeWithoutAReport) {
  EXPECT_TRUE(Registry().GetService("Agreement", ""));
  EXPECT_THAT(Reported(), ElementsAre());
}

TEST_F(Frame, TheAccountsKeyHasItsModule) {
  EXPECT_TRUE(QSDK::Account::Service());
  // The type Account joined with the module "Vornikast" makes the key "AccountVornikast", so both
  // ways lead to one instance.
  EXPECT_EQ(QSDK::ServiceProvider::Instance().GetService(QSDK::ServiceType::Account, "Vornikast"),
            Registry().GetService("AccountVornikast", ""));
  // The report carries the joined key and appears once, although the service was asked for three
  // times.
  EXPECT_THAT(Reported(), ElementsAre("AccountVornikast"));
}

TEST_F(Frame, ANameWithoutAServiceClassGivesNoneAndSendsNothing) {
  // The second round shows that a failed lookup leaves nothing behind that would change the next
  // answer.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(QSDK::Diagnosis::Service());
    // The value 41 is not a named service type. It is looked up by its number as text, finds no
    // class and gives null.
    EXPECT_FALSE(QSDK::ServiceProvider::Instance().GetService(static_cast<QSDK::ServiceType>(41), ""));
    EXPECT_FALSE(Registry().GetService("NotAService", ""));
  }
  EXPECT_THAT(Targets(), ElementsAre());
  EXPECT_EQ(QSDK::NameOf(static_cast<QSDK::ServiceType>(41)), "41");
  EXPECT_EQ(QSDK::NameOf(QSDK::ServiceType::VideoUpload), "VideoUpload");
}

TEST_F(Frame, AConstructorsFailureReachesTheCallerAndTheNextRequestTriesAgain) {
  // Set here and not left to the initial value, so the test also works when it is run again in the
  // same process.
  FaultyService::failures = 1;
  // The exception passes through the registry to the caller, and neither a service nor a report
  // comes of it.
  EXPECT_THAT(test::ErrorOf([] { Registry().GetService("Faulty", ""); }), HasSubstr("not ready"));
  EXPECT_THAT(Reported(), ElementsAre());
  // The counter is now at 0, so this succeeds, which it could not if the registry had remembered
  // the failure.
  EXPECT_TRUE(Registry().GetService("Faulty", ""));
  EXPECT_THAT(Reported(), ElementsAre("Faulty"));
}

TEST_F(Frame, ThreadsAskingForOneKeyGetOneService) {
  // The slots are all made before the threads start. Each thread writes to its own slot, and the
  // vector must not grow while they hold references into it.
  std::vector<Ref<QSDK::IService>> got(4);
  std::vector<std::thread> threads;
  for (auto& slot : got) threads.emplace_back([&slot] { slot = Registry().GetService("Agreement", ""); });
  // The slots may be read only after the threads have ended, so the joining comes before the
  // comparison.
  for (auto& thread : threads) thread.join();
  for (const auto& service : got) EXPECT_EQ(service, got[0]);
}

TEST_F(Frame, ScriptsReachTheFacadesAndTheRegistry) {
  // A facade whose service has no class gives nil in a script instead of raising an error.
  EXPECT_TRUE(Lua<bool>("return Host.QSDK.Diagnosis.Service == nil"));
  // From a script the provider takes the service by type or by name, and both must give the same
  // object.
  EXPECT_TRUE(Lua<bool>(R"(
    local provider = Host.QSDK.ServiceProvider.Instance
    return provider:GetService(Host.QSDK.ServiceType.Agreement, "") == provider:GetService("Agreement", "")
  )"));
  EXPECT_EQ(Lua<int>("return Host.QSDK.ErrorCode.AccountNotLoggedIn"), -109800);
  EXPECT_EQ(Lua<std::string>("return Host.QSDK.InnerTools.ConvertErrorCode(-260001)"), "DeepLinkInvalidParameter");
}

TEST_F(Frame, ResultsAreBuiltAsTheirConstructorsSay) {
  // The order is code, extra code, second extra code, then the three texts that belong to them.
  // The second extra pair is folded into AddtionalInfo: 0 with an empty text gives null, while 7
  // with "o" gives a line naming both.
  const Result verified(-101019, -1202, 0, "User is already verified!", "", "");
  EXPECT_EQ(verified.Error, -101019);
  EXPECT_EQ(verified.ExtraCode, -1202);
  EXPECT_EQ(verified.Message, "User is already verified!");
  EXPECT_EQ(verified.AddtionalInfo, std::nullopt);
  EXPECT_EQ(Result(1, 2, 7, "m", "e", "o").AddtionalInfo, "ExtraCode2: 7, ExtraMessage2: o");

  const Result zero(0);
  // The short constructor leaves an empty text here, unlike the long one above, and a null
  // message.
  EXPECT_EQ(zero.AddtionalInfo, "");
  EXPECT_EQ(zero.Message, std::nullopt);
  EXPECT_TRUE(zero.IsSuccess());
  // Error alone decides on success: an extra code of -5 does not turn 0 into a failure, and an
  // extra code of 0 does not save -1.
  EXPECT_TRUE(Result(0, "", -5, "e", "").IsSuccess());
  EXPECT_FALSE(Result(-1, "", 0, "", "").IsSuccess());

  const Result notLoggedIn(-109800, "user not logged in", "");
  EXPECT_EQ(notLoggedIn.ToString(),
            "ErrorCode:-109800, Message:user not logged in, ExtraCode:0, ExtraMessage:, AddtionalInfo:");
  // The detailed form adds the code's name in brackets; a code without a name, such as -1, leaves
  // the brackets empty.
  EXPECT_EQ(notLoggedIn.ToDetailedString(),
            "ErrorCode:-109800[AccountNotLoggedIn], Message:user not logged in, ExtraCode:0, ExtraMessage:, "
            "AddtionalInfo:");
  EXPECT_EQ(Result(-1, "x", "").ToDetailedString(),
            "ErrorCode:-1[], Message:x, ExtraCode:0, ExtraMessage:, AddtionalInfo:");
}

TEST_F(Frame, CodesHaveTheirNames) {
  EXPECT_EQ(InnerTools::ConvertErrorCode(-105901), "AccountAccessTokenInvalid");
  EXPECT_EQ(InnerTools::ConvertErrorCode(-260001), "DeepLinkInvalidParameter");
  EXPECT_EQ(InnerTools::ConvertErrorCode(329804), "ReactNativeOpenReferralPageFailed");
  EXPECT_EQ(InnerTools::ConvertErrorCode(1), "UploadFileError");
  // An unknown code has no name at all, which is null and not an empty text.
  EXPECT_EQ(InnerTools::ConvertErrorCode(-123), std::nullopt);
  // Fixes the size of the table, so adding or removing a code has to be matched here.
  EXPECT_EQ(QSDK::ErrorCode::All().size(), 226u);
  EXPECT_EQ(QSDK::ErrorCode::InitTimout, -901002);
  EXPECT_EQ(QSDK::ErrorCode::ShareSendReuqestFail, -411008);
}

TEST_F(Frame, BridgeJsonBecomesAResult) {
  // The code may be a decimal number written as text: "12" is read as 12. Extra fields that are
  // missing become 0 and empty texts, not nulls.
  const Ref<Result> plain = InnerTools::ConvertJsonToResult(engine::ParseJson(R"({"code":"12","message":"x"})"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Error, 12);
  EXPECT_EQ(plain->Message, "x");
  EXPECT_EQ(plain->ExtraCode, 0);
  EXPECT_EQ(plain->ExtraMessage, "");
  EXPECT_EQ(plain->AddtionalInfo, "");

  const Ref<Result> full = Result::ResultFromJson(engine::ParseJson(
      R"({"code":-5,"message":"m","extraErrorCode":"-7","extraErrorMessage":"e","additionalInfo":"a"})"));
  EXPECT_EQ(full->ToString(), "ErrorCode:-5, Message:m, ExtraCode:-7, ExtraMessage:e, AddtionalInfo:a");

  // A code that is not a decimal integer, or one key alone: the conversion warns and gives none, the record's own
  // reader throws.
  for (const char* json : {R"({"code":"abc","message":"x"})", R"({"message":"x"})", R"({"code":1})",
                           R"({"code":"1.5","message":"x"})", R"({"code":1,"message":"x","extraErrorCode":"q"})"}) {
    // The warning is expected once for each text, so the log has to be emptied before every round.
    ClearLog();
    EXPECT_FALSE(InnerTools::ConvertJsonToResult(engine::ParseJson(json))) << json;
    EXPECT_EQ(Logged("code of JsonData isn't Integer, error: "), 1) << json;
    // The record's own reader differs from the conversion here: the same input makes it throw, and
    // a caller has to be ready for that.
    EXPECT_FALSE(test::ErrorOf([&] { Result::ResultFromJson(engine::ParseJson(json)); }).empty()) << json;
  }
  ClearLog();
  // With neither key present both readers agree: they give null and log, hence two lines, and
  // nothing is thrown.
  EXPECT_FALSE(InnerTools::ConvertJsonToResult(engine::ParseJson("{}")));
  EXPECT_FALSE(Result::ResultFromJson(engine::ParseJson("{}")));
  EXPECT_EQ(Logged("JsonData don't contain \"code\" or \"message\""), 2);
}

/// A record holding a callback, as a service's closure may.
class Holder : public engine::Record {
 public:
  engine::Action<> callback;
  Ref<RXSDK::CallbackResult> result;
};

TEST_F(Frame, AGuardedFailureIsLoggedWithTheClosuresDump) {
  RegisterOnce([] {
    engine::Register<Holder, engine::Record>("test.Holder")
        .Field("callback", &Holder::callback)
        .Field("result", &Holder::result);
  });
  // An empty action is skipped without an error, as the log check below confirms.
  InnerTools::SafeInvoke({});
  int calls = 0;
  InnerTools::SafeInvoke([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Logged("A null delegate"), 0);

  // The callback that the action calls is missing: the call fails inside the guard.
  const engine::Action<int> missing;
  auto closure = engine::New<QSDK::Closure>();
  // What a lambda captures cannot be looked into from outside, so the caller lists the values by
  // name for the dump. It must list the same ones the action uses, or the missing callback will
  // not be found.
  closure->With("resetGuestCallback", missing).With("code", 7);
  InnerTools::SafeInvoke([missing] { missing(7); }, false, closure);
  // Taken before the next line, which accepts an error with any text and is there for the failure
  // itself.
  EXPECT_EQ(TakeError("A null delegate exists in this callback."), 1);
  EXPECT_GE(TakeError(""), 1);
  EXPECT_EQ(Logged("Name: resetGuestCallback \n Value: (null)"), 1);
  EXPECT_EQ(Logged("Name: code \n Value: 7"), 1);

  // A record in the closure is dumped too, and its missing callback found.
  ClearLog();
  auto holder = engine::New<Holder>();
  holder->result = engine::New<RXSDK::CallbackResult>(-1, "m", 0, "");
  // True means that a missing callback was found; here it sits in a field of the record and not in
  // the closure itself. The search relies on the fields registered above.
  EXPECT_TRUE(InnerTools::Analyze(engine::New<QSDK::Closure>()->With("holder", holder)));
  EXPECT_EQ(Logged("The above is an object."), 1);
  EXPECT_EQ(Logged("The above is a CallbackResult."), 1);
  EXPECT_EQ(Logged("Name: callback \n Value: (null)"), 1);
  // With the callback filled in, the same record no longer counts as having a missing one.
  holder->callback = [] {};
  EXPECT_FALSE(InnerTools::Analyze(engine::New<QSDK::Closure>()->With("holder", holder)));
  // A null closure is allowed: it has no missing callback, and the log says that there was nothing
  // to look at.
  EXPECT_FALSE(InnerTools::Analyze(nullptr));
  EXPECT_EQ(Logged("The object is null."), 1);

  // With the SDK's log off the failure is still handed to the log facade, which stays silent, and nothing is dumped.
  ClearLog();
  RXSDK::GLog::Level = 4;
  InnerTools::SafeInvoke([missing] { missing(7); }, false, closure);
  // The level is static, so it is put back before the checks and the following tests.
  RXSDK::GLog::Level = 1;
  EXPECT_EQ(Logged("Name:"), 0);
  EXPECT_EQ(TakeError(""), 0);
}

TEST_F(Frame, InitialisationStartsTheClientLayerAndAnswersEvenAFailure) {
  // Cleared first, so that finding it true further down proves that initialisation sets it.
  RXSDK::SdkUtil::IsFromHost3 = false;
  Replies("requestSDKInit", R"({"code":-321,"message":"SP - request time out"})");
  std::vector<std::string> results;
  QSDK::GameSDK::Instance().Initialize([&](const Ref<Result>& result) { results.push_back(result->ToString()); });
  Step(2);
  // The failure reaches the callback with its code and message unchanged, and it is logged as an
  // error besides.
  EXPECT_THAT(results, ElementsAre("ErrorCode:-321, Message:SP - request time out, ExtraCode:0, ExtraMessage:, "
                                   "AddtionalInfo:"));
  EXPECT_TRUE(RXSDK::SdkUtil::IsFromHost3);
  EXPECT_EQ(Logged("[QSDK]:Host SDK Version: 3.16.6.1"), 1);
  EXPECT_EQ(TakeError("SDKInit failed, errorCode is:-321"), 1);
  EXPECT_THAT(Targets(), testing::Contains("requestSDKInit"));

  // Each call starts again.
  Replies("requestSDKInit", R"({"code":0,"message":""})");
  // An empty callback is allowed, and the request is sent anew although initialisation has run
  // before.
  QSDK::GameSDK::Instance().Initialize({});
  Step(2);
  EXPECT_THAT(Targets(), testing::Contains("requestSDKInit"));
  EXPECT_EQ(TakeError("SDKInit failed"), 0);
}

TEST_F(Frame, TheComponentTableNamesEachComponentOnBothSides) {
  const auto infos = QSDK::ComponentManager::ComponentInfos();
  EXPECT_EQ(infos.size(), 37u);
  EXPECT_EQ(infos.at("RN")->androidName, "rn");
  EXPECT_EQ(infos.at("RN")->hostName, "RXReactNative");
  EXPECT_EQ(infos.at("SSL")->androidName, "agreement");
  EXPECT_EQ(infos.at("Compliance")->name, QSDK::ComponentName::Compliance);
  // A component without a version has null here, which is different from an empty text.
  EXPECT_EQ(infos.at("Main")->version, std::nullopt);
  // Pay is a value of the enum but has no row in the table, so a lookup by name must allow for a
  // missing entry.
  EXPECT_FALSE(infos.contains("Pay"));
  EXPECT_EQ(static_cast<int>(QSDK::ComponentName::Pay), 38);
}

}  // namespace
