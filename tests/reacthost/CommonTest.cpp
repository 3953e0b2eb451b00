/*
 * Calls the page's Common module directly on an opened "events" page and compares what comes out:
 * promise answers, device events, bridge messages and messages to the host. A test opens the page,
 * hands NewPromise to a method, runs frames with Step where the answer is deferred, and reads the
 * result with Heard. Heard follows the latest promise, so an answer to an earlier one has to be
 * read by its number. Bridge replies are set up before the call that will use them.
 */
#include "reacthost/runtime/Common.h"

#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/content/ImageCodec.h"
#include "engine/scene/Application.h"
#include "engine/window/Input.h"
#include "reacthost/Module.h"
#include "reacthost/SdkPageTest.h"
#include "reacthost/runtime/GameInteraction.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/client/ReactHostSDK.h"
#include "support/Peer.h"

namespace reacthost {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::IsEmpty;

class CommonTest : public test::SdkPageTest {};

TEST_F(CommonTest, ListsItsMethodsInOrderWithThePromiseOnesAndShowsTheGameDataAsConstants) {
  // Set before the page opens, because the constants checked below are built from this data.
  GameInteraction::SetGameData(Value::Map({{"server", "s1"}, {"level", 7}}));
  Open(Url("events"));
  ASSERT_TRUE(IsOpen());
  // An entry holds, in order, the module's name, its constants, its method names and the indexes
  // of the methods that take a promise.
  const Value entry =
      Help::GetInjectObj(ZevMainCore::GetModuleManager()->GetAllModules())["remoteModuleConfig"].AsList()[1];
  const Value row = Value(entry.AsList()[0]);
  EXPECT_EQ(row.AsText(), "Common");
  EXPECT_EQ(
      engine::WriteJson(entry.AsList()[2]),
      R"(["request","sendMessageToHost","openUrl","getUserInfo","getCommonParams","monitorEvent","reportTrackEvent",)"
      R"("callSparlink","callSparlinkWithCallBack","callSparlinkSync","callSparlinkListen","callSparlinkUnListen",)"
      R"("callLinkingCanOpenUrl","callLinkingOpenUrl","getSkeldaPath","syncSkelda","close","getRequestByHost",)"
      R"("resolveAfterSeconds","trackEvent","monitorEventRaw","setGameParentFullScreen","getGameDataDic",)"
      R"("getFontDataDic","captureScreenshot","getScreenSize","captureScreenshotWhole","captureScreenshotInner",)"
      R"("getPersistentDatapath","getDirectoryFileList","deleteFile","mockHostEvent","copyToClipboard","openLog",)"
      R"("playGameAudio","pauseGameAudio","openGameUI","setRHCanvasSortOrder","setPelvraPanelActive",)"
      R"("setRHCanvasActive","forcePromiseAsync","loadAbName","addOrUpdateComponentScript","CloseAndOpenNewPage",)"
      R"("CloseAndOpenNewPage2","enableWatchParent"])");
  // Indexes into the list above: 12 is callLinkingCanOpenUrl and 41 is loadAbName, while 15 and
  // 16, syncSkelda and close, are absent because they take no promise.
  EXPECT_EQ(engine::WriteJson(entry.AsList()[3]),
            "[0,1,2,3,4,5,6,7,8,9,12,13,14,17,18,19,20,22,23,24,25,26,27,28,29,30,41]");
  EXPECT_EQ(engine::WriteJson(entry.AsList()[1]), R"({"server":"s1","level":7,"RHVersion":"v0.10.0"})");
  EXPECT_FALSE(GameInteraction::GetGameDataDic().Find("RHVersion")) << "the constants are a copy";
  ZevMain::Close();

  // Game data that already has an RHVersion collides with the constant of that name, so opening
  // fails and the page is closed. That is the second close, after the explicit one above.
  GameInteraction::SetGameData(Value::Map({{"RHVersion", "mine"}}));
  Open(Url("events"));
  EXPECT_FALSE(ZevMainCore::Instance());
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(sdk.messages.size(), 1u);
  EXPECT_THAT(sdk.messages.back(), testing::HasSubstr(R"("error_code":"-9999")"));
}

TEST_F(CommonTest, SdkAnswersResolveOnCodeZeroRejectOtherwiseAndAreDroppedOnceThePageHasClosed) {
  // The SDK of the running client, over the bridge to the Android stand-in; the pages stay where they are.
  reacthost::InstallReactHost();
  RXSDK::RXReactHostMgr::instance().preBundlePath(sdk.folder);
  // One module method with the bridge target it uses, the parameters expected there, a successful
  // reply, and the promise's answers for success and failure.
  struct Case {
    std::function<void(Common&, engine::Ref<Promise>)> call;
    std::string target, sent, reply, resolved, rejected;
  };
  const std::vector<Case> cases = {
      {[](Common& c, auto p) {
         // Maps travel as JSON text inside the JSON, so params arrives as the string {"k":1}, and
         // the null headers arrive as the string {}.
         c.request("https://x.test/a", "POST", Value::Map({{"k", 1}}), Value(), 1, p);
       },
       "RHRequest", R"({"url":"https://x.test/a","type":"POST","params":"{\"k\":1}","headers":"{}","isJson":1})",
       R"({"code":0,"data":"body text"})", R"(resolve ["body text"])",
       R"(reject [{"code":-1,"message":"request error"}])"},
      {[](Common& c, auto p) { c.openUrl("https://x.test", p); }, "openUrl", R"({"url":"https://x.test"})",
       R"({"code":0})", "resolve [true]", R"(reject [{"code":-1,"message":"openUrl error"}])"},
      {[](Common& c, auto p) { c.getUserInfo(p); }, "RHGetUserInfo", "{}", R"({"code":0,"data":{"uid":"42"}})",
       R"(resolve [{"uid":"42"}])", R"(reject [{"code":-1,"message":"getUserInfo fail"}])"},
      {[](Common& c, auto p) { c.getCommonParams(p); }, "RHGetCommonParams", "{}", R"({"code":0,"data":{"channel":3}})",
       R"(resolve [{"channel":3}])", R"(reject [{"code":-1,"message":"getCommonParams fail"}])"},
      {[](Common& c, auto p) { c.monitorEvent("shown", Value::Map(), Value(), Value(), p); }, "RHMonitorEvent",
       R"({"eventName":"shown","category":"{}","metric":"{}","extra":"{}"})", R"({"code":0})", "resolve [true]",
       R"(reject [{"code":-1,"message":"monitorEvent fail"}])"},
      {[](Common& c, auto p) { c.callLinkingCanOpenUrl("app://x", p); }, "RHLinkingCanOpenUrl", R"({"url":"app://x"})",
       R"({"code":0,"canOpen":true})", "resolve [true]", R"(reject [{"code":-1,"message":"linkingCanOpenUrl fail"}])"},
      {[](Common& c, auto p) { c.callLinkingOpenUrl("app://x", p); }, "RHLinkingOpenUrl", R"({"url":"app://x"})",
       R"({"code":0})", "resolve [true]", R"(reject [{"code":-1,"message":"linkingOpenUrl fail"}])"},
  };
  // Sweep expires calls that have waited too long, which 61 seconds is enough for; the two steps
  // then let the rejection reach the page.
  const auto timeOut = [&] {
    clock.Advance(61);
    SparlinkLib::BridgeCore::Sweep();
    Step(2);
  };
  Open(Url("events"));
  // Called to discard the messages sent while the page opened, so that later reads see just those
  // of the call under test.
  Sent();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.target);
    // A success, a failure record, a failure reply of the bridge and a time-out.
    Replies(each.target, each.reply);
    each.call(Module(), NewPromise());
    EXPECT_EQ(engine::WriteJson(ParamOf(Sent(), each.target)), each.sent);
    EXPECT_EQ(Heard(), "") << "the answer comes later";
    Step(2);
    EXPECT_EQ(Heard(), each.resolved);
    // The record's own message, "refused", does not reach the page; each method rejects with its
    // fixed text.
    Replies(each.target, R"({"code":5,"message":"refused"})");
    each.call(Module(), NewPromise());
    Step(2);
    EXPECT_EQ(Heard(), each.rejected);
    // Here the bridge itself reports the failure, unlike the record with code 5 above, and the
    // promise stays unsettled.
    Replies(each.target, "{}", 3);
    each.call(Module(), NewPromise());
    Step(2);
    EXPECT_EQ(Heard(), "") << "the bridge only logs a failure reply";
    Unanswered(each.target);
    each.call(Module(), NewPromise());
    timeOut();
    EXPECT_EQ(Heard(), each.rejected);
  }
  // Four, because the loop calls request once for each of the four outcomes.
  EXPECT_EQ(Logged("request url = https://x.test/a,  method = POST, parameters = map, headers = null, isJson = 1"), 4)
      << "the log names the kind of the maps, never what they hold";
  EXPECT_EQ(Logged("ReactHost RhRequest : https://x.test/a, POST, map, null, 1"), 4);

  // An answer that arrives once the page has gone never reaches the next page.
  Replies("RHGetUserInfo", R"({"code":0,"data":{}})");
  Module().getUserInfo(NewPromise());
  ZevMain::Close();
  Open(Url("events"));
  ASSERT_TRUE(IsOpen());
  // As many frames as the answers above needed, so a late answer would have shown by now.
  Step(2);
  EXPECT_EQ(Heard(), "");
}

