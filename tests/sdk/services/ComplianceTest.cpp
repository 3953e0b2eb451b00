/*
 * Checks the services for privacy, agreements, real-name verification, anti-addiction and the
 * install pop-up, both as the facades give them and as the compliance bundle holds them. Requests
 * are compared with the messages recorded by the test bridge; prepared replies arrive while
 * stepping, and events are raised by hand. Since the bundle makes its own instances, a test must
 * know which instance an event goes to: the status event goes to the anti-addiction service made
 * last.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/AntiAddictionService.h"
#include "sdk/services/ComplianceService.h"
#include "sdk/services/Facades.h"
#include "sdk/services/GameSDK.h"
#include "sdk/services/InstallPopupService.h"
#include "sdk/services/PrivacyService.h"
#include "sdk/services/ProtocolService.h"
#include "sdk/services/RealNameService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using QSDK::Result;
using test::SentMessage;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Base of the tests below: it starts them with an empty record, so that the making of a service
// can be checked from its first message.
class Compliance : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Sent();
  }
};

// Makes the real-name service and turns its events into lines of text: the result and, where the
// event brings a record, the level, age and tips. A null record leaves the part after the bar out,
// so the tests can tell it from a default record.
class RealName : public Compliance {
 protected:
  void SetUp() override {
    Compliance::SetUp();
    service = QSDK::RealName::Service();
    ASSERT_TRUE(service);
    // Besides checking the making, this empties the record, so the tests start with what they send
    // themselves.
    EXPECT_THAT(Targets(), ElementsAre("registerRealName", "requestSdkMonitorEvent"));
    service->RealNameAuthEvent.Add([this](const Ref<Result>& result, const Ref<QSDK::RealNameAuthResult>& record) {
      std::string line = result->ToString();
      if (record) {
        line += " | level " + std::to_string(static_cast<int>(record->AuthLevel)) + " age " +
                std::to_string(record->Age) + " " + record->AntiAdditionTips.value_or("");
      }
      events.push_back(line);
    });
  }

  Ref<QSDK::IRealNameService> service;
  std::vector<std::string> events;
};

TEST_F(RealName, AVerifiedDeviceIsNotVerifiedAgain) {
  Replies("requestIsVerifyV2", R"({"code":0,"message":"","isVerified":true})");
  service->AuthRealNameWithUI(QSDK::RealNameAuthType::EnforceAuth);
  Step(2);
  // The status reply itself was a success with code 0; the event nevertheless carries an error,
  // because there is nothing left to verify.
  EXPECT_THAT(events, ElementsAre("ErrorCode:-101019, Message:User is already verified!, ExtraCode:-1202, "
                                  "ExtraMessage:, AddtionalInfo:"));
  // The panel must not be asked for once the device is known to be verified.
  EXPECT_THAT(Targets(), testing::Not(Contains("requestRealNameAuth")));
}

TEST_F(RealName, AnUnverifiedDeviceIsVerifiedWithThePanel) {
  // Whatever the status reply's code, an unverified device goes to the panel.
  Replies("requestIsVerifyV2", R"({"code":-1,"message":"","isVerified":false})");
  struct Case {
    const char* reply;
    const char* shows;
  };
  // The rows cover a full record, a level of 4 that is shown as level 0 with the missing age as 0,
  // a cancellation, and another failure. Code -2 comes with no record at all, while -3 still
  // brings a default one.
  const Case cases[] = {
      {R"({"code":0,"message":"","authLevel":2,"age":17,"anti_addiction_tips":"t"})",
       "ErrorCode:0, Message:, ExtraCode:0, ExtraMessage:, AddtionalInfo: | level 2 age 17 t"},
      {R"({"code":0,"message":"","authLevel":4})",
       "ErrorCode:0, Message:, ExtraCode:0, ExtraMessage:, AddtionalInfo: | level 0 age 0 "},
      {R"({"code":-2,"message":"cancel"})", "ErrorCode:-2, Message:cancel, ExtraCode:0, ExtraMessage:, AddtionalInfo:"},
      {R"({"code":-3,"message":"x"})",
       "ErrorCode:-3, Message:x, ExtraCode:0, ExtraMessage:, AddtionalInfo: | level 0 age 0 "},
  };
  for (const Case& c : cases) {
    // The fixture's handler keeps appending, so the lines of the previous round have to go before
    // a single one can be expected.
    events.clear();
    service->AuthRealNameWithUI(QSDK::RealNameAuthType::CanSkipAuth);
    // The status reply must have arrived before the panel's result is raised, as it is what leads
    // to the panel.
    Step(2);
    Event("requestRealNameResult", c.reply);
    EXPECT_THAT(events, ElementsAre(c.shows)) << c.reply;
  }
  // The enum goes over the bridge as its number, and CanSkipAuth is 2.
  EXPECT_EQ(ParamOf(Sent(), "requestRealNameAuth")["type"].AsInt(), 2);
}

TEST_F(RealName, StateAndInfoAreReadFromTheirReplies) {
  Replies("requestIsVerifyV2", R"({"code":-7,"message":"bad","isVerified":true,"needParentVerify":true})");

  std::vector<std::string> got;
  // The state is filled in although the reply's code is -7; callers get the code and the flags
  // side by side.
  service->FetchRealNameState([&](const Ref<Result>& result, const Ref<QSDK::RealNameState>& state) {
    got.push_back(std::to_string(result->Error) + (state->IsVerified ? " verified" : "") +
                  (state->NeedParentVerify ? " parent" : ""));
    // An exception thrown by the caller's own callback is logged, and the information asked for
    // next still arrives.
    throw std::runtime_error("caller's fault");
  });
  service->FetchRealNameInfo([&](const Ref<Result>& result, const Ref<QSDK::RealNameInfo>& info) {
    got.push_back(std::to_string(result->Error) + (info->IsVerified ? " verified " : " ") + std::to_string(info->Age) +
                  " " + info->RealName.value_or("") + " " + info->IdentityNumber.value_or(""));
  });
  // Both logs are opened up before the event with the identity number arrives, so that its absence
  // from the log further down is not just the effect of a quiet level.
  RXSDK::GLog::Level = 0;
  SparlinkLib::LogUtils::DEBUG = true;
  Step(2);
  // The flag comes as the text "1" and is read as verified.
  Event("requestCheckRealNameResult",
        R"({"code":0,"message":"","hasRealName":"1","age":30,"realName":"Li","identityNumber":"110-secret"})");
  // These settings are static and outlive the test, so they are put back at once.
  RXSDK::GLog::Level = 1;
  SparlinkLib::LogUtils::DEBUG = false;
  EXPECT_THAT(got, ElementsAre("-7 verified parent", "0 verified 30 Li 110-secret"));
  EXPECT_EQ(TakeError("caller's fault"), 1);
  // The number reaches the caller in full, as the line above shows, but must not appear in the
  // log.
  EXPECT_EQ(Logged("110-secret"), 0);
}

TEST_F(RealName, TheComplianceVerificationAnswersEveryEvent) {
  std::vector<std::string> got;
  service->ComplianceRealNameAuth([&](int32_t code, const QSDK::Text& message) {
    got.push_back(std::to_string(code) + " " + message.value_or("-"));
  });
  EXPECT_THAT(Targets(), ElementsAre("listen:complianceRealNameAuthResult", "requestComplianceRealNameAuth"));
  Event("complianceRealNameAuthResult", R"({"code":0,"message":"ok"})");
  // The listener stays after the first answer, unlike the channel's general callback. A message
  // that was left out is handed on as null, shown here as "-".
  Event("complianceRealNameAuthResult", R"({"code":-475001})");
  // An event that does not read as the record is a failure, never a success.
  Event("complianceRealNameAuthResult", R"({"code":"x","message":"m"})");
  // The third event's code "x" is not a number, so the whole record is given up: the caller gets
  // -322 and its message "m" is lost.
  EXPECT_THAT(got, ElementsAre("0 ok", "-475001 -", "-322 -"));
}

class AntiAddiction : public Compliance {
 protected:
  // Writes a null text as "-", which keeps it apart from an empty one.
  static std::string Shown(const Ref<QSDK::AntiAddictionInfo>& info) {
    return std::to_string(static_cast<int>(info->operation)) + " " + info->message.value_or("-") + " " +
           info->loginMessage.value_or("-") + " " + info->ruleMessage.value_or("-");
  }
};

TEST_F(AntiAddiction, StatusEventsReachTheInstanceMadeLast) {
  const Ref<QSDK::IAntiAddictionService> service = QSDK::AntiAddiction::Service();
  ASSERT_TRUE(service);
  // The service listens as soon as it is made, before it asks for status events, so no further
  // call is needed to hear them.
  EXPECT_THAT(Targets(), ElementsAre("registerAntiAddiction", "listen:antiAddictionResult",
                                     "registerAntiAddictionStatusListener", "requestSdkMonitorEvent"));
  std::vector<std::string> registry;
  service->AntiAddictionStatusEvent.Add([&](const auto& info) { registry.push_back(Shown(info)); });
  Event("antiAddictionResult", R"({"operation":2,"message":"m"})");
  EXPECT_THAT(registry, ElementsAre("2 m - -"));

  // The bundle makes an anti-addiction service of its own, whose listener for the same event takes
  // the place of the first one's.
  const Ref<QSDK::IComplianceService> bundle = QSDK::Compliance::Service();
  ASSERT_TRUE(bundle);
  std::vector<std::string> bundled;
  bundle->AntiAddiction()->AntiAddictionStatusEvent.Add([&](const auto& info) { bundled.push_back(Shown(info)); });
  Event("antiAddictionResult", R"({"operation":7,"message":"late","ruleMessage":"r"})");
  // The instance from the registry is still alive with its handler attached, but the second event
  // no longer comes to it.
  EXPECT_THAT(registry, ElementsAre("2 m - -"));
  // The operation 7 is passed on as sent, and the loginMessage that the event left out is null.
  EXPECT_THAT(bundled, ElementsAre("7 late - r"));
}

TEST_F(AntiAddiction, AlertsAndFetches) {
  const Ref<QSDK::IAntiAddictionService> service = QSDK::AntiAddiction::Service();
  Sent();
  service->EnableAlert(false);
  // The alert switch goes out as a synchronous call, which the record marks with "sync:".
  EXPECT_THAT(Sent(), ElementsAre(SentMessage{"sync:setAntiAddictionEnableAlert", R"({"enable":false})"}));
  EXPECT_EQ(Logged("SetAlertEnable enable: False"), 1);

  Replies("getLatestAntiAddictionStatus", R"({"operation":4,"message":"curfew","loginMessage":"l"})");
  // A reply with an operation and no texts still gives a record, with the texts null.
  Replies("getServiceAntiAddictionStatus", R"({"operation":-1})");
  std::vector<std::string> got;
  service->FetchLatestAntiAddictionStatus([&](const auto& info) { got.push_back(Shown(info)); });
  service->FetchServiceAntiAddictionStatus([&](const auto& info) { got.push_back(Shown(info)); });
  // An empty callback must be accepted; this fetch adds nothing to what was got, so two lines are
  // expected from three fetches.
  service->FetchServiceAntiAddictionStatus({});
  Step(2);
  EXPECT_THAT(got, ElementsAre("4 curfew l -", "-1 - - -"));
}

TEST_F(Compliance, InitialisationMakesTheAntiAddictionServiceOnceStarted) {
  Replies("requestSDKInit", R"({"code":0,"message":""})");
  // No callback is given, as the point is what initialisation does by itself after the successful
  // reply.
  QSDK::GameSDK::Instance().Initialize({});
  Step(2);
  // Nothing in this test asks for the service, so this message can come only from initialisation
  // making it. Contains is used because initialisation sends other messages too.
  EXPECT_THAT(Targets(), Contains("registerAntiAddictionStatusListener"));
}

TEST_F(Compliance, TheBundleHasItsOwnServicesAndRegistersEachArea) {
  const Ref<QSDK::IPrivacyService> privacy = QSDK::Privacy::Service();
  EXPECT_THAT(Targets(), ElementsAre("registerPrivacy")) << "the privacy service's making is not reported";
  const Ref<QSDK::IComplianceService> bundle = QSDK::Compliance::Service();
  ASSERT_TRUE(bundle && bundle->Privacy() && bundle->Protocol() && bundle->RealName() && bundle->InstallPopup());
  // The bundle does not share its services with the registry: handlers added to one privacy
  // service are not on the other.
  EXPECT_NE(bundle->Privacy(), privacy);
  // The list follows the order in which the bundle makes its parts, and it ends with one report
  // for the bundle, not one for each part. The install pop-up shows up merely as a listener.
  EXPECT_THAT(Targets(), ElementsAre("registerAntiAddiction", "listen:antiAddictionResult",
                                     "registerAntiAddictionStatusListener", "registerPrivacy", "registerProtocol",
                                     "registerRealName", "listen:kOnReceiveCanPopNoti", "requestSdkMonitorEvent"));
  EXPECT_TRUE(Lua<bool>("return Host.QSDK.Compliance.Service.Protocol ~= nil"));
  // The registry makes the agreement service too, although it has no facade.
  EXPECT_TRUE(QSDK::ServiceProvider::Instance().GetService(QSDK::ServiceType::Protocol, ""));
}

TEST_F(Compliance, PrivacyIsShownWithTheSuppliedTextOrThePublishersOwn) {
  const Ref<QSDK::IPrivacyService> privacy = QSDK::Privacy::Service();
  Sent();
  // An empty text still counts as a supplied one and goes out as content; a null one, further
  // down, selects the request without content.
  privacy->ShowPrivacy("");
  EXPECT_THAT(Sent(), ElementsAre(SentMessage{"listen:requestShowPrivacyResult", ""},
                                  SentMessage{"requestShowPrivacyWithContent", R"({"content":""})"}));
  // No handler is attached yet, so this event must pass without harm and leaves no trace in the
  // list checked later.
  Event("requestShowPrivacyResult", R"({"code":0,"message":"","hasAgree":true})");

  std::vector<bool> shown;
  privacy->PrivacyShownEvent.Add([&](bool agreed) { shown.push_back(agreed); });
  privacy->ShowPrivacy(std::nullopt);
  EXPECT_THAT(Targets(), ElementsAre("listen:requestShowPrivacyResult", "requestShowPrivacy"));
  Event("requestShowPrivacyResult", R"({"code":0,"message":"","hasAgree":true})");
  // This handler is added after the recording one, so false is noted before the exception ends the
  // raising. Were it first, the list would hold true alone.
  privacy->PrivacyShownEvent.Add([](bool) { throw std::runtime_error("handler fault"); });
  // A second answer to the same ShowPrivacy is raised as well; the listener is not used up by the
  // first.
  Event("requestShowPrivacyResult", R"({"code":0,"message":"","hasAgree":false})");
  EXPECT_THAT(shown, ElementsAre(true, false));
  EXPECT_EQ(TakeError("handler fault"), 1);

  // Without a prepared answer the question reads as not agreed.
  EXPECT_FALSE(privacy->HasAgreePrivacy());
  Answers("requestCheckHasAgreePrivacy", "true");
  EXPECT_TRUE(privacy->HasAgreePrivacy());
}

TEST_F(Compliance, TheAgreementsPanelsAnswerTheirCallbacks) {
  const Ref<QSDK::IComplianceService> bundle = QSDK::Compliance::Service();
  const Ref<QSDK::IProtocolService> protocol = bundle->Protocol();
  Sent();
  int agreed = 0;
  int closed = 0;
  // The callback takes no arguments, so the caller cannot tell a refusal from an agreement:
  // hasAgree false and true each add one to the count.
  protocol->ShowLicenseUpdateGuide([&] { ++agreed; });
  protocol->ShowLicense([&] { ++closed; });
  // In both calls the listener is set before the panel is requested, so a quick answer is not
  // missed.
  EXPECT_THAT(Targets(), ElementsAre("listen:showLicenseUpdateGuideResult", "showLicenseUpdateGuide",
                                     "listen:requestManagementPanelClosedResult", "requestShowLicense"));
  Event("showLicenseUpdateGuideResult", R"({"code":0,"message":"","hasAgree":false})");
  Event("showLicenseUpdateGuideResult", R"({"code":0,"message":"","hasAgree":true})");
  Event("requestManagementPanelClosedResult", R"({"code":0,"message":""})");
  EXPECT_EQ(agreed, 2) << "every answer, whatever it says";
  EXPECT_EQ(closed, 1);

  Replies("requestProtocolAddress", R"({"code":0,"message":"ok","userAgreementUrl":"u","privacyPolicy":"p"})");
  std::string address;
  protocol->SdkProtocolAddress([&](const Ref<QSDK::ProtocolAddressResult>& r) { address = r->ToString(); });
  Step(2);
  // The reply is compared through its text form, which covers its four fields at once.
  EXPECT_EQ(address, "{code=0, message='ok', userAgreementUrl='u', privacyPolicy='p'}");

  // Telling the bridge of the agreement and asking about the version are separate calls; the true
  // below comes from the prepared answer and not from this call.
  protocol->SetUserHasAgreedProtocolsUpdate();
  Answers("checkProtocolVersion", "true");
  EXPECT_TRUE(protocol->IsProtocolUpdated());
  EXPECT_THAT(Targets(), Contains("setUserHasAgreedProtocolsUpdate"));
}

TEST_F(Compliance, TheInstallPopUpRelaysItsTypeAndPresses) {
  const Ref<QSDK::IInstallPopupService> popup = QSDK::InstallPopup::Service();
  int available = 0;
  popup->PopupAvailableEvent.Add([&] { ++available; });
  // The event's content plays no part; its arrival alone raises the event.
  Event("kOnReceiveCanPopNoti", R"({"anything":1})");
  EXPECT_EQ(available, 1);

  // The row without an answer has to come first, since an answer stays prepared until another
  // replaces it. A value outside the known types, such as 3, gives None.
  const std::pair<const char*, QSDK::InstallPopupType> answers[] = {
      {nullptr, QSDK::InstallPopupType::None},
      {"1", QSDK::InstallPopupType::Guidance},
      {"2", QSDK::InstallPopupType::System},
      {"3", QSDK::InstallPopupType::None},
  };
  for (const auto& [answer, type] : answers) {
    if (answer) Answers("popupType", answer);
    EXPECT_EQ(popup->AvailablePopupType(), type) << (answer ? answer : "none");
  }
  // Clears the record after the questions above, because the list below must match exactly.
  Sent();
  popup->Show();
  popup->OnConfirmButtonClicked();
  popup->OnCancelButtonClicked();
  popup->OnCloseButtonClicked();
  EXPECT_THAT(Sent(), ElementsAre(SentMessage{"show", "{}"}, SentMessage{"onClickConfirm", "{}"},
                                  SentMessage{"onClickCancel", "{}"}, SentMessage{"onClickClose", "{}"}));
}

}  // namespace
