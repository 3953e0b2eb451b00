/*
 * Calls Java classes through engine::JavaClass and JavaObject and checks what comes back. The
 * fixture points the environment at JAVA_TEST_CLASSES; a test then looks a class up by name, and
 * the template argument of a call names the type that the result has to convert to. Failures
 * arrive as engine::JavaException, and text sent to a scene object waits for the next Step().
 */
#include <gmock/gmock.h>

#include "engine/java/Java.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace {

using engine::JavaClass;
using engine::Value;
using testing::ElementsAre;
using testing::HasSubstr;

class JavaInbox : public engine::Component {
 public:
  void Receive(const std::string& text) { received.push_back(text); }
  std::vector<std::string> received;
};

class VirtualMachine : public test::ClientTest {
 protected:
  VirtualMachine() {
    // googletest builds the fixture afresh for each test, so the registration goes through
    // RegisterOnce.
    RegisterOnce(
        [] { engine::Register<JavaInbox, engine::Component>("JavaInbox").Method("Receive", &JavaInbox::Receive); });
    environment.androidScript = JAVA_TEST_CLASSES;
  }
};

TEST_F(VirtualMachine, CallsStaticsWithTheDeclaredTypesAndTextBeyondTheBasicPlane) {
  const JavaClass statics("sample.Statics");
  EXPECT_EQ(statics.CallStatic<int32_t>("twice", 21), 42);
  // 2^40 needs more than 32 bits, so narrowing on the way in or out would lose the value.
  EXPECT_EQ(statics.CallStatic<int64_t>("twiceLong", int64_t{1} << 40), int64_t{1} << 41);
  EXPECT_EQ(statics.CallStatic<int64_t>("twiceLong", 3), 6) << "an int serves for a long";
  EXPECT_EQ(statics.CallStatic<double>("half", 3), 1.5);
  EXPECT_TRUE(statics.CallStatic<bool>("isEmpty", Value()));
  // The three characters take four UTF-16 units, as 𝄞 needs a surrogate pair, so the 3 counts code
  // points.
  EXPECT_EQ(statics.CallStatic<std::string>("echo", "a𝄞é"), "3:a𝄞é");
  EXPECT_EQ(statics.CallStatic<std::optional<std::string>>("nothing"), std::nullopt);
  EXPECT_EQ(statics.GetStatic<int32_t>("version"), 7);
}

TEST_F(VirtualMachine, HoldsObjectsAndTheActivity) {
  const auto activity = engine::Java::CurrentActivity();
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->ClassName(), "sample.Activity");
  EXPECT_TRUE(activity->GetStatic<bool>("isHaveSDK"));
  EXPECT_EQ(activity->Call<std::string>("greet", "ab", 2), "abab");

  const JavaClass statics("sample.Statics");
  const auto counter = statics.CallStatic<engine::Ref<engine::JavaObject>>("counter");
  EXPECT_EQ(counter->ClassName(), "sample.Statics$Counter");
  // Advances the object first, so that the 2 below rests on state it kept between two calls.
  counter->Call<int32_t>("next");
  EXPECT_EQ(statics.CallStatic<int32_t>("count", counter), 2) << "an object goes back as itself";
}

TEST_F(VirtualMachine, TurnsJavaExceptionsAndMissingMembersIntoErrors) {
  const JavaClass statics("sample.Statics");
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { JavaClass("sample.Missing"); }, "ClassNotFoundException: sample.Missing"},
      {[&] { statics.CallStatic("absent"); }, "NoSuchMethodError: sample.Statics.absent"},
      {[&] { statics.CallStatic<int32_t>("twice"); }, "NoSuchMethodError"},
      {[&] { statics.GetStatic<bool>("absent"); }, "NoSuchFieldError: sample.Statics.absent"},
      {[&] { statics.CallStatic("broken"); }, "java.lang.IllegalStateException: it broke"},
      {[&] { statics.CallStatic<int32_t>("unchecked"); }, "java.lang.NullPointerException"},
      {[&] { statics.CallStatic<int32_t>("twice", "text"); }, "IllegalArgumentException"},
      {[&] { statics.CallStatic<std::string>("twice", 1); }, "ClassCastException"},
  };
  // A call that returns reaches ADD_FAILURE, and an exception of another type escapes the loop and
  // fails the test.
  for (const auto& [call, expected] : cases) {
    try {
      call();
      ADD_FAILURE() << expected;
    } catch (const engine::JavaException& error) {
      EXPECT_THAT(error.what(), HasSubstr(expected));
    }
  }
  // JNI permits few calls while an exception is pending, so an ordinary call after the eight
  // failures shows that none was left behind.
  EXPECT_EQ(statics.CallStatic<int32_t>("twice", 2), 4) << "the machine goes on";
}

TEST_F(VirtualMachine, DeliversWhatJavaThreadsSendOnTheMainThread) {
  JavaInbox& inbox = engine::SceneObject::Create("Inbox").AddComponent<JavaInbox>();
  JavaClass("sample.Statics").CallStatic("post", "from java 𝄞");
  EXPECT_TRUE(inbox.received.empty());
  Step();
  EXPECT_THAT(inbox.received, ElementsAre("from java 𝄞"));
}

}  // namespace
