/*
 * Exercises the rating dialogs: which configuration the show request carries, and which later
 * native events reach the delegate. Showing a dialog registers the delegate, and events then call
 * it for as long as they arrive, so one show can lead to several calls. The default dialog reports
 * feedback clicks, while the custom one reports that it should be shown and leaves the buttons to
 * a handler the game calls. A delegate that throws or is empty must end in a logged error.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/client/GLog.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IRatingService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::Result;
using testing::ElementsAre;

class Rating : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    service = QSDK::Rating::Service();
    Sent();
  }

  Ref<QSDK::IRatingService> service;
};

TEST_F(Rating, TheDefaultDialogSendsItsTextsAndReportsEachFeedbackClick) {
  // Lowered so that the publisher hint can be seen in the log; otherwise finding none of it for
  // the first show would prove little. The last line of the test sets the level to 1 again.
  RXSDK::GLog::Level = 0;
  auto element = engine::New<QSDK::DefaultPraiseViewElement>();
  element->Title = "Like it?";
  element->SecondTitle = "Tell us";
  element->PositiveButtonText = "Yes";
  element->NegativeButtonText = "No";
  std::vector<int> codes;
  service->ShowDefaultPraiseView(
      element, [&](const Ref<Result>& result) { codes.push_back(result->Error); }, false);
  const auto sent = Sent();
  EXPECT_EQ(sent.back().target, "requestShowRatingView");
  const Value config = ParamOf(sent, "requestShowRatingView")["configInfo"];
  // Comparing the written JSON fixes the key order as well as the values.
  EXPECT_EQ(engine::WriteJson(config),
            R"({"useDefaultUI":true,"serverJudge":false,"title":"Like it?","secondTitle":"Tell us",)"
            R"("positiveBtnText":"Yes","negativeBtnText":"No"})");
  EXPECT_EQ(Logged("configured with UG services"), 0);
  Event("requestFeedbackBtnClickResult", R"({"code":0})");
  Event("requestFeedbackBtnClickResult", R"({"code":-1,"message":"later"})");
  // Both clicks reach the one delegate, a failure code as well as a success.
  EXPECT_THAT(codes, ElementsAre(0, -1));

  service->ShowDefaultPraiseView(element, {}, true);
  EXPECT_EQ(Logged("Please confirm that the publisher has been configured with UG services"), 1);
  EXPECT_EQ(ParamOf(Sent(), "requestShowRatingView")["configInfo"]["serverJudge"].AsBool(), true);
  RXSDK::GLog::Level = 1;
}

TEST_F(Rating, TheCustomDialogIsTheGamesOwnAndItsButtonsEachSendOneMessage) {
  std::vector<int> shows;
  service->ShowCustomPraiseView([&](const Ref<Result>& result) { shows.push_back(result->Error); }, true);
  // The game draws this dialog itself, so the texts go out as null and not as empty strings.
  EXPECT_EQ(engine::WriteJson(ParamOf(Sent(), "requestShowRatingView")["configInfo"]),
            R"({"useDefaultUI":false,"serverJudge":true,"title":null,"secondTitle":null,)"
            R"("positiveBtnText":null,"negativeBtnText":null})");
  Event("requestCPAPPRateUIShowEvent", R"({"code":0})");
  EXPECT_THAT(shows, ElementsAre(0));

  const Ref<QSDK::ICustomPraiseViewHandler> handler = service->GetCustomPraiseViewHandler();
  // The handler is the same object on a second request.
  EXPECT_EQ(handler, service->GetCustomPraiseViewHandler());
  handler->OnFeedbackButtonClicked();
  handler->OnCancelButtonClicked();
  handler->OnPraiseButtonClicked();
  EXPECT_THAT(Targets(), ElementsAre("customViewFeedback", "customViewCancel", "customViewPraise"));
}

TEST_F(Rating, AFailingOrMissingDelegateIsLoggedAndTheNextEventStillArrives) {
  int calls = 0;
  service->ShowDefaultPraiseView(
      engine::New<QSDK::DefaultPraiseViewElement>(),
      [&](const Ref<Result>&) {
        // Throws on the first event only; the count of 2 below shows that the exception neither
        // escaped nor unregistered the delegate.
        if (++calls == 1) throw std::runtime_error("dialog gone");
      },
      false);
  Event("requestFeedbackBtnClickResult", R"({"code":0})");
  Event("requestFeedbackBtnClickResult", R"({"code":0})");
  EXPECT_EQ(calls, 2);
  EXPECT_GE(TakeError("dialog gone"), 1);

  // Showing without a delegate is accepted, and at least one error is logged by the time the click
  // has arrived.
  service->ShowDefaultPraiseView(engine::New<QSDK::DefaultPraiseViewElement>(), {}, false);
  Event("requestFeedbackBtnClickResult", R"({"code":0})");
  EXPECT_GE(TakeError(""), 1);
}

}  // namespace
