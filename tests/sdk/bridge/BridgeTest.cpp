/*
 * Runs the game's bridge against a Lua script that plays the Android side. Calls leave as JSON
 * through a Java class the script defines, and replies, events and incoming calls return as JSON,
 * either queued for a later frame or handed straight to BridgeCore. The script records what it
 * receives, and the fixture reads that back through a probe class. Time moves by a test clock and
 * by frame steps, so expiry and delivery are checked separately. Later tests cover Loom's queues
 * and threads, synchronous answers, Java agents and mock files.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "engine/base/Json.h"
#include "engine/java/Java.h"
#include "engine/scene/SceneObject.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/Loom.h"
#include "sdk/bridge/MockUtils.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/bridge/Transports.h"
#include "support/ClientTest.h"

namespace {

using engine::Ref;
using engine::Value;
using SparlinkLib::BridgeCallBack;
using SparlinkLib::BridgeCore;
using SparlinkLib::Sparlink;
using testing::ElementsAre;
using testing::HasSubstr;

// Records what the game sends, answers "checkMethodEnable" from `disabled`, and echoes "requestEcho" one frame later.
constexpr std::string_view kStandIn = R"(
local sent, synced, disabled = {}, {}, {}
local function reply(message, code, data)
  send("Sparlink", "HandleMsgFromNative", json.encode({source = 1, type = 0, callback_id = message.callback_id,
    code = code, failMsg = code == 0 and json.null or "refused", data = data, native_sdk_ver = 3}))
end
return {
  classes = {
    ["com.vornikast.sparlink.Sparlink"] = {
      handleMsgFromHost = function(text)
        sent[#sent + 1] = text
        local message = json.decode(text)
        if message.target == "requestEcho" then reply(message, 0, {echo = json.decode(message.param)}) end
        if message.target == "requestRefused" then reply(message, 5, json.null) end
      end,
      handleMsgFromHostSync = function(text)
        synced[#synced + 1] = text
        local message = json.decode(text)
        if message.target == "checkMethodEnable" then
          local key = json.decode(message.param).key
          return json.encode({code = 0, failMsg = "", value = not disabled[key]})
        end
        if message.target == "requestPushing" then
          send("Sparlink", "HandleMsgFromNative", json.encode({source = 2, type = 3, target = "pushed", data = 1}))
          return '{"code":0,"failMsg":"","value":"pushed one"}'
        end
        return '{"code":3,"failMsg":"no","value":true}'
      end,
    },
    ["test.Agent"] = {
      getInstance = function() local calls = 0 return { next = function(step) calls = calls + step return calls end } end,
    },
    ["test.Probe"] = {
      sent = function() return json.encode(sent) end,
      synced = function() return json.encode(synced) end,
      disable = function(name) disabled[name] = true end,
    },
  },
}
)";

// The three delegates capture this, so a Recorder must stay where it was built and outlive any
// delivery to its callBack. A copy would hold the same callBack, yet results would still land in
// the first object.
struct Recorder {
  Ref<BridgeCallBack> callBack = engine::New<BridgeCallBack>();
  std::vector<Value> successes;
  std::vector<std::pair<int, std::string>> failures;
  int timeouts = 0;

  Recorder() {
    callBack->OnSuccess = [this](const Value& data) { successes.push_back(data); };
    callBack->OnFailed = [this](int code, const std::string& text) { failures.emplace_back(code, text); };
    callBack->OnTimeout = [this] { ++timeouts; };
  }
};

// Direct calls to the BridgeCore handler deliver before they return, while messages from the
// script or another thread need a Step. Which of the two a test uses decides where its
// expectations can stand.
class Bridge : public test::ClientTest {
 protected:
  // The script is put in place by the constructor, so it is set before a test body makes its first
  // Java call.
  Bridge() { environment.androidScript = data.Write("android.lua", kStandIn); }

  // The argument names a static method of the probe class, "sent" or "synced". Reading does not
  // clear the record, so a second read returns the whole history again.
  static std::vector<Value> Traffic(const char* list) {
    std::vector<Value> messages;
    // Two parses are needed because the probe returns an array whose items are themselves JSON
    // texts.
    const Value texts = engine::ParseJson(engine::JavaClass("test.Probe").CallStatic<std::string>(list));
    // An empty Lua table need not encode as a JSON array, so anything but a list counts as no
    // traffic.
    if (texts.IsList())
      for (const Value& text : texts.AsList()) messages.push_back(engine::ParseJson(text.AsText()));
    return messages;
  }
  // Order and duplicates are kept, so a comparison also proves how often and in what sequence
  // names went out.
  static std::vector<std::string> Targets(const std::vector<Value>& messages) {
    std::vector<std::string> targets;
    for (const Value& message : messages) targets.push_back(message["target"].AsText());
    return targets;
  }
  // Lists the keys in the map's own order. The expected lists are not alphabetical, so they hold
  // only while the map keeps the field order of the message text.
  static std::vector<std::string> Keys(const Value& message) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : message.AsMap()) keys.push_back(key);
    return keys;
  }
  // The rest is pasted straight after the id and must therefore begin with a comma: id 7 with
  // ,"code":0 gives {"source":1,"type":0,"callback_id":7,"code":0}. The handler runs on the
  // calling thread, so no Step is needed for a reply's delegate.
  static void Reply(int64_t callbackId, std::string_view rest) {
    BridgeCore::HandleMsgFromNative(fmt::format(R"({{"source":1,"type":0,"callback_id":{}{}}})", callbackId, rest));
  }
};

TEST_F(Bridge, SendsACallInTheMainFormAndDeliversItsReplyInALaterFrame) {
  Recorder echo;
  Sparlink::Call("requestEcho", Value::Map({{"a", 1}}), echo.callBack, 0);
  const std::vector<Value> sent = Traffic("sent");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(Keys(sent[0]), ElementsAre("host_sdk_ver", "msg_id", "source", "type", "target", "callback_id", "param"));
  EXPECT_EQ(sent[0]["host_sdk_ver"], Value(1));
  EXPECT_EQ(sent[0]["source"], Value(1));
  EXPECT_EQ(sent[0]["type"], Value(0));
  // The parameter travels as JSON text inside the message, not as a nested object, which is why it
  // is compared with a string.
  EXPECT_EQ(sent[0]["param"], Value(R"({"a":1})"));
  EXPECT_GT(sent[0]["callback_id"].AsInt64(), 0);
  EXPECT_GT(sent[0]["msg_id"].AsInt64(), 600'000'000'000'000'000);
  // The script has already replied while the call was being sent, but that reply is queued, so
  // nothing may have arrived yet.
  EXPECT_TRUE(echo.successes.empty());

  Step(2);
  ASSERT_EQ(echo.successes.size(), 1u);
  // The script decodes the parameter and wraps it under "echo", so {"a":1} comes back as
  // {"echo":{"a":1}}.
  EXPECT_EQ(echo.successes[0], Value::Map({{"echo", Value::Map({{"a", 1}})}}));
  EXPECT_EQ(BridgeCore::PendingCount(), 0u);
}

TEST_F(Bridge, ASynchronousCallInsideADeliveryIsAnsweredAndDeliversNothingMeanwhile) {
  Recorder pushed, echo;
  Sparlink::Listen("pushed", pushed.callBack);
  Value answer;
  // 99 is a count the test cannot reach by deliveries, so finding 0 later proves that the delegate
  // ran and took its reading.
  size_t heardDuringTheCall = 99;
  // This replaces the Recorder's own delegate, so echo.successes stays empty here. The script
  // sends the "pushed" event before it returns the synchronous answer, which puts an event in the
  // queue while the call is still running.
  echo.callBack->OnSuccess = [&](const Value&) {
    answer = Sparlink::CallSync("requestPushing", {});
    heardDuringTheCall = pushed.successes.size();
  };
  Sparlink::Call("requestEcho", Value::Map(), echo.callBack, 0);
  Step(2);
  EXPECT_EQ(answer, Value("pushed one"));
  EXPECT_EQ(heardDuringTheCall, 0u) << "the call pumps no deliveries";
  // The event queued during the synchronous call is delivered by these later frames, with its data
  // of 1.
  Step(2);
  EXPECT_THAT(pushed.successes, ElementsAre(Value(1)));
}

// The first call leaves out the time limit and gets an echo. The second passes 100 milliseconds
// and names a target the script has no reply for, so it can end only by timing out.
TEST_F(Bridge, ServesScriptsWithTheSameCalls) {
  Lua(R"(
    local bridge = Host.SparlinkLib
    local echo = bridge.BridgeCallBack()
    echo.OnSuccess = function(data) echoed = data.echo.a end
    bridge.Sparlink.Call("requestEcho", {a = 5}, echo)
    local late = bridge.BridgeCallBack()
    late.OnTimeout = function() timedOut = true end
    bridge.Sparlink.Call("requestNobodyAnswers", {}, late, 100)
  )");
  Step(2);
  EXPECT_EQ(Lua<int>("return echoed"), 5);
  // 0.2 seconds is past the limit of 100 milliseconds. Sweep takes the request off the pending
  // list, and the Step after it runs the script's OnTimeout.
  clock.Advance(0.2);
  BridgeCore::Sweep();
  Step();
  EXPECT_TRUE(Lua<bool>("return timedOut"));
}

TEST_F(Bridge, AsksWhetherANameIsEnabledOnceAndLetsTheStartUpNamesThrough) {
  Sparlink::Call("requestSDKInit", Value::Map());
  Sparlink::Call("requestThing");
  Sparlink::Call("requestThing", Value::Map());
  Sparlink::Listen("eventThing", engine::New<BridgeCallBack>());
  Sparlink::UnListen("neverListened");

  const std::vector<Value> synced = Traffic("synced");
  // Five operations cause two checks: "requestThing" is asked about once for its two calls, and
  // "eventThing" once. The start-up name and the UnListen go out without a check.
  EXPECT_THAT(Targets(synced), ElementsAre("checkMethodEnable", "checkMethodEnable"));
  EXPECT_EQ(engine::ParseJson(synced[0]["param"].AsText()), Value::Map({{"key", "requestThing"}}));
  EXPECT_EQ(synced[0]["callback_id"], Value(0));
  const std::vector<Value> sent = Traffic("sent");
  EXPECT_THAT(Targets(sent),
              ElementsAre("requestSDKInit", "requestThing", "requestThing", "eventThing", "neverListened"));
  // An empty map is sent as "{}" while a missing parameter is sent as empty text, so the two stay
  // distinguishable on the other side.
  EXPECT_EQ(sent[0]["param"], Value("{}"));
  EXPECT_EQ(sent[1]["param"], Value(""));
  // Message 3 is the Listen and has type 1, message 4 is the UnListen and has type 2. Neither
  // expects a reply, so both carry callback id 0.
  for (int i : {3, 4}) {
    EXPECT_EQ(sent[i]["type"], Value(i - 2)) << i;
    EXPECT_EQ(sent[i]["callback_id"], Value(0)) << i;
    EXPECT_EQ(sent[i]["param"], Value("")) << i;
  }
}

TEST_F(Bridge, AnswersADisabledNameAtOnceAndSendsNothing) {
  // Names must be disabled before their first use, because the answer to the check is remembered
  // and not asked for again.
  engine::JavaClass("test.Probe").CallStatic("disable", "requestOff");
  engine::JavaClass("test.Probe").CallStatic("disable", "eventOff");
  Recorder call, listener;
  Sparlink::Call("requestOff", Value::Map(), call.callBack, 0);
  Sparlink::Listen("eventOff", listener.callBack);
  EXPECT_TRUE(Sparlink::CallSync("requestOff").IsNull());
  // A disabled name is reported through OnSuccess with this map, not through OnFailed, so game
  // code has to look at the code inside the data. The synchronous form returns null instead.
  const Value recovery = Value::Map({{"code", -9999}, {"message", "method invalid"}});
  EXPECT_THAT(call.successes, ElementsAre(recovery));
  EXPECT_THAT(listener.successes, ElementsAre(recovery));
  EXPECT_TRUE(Traffic("sent").empty());
  EXPECT_EQ(BridgeCore::PendingCount(), 0u);
  EXPECT_FALSE(BridgeCore::Listener("eventOff"));
}

TEST_F(Bridge, TimesOutOnlyAfterMoreThanItsLimitHasPassed) {
  Sparlink::InitBridge();
  Recorder byDefault, own, zero;
  // The three requests start at the same clock time with different limits: the default, 500
  // milliseconds, and -1, which falls back to the default.
  const int64_t first = BridgeCore::Call("a", {}, byDefault.callBack);
  const int64_t second = BridgeCore::Call("b", {}, own.callBack, 500);
  BridgeCore::Call("c", {}, zero.callBack, -1);
  EXPECT_EQ(second, first + 1) << "ids of one tick move up past those pending";

  // 501 milliseconds is just past the second request's limit of 500. The sweep unregisters it at
  // once, but its delegate waits for the next frame.
  clock.Advance(0.501);
  BridgeCore::Sweep();
  EXPECT_FALSE(BridgeCore::IsPending(second));
  EXPECT_EQ(own.timeouts, 0) << "delivered on the main thread";
  Step();
  EXPECT_EQ(own.timeouts, 1);

  // The Step above moved the clock by one frame, so that frame is subtracted too: 0.501 + frame +
  // (10.0 - 0.501 - frame) lands on 10 seconds since the calls. Another 2 milliseconds then takes
  // both remaining requests past the limit.
  clock.Advance(10.0 - 0.501 - kFrameSeconds);
  BridgeCore::Sweep();
  EXPECT_TRUE(BridgeCore::IsPending(first)) << "exactly at the limit is not past it";
  clock.Advance(0.002);
  BridgeCore::Sweep();
  Step();
  EXPECT_EQ(byDefault.timeouts + zero.timeouts, 2);
  EXPECT_EQ(BridgeCore::PendingCount(), 0u);

  Reply(first, R"(,"code":0,"data":1)");
  EXPECT_TRUE(byDefault.successes.empty()) << "a late reply is dropped";
  EXPECT_EQ(own.timeouts, 1);
}

TEST_F(Bridge, CountsTimeOutsOnTheSteadyClockWhateverTheWallClockDoes) {
  Sparlink::InitBridge();
  Recorder call;
  BridgeCore::Call("a", {}, call.callBack, 1000);
  // The jump to another date must not expire a request with a limit of 1000 milliseconds.
  // Advancing the clock by 1.01 seconds does.
  clock.SetLocalTime({2030, 1, 1, 0, 0, 0});
  BridgeCore::Sweep();
  EXPECT_EQ(BridgeCore::PendingCount(), 1u);
  clock.Advance(1.01);
  BridgeCore::Sweep();
  EXPECT_EQ(BridgeCore::PendingCount(), 0u);
}

TEST_F(Bridge, SettlesARequestOnceByItsReply) {
  Sparlink::InitBridge();
  Recorder failed, listened, succeeded;
  const int64_t failedId = BridgeCore::Call("a", {}, failed.callBack);
  const int64_t listenedId = BridgeCore::Call("b", {}, listened.callBack);
  const int64_t succeededId = BridgeCore::Call("c", {}, succeeded.callBack);

  Reply(failedId, R"(,"code":5,"failMsg":"busy")");
  // The first reply removed the request, so this second one finds nothing to settle and "again"
  // must not be recorded.
  Reply(failedId, R"(,"code":5,"failMsg":"again")");
  EXPECT_THAT(failed.failures, ElementsAre(std::pair<int, std::string>(5, "busy")));
  // This text holds "type" twice, first 0 from Reply and then 1. The later one counts, so code 0
  // arrives with a type that is not a call's and the request stays pending.
  Reply(listenedId, R"(,"code":0,"type":1)");
  EXPECT_TRUE(BridgeCore::IsPending(listenedId)) << "only a call's success settles it";
  // The protocol's own success form carries a null failMsg; ids and codes may come as text.
  BridgeCore::HandleMsgFromNative(
      fmt::format(R"({{"source":"1","type":0,"callback_id":"{}","code":"0","failMsg":null,"data":[1]}})", succeededId));
  EXPECT_THAT(succeeded.successes, ElementsAre(Value::List({1})));
}

TEST_F(Bridge, LogsMalformedMessagesAndKeepsGoing) {
  Sparlink::InitBridge();
  Recorder pending;
  const int64_t id = BridgeCore::Call("a", {}, pending.callBack);
  // The cases go from text that is no JSON, through JSON that is no object, to fields with
  // unusable values: a null, non-numeric or fractional code, and an id too large for 64 bits.
  // Three of them name the pending request, which must survive them.
  const std::string malformed[] = {
      "not json",
      "[1,2]",
      fmt::format(R"({{"source":1,"type":0,"callback_id":{},"code":null}})", id),
      fmt::format(R"({{"source":1,"type":0,"callback_id":{},"code":"zero"}})", id),
      fmt::format(R"({{"source":1,"type":0,"callback_id":{},"code":1.5}})", id),
      R"({"source":1,"callback_id":99999999999999999999})",
  };
  // These go through the queued Java message path, so the errors appear during the Step that
  // follows.
  for (const std::string& text : malformed) engine::Java::SendMessage("Sparlink", "HandleMsgFromNative", text);
  Step();
  EXPECT_EQ(TakeError("a message from the Android side is malformed"), static_cast<int>(std::size(malformed)));
  EXPECT_TRUE(BridgeCore::IsPending(id));

  // A failing reply delegate is logged with its trace, and the request is still settled.
  pending.callBack->OnSuccess = [](const Value&) { engine::Fail("the game broke"); };
  Reply(id, R"(,"code":0)");
  EXPECT_EQ(TakeError("the game broke"), 1);
  EXPECT_FALSE(BridgeCore::IsPending(id));
}

TEST_F(Bridge, AnswersTheAndroidSidesCallsThroughTheContext) {
  Sparlink::InitBridge();
  Lua(R"(
    local api = Host.SparlinkLib.BridgeAPI()
    api.OnCallBridgeAPI = function(context, param) context:CallBackResult({twice = param.n * 2}) end
    Host.SparlinkLib.Sparlink.RegisterAPI("double", api)
  )");
  // Source 2 with type 0 is a call from the Android side. Its param is an object here, and n = 21
  // comes back as twice = 42. The answer keeps source 2 and returns the caller's callback id 8,
  // which lets the caller match it.
  BridgeCore::HandleMsgFromNative(
      R"({"source":2,"type":0,"target":"double","msg_id":7,"callback_id":8,"param":{"n":21}})");
  BridgeCore::HandleMsgFromNative(R"({"source":2,"type":0,"target":"missing","msg_id":9,"callback_id":10})");
  const std::vector<Value> sent = Traffic("sent");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_THAT(Keys(sent[0]), ElementsAre("host_sdk_ver", "msg_id", "source", "type", "target", "callback_id", "code",
                                         "failMsg", "data"));
  EXPECT_EQ(sent[0]["data"], Value::Map({{"twice", 42}}));
  EXPECT_EQ(sent[0]["source"], Value(2));
  EXPECT_EQ(sent[0]["callback_id"], Value(8));
  const std::string unknown = "There is No Api Named[missing],Are you had registered?";
  EXPECT_EQ(sent[1]["code"], Value(100));
  EXPECT_EQ(sent[1]["failMsg"], Value(unknown));
  EXPECT_EQ(sent[1]["msg_id"], Value(9));
  // Find proves that the key is present, which a null value alone would not show: a failed answer
  // still carries "data".
  EXPECT_TRUE(sent[1].Find("data") && sent[1]["data"].IsNull());
  EXPECT_EQ(Logged(unknown), 1);
}

TEST_F(Bridge, DeliversEventsToTheListenerThatIsLeft) {
  Sparlink::InitBridge();
  Recorder first, second, third;
  // The flag decides what happens when the name already has a listener: false leaves the present
  // one, so second hears nothing, and true replaces it, so third takes over from first. An event
  // without a listener is ignored.
  BridgeCore::Listen("evt", true, first.callBack);
  BridgeCore::Listen("evt", false, second.callBack);
  BridgeCore::HandleMsgFromNative(R"({"source":2,"type":3,"target":"evt","data":{"n":1}})");
  BridgeCore::Listen("evt", true, third.callBack);
  BridgeCore::HandleMsgFromNative(R"({"source":2,"type":3,"target":"evt","data":{"n":2}})");
  BridgeCore::HandleMsgFromNative(R"({"source":2,"type":3,"target":"nobody","data":{}})");
  EXPECT_THAT(first.successes, ElementsAre(Value::Map({{"n", 1}})));
  EXPECT_TRUE(second.successes.empty());
  EXPECT_THAT(third.successes, ElementsAre(Value::Map({{"n", 2}})));

  // Joining first makes sure the message has been handed over before the next line checks that it
  // is still undelivered.
  std::thread([] { Sparlink::HandleMsgFromOstrel(R"({"source":2,"type":3,"target":"evt","data":{"n":3}})"); }).join();
  EXPECT_EQ(third.successes.size(), 1u) << "the tool's messages wait for the main thread";
  Step();
  EXPECT_THAT(third.successes, ElementsAre(Value::Map({{"n", 2}}), Value::Map({{"n", 3}})));

  BridgeCore::RegisterEvent("gameEvent");
  // SendEvent returns true only while the other side is listening. A type 1 message starts that
  // and a type 2 message ends it, so the sends before and after are refused, giving two log lines.
  EXPECT_FALSE(BridgeCore::SendEvent("gameEvent", {}));
  BridgeCore::HandleMsgFromNative(R"({"source":2,"type":1,"target":"gameEvent"})");
  EXPECT_TRUE(BridgeCore::SendEvent("gameEvent", {}));
  BridgeCore::HandleMsgFromNative(R"({"source":2,"type":2,"target":"gameEvent"})");
  EXPECT_FALSE(BridgeCore::SendEvent("gameEvent", {}));
  EXPECT_EQ(Logged("LoalEventMap & RemoteEventMap is emtpy."), 2);
}

TEST_F(Bridge, RefusesEmptyNamesAndBadTimeOutsWithTheirWarnings) {
  Sparlink::InitBridge();
  Recorder call;
  // A refused call returns 0, so real ids have to differ from 0, and nothing is registered.
  EXPECT_EQ(BridgeCore::Call("", {}, call.callBack), 0);
  // The refused value leaves the limit in force unchanged, at 10000 milliseconds.
  BridgeCore::setCallBackTimeout(0);
  EXPECT_EQ(TakeError("timeout must > 0"), 1);
  EXPECT_EQ(BridgeCore::MaxTimeoutTime(), 10000);
  BridgeCore::Listen("", true, call.callBack);
  BridgeCore::UnListen("");
  BridgeCore::RegisterEvent("");
  for (const char* warning : {"Call:target can't be null.", "Listen:target can't be null.",
                              "UnListen:target can't be null.", "RegisterEvent:target can't be null."})
    EXPECT_EQ(Logged(std::string("[Sparlink]:") + warning), 1) << warning;
  EXPECT_EQ(BridgeCore::PendingCount(), 0u);
}

TEST_F(Bridge, MasksSecretsInItsDebugLines) {
  SparlinkLib::LogUtils::DEBUG = true;
  // The secrets lie at different depths: directly in the parameter, in a nested map, and in the
  // incoming message below also inside a param that is itself escaped JSON text.
  Sparlink::Call("requestSDKInit", Value::Map({{"token", "T0KEN"}, {"inner", Value::Map({{"cdKey", "K3Y"}})}}));
  BridgeCore::HandleMsgFromNative(
      R"({"source":2,"type":3,"target":"e","data":{"accessToken":"ACC3SS","idCardNum":"1D"},)"
      R"("param":"{\"identityNumber\":\"1DN\",\"name\":\"visible\"}"})");
  // The closing quote in 1D" ties the search to the whole value, since 1D is also the beginning of
  // 1DN.
  for (const char* secret : {"T0KEN", "K3Y", "ACC3SS", "1D\"", "1DN"}) EXPECT_EQ(Logged(secret), 0) << secret;
  EXPECT_GE(Logged("CallNative:"), 1);
  // Masking goes by key, so an ordinary field beside a secret must stay readable in the log.
  EXPECT_EQ(Logged("visible"), 1);
  EXPECT_GE(Logged("***"), 2);
}

TEST_F(Bridge, SettlesEachRequestOnceWhileThreadsRegisterAndTheSweepRuns) {
  Sparlink::InitBridge();
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  std::atomic<int> settled{0};
  // The outer vector gets its full size before the threads start and each thread appends to its
  // own inner one, so no lock is needed.
  std::vector<std::vector<int64_t>> ids(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        auto callBack = engine::New<BridgeCallBack>();
        callBack->OnSuccess = [&](const Value&) { ++settled; };
        callBack->OnTimeout = [&] { ++settled; };
        // The limits cycle through 1, 2 and 3 milliseconds, so the advance of 2.5 below expires
        // the first two groups and leaves the third to its replies.
        ids[t].push_back(BridgeCore::Call("race", {}, callBack, 1 + i % 3));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<int64_t> all;
  for (const auto& some : ids) all.insert(all.end(), some.begin(), some.end());
  // unique compares neighbours only, so the ids are sorted first. It returns the leftover range,
  // which starts at the end when there were no duplicates.
  std::ranges::sort(all);
  EXPECT_EQ(std::ranges::unique(all).begin(), all.end()) << "ids are unique";

  // Replies race the timer thread's sweep and a second sweeping thread.
  clock.Advance(0.0025);
  std::thread sweeper([] {
    for (int i = 0; i < 50; ++i) BridgeCore::Sweep();
  });
  for (int64_t id : all) Reply(id, R"(,"code":0)");
  sweeper.join();
  clock.Advance(1.0);
  EXPECT_TRUE(WaitUntil([] { return BridgeCore::PendingCount() == 0; }));
  // Time-outs found by a sweep wait for the main thread, so the total of 4 * 200 = 800 can be
  // checked only after this frame. A request settled twice would push it higher, a lost one would
  // leave it lower.
  Step();
  EXPECT_EQ(settled, kThreads * kEach);
}

TEST_F(Bridge, RunsNoMoreBackgroundActionsAtOnceThanItsCapWhenManyThreadsStartThem) {
  SparlinkLib::Loom::Initialize();
  // The cap is shared by the whole program, so the old value is kept and put back at the end.
  const int32_t cap = std::exchange(SparlinkLib::Loom::maxThreads, 2);
  std::atomic<int> running{0}, peak{0}, done{0};
  std::atomic<bool> release{false};
  std::vector<std::thread> callers;
  for (int i = 0; i < 6; ++i) {
    callers.emplace_back([&] {
      SparlinkLib::Loom::RunAsync([&] {
        const int now = ++running;
        // Raises peak to now unless another thread has stored as much already. With now = 2 and
        // seen = 1 it stores 2; if the exchange fails, seen is reloaded and the comparison is made
        // again.
        for (int seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
        while (!release) std::this_thread::yield();
        --running;
        ++done;
      });
    });
  }
  // The running actions spin until release is set, so the count cannot fall back meanwhile. An
  // overshoot past 2 would be kept in peak.
  EXPECT_TRUE(WaitUntil([&] { return running == 2; }));
  // Release comes before the joins, so that a RunAsync waiting for a free place cannot block them
  // for ever.
  release = true;
  for (std::thread& caller : callers) caller.join();
  // The actions use locals of this test by reference, so the test must not return before all six
  // are done and no background thread is left.
  EXPECT_TRUE(WaitUntil([&] { return done == 6 && SparlinkLib::Loom::NumThreads() == 0; }));
  EXPECT_LE(peak, 2);
  SparlinkLib::Loom::maxThreads = cap;
}

TEST_F(Bridge, ACapBelowOneStillRunsBackgroundActionsOneAtATime) {
  SparlinkLib::Loom::Initialize();
  for (const int32_t cap : {0, -1}) {
    const int32_t before = std::exchange(SparlinkLib::Loom::maxThreads, cap);
    std::atomic<bool> ran{false};
    SparlinkLib::Loom::RunAsync([&] { ran = true; });
    // Waiting for the thread count as well as the flag keeps the action from outliving ran, which
    // is a local of this loop.
    EXPECT_TRUE(WaitUntil([&] { return ran && SparlinkLib::Loom::NumThreads() == 0; })) << cap;
    SparlinkLib::Loom::maxThreads = before;
  }
}

TEST_F(Bridge, RunsQueuedActionsInOrderAndLogsAFailureWithoutLosingTheRest) {
  SparlinkLib::Loom::Initialize();
  std::vector<std::string> ran;
  SparlinkLib::Loom::QueueOnMainThread([&] { ran.push_back("A"); });
  SparlinkLib::Loom::QueueOnMainThread([] { engine::Fail("broken action"); });
  SparlinkLib::Loom::QueueOnMainThread([&] { ran.push_back("B"); }, 0.5f);
  SparlinkLib::Loom::QueueOnMainThread([&] {
    ran.push_back("C");
    SparlinkLib::Loom::QueueOnMainThread([&] { ran.push_back("next frame"); });
  });
  // One pass runs A, the failing action and C in the order queued. B waits for its half second,
  // and the action queued from inside C is left for the next pass instead of extending this one.
  Step();
  EXPECT_THAT(ran, ElementsAre("A", "C"));
  EXPECT_EQ(TakeError("broken action"), 1);
  Step();
  EXPECT_THAT(ran, ElementsAre("A", "C", "next frame"));
  StepSeconds(0.5);
  EXPECT_THAT(ran, ElementsAre("A", "C", "next frame", "B"));
}

TEST_F(Bridge, StartsAnotherThreadsDelayAtTheNextFramePass) {
  SparlinkLib::Loom::Initialize();
  Step();
  bool ran = false;
  // The delay does not start when the other thread queues the action but at the next frame pass,
  // so 0.1 seconds of frames is not yet enough and one more Step is needed.
  std::thread([&] { SparlinkLib::Loom::QueueOnMainThread([&] { ran = true; }, 0.1f); }).join();
  StepSeconds(0.1);
  EXPECT_FALSE(ran);
  Step();
  EXPECT_TRUE(ran);
  // Once the scene object that owns the queue is destroyed, an action queued later is expected to
  // be dropped: running it would raise the failure.
  engine::Destroy(SparlinkLib::Loom::Current()->GetSceneObject());
  Step();
  SparlinkLib::Loom::QueueOnMainThread([] { engine::Fail("ran after its queue had gone"); });
  Step();
}

TEST_F(Bridge, ReadsSynchronousAnswersOfEveryKind) {
  // 8589934592 is 2 to the power of 33, so it checks that integers wider than 32 bits survive. A
  // missing value, empty text and text that is no JSON all read as null.
  const std::pair<const char*, Value> cases[] = {
      {R"({"code":0,"failMsg":"","value":"text"})", Value("text")},
      {R"({"code":0,"value":7})", Value(7)},
      {R"({"code":0,"value":8589934592})", Value(int64_t{8589934592})},
      {R"({"code":0,"value":1.5})", Value(1.5)},
      {R"({"code":0,"value":false})", Value(false)},
      {R"({"code":0,"value":{"a":[1]}})", Value::Map({{"a", Value::List({1})}})},
      {R"({"code":0,"value":null})", Value()},
      {R"({"code":0,"failMsg":null})", Value()},
      {"", Value()},
      {"not json", Value()},
  };
  for (const auto& [answer, expected] : cases)
    EXPECT_EQ(SparlinkLib::MsgUtils::ParseResult(answer), expected) << answer;
  // A non-zero code is logged as an error, yet the value is still returned.
  EXPECT_EQ(SparlinkLib::MsgUtils::ParseResult(R"({"code":3,"failMsg":"no","value":true})"), Value(true));
  EXPECT_EQ(TakeError("[Sparlink]:{code:3],failMsg:no}"), 1);
}

TEST_F(Bridge, KeepsOneAgentPerJavaClass) {
  const Value one[] = {Value(1)};
  const Value two[] = {Value(2)};
  using SparlinkLib::AndroidNativeCall;
  EXPECT_EQ(AndroidNativeCall::CallSync("test.Agent", "next", one, engine::JavaType::Int), Value(1));
  // The script's getInstance starts a new counter at 0. Getting 3, which is 1 + 2, shows that the
  // second call reached the same agent; a new one would answer 2.
  EXPECT_EQ(AndroidNativeCall::CallSync("test.Agent", "next", two, engine::JavaType::Int), Value(3));
  EXPECT_THROW(AndroidNativeCall::CallStatic("test.Missing", "x", {}), engine::JavaException);
}

TEST_F(Bridge, AnswersCallsAndEventsFromMockFiles) {
  // The mode outranks an entry's own enable flag: 0 follows the flag, 1 answers even where it is
  // false, and 2 answers nothing even where it is true.
  data.Write("Mock/a.json", R"({"name":"a","mode":0,"methods":[
      {"target":"requestOn","enable":true,"data":{"from":"a"}},
      {"target":"requestOff","enable":false,"data":1}],
    "events":[{"target":"evt","enable":true,"data":[{"tag":"a","n":1},{"tag":"b","n":2}]}]})");
  data.Write("Mock/b.json", R"({"mode":1,"methods":[{"target":"requestOn","enable":false,"data":{"from":"b"}}]})");
  data.Write("Mock/c.json", R"({"mode":2,"methods":[{"target":"requestSkipped","enable":true,"data":1}]})");
  data.Write("Mock/notes.txt", "ignored");
  SparlinkLib::MockUtils::InitMockData();
  Recorder on, off, listener;
  EXPECT_TRUE(SparlinkLib::MockUtils::Call("requestOn", {}, on.callBack));
  EXPECT_FALSE(SparlinkLib::MockUtils::Call("requestOff", {}, off.callBack));
  EXPECT_FALSE(SparlinkLib::MockUtils::CallSync("requestSkipped"));
  // Both files define "requestOn", and the entry from b.json replaces the one from a.json. The
  // answer arrives without a Step.
  EXPECT_THAT(on.successes, ElementsAre(Value::Map({{"from", "b"}})));
  BridgeCore::Listen("evt", true, listener.callBack);
  SparlinkLib::MockUtils::InvokeMockEvent("evt", "b");
  // No entry has the tag "z", so the first one is used and n is 1, whereas the tag "b" above
  // picked n = 2.
  SparlinkLib::MockUtils::InvokeMockEvent("evt", "z");
  ASSERT_EQ(listener.successes.size(), 2u);
  EXPECT_EQ(listener.successes[0]["n"], Value(2));
  EXPECT_EQ(listener.successes[1]["n"], Value(1));
  EXPECT_EQ(Logged("Mock File:"), 3);

  // A file whose lists are not lists stops the loading; what was read before it stays.
  data.Write("Mock/d.json", R"({"mode":0,"methods":[{"target":"requestLate","enable":true,"data":2}],"events":7})");
  // The earlier data is cleared first, so that "requestOn" being answered afterwards proves a.json
  // and b.json were read again before d.json failed. Nothing from d.json is kept, not even its
  // well-formed method.
  SparlinkLib::MockUtils::ClearMockData();
  EXPECT_THROW(SparlinkLib::MockUtils::InitMockData(), engine::Error);
  EXPECT_TRUE(SparlinkLib::MockUtils::CallSync("requestOn"));
  EXPECT_FALSE(SparlinkLib::MockUtils::CallSync("requestLate"));
}

}  // namespace
