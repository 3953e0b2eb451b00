/*
 * Drives the React Native service through pages, windows, badges, events and its Lua face,
 * checking how native codes and fields are translated. A request sends its message at once; its
 * delegate runs in a later Step(), or after TimeOut() when no reply was prepared. Delegates write
 * short text lines into lists, so a whole exchange is compared in one check. Many conversions log
 * an error when they meet a failure or an unknown value, and the tests count those lines too.
 * Another recurring rule is that a text left out stays none, distinct from an empty one.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/services/Facades.h"
#include "sdk/services/ReactNativeService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::ReactNativeBadge;
using QSDK::ReactNativePage;
using QSDK::ReactNativeSceneType;
using QSDK::ReactNativeWindow;
using QSDK::ReactNativeWindowType;
using QSDK::Result;
using testing::ElementsAre;
using testing::IsEmpty;

/// A text as it reads, "nil" for none.
std::string Or(const QSDK::Text& text) { return text.value_or("nil"); }

/// "code/extra message" of a result.
std::string Brief(const Ref<Result>& result) {
  // Error -329999 with extra code -1 and message "late" reads "-329999/-1 late"; a result without
  // a message ends in "-".
  return std::to_string(result->Error) + "/" + std::to_string(result->ExtraCode) + " " + result->Message.value_or("-");
}

class ReactNative : public test::ServiceTest {
 protected:
  // Done in the constructor because GoogleTest runs it before SetUp(), so the setting is in place
  // when the service is created.
  ReactNative() { environment.settings.Set("skeldaOnlineKey", "0123456789abcdef0123456789abcdef"); }
  void SetUp() override {
    ServiceTest::SetUp();
    // The pages of these tests open on the Android side.
    Replies("RHGetKVConfig", R"({"code":0,"config":{"rhDisable":true}})");
    // The tests hold the concrete class, not the interface the facade hands out. If the facade
    // gave another implementation, the cast would yield null and the ASSERT below would stop the
    // test.
    service =
        Ref<QSDK::ReactNativeService>(dynamic_cast<QSDK::ReactNativeService*>(QSDK::ReactNative::Service().Get()));
    ASSERT_TRUE(service);
    // Lets start-up replies, the configuration among them, arrive before the record is cleared.
    Step(2);
    Sent();
  }
  void TimeOut() {
    // The jump takes open requests past their time limit, Sweep() then gives up on them, and the
    // steps deliver the failures to the delegates. Moving the clock without the sweep is not
    // enough to rely on.
    clock.Advance(61);
    SparlinkLib::BridgeCore::Sweep();
    Step(2);
  }
  /// Errors that the conversions log.
  int Failures() { return TakeError("[Tavrin] Error! "); }

  Ref<QSDK::ReactNativeService> service;
  // A member, so that callbacks can still write to it when they run in a later step or event.
  std::vector<std::string> heard;
};

TEST_F(ReactNative, RepliesBecomeResultsWithTheServiceCodes) {
  // Window control replies carry a status besides the code, and both have to be good. Code 0 with
  // status false becomes -320302, the known code -3200002 is passed on and repeated as the extra
  // code, and -1 turns into the unknown error -329999 with -1 kept as the extra code.
  const auto control = [&](std::string_view reply) {
    Replies("showPage", reply);
    service->ShowWindow("w", [&](const Ref<Result>& result) { heard.push_back("show " + Brief(result)); });
    Step(2);
  };
  control(R"({"code":0,"message":"ok","status":true})");
  control(R"({"code":0,"message":"ok","status":false})");
  control(R"({"code":-3200002,"message":"old device"})");
  control(R"({"code":-1,"message":"late"})");
  // Messages to a page use another mapping: -1 means the operation failed, -320302, while 7 and
  // -9999 both become -329999. The extra code stays 0 throughout, so the native code is not passed
  // on here.
  const auto send = [&](std::string_view reply) {
    Replies("sendMessageToPage", reply);
    service->SendMessage("w", "e", "m", [&](const Ref<Result>& result) { heard.push_back("send " + Brief(result)); });
    Step(2);
  };
  send(R"({"code":0,"message":""})");
  send(R"({"code":-1,"message":"gone"})");
  send(R"({"code":7,"message":"odd"})");
  send(R"({"code":-9999,"message":"method invalid"})");
  EXPECT_THAT(heard, ElementsAre("show 0/0 ok", "show -320302/0 ok", "show -3200002/-3200002 old device",
                                 "show -329999/-1 late", "send 0/0 ", "send -320302/0 gone", "send -329999/0 odd",
                                 "send -329999/0 method invalid"));
  EXPECT_EQ(Failures(), 3) << "the control conversions log their failures, the send conversion does not";
  // The line names the native code and message as its source, here 0 and "ok", which shows that
  // the status and not the code made this one fail. Logged() still finds it after Failures() has
  // counted the errors.
  EXPECT_EQ(Logged("[Tavrin] Error! -320302[ReactNativeOperationFailed], source:0[ok]"), 1);
}

TEST_F(ReactNative, OpensThatTimeOutFailToMakeTheirWindow) {
  // No reply is prepared for either open, so both stay pending until TimeOut(). The delegate still
  // gets a window object on failure, with an empty id and type 0, so it can read it without a null
  // check.
  ReactNativePage::Custom(9, "https://game/act", "g")
      ->Open(Value::Map({{"n", 1}}), [&](const Ref<Result>& result, const Ref<ReactNativeWindow>& w) {
        heard.push_back("page " + Brief(result) + " [" + w->ID() + "] " + std::to_string(int(w->Type())));
      });
  // The parameters travel as JSON text inside the JSON message, hence the escaped quotes.
  EXPECT_EQ(engine::WriteJson(ParamOf(Sent(), "openPage")),
            R"({"url":"https://game/act","inGameId":"g","params":"{\"n\":1}"})");
  service->OpenReferralPage(
      [&](const Ref<Result>& result, const Ref<ReactNativeWindow>&) { heard.push_back("referral " + Brief(result)); });
  TimeOut();
  // Unordered, because the order in which expired requests are answered is not part of what is
  // promised. The two ways of opening report the same timeout under different codes.
  EXPECT_THAT(heard, testing::UnorderedElementsAre("page -320104/0 RN - request time out [] 0",
                                                   "referral 329804/0 RN - request time out"));
  EXPECT_EQ(Failures(), 2);
}

TEST_F(ReactNative, AnAndroidPageHeardClosingGivesItsWindow) {
  Replies("openPage", R"({"code":0,"type":1,"windowId":"w5"})");
  // The first delegate hears the reply to the open, the second hears the window close later.
  service->OpenPage(
      ReactNativePage::Custom(1, "https://game/act", "g"), Value(),
      [&](const Ref<Result>& result, const Ref<ReactNativeWindow>& w) {
        heard.push_back("open " + Brief(result) + " " + w->ID());
      },
      [&](const Ref<Result>& result, const Ref<ReactNativeWindow>& w) {
        heard.push_back("closed " + Brief(result) + " " + w->ID() + " " + Or(w->InGameID()) + " " +
                        std::to_string(int(w->SceneType())) + " " + (w->Showing() ? "showing" : "hidden"));
      });
  Step(2);
  // The event is matched to the open window by its id w5. The scene 2 comes from page_type, as the
  // open reply had no scene, and the window is already marked hidden when the delegate sees it.
  Event("RXPelvraEngineNotification",
        R"({"action":"window_status_change","params":{"type":3,"window_id":"w5","ingame_id":"g","page_type":2}})");
  EXPECT_THAT(heard, ElementsAre("open 0/0 - w5", "closed 0/0 - w5 g 2 hidden")) << "the reply has no message";
}

TEST_F(ReactNative, PagesAndBadgesComeFromTheirLists) {
  // Activity ids arrive as text: "12" becomes 12, while "x" cannot be read as a number, becomes 0
  // and is logged. The page is kept all the same.
  Replies("openFaceVerify", R"({"code":0,"list":[{"activityUrl":"u1","activityId":"12","inGameId":"a"},)"
                            R"({"activityUrl":"u2","activityId":"x","inGameId":"b"}]})");
  // A successful reply without a list counts as a success with no pages.
  Replies("getSceneData", R"({"code":0})");
  std::vector<std::string> pages;
  // Writes a header of error and page count, then one line per page, so "0 2" is followed by two
  // page lines and "0 0" by none.
  const auto listed = [&](const Ref<Result>& result, const std::vector<Ref<ReactNativePage>>& list) {
    pages.push_back(std::to_string(result->Error) + " " + std::to_string(list.size()));
    for (const auto& page : list)
      pages.push_back(std::to_string(page->ID()) + " " + Or(page->URL()) + " " + Or(page->InGameID()));
  };
  // The two scenes go out through different messages: Home as home_show in openFaceVerify, the
  // custom one under its own name in getSceneData. Both are sent before any reply is delivered.
  service->FetchPages(QSDK::ReactNativeScene::Home(), listed);
  service->FetchPages(QSDK::ReactNativeScene::Custom("cached", true), listed);
  const auto sent = Sent();
  EXPECT_EQ(engine::WriteJson(ParamOf(sent, "openFaceVerify")), R"({"type":"home_show"})");
  EXPECT_EQ(engine::WriteJson(ParamOf(sent, "getSceneData")), R"({"type":"cached"})");
  Step(2);
  EXPECT_THAT(pages, ElementsAre("0 2", "12 u1 a", "0 u2 b", "0 0"));
  EXPECT_EQ(Logged("转换活动ID失败: 0"), 1);

  Replies("queryActivityNotifyDataByType",
          R"({"code":0,"data":[{"id":"3","inGameId":"g","notify":{"type":2,"count":5,"custom":"c"}},)"
          R"({"id":"4","inGameId":"h","notify":{"type":9,"count":1,"custom":""}}]})");
  // Neither entry has a notify part. The fetch below asks for badge 3 and gets a success with a
  // null badge, so callers must check the badge as well as the result.
  Replies("queryActivityNotifyDataById", R"({"code":0,"data":[{"id":"3"},{"id":"4"}]})");
  std::vector<std::string> badges;
  service->FetchBadges(
      ReactNativeSceneType::Referral, [&](const Ref<Result>&, const std::vector<Ref<ReactNativeBadge>>& list) {
        for (const auto& b : list)
          badges.push_back(std::to_string(b->ID) + " " + Or(b->InGameID) + " " + std::to_string(int(b->Type)) + " " +
                           std::to_string(b->Count) + " " + Or(b->Extra));
      });
  service->FetchBadgeByID(3, [&](const Ref<Result>& result, const Ref<ReactNativeBadge>& badge) {
    badges.push_back(Brief(result) + (badge ? " a badge" : " none"));
  });
  const auto asked = Sent();
  EXPECT_THAT(Logged("未知的活动类型: Referral"), 1);
  EXPECT_EQ(ParamOf(asked, "queryActivityNotifyDataByType")["type"], Value()) << "an unknown scene goes as null";
  // The number 3 is sent as text, in line with the text ids in the replies.
  EXPECT_EQ(ParamOf(asked, "queryActivityNotifyDataById")["id"], Value("3"));
  EXPECT_EQ(ParamOf(asked, "openFaceVerify")["type"], Value("")) << "each badge request asks for the pages first";
  Step(2);
  // The unknown badge type 9 becomes 0 and is logged once, while the rest of that badge, its count
  // of 1 and its empty extra text, is kept.
  EXPECT_THAT(badges, ElementsAre("3 g 2 5 c", "4 h 0 1 ", "0/0 - none"));
  EXPECT_EQ(Logged("未知的红点类型: 9"), 1);
}

TEST_F(ReactNative, APageOrBadgeTextTheReplyLeavesOutIsNoneUpToTheWireAndTheScript) {
  // The first page leaves out both texts and the second gives them as empty; the test follows the
  // pair all the way to the open message.
  Replies("openFaceVerify",
          R"({"code":0,"list":[{"activityId":"12"},{"activityId":"13","activityUrl":"","inGameId":""}]})");
  std::vector<Ref<ReactNativePage>> pages;
  service->FetchPages(QSDK::ReactNativeScene::Home(),
                      [&](const Ref<Result>&, const std::vector<Ref<ReactNativePage>>& list) { pages = list; });
  Step(2);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->URL(), std::nullopt);
  EXPECT_EQ(pages[0]->InGameID(), std::nullopt);
  EXPECT_EQ(pages[1]->URL(), "") << "an empty text stays empty";
  EXPECT_EQ(pages[1]->InGameID(), "");
  Sent();
  // The reply names no window, so whatever the opened windows lack must stay none and not be
  // filled from the page.
  Replies("openPage", R"({"code":0,"type":1})");
  std::vector<Ref<ReactNativeWindow>> opened;
  for (const auto& page : pages)
    service->OpenPage(page, Value(), [&](const Ref<Result>&, const Ref<ReactNativeWindow>& w) { opened.push_back(w); });
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  // Both messages have the same target, so they are told apart by position. None is sent as null
  // and an empty text as "", and an empty parameter value becomes the text "{}".
  EXPECT_EQ(engine::WriteJson(engine::ParseJson(sent[0].param)), R"({"url":null,"inGameId":null,"params":"{}"})");
  EXPECT_EQ(engine::WriteJson(engine::ParseJson(sent[1].param)), R"({"url":"","inGameId":"","params":"{}"})");
  Step(2);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0]->Url(), std::nullopt) << "a window made from the open reply has no url";
  EXPECT_EQ(opened[0]->InGameID(), std::nullopt);

  Replies("queryActivityNotifyDataById", R"({"code":0,"data":[{"id":"3","notify":{"type":1,"count":2}}]})");
  service->FetchBadgeByID(3, [&](const Ref<Result>&, const Ref<ReactNativeBadge>& badge) {
    // A failing ASSERT leaves just this lambda, not the test. The push at its end is what lets the
    // check after the step notice both an early exit and a delegate that never ran.
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->InGameID, std::nullopt);
    EXPECT_EQ(badge->Extra, std::nullopt);
    heard.push_back("badge");
  });
  Step(2);
  EXPECT_THAT(heard, ElementsAre("badge"));

  // A script reads none as nil, and may make a page and a window of its own with texts left out.
  Lua(R"(
    local page = Host.QSDK.ReactNativePage.Custom(7, nil, nil)
    seen = tostring(page.URL) .. " " .. tostring(page.InGameID)
    local badge = Host.QSDK.ReactNativeBadge()
    seen = seen .. " " .. tostring(badge.InGameID) .. " " .. tostring(badge.Extra)
  )");
  // The global set by the first script is still there for this one. The first two values come from
  // the page, the last two from the badge.
  EXPECT_EQ(Lua<std::string>("return seen"), "nil nil nil nil");
}

TEST_F(ReactNative, WindowsAreEqualByTheirIdAndOnlyAndroidPageWindowsAreControlled) {
  const Ref<ReactNativeWindow> custom = ReactNativeWindow::Custom("x");
  // Same id as the custom window but another type, so the checks below show that the type plays no
  // part in equality. The hash has to agree as well, or equal windows would be lost in hashed
  // containers.
  const auto web = engine::New<QSDK::ReactNativeWindowImplementation>("x", ReactNativeWindowType::Web);
  EXPECT_TRUE(custom->Equals(web));
  EXPECT_EQ(custom->HashCode(), web->HashCode());
  EXPECT_FALSE(custom->Equals(ReactNativeWindow::Last()));
  EXPECT_EQ(ReactNativeWindow::Last()->ID(), "");

  const auto note = [&](const Ref<Result>& result) { heard.push_back(Brief(result)); };
  // A web window is refused whatever is asked of it. The custom window may send, but not with an
  // event that is empty or none. All five calls answer at once and send nothing.
  web->Show(note);
  web->Close(note);
  web->Send("e", "m", note);
  custom->Send("", "m", note);
  custom->Send(std::nullopt, "m", note);
  EXPECT_THAT(Targets(), IsEmpty());
  // This one does go out. Its reply has not been stepped, which is why the list below holds just
  // the five refusals.
  custom->Hide(note);
  EXPECT_EQ(ParamOf(Sent(), "hidePage")["windowId"], Value("x"));
  EXPECT_THAT(heard, ElementsAre("-320301/0 not rn page", "-320301/0 not rn page", "-320301/0 not rn page",
                                 "-320300/0 event is empty", "-320300/0 event is empty"));
}

TEST_F(ReactNative, TheOpenWindowsAreListedWithTheirScenes) {
  // The answer is JSON text wrapped in a JSON string, so it has to be unpacked twice before the
  // windows can be read. The query returns directly and needs no step.
  Answers("getRNPages", R"("[{\"isShowing\":true,\"inGameId\":\"g\",\"url\":\"u\",\"type\":2,\"windowId\":\"a\"},)"
                        R"({\"isShowing\":false,\"inGameId\":\"h\",\"url\":\"v\",\"type\":7,\"windowId\":\"b\"}]")");
  std::vector<std::string> windows;
  for (const auto& w : service->GetRNWindows())
    windows.push_back(w->ID() + " " + (w->Showing() ? "shown " : "hidden ") + Or(w->Url()) + " " + Or(w->InGameID()) +
                      " " + std::to_string(int(w->SceneType())) + " " + std::to_string(int(w->Type())));
  // The "type" in the answer is the scene: 2 is kept, and the unknown 7 becomes 0 with a log line.
  // The window type, printed last, is 0 for both.
  EXPECT_THAT(windows, ElementsAre("a shown u g 2 0", "b hidden v h 0 0"));
  EXPECT_EQ(Logged("未知的活动类型: 7"), 1);
}

TEST_F(ReactNative, PageErrorsRaiseTheErrorEventAndEverythingElseTheMessageEvent) {
  std::vector<std::string> errors, messages;
  service->AddOnErrorOccured([&](const Ref<Result>& result, ReactNativeSceneType scene, const std::string& id) {
    errors.push_back(Brief(result) + " " + std::to_string(int(scene)) + " [" + id + "]");
  });
  service->AddOnMessageReceived([&](const Ref<QSDK::ReactNativeMessage>& m) {
    messages.push_back(m->Type.value_or("-") + " " + m->Message.value_or("-") + " " + m->Parameters.value_or("-"));
  });
  const auto notify = [&](std::string_view text) { Event("RXRNHostNotification", text); };
  // With its code as text this is a page error: "-1003" becomes -320102. It names neither scene
  // nor page, so the listener gets scene 0 and an empty id.
  notify(R"({"action":"error_message","message":"m","params":{"error_code":"-1003","error_msg":"old"}})");
  // The same error with a numeric code does not qualify. It is logged and handed to the message
  // listeners instead, with its params written back as JSON text.
  notify(R"({"action":"error_message","message":"m","params":{"error_code":-1003,"error_msg":"old"}})");
  notify(
      R"({"action":"error_message","message":"m","params":{"error_code":"-5","error_msg":"e","scene_type":"3","ingame_id":"g"}})");
  notify(R"({"action":"hello","message":"hi","params":{"a":1}})");
  // Without a message text the event still arrives, but its parameters come through as none too,
  // although the event has some.
  notify(R"({"action":"hello","params":{"a":1}})");
  EXPECT_THAT(errors, ElementsAre("-320102/0 old 0 []", "-329999/0 e 3 [g]"));
  EXPECT_THAT(messages, ElementsAre("error_message m {\"error_code\":-1003,\"error_msg\":\"old\"}",
                                    "hello hi {\"a\":1}", "hello - -"));
  EXPECT_EQ(TakeError("params \"error_code\" is not a string"), 1);
  EXPECT_EQ(TakeError("\"message\" is missing or is not a string"), 1);
  // An unknown code such as -5 is logged under its own number and then again as the general error
  // -329999 that the listener receives.
  EXPECT_EQ(TakeError("未知的错误: -5"), 1);
  EXPECT_EQ(TakeError("[Tavrin] Error! -320102[ReactNativeUnsupportedDevice]"), 1);
  EXPECT_EQ(TakeError("[Tavrin] Error! -329999[ReactNativeUnknownError]"), 1);
}

TEST_F(ReactNative, ScriptsReachTheServiceThroughItsFacade) {
  // Replies are prepared before the script runs, because the script sends its requests while it is
  // being executed.
  Replies("queryConfigValueByKey", R"({"code":0,"values":"v1"})");
  Replies("getRNDebug", R"({"code":0,"status":true})");
  Lua(R"(
    seen = {}
    local rn = Host.QSDK.ReactNative.Service
    rn:FetchConfigValue("k", function(result, value) seen[#seen + 1] = result.Error .. " " .. value end)
    rn:IsDebugModeEnabled(function(result, on) seen[#seen + 1] = tostring(on) end)
    rn:SetDebugMode(true)
    rn.OnMessageReceived:Add(function(message) seen[#seen + 1] = message.Type .. " " .. message.Parameters end)
  )");
  // Setting the debug mode sends its message straight away, so it can be read before any step.
  EXPECT_EQ(ParamOf(Sent(), "setRNDebug")["rnDebug"], Value(true));
  Step(2);
  // Parameters need not be an object: the array [1] reaches the script as the text "[1]". The
  // event comes after the step, which puts it behind the two replies in the joined list.
  Event("RXRNHostNotification", R"({"action":"hello","message":"hi","params":[1]})");
  EXPECT_EQ(Lua<std::string>("return table.concat(seen, ', ')"), "0 v1, true, hello [1]");
}

}  // namespace
