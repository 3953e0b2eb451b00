/*
 * Checks which overload answers when several methods share a name. Picker's methods return a text
 * that identifies the overload, so a choice can be compared as a string. Each row of the table
 * goes through three routes: a Lua call, CallByName, and ChooseOverload with the script rules on
 * values read from Lua. The fixture registers the types before the base SetUp and makes its two
 * Lua globals afterwards, since the rows name them.
 */
#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Overloads.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

enum class Grade { Low, High };

/// Each overload answers with its own name.
struct Picker : Object {
  // Pick has no double overload, so 2.5 fits it only by narrowing, which is what separates the two
  // rule sets. Opt's second form has a default for its bool, so one integer fits both forms and
  // the shorter must win.
  static void Reflect(Class<Picker>& type) {
    type.Method("Pick", [](Picker&, float) { return std::string("float"); })
        .Method("Pick", [](Picker&, uint8_t) { return std::string("uint8"); })
        .Method("Widen", [](Picker&, int64_t) { return std::string("int64"); })
        .Method("Widen", [](Picker&, double) { return std::string("double"); })
        .Method("Level", [](Picker&, Grade) { return std::string("grade"); })
        .Method("Level", [](Picker&, double) { return std::string("double"); })
        .Method("Level", [](Picker&, const Value&) { return std::string("any"); })
        .Method("Of", [](Picker&, Object&) { return std::string("object"); })
        .Method("Of", [](Picker&, Picker&) { return std::string("picker"); })
        .Method("Of", [](Picker&, std::string_view) { return std::string("text"); })
        .Method("Of", [](Picker&, const Value&) { return std::string("any"); })
        .Method("Opt", [](Picker&, int) { return std::string("one"); })
        .Method("Opt", [](Picker&, int, bool) { return std::string("two"); })
        .Defaults({false})
        .Method("Hold", [](Picker&, Ref<Picker>) { return std::string("picker"); })
        .Method("Hold", [](Picker&, int) { return std::string("int"); })
        .Method("Pair", [](Picker&, int, double) { return std::string("int, double"); })
        .Method("Pair", [](Picker&, double, int) { return std::string("double, int"); });
  }
};

class Overloads : public test::ClientTest {
 protected:
  void SetUp() override {
    RegisterOnce([] {
      RegisterEnum<Grade>("game.Picker+Grade", {{"Low", Grade::Low}, {"High", Grade::High}});
      Register<Picker>("game.Picker");
    });
    ClientTest::SetUp();
    // A SceneObject is not a Picker, so thing can reach Of through Object& while picker has the
    // closer match.
    Lua("picker = Host.game.Picker()  thing = engine.SceneObject('Thing')");
  }
};

/// What a call by name chose, or how it failed.
std::string ByName(Object& picker, const char* method, const ValueList& arguments) {
  try {
    return CallByName(picker, method, arguments).AsText();
  } catch (const Error& error) {
    // Two known failures shrink to the words used in the table; any other message comes back
    // whole, so a mismatch prints it.
    const std::string message = error.what();
    return message.find("ambiguous") != std::string::npos       ? "ambiguous"
           : message.find("has no method") != std::string::npos ? "none"
                                                                : message;
  }
}

TEST_F(Overloads, ChooseAlikeFromScriptsAndByNameButForTheirRules) {
  struct Case {
    const char* method;
    std::vector<const char*> arguments;
    const char* byScript;
    const char* byName;
  };
  // In Lua 2.0 stays a float although its value is whole, so Widen takes it as a double; 1 << 40
  // is an integer too large for 32 bits and needs int64.
  const Case cases[] = {
      // An integer widens to a float before it serves a narrower integer or an enumeration.
      {"Pick", {"1"}, "float", "float"},
      {"Level", {"1"}, "double", "double"},
      {"Widen", {"1"}, "int64", "int64"},
      {"Widen", {"1 << 40"}, "int64", "int64"},
      {"Widen", {"2.5"}, "double", "double"},
      {"Widen", {"2.0"}, "double", "double"},
      {"Of", {"picker"}, "picker", "picker"},
      {"Of", {"thing"}, "object", "object"},
      {"Of", {"'a'"}, "text", "text"},
      {"Of", {"true"}, "any", "any"},
      {"Of", {"nil"}, "any", "any"},
      {"Opt", {"1"}, "one", "one"},
      {"Opt", {"1", "true"}, "two", "two"},
      {"Pair", {"1.5", "1"}, "double, int", "double, int"},
      // Only a script's number narrows, only its name stands for a member, and only its missing argument is nil.
      {"Pick", {"2.5"}, "float", "none"},
      {"Level", {"'High'"}, "grade", "any"},
      {"Hold", {}, "picker", "none"},
      // A tie goes to the first declared for a script, and fails by name.
      {"Pair", {"1", "1"}, "int, double", "ambiguous"},
  };
  const Ref<Picker> picker = Lua<Ref<Picker>>("return picker");
  const auto methods = [](const char* name) { return ClassOf<Picker>().FindMethods(name); };
  for (const Case& c : cases) {
    std::string joined;
    ValueList values;
    for (const char* argument : c.arguments) {
      joined += (joined.empty() ? "" : ", ") + std::string(argument);
      // Lua evaluates each argument, so the C++ routes get the value and not its source text: "1
      // << 40" arrives as 1099511627776.
      values.push_back(Lua<Value>(std::string("return ") + argument));
    }
    const std::string call = fmt::format("{}({})", c.method, joined);
    EXPECT_EQ(Lua<std::string>(fmt::format("return picker:{}", call)), c.byScript) << call;
    EXPECT_EQ(ByName(*picker, c.method, values), c.byName) << call;
    // The values that a script's arguments read as choose by the script's rules as the script's stack does.
    const MethodInfo* chosen = ChooseOverload(methods(c.method), ValueArguments(values), kScriptOverloads);
    ASSERT_TRUE(chosen) << call;
    // Call gets no shorter list than the overload's fewest arguments: Hold() starts with none and
    // is padded with an empty Value. The max keeps arguments beyond that number from being cut
    // off.
    values.resize(std::max(values.size(), chosen->FewestArguments()));
    EXPECT_EQ(chosen->Call(picker, values).AsText(), c.byScript) << call;
  }
}

}  // namespace
}  // namespace engine
