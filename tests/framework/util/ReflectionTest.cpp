/*
 * Checks what the reflection helpers report about a small chain of registered classes, and how a
 * value object converts what it holds. The fixture registers the chain with the engine, and the
 * tests then read it back through ReflectHelper from C++ and from Lua. The expected lists depend
 * on the order of registration, so adding or moving a member there changes the results and the
 * indexes used below.
 */
#include <gmock/gmock.h>

#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "framework/events/PZObj.h"
#include "framework/util/ReflectHelper.h"
#include "framework/util/ValueObject.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::ClassOf;
using testing::ElementsAre;

struct Message : engine::Object {
  static int Version() { return version; }
  static void SetVersion(int value) { version = value; }
  void Send() {}
  static void Reset() {}
  int id = 0;
  // Shared by the whole process, so a test that changes it has to put it back.
  static inline int version = 1;
};
struct Login : Message {
  void Check() {}
  std::string user;
};
struct QuickLogin : Login {};

class Reflection : public test::ClientTest {
 protected:
  Reflection() {
    RegisterOnce([] {
      // Private and With apply to the method added just before them. Hidden therefore drops out of
      // the listings, while Marked carries two annotations, an attribute object and a plain
      // string.
      engine::Register<Message>("wire.Message")
          .Field("id", &Message::id)
          .StaticProperty("Version", &Message::Version, &Message::SetVersion)
          .Method("Send", &Message::Send)
          .Static("Reset", &Message::Reset)
          .Method("Hidden", &Message::Send)
          .Private()
          .Method("Marked", &Message::Send)
          .With("ObjEventAttribute", ObjEventAttribute::Mark("sent", false))
          .With("tooltip", "plain");
      engine::Register<Login, Message>("wire.Login").Field("user", &Login::user).Method("Check", &Login::Check);
      engine::Register<QuickLogin, Login>("wire.QuickLogin");
    });
  }

  template <class Items>
  static std::vector<std::string> Names(const Items& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->Name());
    return names;
  }
};

TEST_F(Reflection, ListsDirectSubclassesAndOwnMembersBeforeTheBasesInstanceMembers) {
  // QuickLogin derives from Login, not directly from Message, so it must not appear here.
  std::vector<std::string> derived;
  for (const auto& type : ReflectHelper::GetInheritTypes(ClassOf<Message>())) derived.push_back(type->name);
  EXPECT_THAT(derived, ElementsAre("wire.Login"));

  const auto login = ReflectHelper::GetReflectHelper(&ClassOf<Login>());
  // Own members come first, then those of each base up to engine::Object. The static Reset and the
  // static property Version belong to Message alone: Login does not list them, though Message
  // lists its own Reset.
  EXPECT_THAT(Names(login->GetMethods()), ElementsAre("Check", "Send", "Marked", "GetInstanceId", "GetType"));
  EXPECT_THAT(Names(login->GetFields()), ElementsAre("user", "id"));
  EXPECT_THAT(Names(login->GetProperties()), ElementsAre());
  const auto message = ReflectHelper::GetReflectHelper(&ClassOf<Message>());
  EXPECT_THAT(Names(message->GetMethods()), ElementsAre("Send", "Reset", "Marked", "GetInstanceId", "GetType"));

  const auto none = ReflectHelper::GetReflectHelper(nullptr);
  EXPECT_TRUE(none->GetMethods().empty() && none->GetFields().empty() && none->GetProperties().empty());
}

TEST_F(Reflection, ItemsGiveTheirAnnotationsAndStaticValues) {
  // Index 2 is Marked, after Send and Reset. Asking for one attribute class leaves out the plain
  // string annotation, so a single mark comes back.
  const auto methods = ReflectHelper(&ClassOf<Message>()).GetMethods();
  const auto marks = methods[2]->GetAttributes(ClassOf<ObjEventAttribute>());
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(engine::Cast<ObjEventAttribute>(marks[0])->_eventName, "sent");
  EXPECT_TRUE(methods.front()->GetAttributes(ClassOf<ObjEventAttribute>()).empty());

  // The lists keep their zero-based indexes in Lua. Assigning to Value goes through the registered
  // setter, so the class itself shows the 7 afterwards.
  Lua(R"(
    local helper = Host.pz.framework.ReflectHelper(Host.wire.Message)
    local version = helper:GetProperties()[0]
    assert(version.Name == "Version" and version.Target == Host.wire.Message and version.Value == 1)
    version.Value = 7
    assert(Host.wire.Message.Version == 7)
    assert(Host.pz.framework.ReflectHelper.GetInheritTypes(Host.wire.Login)[0] == Host.wire.QuickLogin))");
  Message::version = 1;
}

TEST_F(Reflection, AValueObjectKeepsOnlyTheSlotItWasMadeFrom) {
  // A number loses its fraction towards zero before its range is checked, which is why -0.5 fits
  // an unsigned type as 0 while -1.0 is refused further down. Nothing crosses between slots: true
  // read as a number is 0, and read as a string it is empty.
  EXPECT_EQ(ValueObject(2.9).To<int32_t>(), 2);
  EXPECT_EQ(ValueObject(-2.9).To<int64_t>(), -2);
  EXPECT_EQ(ValueObject(-0.5).To<uint16_t>(), 0u);
  EXPECT_EQ(ValueObject(uint16_t{65535}).To<uint16_t>(), 65535);
  EXPECT_EQ(ValueObject(0.1).To<float>(), 0.1f);
  EXPECT_EQ(ValueObject(true).To<double>(), 0);
  EXPECT_EQ(ValueObject(true).To<std::string>(), "");
  EXPECT_FALSE(ValueObject("text").To<bool>());
  EXPECT_EQ(ValueObject("text").To<int16_t>(), 0);
  // The first two lie one step outside the int16_t range of -32768 to 32767. NaN compares false
  // with every bound, so a range check has to be written to reject it too.
  for (const double outside : {32768.0, -32769.0, 1e300, std::nan("")}) {
    EXPECT_THROW(ValueObject(outside).To<int16_t>(), engine::Error) << outside;
  }
  // This is 2^63, one more than the largest int64_t. That largest value has no exact double and
  // rounds to 2^63, so a bound converted to double must exclude equality.
  EXPECT_THROW(ValueObject(9223372036854775808.0).To<int64_t>(), engine::Error);
  EXPECT_THROW(ValueObject(-1.0).To<uint64_t>(), engine::Error);

  Lua(R"(
    local ValueObject = Host.pz.framework.ValueObject
    assert(ValueObject(2.9):ToInt32() == 2 and ValueObject("a"):ToInt32() == 0 and ValueObject(true).boolValue)
    assert(tostring(ValueObject("words")) == "words" and ValueObject(false).stringValue == "")
    assert(not pcall(function() return ValueObject(1e10):ToInt32() end)))");
}

}  // namespace
}  // namespace pz::framework
