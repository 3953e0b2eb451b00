#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/java/Java.h"
#include "engine/scene/Time.h"
#include "platform/SDKHelper.h"
#include "support/ClientTest.h"

namespace {

using engine::Value;
using testing::ElementsAre;

// The activity records its calls; "isInited" gives the answers of `readiness` in turn, then 1.
constexpr std::string_view kStandIn = R"(
local calls, readiness, asked = {}, {0, 0, 2, -1}, 0
local function record(name) return function(...) calls[#calls + 1] = table.concat({name, ...}, " ") end end
return {
  activity = {
    isHaveSDK = HAVE_SDK,
    isInited = function() asked = asked + 1 return readiness[asked] or 1 end,
    logIn = record("logIn"), pay = record("pay"), getOaid = record("getOaid"), openUrl = record("openUrl"),
  },
  classes = {
    ["com.vesk.platformlibrary.MainActivity"] = {
      openSchemeUrl = function(url) calls[#calls + 1] = "openSchemeUrl " .. url return true end,
      fireBaseEvent = function(data) calls[#calls + 1] = "fireBaseEvent " .. data return false end,
    },
    ["test.Probe"] = {
      calls = function() return json.encode(calls) end,
      asked = function() return asked end,
    },
  },
}
)";

class Platform : public test::ClientTest {
 protected:
  explicit Platform(std::string_view haveSdk = "true") {
    environment.androidScript = data.Write("android.lua", engine::ReplaceAll(kStandIn, "HAVE_SDK", haveSdk));
    environment.settings.Set("reachability", "LocalArea");
  }

  static std::vector<std::string> Calls() {
    // An empty Lua table is written as an object.
    const Value calls = engine::ParseJson(engine::JavaClass("test.Probe").CallStatic<std::string>("calls"));
    return calls.IsList() ? engine::FromValue<std::vector<std::string>>(calls) : std::vector<std::string>();
  }
  /// Runs `chunk` with `helper` the facade and `answers` the texts it hands to Lua.
  std::vector<std::string> Answers(std::string_view chunk) {
    return Lua<std::vector<std::string>>(
        "answers = answers or {} local helper = Host.SDKHelper.Instance "
        "helper:init(function(text) answers[#answers + 1] = text end) " +
        std::string(chunk) + " return answers");
  }
};

class NoPlatformLibrary : public Platform {
 protected:
  NoPlatformLibrary() : Platform("nil") {}
};

TEST_F(Platform, TheLaunchWaitsUntilTheActivityIsReady) {
  Boot("started = Host.engine.Time.frameCount");
  EXPECT_EQ(engine::JavaClass("test.Probe").CallStatic<int32_t>("asked"), 5) << "0, 0, 2 and -1 are not ready";
  const int waited = Lua<int>("return started");
  environment.androidScript.clear();
  Restart();
  Boot("started = Host.engine.Time.frameCount");
  EXPECT_EQ(waited - Lua<int>("return started"), 4);
}

TEST_F(Platform, ForwardsToTheActivityAndAnswersThroughOneAction) {
  const std::vector<std::string> answers = Answers(R"(
    helper:autoLogin() helper:logIn("dropped") helper:pay('{"id":1}') helper:getOaid() helper:openUrl("https://x")
    helper:getNetworkState()
    helper:fetchAntiAddictionInfo(true, function(a, b) answers[#answers + 1] = a .. "|" .. b end)
    helper:PushAddLocalNotify("title", "content", 5, "channel")
    helper:pay(nil) helper:openUrl(nil) helper:PushAddLocalNotify(nil, nil, 5, nil)
  )");
  // A text left out reaches the activity as nil.
  EXPECT_THAT(Calls(),
              ElementsAre("logIn", "logIn", R"(pay {"id":1})", "getOaid", "openUrl https://x", "pay", "openUrl"));
  EXPECT_THAT(answers, ElementsAre("{\n  \"func\": \"getNetworkState\",\n  \"data\": \"wifi\"\n}", "Ignore|"));
}

TEST_F(Platform, RunsGameEventsWithAMapEvenForAParamThatIsNone) {
  const std::vector<std::string> answers = Answers(R"(
    assert(helper:onGameEvent("openSchemeUrl", ""))
    assert(helper:onGameEvent("openSchemeUrl", nil))
    assert(not helper:onGameEvent(nil, "{}"))
    assert(helper:onGameEvent("openSchemeUrl", "[1, 2]"))
    assert(helper:onGameEvent("openSchemeUrl", '{"scheme_url": "game://gift"}'))
    assert(helper:onGameEvent("fireBaseEvent", '{"fireBaseEventData": {"level": 3}}'))
    assert(not helper:onGameEvent("unknown", "{}"))
  )");
  const std::string refused = R"({"is_success":false,"func":"open_scheme_url_callbac"})";
  EXPECT_THAT(answers,
              ElementsAre(refused, refused, refused, R"({"is_success":true,"func":"open_scheme_url_callbac"})"));
  EXPECT_THAT(Calls(), ElementsAre("openSchemeUrl game://gift", R"(fireBaseEvent {"level":3})"));
}

TEST_F(Platform, LogsAnErrorOfTheLuaActionOnce) {
  Lua("Host.SDKHelper.Instance:sdkCallLua('before init')");
  Lua("Host.SDKHelper.Instance:init(function(text) error('bad answer ' .. text) end)");
  SDKHelper::Instance().sdkCallLua("x");
  EXPECT_EQ(TakeError("Unhandled Exception: LuaScriptException: "), 1);
  EXPECT_EQ(Logged("bad answer x"), 1);
}

TEST_F(NoPlatformLibrary, IsReadyAtOnceAndForwardsNothing) {
  EXPECT_TRUE(SDKHelper::Instance().isInited());
  EXPECT_FALSE(SDKHelper::isHaveSDK);
  const std::vector<std::string> answers = Answers("helper:pay('{}') helper:getOaid() helper:openUrl(nil)");
  EXPECT_THAT(answers, ElementsAre(R"({"func":"getOaid"})"));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(engine::JavaClass("test.Probe").CallStatic<int32_t>("asked"), 0);
}

}  // namespace