TEST_F(CommonTest, WithThePublisherSdkARequestAndTheTelemetryTravelTheBridge) {
  Open(Url("events"));
  reacthost::InstallReactHost();
  Sent();
  // A reply without a code counts as a success, just like code 0.
  Replies("RHRequest", R"({"data":"the body"})");
  Module().request("https://x.test/a", "GET", Value(), Value::Map({{"token", "t"}}), 0, NewPromise());
  Step(2);
  EXPECT_EQ(Heard(), R"(resolve ["the body"])");
  const Value request = ParamOf(Sent(), "RHRequest");
  EXPECT_EQ(engine::WriteJson(request),
            R"({"url":"https://x.test/a","type":"GET","params":"{}","headers":"{\"token\":\"t\"}","isJson":0})");

  // The report leaves as a monitor event, with the line wrapped as JSON text in its category.
  Util::LogAndReport("a reported line");
  const Value monitor = ParamOf(Sent(), "RHMonitorEvent");
  EXPECT_EQ(monitor["eventName"].AsText(), "rn_react_host_log");
  EXPECT_EQ(monitor["category"].AsText(), R"({"message":"a reported line"})");
}

TEST_F(CommonTest, TheBridgeCallsAnswerThroughTheirPromisesAndListenersBecomeDeviceEvents) {
  Open(Url("events"));
  Sent();
  // Resolves at once with true and does not wait for a reply to the message.
  Module().callSparlink("requestShare", R"({"title":"t"})", NewPromise());
  EXPECT_EQ(Heard(), "resolve [true]");
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"requestShare", R"({"title":"t"})"}));

  Replies("requestFriends", R"({"friends":["a"]})");
  // The whole reply is handed over as text, so the page has to parse it; hence the escaped quotes
  // in the expected answer.
  Module().callSparlinkWithCallBack("requestFriends", "{}", NewPromise());
  Step(2);
  EXPECT_EQ(Heard(), R"(resolve ["{\"friends\":[\"a\"]}"])");
  Replies("requestBroken", "{}", 3);
  Module().callSparlinkWithCallBack("requestBroken", "{}", NewPromise());
  Step(2);
  EXPECT_EQ(Heard(), "") << "a failure reply leaves the promise unsettled";

  // The synchronous call answers without a frame in between, and the bare value 5 comes back
  // wrapped as {"data":5}.
  Answers("requestCount", "5");
  Module().callSparlinkSync("requestCount", "{}", NewPromise());
  EXPECT_EQ(Heard(), R"(resolve ["{\"data\":5}"])");
  Disable("requestOff");
  Module().callSparlinkSync("requestOff", "{}", NewPromise());
  EXPECT_EQ(Heard(), "resolve [true]") << "a disabled target answers nothing";

  Disable("onOff");
  // Listening to a disabled target does not throw: the error arrives at once as an event under the
  // target's own name.
  Module().callSparlinkListen("onOff", true);
  EXPECT_THAT(DeviceEvents("onOff"), ElementsAre(R"("{\"code\":-9999,\"message\":\"method invalid\"}")"));
  Module().callSparlinkListen("onScore", true);
  Event("onScore", R"({"score":3})");
  EXPECT_THAT(DeviceEvents("onScore"), ElementsAre(R"("{\"score\":3}")"));
  ZevMain::Close();
  Open(Url("events"));
  // The count stays at 1, which is the event with score 3 heard by the first page.
  Event("onScore", R"({"score":4})");
  EXPECT_EQ(DeviceEvents("onScore").size(), 1u) << "the listener of a closed page hears no more";

  ZevMain::Close();
  Open(Url("events", "badjson"));
  EXPECT_FALSE(ZevMainCore::Instance()) << "text that is not JSON fails the call and closes the page";
  EXPECT_THAT(sdk.messages.back(), testing::HasSubstr(R"("error_code":"-1005")"));
}

TEST_F(CommonTest, AGetResolvesWithTheBodyOfAnyStatusAndRejectsWhenNoAnswerArrived) {
  test::HttpPeer peer([](const test::HttpRequest& request, test::Connection& connection) {
    if (request.path == "/ok") connection.Send(test::HttpAnswer(200, "hello"));
    if (request.path == "/missing") connection.Send(test::HttpAnswer(404, "not here"));
    // "/cut" closes without an answer.
  });
  Open(Url("events"));
  struct Case {
    std::string url, heard;
  };
  // A 404 is still an answer, so its body resolves the promise. A connection cut without a
  // response rejects, and so do a file address and a bare path.
  for (const Case& each : std::vector<Case>{{peer.Url("/ok"), R"(resolve ["hello"])"},
                                            {peer.Url("/missing"), R"(resolve ["not here"])"},
                                            {peer.Url("/cut"), "reject "},
                                            {"file://" + data.Path() + "/pages/events/code", "reject "},
                                            {data.Path() + "/pages/events/code", "reject "}}) {
    SCOPED_TRACE(each.url);
    Module().getRequestByHost(each.url, NewPromise());
    // The answer comes over a real connection, so the test waits for it instead of counting
    // frames. Heard does not use up the answer, which can be read again below.
    ASSERT_TRUE(WaitUntil([&] { return !Heard().empty(); }));
    EXPECT_THAT(Heard(), testing::StartsWith(each.heard));
  }
}

TEST_F(CommonTest, FilesFoldersAndTheScreenAreThePagesToReach) {
  Open(Url("events"));
  struct Folder {
    int32_t type;
    std::string path;
  };
  // Types 1 to 4 name folders; 0 and 5 lie outside that range and resolve with an empty path
  // instead of rejecting.
  for (const Folder& each : std::vector<Folder>{{0, ""},
                                                {1, engine::Application::DataFolder()},
                                                {2, engine::Application::ReadOnlyFolder()},
                                                {3, engine::Application::PersistentFolder()},
                                                {4, engine::Application::CacheFolder()},
                                                {5, ""}}) {
    Module().getPersistentDatapath(each.type, NewPromise());
    EXPECT_EQ(Heard(), "resolve " + engine::WriteJson(Value::List({each.path}))) << each.type;
  }

  const std::string folder = persistent.Path() + "/shots";
  engine::CreateFolder(folder + "/inner");
  engine::WriteFile(folder + "/b.txt", "b");
  engine::WriteFile(folder + "/a.txt", "a");
  engine::WriteFile(folder + "/inner/c.txt", "c");
  Module().getDirectoryFileList(folder, NewPromise());
  // The files come sorted by name although b.txt was written first, and neither the inner folder
  // nor its c.txt is listed. The outer list holds the arguments of resolve, the inner one the
  // files.
  EXPECT_EQ(Heard(),
            "resolve " + engine::WriteJson(Value::List({Value::List({folder + "/a.txt", folder + "/b.txt"})})));
  // A missing folder makes the call itself throw; the promise is not used to report it.
  EXPECT_THROW(Module().getDirectoryFileList(folder + "/none", NewPromise()), std::exception);
  Module().deleteFile(folder + "/a.txt", NewPromise());
  EXPECT_EQ(Heard(), "resolve [true]");
  // Deleting a file that is already gone resolves with false and is no error.
  Module().deleteFile(folder + "/a.txt", NewPromise());
  EXPECT_EQ(Heard(), "resolve [false]");
  EXPECT_TRUE(engine::FileExists(folder + "/b.txt"));

  Module().copyToClipboard("copied");
  EXPECT_EQ(engine::Input::Clipboard(), "copied");
  Module().getScreenSize(NewPromise());
  // The pattern allows no leading zero, so both sizes must be positive.
  EXPECT_THAT(Heard(), testing::MatchesRegex(R"(resolve \[\{"width":[1-9][0-9]*,"height":[1-9][0-9]*\}\])"));

  Module().captureScreenshotInner(0, 0, 6, 4, false, NewPromise());
  EXPECT_EQ(Heard(), "") << "the capture waits for the end of the frame";
  Step();
  const std::string heard = Heard();
  ASSERT_THAT(heard, testing::MatchesRegex(R"(resolve \[".*/[0-9]+_[0-9]{6}\.png"\])"));
  // Skips the eight characters of "resolve " to leave a JSON list whose first item is the path.
  const std::string path = engine::ParseJson(heard.substr(8)).AsList().at(0).AsText();
  EXPECT_EQ(engine::ParentFolder(path), engine::Application::PersistentFolder());
  const engine::Bitmap picture = engine::DecodeImage(engine::ReadFile(path));
  EXPECT_EQ(picture.width, 6);
  EXPECT_EQ(picture.height, 4);
  // A width of 0 is refused by an exception at the call, before a frame is awaited.
  EXPECT_THROW(Module().captureScreenshotInner(0, 0, 0, 4, false, NewPromise()), std::exception);

  // Unlike the inner capture, this one gives its path before the frame has ended, so the test
  // reads the picture only after the next Step.
  Module().captureScreenshot(true, NewPromise());
  const std::string whole = Heard();
  ASSERT_THAT(whole, testing::MatchesRegex(R"(resolve \[".*/[0-9]+_[0-9]{6}\.jpeg"\])")) << "resolved at once";
  EXPECT_EQ(Logged("save to Album is not support yet!"), 1);
  Step();
  EXPECT_GT(engine::DecodeImage(engine::ReadFile(engine::ParseJson(whole.substr(8)).AsList().at(0).AsText())).width, 0);
}

TEST_F(CommonTest, WaitsInGameTimeAndAtLeastOneFrame) {
  Open(Url("events"));
  Module().resolveAfterSeconds(0, NewPromise());
  // Kept because the next NewPromise changes lastPromise, after which Heard no longer reads this
  // one.
  const int immediate = lastPromise;
  Module().resolveAfterSeconds(1, NewPromise());
  EXPECT_EQ(HeardOn(immediate), "");
  // A wait of 0 seconds still takes one frame, while the wait of 1 second is not over yet.
  Step();
  EXPECT_EQ(HeardOn(immediate), R"(resolve ["resolved"])");
  EXPECT_EQ(Heard(), "");
  StepSeconds(1.1);
  EXPECT_EQ(Heard(), R"(resolve ["resolved"])");
}

TEST_F(CommonTest, PageControlReachesTheHostAndTheLogSwitch) {
  Open(Url("events"));
  Module().mockHostEvent();
  EXPECT_THAT(DeviceEvents("mockHostEvent"), ElementsAre(testing::StartsWith(R"("time: )")));
  Module().openLog(false);
  EXPECT_FALSE(Util::logFlag());
  Module().openLog(true);
  // Logging has to be on again before this line can be counted.
  EXPECT_EQ(Logged("log  open !"), 1);
  Module().forcePromiseAsync(false);
  EXPECT_FALSE(Callback::forceAsync);
  // Static state shared with later tests, so it is switched back on here.
  Module().forcePromiseAsync(true);
  Module().getSkeldaPath(NewPromise());
  EXPECT_EQ(Heard(), "resolve " + engine::WriteJson(Value::List({sdk.folder})));
  sdk.asked.clear();
  Module().syncSkelda();
  EXPECT_THAT(sdk.asked, ElementsAre("SyncSkelda"));
  Module().sendMessageToHost("hello game", NewPromise());
  EXPECT_EQ(Heard(), "resolve [true]");
  EXPECT_THAT(sdk.messages, ElementsAre("hello game"));

  // Only marks the page as closed: the instance is still there, and the close callback is counted
  // once CloseIfNecessary has run.
  Module().close();
  EXPECT_FALSE(IsOpen());
  ZevMainCore::Instance()->CloseIfNecessary();
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace reacthost
