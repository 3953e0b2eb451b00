/*
 * Checks the web view service from opening a page to closing it. Open takes a parameter and three
 * callbacks: one for the result of showing, one for the page's exit and one for data the page
 * sends. The show result answers one request, while exit and data come as events that go to the
 * callbacks of the latest Open.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IWebviewService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using QSDK::Result;
using QSDK::WebviewParameter;
using testing::ElementsAre;
using testing::IsEmpty;

class WebView : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    service = QSDK::Webview::Service();
    Sent();
  }

  Ref<QSDK::IWebviewService> service;
};

TEST_F(WebView, WithoutAParameterItAnswersAtOnceAndSendsNothing) {
  std::vector<std::string> heard;
  // The callback runs inside Open, so its result is checked without a Step. The second call shows
  // that a missing callback is accepted and the error is still logged.
  service->Open(nullptr, [&](const Ref<Result>& result) { heard.push_back(result->ToString()); }, {}, {});
  EXPECT_THAT(heard, ElementsAre("ErrorCode:-149902, Message:WebviewParameter is null., ExtraCode:0, ExtraMessage:, "
                                 "AddtionalInfo:"));
  EXPECT_EQ(TakeError("parameter is null."), 1);
  service->Open(nullptr, {}, {}, {});
  EXPECT_EQ(TakeError("parameter is null."), 1);
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(WebView, AlwaysAsksForThePageThatReportsItsExitAndData) {
  Replies("requestShowWebViewWithCallbackController", R"({"code":0,"message":"shown"})");
  std::vector<std::string> shown;
  service->Open(engine::New<WebviewParameter>("", "https://game/notice"),
                [&](const Ref<Result>& result) { shown.push_back(*result->Message); }, {}, {});
  const auto sent = Sent();
  // Both listeners are set up before the page is requested, even though no exit or data callback
  // was given. The last message is matched by target alone because its parameters are checked
  // separately below.
  EXPECT_THAT(sent,
              ElementsAre(test::SentMessage{"listen:requestExitResult", ""},
                          test::SentMessage{"listen:requestCustomCallbackResult", ""},
                          testing::Field(&test::SentMessage::target, "requestShowWebViewWithCallbackController")));
  // Sizes not set go out as -1 and the other numbers as 0. The text is compared whole, so key
  // order matters.
  EXPECT_EQ(engine::WriteJson(ParamOf(sent, "requestShowWebViewWithCallbackController")["data"]),
            R"({"title":"","url":"https://game/notice","fromSource":"","orientation":0,"customsize_screen":0,)"
            R"("x":0,"y":0,"height":-1,"width":-1,"horizontal_scrollbar_hidden":0,"vertical_scrollbar_hidden":0})");
  Step(2);
  EXPECT_THAT(shown, ElementsAre("shown"));
  Event("requestExitResult", R"({"code":0})");
  Event("requestCustomCallbackResult", R"({"code":0,"data":"x"})");
  EXPECT_EQ(Logged("webviewExitDelegate is null."), 1);
  EXPECT_EQ(Logged("webviewCustomParamDelegate is null."), 1);
}

TEST_F(WebView, AShowThatIsNeverAnsweredEndsAsATimeOut) {
  std::vector<std::string> shown;
  service->Open(engine::New<WebviewParameter>("", "https://game/notice"),
                [&](const Ref<Result>& result) { shown.push_back(result->ToString()); }, {}, {});
  // Time is moved by hand: 61 is enough for the request to count as overdue, Sweep ends it, and
  // Step(2) delivers the result with code -321.
  clock.Advance(61);
  SparlinkLib::BridgeCore::Sweep();
  Step(2);
  EXPECT_THAT(shown, ElementsAre("ErrorCode:-321, Message:SP - request time out, ExtraCode:0, ExtraMessage:, "
                                 "AddtionalInfo:"));
}

TEST_F(WebView, ALaterOpenTakesOverTheExitAndDataEvents) {
  std::vector<std::string> heard;
  // The callbacks copy name because the parameter is gone once open returns, while heard outlives
  // them and is held by reference.
  const auto open = [&](const std::string& name) {
    service->Open(
        engine::New<WebviewParameter>("", "https://game/" + name), {},
        [&heard, name] { heard.push_back(name + " exit"); },
        [&heard, name](const QSDK::Text& data) { heard.push_back(name + " " + data.value_or("none")); });
  };
  open("first");
  Event("requestCustomCallbackResult", R"({"code":0,"data":"a"})");
  open("second");
  // The first page's exit callback has been replaced and stays silent. The second one remains set
  // after it fires, so the later exit event reaches it again.
  Event("requestExitResult", R"({"code":0})");
  Event("requestCustomCallbackResult", R"({"code":0,"data":"b"})");
  Event("requestExitResult", R"({"code":0})");
  EXPECT_THAT(heard, ElementsAre("first a", "second exit", "second b", "second exit"));
  Sent();
  service->Close();
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"requestCloseWebView", ""}));
}

}  // namespace
