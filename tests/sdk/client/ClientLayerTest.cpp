/*
 * Tests the client layer that lies over the bridge: its log lines, the mapping of JSON replies to
 * records, its error reports, module registration, timed objects and scene monitoring. The fixture
 * puts a small Lua script in place of the Android side; it keeps the text of each message, and
 * Sent() parses them back for checking. Failures that the layer swallows are seen through a
 * receiver set on the manager singleton, which a test installs by asking for it. The monitoring
 * tests add a recording library whose call list takes the place of the message list.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/java/Java.h"
#include "engine/reflect/Convert.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/client/GLog.h"
#include "sdk/client/GPM.h"
#include "sdk/client/InvokeClassStaticMethodResult.h"
#include "sdk/client/Modules.h"
#include "sdk/client/RXSDKManager.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/client/RecordingGpm.h"
#include "sdk/client/SdkUtil.h"
#include "support/ClientTest.h"

namespace {

using engine::Value;
using RXSDK::SdkUtil;
using testing::ElementsAre;
using testing::HasSubstr;

struct PayReply : engine::Record {
  int32_t code = 0;
  std::string message;
  int32_t count = 0;
};

struct Zones : engine::Record {
  std::vector<std::string> names;
};

class CountingReceiver : public RXSDK::RXExeptionInterface {
 public:
  // Keeps the failure's text alone, so the tests can count the reports and search the last one.
  void onRXExceptionCallback(const RXSDK::RXExeption& failure) override { failures.push_back(failure.exception); }
  std::vector<std::string> failures;
};

// The asynchronous entry point records and returns nothing, so calls made against this script stay
// unanswered. The synchronous one answers code 0 with the value true, which is what the modules'
// questions get. `sent` returns the whole list without emptying it, so indexes count from the
// start of the script.
constexpr std::string_view kStandIn = R"(
local sent = {}
return {
  classes = {
    ["com.vornikast.sparlink.Sparlink"] = {
      handleMsgFromHost = function(text) sent[#sent + 1] = text end,
      handleMsgFromHostSync = function(text) sent[#sent + 1] = text return '{"code":0,"value":true}' end,
    },
    ["test.Probe"] = { sent = function() return json.encode(sent) end },
  },
}
)";

class ClientLayer : public test::ClientTest {
 protected:
  ClientLayer() {
    // GoogleTest builds a new fixture for each test, while the type registrations outlast them,
    // hence the once-guard. ToObject can fill these records because their fields are named here.
    RegisterOnce([] {
      engine::Register<PayReply, engine::Record>("test.PayReply")
          .Field("code", &PayReply::code)
          .Field("message", &PayReply::message)
          .Field("count", &PayReply::count);
      engine::Register<Zones, engine::Record>("test.Zones").Field("names", &Zones::names);
    });
    // Set in the constructor, which GoogleTest runs before SetUp, so the script is in place when
    // the base class sets up.
    environment.androidScript = data.Write("android.lua", kStandIn);
  }

  // Creates the receiver on first use and hands out the same one afterwards. Until a test calls
  // this, the fixture has set no receiver on the manager.
  CountingReceiver& Receiver() {
    if (!receiver_) {
      receiver_ = engine::New<CountingReceiver>();
      RXSDK::RXSDKMgr::instance().exceptionCallback = receiver_;
    }
    return *receiver_;
  }

  static std::vector<Value> Sent() {
    std::vector<Value> messages;
    // Two layers of JSON: the probe returns a list of texts, and each text is itself a message to
    // parse. A result that is no list yields no messages.
    const Value texts = engine::ParseJson(engine::JavaClass("test.Probe").CallStatic<std::string>("sent"));
    if (texts.IsList())
      for (const Value& text : texts.AsList()) messages.push_back(engine::ParseJson(text.AsText()));
    return messages;
  }

 private:
  engine::Ref<CountingReceiver> receiver_;
};

TEST_F(ClientLayer, GLogWritesItsPrefixAndTagAndFiltersByLevel) {
  std::vector<std::string> hooked;
  RXSDK::GLog::OutputDelegate = [&](const Value& line) { hooked.push_back(line.AsText()); };
  RXSDK::GLog::LogInfo("x", "Pay");
  RXSDK::GLog::LogInfo("plain");
  bool asked = false;
  // The text is given as a function, and `asked` stays false because a filtered line does not
  // build its text.
  RXSDK::GLog::LogDebug([&] { return asked = true, std::string("hidden"); });
  // At level 4 even errors are dropped. Level 0 then lets debug lines through, which the level at
  // the start of the test did not.
  RXSDK::GLog::Level = 4;
  RXSDK::GLog::LogError("silent");
  RXSDK::GLog::Level = 0;
  RXSDK::GLog::LogDebugFormat("{0} and {1}", {"one", "two"});
  EXPECT_EQ(Logged("[QSDK]:{Pay}x"), 1);
  EXPECT_EQ(Logged("[QSDK]:plain"), 1);
  EXPECT_FALSE(asked);
  EXPECT_EQ(Logged("silent"), 0);
  EXPECT_EQ(Logged("[QSDK]:one and two"), 1);

  // Placeholders count from zero for scripts too, so {1} before {0} with a and b gives "b before
  // a". The assertion operations write nothing, even when their condition is false.
  Lua(R"(
    local log = Host.RXSDK.GLog
    log.LogWarningFormat("{1} before {0}", {"a", "b"})
    log.Assert(false, "ignored")
    log.AssertFormat(false, "{0}", {"ignored"})
    log.LogAssertionFormat("{0}", {"ignored"})
  )");
  EXPECT_EQ(Logged("[QSDK]:b before a"), 1);
  EXPECT_EQ(Logged("ignored"), 0);
  // The output hook hears the plain operations that wrote a line, and none of the format operations.
  RXSDK::GLog::LogErrorFormat("{0}", {"formatted"});
  RXSDK::GLog::LogInfoFormat("{0}", {"formatted"});
  // The hook refers to the local vector, so it is taken off before that vector goes.
  RXSDK::GLog::OutputDelegate = {};
  EXPECT_THAT(hooked, ElementsAre("[QSDK]:{Pay}x", "[QSDK]:plain"));
  // The same text was written once as an error and once as information: one error to take, two
  // lines in the log.
  EXPECT_EQ(TakeError("[QSDK]:formatted"), 1);
  EXPECT_EQ(Logged("[QSDK]:formatted"), 2);
}

TEST_F(ClientLayer, AReplysTextThatIsLeftOutIsNoneAndAnEmptyOneStaysEmpty) {
  const auto reply = SdkUtil::ToObject<RXSDK::PayBuyProductResult>(R"({"code":0,"orderId":"","productId":null})");
  EXPECT_EQ(reply->orderId, "");
  EXPECT_EQ(reply->productId, std::nullopt) << "a null is an absent value";
  EXPECT_EQ(reply->message, std::nullopt);
  // The printed form shows an absent text as nothing, so it cannot tell none from empty. The JSON
  // form below can: message is null while orderId is "".
  EXPECT_EQ(reply->ToString(),
            "QSDKError[ code = 0, message = , extraErrorCode = 0, extraErrorMessage = , addtionalInfo = ]");
  EXPECT_EQ(engine::WriteJson(engine::ToTree(reply)),
            R"({"code":0,"message":null,"extraErrorCode":0,"extraErrorMessage":null,"additionalInfo":null,)"
            R"("orderId":"","productId":null})");
  // Scripts read none as nil, and may give nil back.
  EXPECT_TRUE(Lua<bool>(R"(
    local made = Host.RXSDK.PayBuyProductResult()
    made.orderId = "o1"
    made.orderId = nil
    return made.message == nil and made.orderId == nil
  )"));
}

TEST_F(ClientLayer, AReplyThatDoesNotMapIsAFailureAndIsReported) {
  CountingReceiver& receiver = Receiver();
  // The key `unknown` has no field in the record; it is passed over and not reported.
  const auto good = SdkUtil::ToObject<PayReply>(R"({"code":0,"message":"ok","count":2,"unknown":1})");
  EXPECT_EQ(good->count, 2);
  EXPECT_TRUE(receiver.failures.empty());

  // A reply that does not map keeps its own code and message when the code is a number other than
  // 0: code 7 with count "many" gives 7, "refused" and count 0. With code 0 it may not pass for a
  // success, so it gets kUnreadableCode, as do the text "7", broken JSON and a list.
  const std::tuple<const char*, int, const char*> cases[] = {
      {R"({"code":0,"count":"many"})", SdkUtil::kUnreadableCode, ""},
      {R"({"code":7,"message":"refused","count":"many"})", 7, "refused"},
      {R"({"code":"7","count":1})", SdkUtil::kUnreadableCode, ""},
      {"not json", SdkUtil::kUnreadableCode, ""},
      {"[1]", SdkUtil::kUnreadableCode, ""},
  };
  for (const auto& [reply, code, message] : cases) {
    const auto record = SdkUtil::ToObject<PayReply>(reply);
    EXPECT_EQ(record->code, code) << reply;
    EXPECT_EQ(record->message, message) << reply;
    EXPECT_EQ(record->count, 0) << reply;
  }
  EXPECT_EQ(receiver.failures.size(), std::size(cases));

  // A record without a code, and a plain list, keep their defaults.
  EXPECT_TRUE(SdkUtil::ToObject<Zones>(R"({"names":5})")->names.empty());
  EXPECT_TRUE(SdkUtil::ToValue<std::vector<std::string>>(R"({"a":1})").empty());
  EXPECT_EQ(receiver.failures.size(), std::size(cases) + 2);

  // The exception thrown by the callback does not leave InvokeAction; it goes to the receiver as
  // one more failure.
  SdkUtil::InvokeAction<int>([](int) { engine::Fail("caller broke"); }, 1);
  ASSERT_EQ(receiver.failures.size(), std::size(cases) + 3);
  EXPECT_THAT(receiver.failures.back(), HasSubstr("caller broke"));
}

TEST_F(ClientLayer, FormatsErrorReports) {
  EXPECT_EQ(SdkUtil::StacktraceFormat(""), "Empty");
  // The path is cut so that it starts at /Assets, and the colon between type and method becomes a
  // dot while the one before the line number stays. The "[C]" frame and the blank line are
  // dropped. The Lua frame below has no "(at ...)" part, and both its colons become dots.
  EXPECT_EQ(SdkUtil::StacktraceFormat("Game.Battle:Hit (int) (at /root/Assets/Battle.cs:12)\n[C]: in ?\n  \n"),
            "Game.Battle.Hit (int) (at /Assets/Battle.cs:12)\n");
  EXPECT_EQ(SdkUtil::StacktraceFormat("scripts/a.lua:3: in function 'f'"), "scripts/a.lua.3. in function 'f'\n");

  // The text before the colon is the name and the rest the reason. Text without such a name goes
  // whole into the reason, under a fixed fallback name.
  const auto named = SdkUtil::ExceptionReportFormat("NullReferenceException: Object not set", "");
  EXPECT_EQ(named.name, "NullReferenceException");
  EXPECT_EQ(named.reason, "Object not set");
  const auto plain = SdkUtil::ExceptionReportFormat("something odd", "");
  EXPECT_EQ(plain.name, "Host0");
  EXPECT_EQ(plain.reason, "something odd");

  // Both the "Unhandled Exception:" prefix and the namespace are cut, so System.IO.IOException is
  // reported as IOException.
  const auto unhandled = SdkUtil::ErrorReportFormat("Unhandled Exception: System.IO.IOException: disk full", "");
  EXPECT_EQ(unhandled.name, "IOException");
  EXPECT_EQ(unhandled.reason, "disk full");
  EXPECT_EQ(SdkUtil::ErrorReportFormat("other", "").name, "Host4");

  const engine::Error failure("broken");
  const auto system = SdkUtil::SystemExceptionFormat(&failure);
  EXPECT_EQ(system.name, "Error");
  EXPECT_EQ(system.reason, "broken");
}

TEST_F(ClientLayer, TheManagerStartsTheBridgeWithALongerTimeOutAndKnowsItsModules) {
  RXSDK::RXSDKMgr& manager = RXSDK::RXSDKMgr::instance();
  EXPECT_EQ(&manager, &RXSDK::RXSDKMgr::instance());
  EXPECT_TRUE(manager.SDK);
  EXPECT_EQ(SparlinkLib::BridgeCore::MaxTimeoutTime(), 60000);
  EXPECT_TRUE(SparlinkLib::BridgeCore::IsTimerStarted());
  const int64_t id = SparlinkLib::BridgeCore::Call("requestSlow", {}, engine::New<SparlinkLib::BridgeCallBack>());
  // The limit is 60000 ms, and a request exactly that old is still pending. Two milliseconds more
  // and the sweep removes it.
  clock.Advance(60.0);
  SparlinkLib::BridgeCore::Sweep();
  EXPECT_TRUE(SparlinkLib::BridgeCore::IsPending(id));
  clock.Advance(0.002);
  SparlinkLib::BridgeCore::Sweep();
  EXPECT_FALSE(SparlinkLib::BridgeCore::IsPending(id));

  EXPECT_TRUE(RXSDK::RXSDKMgr::IsPushWork());
  EXPECT_TRUE(RXSDK::RXSDKMgr::IsPushWork());
  EXPECT_EQ(Logged("class exist:RXSDK.BasePushSDK"), 0) << "the bridge's debug lines are off";
  for (bool present :
       {RXSDK::RXSDKMgr::IsShareWork(), RXSDK::RXSDKMgr::IsRatingWork(), RXSDK::RXSDKMgr::IsForceUpgradeWork(),
        RXSDK::RXSDKMgr::IsHelvarinWork(), RXSDK::RXSDKMgr::IsGPMMonitorWork()})
    EXPECT_TRUE(present);
  for (bool absent : {RXSDK::RXSDKMgr::IsVoiceWork(), RXSDK::RXSDKMgr::IsIEmoticonWork(), RXSDK::RXSDKMgr::IsAdWork(),
                      RXSDK::RXSDKMgr::IsLiveWork()})
    EXPECT_FALSE(absent);

  // A missing class is no exception to the caller: it gets an empty list, and the log gets one
  // error.
  EXPECT_TRUE(RXSDK::InvokeClassStaticMethodResult::InvokeMethod("RXSDK.Missing", {}, "x", false, {}).empty());
  EXPECT_EQ(TakeError("[Sparlink]:not find class:RXSDK.Missing"), 1);
  // The full name is split at its dot: the result gives RXSDK as the namespace and RXSDKMgr as the
  // class.
  const auto called = RXSDK::InvokeClassStaticMethodResult::InvokeMethod("RXSDK.RXSDKMgr", {}, "IsPushWork", false, {});
  ASSERT_EQ(called.size(), 1u);
  EXPECT_EQ(called[0]->Return, Value(true));
  EXPECT_EQ(called[0]->Class, "RXSDKMgr");
  EXPECT_EQ(called[0]->Namespace, "RXSDK");
}

TEST_F(ClientLayer, ModulesRegisterOnceAndMonitorEventsAreSentUngated) {
  // The second instance() call adds no messages. A manager's first use sends two, the question
  // checkMethodEnable and then the registration, while the two event calls below go without a
  // question.
  RXSDK::RXPushMgr::instance();
  RXSDK::RXPushMgr::instance();
  RXSDK::RXShareMgr::instance();
  SdkUtil::SdkMonitorEvent("boot", Value::Map({{"stage", 1}}));
  SdkUtil::SdkTrackSDKEvent("tap", Value());
  std::vector<std::string> targets;
  const std::vector<Value> sent = Sent();
  for (const Value& message : sent) targets.push_back(message["target"].AsText());
  EXPECT_THAT(targets, ElementsAre("checkMethodEnable", "registerPush", "checkMethodEnable", "registerShare",
                                   "requestSdkMonitorEvent", "requestTrackSDKEvent"));
  // Index 4 follows from the order checked above. The message's param is a text that holds JSON,
  // so it needs a parse of its own.
  const Value monitor = engine::ParseJson(sent[4]["param"].AsText())["data"];
  EXPECT_EQ(monitor["event"], Value("boot"));
  EXPECT_THAT(engine::WriteJson(monitor["category"]),
              testing::MatchesRegex(R"(\{"stage":1,"is_from_host3":false,"package_name":".*",)"
                                    R"("app_version":".*","sdk_version":"3.16.6.1"\})"));
  EXPECT_TRUE(monitor.Find("metric") && monitor["metric"].IsNull());
  // An empty Value for the parameters leaves the eventParams key out, whereas the monitor event's
  // missing metric is sent as null.
  EXPECT_EQ(sent[5]["param"], Value(R"({"eventName":"tap"})"));
}

// Counts its ticks and time-outs, so a test can see when the manager stops calling it.
class Timed : public RXSDK::RXSDKObject {
 public:
  using RXSDKObject::RXSDKObject;
  void OnUpdate(float) override { ++updates; }
  void OnTimeOut() override { ++timeouts; }
  int updates = 0;
  int timeouts = 0;
};

TEST_F(ClientLayer, TicksSdkObjectsUntilTheirTimeIsUp) {
  auto timed = engine::New<Timed>(1.0f);
  auto forever = engine::New<Timed>();
  EXPECT_EQ(forever->ID, timed->ID + 1);
  RXSDK::RXSDKManager& manager = RXSDK::RXSDKManager::Instance();
  manager.AddObject(timed);
  manager.AddObject(forever);
  // An object may be in the manager once; adding it again throws and leaves the first entry
  // working.
  EXPECT_THROW(manager.AddObject(timed), engine::Error);
  // Forty-five frames fall short of the one second and ten more pass it.
  Step(45);
  EXPECT_EQ(timed->timeouts, 0);
  Step(10);
  EXPECT_EQ(timed->timeouts, 1);
  const int updatesAtTheEnd = timed->updates;
  EXPECT_NEAR(updatesAtTheEnd, 1.0 / kFrameSeconds, 1.0);
  Step(5);
  EXPECT_EQ(timed->updates, updatesAtTheEnd) << "removed once timed out";
  EXPECT_EQ(timed->timeouts, 1);
  EXPECT_GT(forever->updates, updatesAtTheEnd + 4);
  EXPECT_EQ(manager.Count(), 1u);

  // Scripts make and hand over timed objects too.
  Lua(R"(
    local sdk = Host.RXSDK
    local timed, kept = sdk.RXSDKObject(0.5), sdk.RXSDKObject()
    sdk.RXSDKManager.Instance:AddObject(timed)
    sdk.RXSDKManager.Instance:AddObject(kept)
    sdk.RXSDKManager.Instance:RemoveObject(kept)
  )");
  // The count is 2 because the object without a limit from above is still there beside the
  // script's timed one; `kept` was removed again.
  EXPECT_EQ(manager.Count(), 2u);
  // The cast rounds the number of frames down, so two more are stepped to be past the half second.
  Step(static_cast<int>(0.5 / kFrameSeconds) + 2);
  EXPECT_EQ(manager.Count(), 1u) << "the script's timed object ended itself";
}

class Monitor : public ClientLayer {
 protected:
  // The library's path is set before SetUp runs, so the monitor finds the recording library when
  // it is first used.
  Monitor() { environment.settings.Set("gpmLibrary", RECORDING_GPM); }
  void SetUp() override {
    ClientLayer::SetUp();
    ASSERT_TRUE(gpm_.IsLoaded());
    // Starts from an empty call list, so the tests can compare the whole list.
    gpm_.Forget();
  }
  std::vector<std::string> Calls() const { return gpm_.Calls(); }
  void Forget() const { gpm_.Forget(); }

 private:
  test::RecordingGpm gpm_;
};

// The first use of the monitor's manager records the device, which is why those calls are checked
// and forgotten before the scenes start.
TEST_F(Monitor, RecordsTheDeviceAndOpensOneSceneAtATime) {
  RXSDK::BaseGPMSDK& sdk = *RXSDK::GPMSDKMgr::instance().SDK();
  EXPECT_THAT(Calls(),
              ElementsAre("GlobalInfoKey game_scene memory_ram", "GlobalInfoKey game_scene cpu_core",
                          "GlobalInfoKey game_scene cpu_frequency", "GlobalInfoKey game_scene cpu_model",
                          "GlobalInfoKey game_scene memory_rom", HasSubstr("GlobalInfoStr game_scene gpu_model"),
                          HasSubstr("gpu_vendor"), HasSubstr("gl_version"), "RequestGraphicLevel"));
  EXPECT_EQ(sdk.GraphicLevel(), 3);
  Forget();

  // Information and an end given before a scene has started leave no call in the list.
  sdk.LogSceneInfo("early", 1);
  sdk.LogSceneEnd(false);
  sdk.LogSceneStart("A");
  // Starting B while A is open first ends A, with the flag 1. Frames count only while a scene is
  // open, so the four steps in this test give two FrameEnd calls.
  sdk.LogSceneStart("B");
  sdk.LogSceneInfo("fps", 60);
  Step();
  sdk.LogSceneLoaded();
  Step();
  sdk.LogSceneEnd(false);
  Step();
  sdk.LogSceneStart("C");
  sdk.LogSceneEnd(true);
  Step();
  EXPECT_THAT(Calls(),
              ElementsAre("SceneStart game_scene A", "SceneInfoKey game_scene A rom_size_avail",
                          "SceneEnd game_scene A 1", "SceneStart game_scene B",
                          "SceneInfoKey game_scene B rom_size_avail", "SceneInfoInt game_scene B fps 60", "FrameEnd",
                          "SceneLoaded game_scene B", "FrameEnd", "SceneEnd game_scene B 0", "SceneStart game_scene C",
                          "SceneInfoKey game_scene C rom_size_avail", "SceneEnd game_scene C 1"));
}

// The scene's state is kept on this side of the library: with no library the graphic level is 0,
// yet a started scene counts as open.
TEST_F(ClientLayer, WithoutTheMonitorsLibraryItsCallsDoNothing) {
  EXPECT_FALSE(RXSDK::GPMCXXBridge::IsLoaded());
  RXSDK::BaseGPMSDK& sdk = *RXSDK::GPMSDKMgr::instance().SDK();
  sdk.LogSceneStart("A");
  Step();
  EXPECT_EQ(sdk.GraphicLevel(), 0);
  EXPECT_TRUE(sdk.monitor->IsSceneOpen());
}

}  // namespace
