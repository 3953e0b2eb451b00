/*
 * Drives the engine's Java interface with a Lua script in place of Java. The script returns a
 * table whose `activity` and `classes` entries answer calls and field reads, and its `send` queues
 * messages that scene objects receive in a later frame. The fixture writes the script to a file
 * and names it in the environment; the last test uses no fixture and so sees no Java at all.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/java/Java.h"
#include "engine/java/ScriptedJava.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace {

using engine::JavaClass;
using engine::Value;
using testing::ElementsAre;
using testing::HasSubstr;

class Inbox : public engine::Component {
 public:
  void Receive(const std::string& text) { received.push_back(text); }
  std::vector<std::string> received;
};

// The local `counter` belongs to the whole script, and the `next` closures share it; the table key
// `counter` is a separate name. Two objects from `counter()` would therefore go on with one count.
constexpr std::string_view kStandIn = R"(
local counter = 0
return {
  activity = {
    isHaveSDK = true,
    isInited = function() return 1 end,
    greet = function(name, times) return string.rep(name, times) end,
  },
  classes = {
    ["test.Statics"] = {
      version = 7,
      twice = function(n) return n * 2 end,
      roundTrip = function(text) return json.encode(json.decode(text)) end,
      broken = function() error("it broke") end,
      nothing = function() end,
      counter = function() return { next = function() counter = counter + 1 return counter end } end,
      post = function(text, delay) send("Inbox", "Receive", text, delay) end,
    },
  },
}
)";

class ScriptedJava : public test::ClientTest {
 protected:
  ScriptedJava() {
    RegisterOnce([] { engine::Register<Inbox, engine::Component>("Inbox").Method("Receive", &Inbox::Receive); });
    environment.androidScript = data.Write("android.lua", kStandIn);
  }
};

TEST_F(ScriptedJava, CallsStaticsAndTheActivityWithJavaTypes) {
  const JavaClass statics("test.Statics");
  EXPECT_EQ(statics.CallStatic<int32_t>("twice", 21), 42);
  // The same Lua function served an int32_t above; the type that the caller asks for decides the
  // conversion.
  EXPECT_EQ(statics.CallStatic<int64_t>("twice", int64_t{1} << 40), int64_t{1} << 41);
  EXPECT_EQ(statics.GetStatic<int32_t>("version"), 7);
  EXPECT_EQ(statics.CallStatic<std::string>("roundTrip", R"({"a":[1,"𝄞"]})"), R"({"a":[1,"𝄞"]})");
  EXPECT_EQ(statics.CallStatic<std::optional<std::string>>("nothing"), std::nullopt);

  const auto activity = engine::Java::CurrentActivity();
  ASSERT_TRUE(activity);
  EXPECT_TRUE(activity->GetStatic<bool>("isHaveSDK"));
  EXPECT_EQ(activity->Call<int32_t>("isInited"), 1);
  EXPECT_EQ(activity->Call<std::string>("greet", "ab", 3), "ababab");

  const auto counter = statics.CallStatic<engine::Ref<engine::JavaObject>>("counter");
  counter->Call<int32_t>("next");
  EXPECT_EQ(counter->Call<int32_t>("next"), 2) << "an object keeps its state";
}

TEST_F(ScriptedJava, TurnsEveryFailureIntoAJavaException) {
  const JavaClass statics("test.Statics");
  // `twice` exists but is a function, so reading it as a field fails. Doubling 2^40 gives 2^41,
  // which an int32_t cannot hold: the result is refused, not truncated.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { JavaClass("test.Missing"); }, "ClassNotFoundException: test.Missing"},
      {[&] { statics.CallStatic("absent"); }, "NoSuchMethodError: test.Statics.absent"},
      {[&] { statics.GetStatic<bool>("twice"); }, "NoSuchFieldError: test.Statics.twice"},
      {[&] { statics.CallStatic("broken"); }, "it broke"},
      {[&] { statics.CallStatic<bool>("twice", 1); }, "ClassCastException"},
      {[&] { statics.CallStatic<int32_t>("twice", int64_t{1} << 40); }, "ClassCastException"},
  };
  for (const auto& [call, expected] : cases) {
    try {
      call();
      ADD_FAILURE() << expected;
    } catch (const engine::JavaException& error) {
      EXPECT_THAT(error.what(), HasSubstr(expected));
    }
  }
}

TEST_F(ScriptedJava, SendsMessagesToSceneObjectsInALaterFrameInOrder) {
  Inbox& inbox = engine::SceneObject::Create("Inbox").AddComponent<Inbox>();
  const JavaClass statics("test.Statics");
  // Sent first but delayed, so it arrives last; the two messages with a null delay keep the order
  // in which they were sent.
  statics.CallStatic("post", "late", 0.1);
  statics.CallStatic("post", "first", Value());
  statics.CallStatic("post", "second", Value());
  EXPECT_TRUE(inbox.received.empty()) << "never inside the sending call";
  Step();
  EXPECT_THAT(inbox.received, ElementsAre("first", "second"));
  StepSeconds(0.1);
  Step();
  EXPECT_THAT(inbox.received, ElementsAre("first", "second", "late"));

  // The send itself does not fail on an unknown object; the message is dropped with one log line.
  engine::Java::SendMessage("Nobody", "Receive", "lost");
  Step();
  EXPECT_EQ(Logged("no object named \"Nobody\""), 1);
}

TEST_F(ScriptedJava, RefusesCallsFromOtherThreads) {
  std::string refused;
  // An exception that left the thread's function would end the process, so ErrorOf catches it
  // inside. The join comes before `refused` is read.
  std::thread([&] {
    refused = test::ErrorOf([] { JavaClass("test.Statics").CallStatic<int32_t>("twice", 1); });
  }).join();
  EXPECT_THAT(refused, HasSubstr("main thread only"));
  const auto counter = JavaClass("test.Statics").CallStatic<engine::Ref<engine::JavaObject>>("counter");
  // Only calls are bound to the main thread: a copied reference may be dropped elsewhere.
  // `counter` still holds the object here, so this is not its last reference.
  std::thread([held = counter]() mutable { held = nullptr; }).join();
}

TEST(JavaSide, IsAbsentWithoutAStandIn) {
  EXPECT_FALSE(engine::Java::IsPresent());
  EXPECT_FALSE(engine::Java::CurrentActivity());
  EXPECT_THROW(JavaClass("java.lang.String"), engine::JavaException);
}

}  // namespace
