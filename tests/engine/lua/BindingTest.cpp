/*
 * Tests the binding between Lua scripts and host classes from both sides: small reflected types
 * are registered, script chunks with their own asserts run against them, and the C++ side inspects
 * the same objects. The fixture leaves the globals Probe, object and probe in the script state,
 * and many chunks rely on them. Globals last from one chunk to the next within a test, so a later
 * chunk may use a name such as transform, scores or dial that an earlier one set. Failures are
 * compared by message text, whether they come from a script chunk or from a host call.
 */
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>
#include <thread>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/MemberNotes.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

using testing::HasSubstr;

// The values leave gaps, and a script may store a number that names neither enumerator: one test
// writes 77 and expects Mood{77} in the host field.
enum class Mood { Calm = 1, Angry = 5 };

// Scripts make one with Probe.Item(), or assign a plain table such as {id = 5} where the host
// expects a record.
struct Item : Record {
  static void Reflect(Class<Item>& type) { type.Field("id", &Item::id).Field("label", &Item::label); }

  int64_t id = 0;
  std::optional<std::string> label;
};

class Probe : public Component {
 public:
  // Registers one member of each kind that the tests tell apart. The six Kind overloads differ
  // only in their parameter type, and each returns the name of the one that was chosen. A
  // parameter taken by non-const reference is also an output: Split hands its tens and text back
  // to the script after its return value.
  static void Reflect(Class<Probe>& type) {
    // Private follows the secret field directly and concerns that one alone: scripts read
    // probe.secret as nil but can still use the fields before it. Keep the two together when
    // adding fields.
    type.Field("health", &Probe::health)
        .Field("mood", &Probe::mood)
        .Field("scores", &Probe::scores)
        .Field("names", &Probe::names)
        .Field("items", &Probe::items)
        .Field("onHit", &Probe::onHit)
        .Field("changed", &Probe::changed)
        .Field("secret", &Probe::secret)
        .Private()
        .Property("weight",
                  [](const Probe& self) {
                    // Gives the tests a getter that can be made to fail at will: with health at
                    // -1, reading probe.weight must raise an error that carries the member's name,
                    // "game.Probe.weight: no weight".
                    if (self.health < 0) Fail("no weight");
                    return self.health * 0.5f;
                  })
        .StaticField("count", &count)
        .Constant("Limit", 3)
        .AccessorEvent(
            "Guarded", [](Probe& self, const Action<int>& handler) { self.changed.Add(handler); },
            [](Probe& self, const Action<int>& handler) { self.changed.Remove(handler); })
        .Method("Hit", [](Probe& self, int amount) { self.onHit(amount); })
        .Method("Keep", [](Probe& self, Action<> kept) { self.kept.push_back(kept); })
        .Method("get_Item", [](Probe& self, int index) { return At(self.scores, index); })
        .Static("Kind", [](int) { return std::string("int"); })
        .Static("Kind", [](float) { return std::string("float"); })
        .Static("Kind", [](std::string_view) { return std::string("text"); })
        .Static("Kind", [](Component&) { return std::string("component"); })
        .Static("Kind", [](Probe&) { return std::string("probe"); })
        .Static("Kind", [](const Value&) { return std::string("any"); })
        .Static("Split",
                [](int number, int& tens, std::string& text) { return tens = number / 10, text = "rest", number % 10; })
        .Static("Fill", [](std::vector<int>& list) { list.push_back(7); })
        .Static("Trim", [](std::vector<std::string>& list) { list.erase(list.begin()); })
        .Static("Tally", [](std::map<std::string, int>& counts) { counts.erase("gone"), ++counts["seen"]; })
        .Static("Echo", [](const Value& value) { return value; })
        .Static("EchoText", [](const std::optional<std::string>& text) { return text; })
        .Static("Measure", [](const Callback<Vector2(int)>& size) { return size(3).y; })
        .Static("Run", [](const Action<>& action) { action(); })
        .Static("Adder", [](int n) { return Callback<int(int)>([n](int m) { return n + m; }); });
  }

  // Registered by address, so a script's write to Probe.count lands here. It outlives any one
  // client, which is why a test sets it to 2 and expects 0 after Restart.
  static inline int count = 0;
  // Tests count on the initial 10: weight then reads 5, and a destroyed probe must still report
  // 10.
  int health = 10;
  int secret = 1;
  Mood mood = Mood::Calm;
  // Indexing the probe itself reads this list through get_Item, counting from zero: probe[0] is
  // scores[0], and it fails with "out of range" while the list is empty.
  std::vector<int> scores;
  // Iteration follows insertion, not key order: adding b and then a makes pairs yield b2a1.
  SlotMap<std::string, std::string> names;
  // Reads as nil in scripts until a list is assigned, since the optional starts without a value.
  std::optional<std::vector<Ref<Item>>> items;
  // Starts without a function, so calling Hit on a new probe raises "the callback is none".
  Action<int> onHit;
  // Guarded adds to and removes from this same event, so a handler added under that name runs when
  // changed is invoked.
  Event<int> changed;
  // Not registered, so scripts read probe.kept as nil. Keep only ever appends, so a script closure
  // that captures its probe and is kept here forms a loop through both the host and the Lua state,
  // which the leak tests need to see released.
  std::vector<Action<>> kept;
};

/// More float setters and getters of one shape than a state has quick ways to call.
class Dial : public Object {
 public:
  // The script loops spell out the range 0 to 19, and tests name members up to Set19, so a change
  // here has to be made there too.
  static constexpr int kMembers = 20;

  // The fold registers Set, Get and value members for each index. Getters add 0.5 and properties
  // 0.25, both exact in a float, so a result shows which way it was read: after Set4(4), Get4
  // gives 4.5 and value4 gives 4.25. The getter returns through a reference, which a script sees
  // as a plain return value.
  static void Reflect(Class<Dial>& type) {
    [&]<size_t... I>(std::index_sequence<I...>) {
      (type.Method("Set" + std::to_string(I), [](Dial& self, float value) { self.values[I] = value; })
           .Method("Get" + std::to_string(I), [](Dial& self, float& value) { value = self.values[I] + 0.5f; })
           .Property("value" + std::to_string(I), [](const Dial& self) { return self.values[I] + 0.25f; }),
       ...);
    }
    (std::make_index_sequence<kMembers>());
    // Shares its name with a method of Probe, so that a lookup which goes by name alone and
    // forgets the class would show.
    type.Property("Hit", [](const Dial& self) { return self.values[0] * 2; });
  }

  std::array<float, kMembers> values{};
};

/// Reaches the methods of Dial through a class of its own, and has a property of the name of one of Dial's.
class Knob : public Dial {
 public:
  static void Reflect(Class<Knob>& type) {
    // Hides the base's value3 and gives the negated value without the 0.25: with 6 stored, a Knob
    // reads -6 where a Dial would read 6.25.
    type.Property("value3", [](const Knob& self) { return -self.values[3]; });
  }
};

class Binding : public test::ClientTest {
 protected:
  // The order matters: the types are registered before the base fixture starts, and the last line
  // needs both a running state and the registered names.
  void SetUp() override {
    RegisterOnce([] {
      RegisterEnum<Mood>("game.Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
      Register<Probe, Component>("game.Probe");
      // The plus sign nests the record in its outer class, so scripts reach it as Probe.Item.
      Register<Item, Record>("game.Probe+Item");
      Register<Dial>("game.Dial");
      // Naming Dial as the base is what lets a Knob use Set0 to Get19 without registering them
      // again.
      Register<Knob, Dial>("game.Knob");
    });
    ClientTest::SetUp();
    Lua("Probe = Host.game.Probe  object = engine.SceneObject('Thing')  probe = object:AddComponent(Probe)");
  }

  // Searches the scene on each call and dereferences the result, so a test may use it only while a
  // Probe is alive. Tests that destroy the object read probe from Lua afterwards instead.
  Probe& probe() { return *SceneObject::FindObjectOfType<Probe>(); }

  /// After a warm-up, `rounds` more rounds of `round` leave no host object and no more than a little Lua heap behind.
  void ExpectNoGrowth(const std::function<void()>& round, int rounds) {
    // Unmeasured rounds come first, so that what is built once and then kept does not count as
    // growth.
    for (int i = 0; i < 5; ++i) round();
    const int64_t objects = Object::LiveCount();
    // The round itself has to end with a collection, or garbage not yet freed would be measured
    // here and below.
    const size_t heap = LuaEnv().HeapBytes();
    for (int i = 0; i < rounds; ++i) round();
    EXPECT_EQ(Object::LiveCount(), objects);
    // Host objects must match exactly, while the heap has 32 KiB of slack. Over 50 rounds of 100
    // objects that is less than 7 bytes for each object, so even a small leak per object goes over
    // it.
    EXPECT_LT(LuaEnv().HeapBytes(), heap + 32 * 1024);
  }
};

TEST_F(Binding, ReachesClassesAndMembersByName) {
  // The vector line checks operators and their precedence: (1, 2, 3) * 2 + -(1, 1, 1) is (1, 3,
  // 5). Split(42) yields its return value first, 42 % 10 = 2, and then the reference parameters in
  // order, 4 and "rest". Adder returns a host function that the script calls, and Measure goes the
  // other way: the host calls the script's function with 3 and reads y from the vector it returns.
  Lua(R"(
    assert(Host.nothing == nil and Host.game.Nothing == nil and probe.nothing == nil and probe.secret == nil)
    assert(Probe.Limit == 3 and Host.game.Mood.Angry == 5 and Probe.Item().id == 0)
    assert(object:GetComponent("game.Probe") == probe and probe.sceneObject == object, "one proxy per object")
    probe.health, probe.mood, Probe.count = 4, 77, 2
    object.transform.position = engine.Vector3(1, 2, 3) * 2 + -engine.Vector3.one
    assert(object.transform.position == engine.Vector3(1, 3, 5) and tostring(engine.Vector2(1, 2.5)) == '(1, 2.5)')
    object.transform:SetPosition(4, 5, 6)
    assert(select(3, object.transform:GetPosition()) == 6)
    local units, tens, text = Probe.Split(42)
    assert(units == 2 and tens == 4 and text == "rest" and Probe.Adder(2)(3) == 5)
    assert(Probe.Measure(function(n) return engine.Vector2(0, n) end) == 3))");
  EXPECT_EQ(probe().health, 4);
  EXPECT_EQ(probe().mood, Mood{77});
  // The chunk above left Probe.count at 2, so a zero afterwards can only come from the restart.
  Restart();
  EXPECT_EQ(Probe::count, 0) << "static fields start afresh in each client";
}

TEST_F(Binding, ChoosesTheMostSpecificOverload) {
  // 1 << 40 is an integer in Lua but does not fit the int overload, so the float one takes it. A
  // probe fits both Component& and Probe&, and the derived class wins; a transform fits only
  // Component&. Values that no typed overload accepts, here true and nil, fall through to the one
  // taking any Value.
  const std::pair<const char*, const char*> cases[] = {{"1", "int"},         {"1.5", "float"},
                                                       {"1 << 40", "float"}, {"'a'", "text"},
                                                       {"probe", "probe"},   {"object.transform", "component"},
                                                       {"true", "any"},      {"nil", "any"}};
  for (const auto& [argument, kind] : cases)
    EXPECT_EQ(Lua<std::string>(fmt::format("return Probe.Kind({})", argument)), kind) << argument;
}

TEST_F(Binding, KeepsValuesExact) {
  // The text holds a zero byte and a byte that is not valid UTF-8, so it survives only if its
  // length is carried and nothing is re-encoded. NaN needs its own check because it never equals
  // itself. An absent optional and an empty string must stay apart. The echoed table comes back as
  // a host list, counted from zero: tree.list[1] is the second element.
  Lua(R"(
    for _, value in ipairs {math.maxinteger, math.mininteger, 0.1, "", "a\0\255", false} do assert(Probe.Echo(value) == value) end
    local nan = Probe.Echo(0 / 0)
    assert(nan ~= nan and Probe.EchoText(nil) == nil and Probe.EchoText("") == "" and math.type(Probe.Echo(1.0)) == "float")
    local tree = Probe.Echo {list = {1, 2}, name = "x"}
    assert(tree.list.Count == 2 and tree.list[1] == 2 and tree.name == "x"))");
}

TEST_F(Binding, APlainTableWhereTheHostFillsAListOrMapGetsTheResult) {
  // The host works on a C++ container, and its final content is written back into the caller's own
  // table. Trim shows why the old tail has to be cleared: {"a", "b", "c"} becomes {"b", "c"}, and
  // a leftover third slot would still hold "c". Tally shows the same for keys, where the erased
  // "gone" must vanish from the table.
  Lua(R"(
    local scores = {1, 2}
    Probe.Fill(scores)
    assert(#scores == 3 and scores[3] == 7, "appended after what was there")
    local names = {"a", "b", "c"}
    Probe.Trim(names)
    assert(#names == 2 and names[1] == "b" and names[3] == nil, "shortened, the tail cleared")
    local counts = {seen = 1, gone = 5}
    Probe.Tally(counts)
    assert(counts.seen == 2 and counts.gone == nil))");
}

TEST_F(Binding, ListsAndMapsAreLive) {
  // The list goes from 1, 3 to 1, 2, 3 by the insertion at index 1, then to 9, 2, 3 and, after
  // Fill, to 9, 2, 3, 7. Remove takes a value and not an index, so 9, 2, 7 remains and 7 is found
  // at index 2. Unlike a plain table, the proxy passes the host's own vector to Fill.
  Lua(R"(
    scores = probe.scores
    scores:Add(1) scores:Add(3) scores:Insert(1, 2) scores[0] = 9
    Probe.Fill(scores)
    assert(scores:Remove(3) and not scores:Contains(3) and scores:IndexOf(7) == 2 and probe[0] == 9)
    probe.names.b = "2" probe.names:Add("a", "1")
    local seen = "" for key, value in pairs(probe.names) do seen = seen .. key .. value end
    assert(seen == "b2a1" and probe.names.c == nil and probe.items == nil)
    probe.items = {{id = 5}, Probe.Item()}
    probe.items[1].label = "second")");
  EXPECT_THAT(probe().scores, testing::ElementsAre(9, 2, 7));
  EXPECT_EQ(probe().items->at(0)->id, 5);
  EXPECT_EQ(probe().items->at(1)->label, "second");
  // The host replaces the content while the script still holds its proxy from before. The proxy
  // must read the field anew, not a copy: one element, 4, at index 0.
  probe().scores = {4};
  Lua("for i, score in pairs(scores) do assert(i == 0 and score == 4) end assert(scores.Count == 1)");
}

TEST_F(Binding, EventsAddAndRemoveByFunction) {
  // Handler b removes itself while the event is running, and a, added after it, must still be
  // called in that same round: b1, a1, then only a2. Removal works only if the same Lua function
  // is recognised when passed a second time, and the last assert expects that function itself back
  // from the host field.
  Lua(R"(
    local seen = ""
    local function a(n) seen = seen .. "a" .. n end
    local function b(n) seen = seen .. "b" .. n probe.changed:Remove(b) end
    probe.changed:Add(b) probe.Guarded:Add(a)
    probe.changed:Invoke(1) probe.changed:Invoke(2)
    probe.Guarded:Remove(a)
    assert(seen == "b1a1a2" and probe.changed:IsEmpty())
    probe.onHit = a
    assert(probe.onHit == a))");
}

TEST_F(Binding, MisuseIsAnErrorThatNamesTheMember) {
  // Each text needs to occur somewhere in the message. Argument numbers leave out self, so
  // probe:Hit('x') fails at #1. A number of the wrong kind and one of the wrong size are told
  // apart: 1.5 is named as the value, while 1 << 40 is "out of range".
  const std::pair<const char*, const char*> cases[] = {
      {"probe:Hit('x')", "game.Probe.Hit: argument #1: expected int32, got string"},
      {"probe:Hit(1.5)", "expected int32, got 1.5"},
      {"probe:Hit(1 << 40)", "out of range"},
      {"probe:Hit()", "got nothing"},
      {"probe:Hit(1, 2)", "takes 1 arguments, got 2"},
      {"probe:Hit(1)", "the callback is none"},
      {"probe.Hit(object, 1)", "expected game.Probe as self, got engine.SceneObject"},
      {"probe.Hit(io.stdout, 1)", "as self"},
      {"probe.nothing = 1", "game.Probe has no field or property nothing"},
      {"probe.health = {}", "game.Probe.health: expected int32, got table"},
      {"object.activeSelf = true", "engine.SceneObject.activeSelf: the member is read-only"},
      {"object.transform:LookAt(1)", "engine.Transform.LookAt: no overload takes the arguments (number)"},
      {"object.transform:IsChildOf(nil)", "expected engine.Transform, got none"},
      {"object:AddComponent('engine.Vector3')", "cannot be added"},
      {"object:AddComponent('Missing')", "there is no class \"Missing\""},
      {"return probe.scores[0]", "index 0 is out of range"},
      {"probe.scores.Add(probe.names, 1)", "wrong self"},
      {"Probe()", "has no constructor"},
      {"local t = {} t.t = t Probe.Echo(t)", "contains itself"},
      {"debug.setmetatable(probe, {})", "cannot be changed"},
      {"assert(load(string.dump(function() end)))", "binary chunk"},
  };
  // The chunks share one state, so each case also depends on the failures before it having left
  // probe and object usable.
  for (const auto& [chunk, message] : cases) EXPECT_THAT(LuaError(chunk), HasSubstr(message)) << chunk;
}

// A bad argument keeps its number and gains its parameter's name where the sources give one, from Lua and by name.
TEST_F(Binding, ABadArgumentIsNamedWhereTheSourcesNameIt) {
  EXPECT_THAT(LuaError("object.transform:SetParent(1)"),
              HasSubstr("engine.Transform.SetParent: argument #1 (parent): expected engine.Transform, got number"));
  // A call by name takes host values instead of Lua ones, hence the different wording: "argument
  // 1" without the number sign, and "text" where a script error says "string".
  EXPECT_THAT(test::ErrorOf([&] { CallByName(probe().GetTransform(), "SetSiblingIndex", ValueList{"x"}); }),
              HasSubstr("engine.Transform.SetSiblingIndex: argument 1 (index): expected int32, got text"));

  // Notes that do not fit the registration name nothing: one for another arity, or for fewer registrations.
  const MemberNote notes[] = {
      {"engine::(anonymous namespace)::Probe", "EchoText", 2, 1, "text,more", ""},
      {"engine::(anonymous namespace)::Probe", "Hit", 1, 1, "amount", ""},
      {"engine::(anonymous namespace)::Probe", "Keep", 1, 2, "action", ""},
      {"engine::(anonymous namespace)::Probe", "Split", 3, 1, "number,tens,text", ""},
  };
  // Kept so that the real notes can be put back once the cases below are done, since the table
  // that SetMemberNotes replaces is shared with other tests.
  const std::span<const MemberNote> installed = MemberNotes();
  SetMemberNotes(notes);
  // The notes for Hit and Split fit, so their errors gain a name. Keep is registered once but its
  // note counts two, and EchoText takes one parameter but its note lists two, so both must show no
  // name: the colon directly after "#1" proves it.
  const std::pair<const char*, const char*> cases[] = {
      {"probe:Hit('x')", "game.Probe.Hit: argument #1 (amount): expected int32, got string"},
      {"probe:Hit()", "game.Probe.Hit: argument #1 (amount): expected int32, got nothing"},
      {"Probe.Split('x')", "game.Probe.Split: argument #1 (number): expected int32, got string"},
      {"probe:Keep(1)", "game.Probe.Keep: argument #1: "},
      {"Probe.EchoText(1)", "game.Probe.EchoText: argument #1: "},
  };
  for (const auto& [chunk, message] : cases) EXPECT_THAT(LuaError(chunk), HasSubstr(message)) << chunk;
  EXPECT_THAT(test::ErrorOf([&] { CallByName(probe(), "Hit", ValueList{"x"}); }),
              HasSubstr("game.Probe.Hit: argument 1 (amount): "));
  // A failed EXPECT_THAT above does not end the test, so the restore is still reached.
  SetMemberNotes(installed);
}

// After a few calls an object's proxy serves its methods from a table of its own; nothing else may change with it.
constexpr const char* kCallMethods =
    "for _ = 1, 5 do probe:Keep(print) object.transform:GetPosition() object:GetComponent(Probe) end ";

TEST_F(Binding, MisuseOfAnObjectWithItsOwnMethodsIsTheSameError) {
  // Covers every way into a member: method calls, methods taken off and given another self, field
  // and property writes, overloads, and the index. Assigning to probe.Keep must fail even once the
  // proxy has a table in which that name exists.
  const std::pair<const char*, const char*> cases[] = {
      {"probe:Nothing()", "attempt to call a nil value (method 'Nothing')"},
      {"probe:Hit('x')", "game.Probe.Hit: argument #1: expected int32, got string"},
      {"probe:Hit(1, 2)", "takes 1 arguments, got 2"},
      {"probe.Hit(object, 1)", "expected game.Probe as self, got engine.SceneObject"},
      {"probe.Keep(io.stdout, print)", "as self"},
      {"probe.nothing = 1", "game.Probe has no field or property nothing"},
      {"probe.Keep = 1", "game.Probe has no field or property Keep"},
      {"probe.health = {}", "game.Probe.health: expected int32, got table"},
      {"object.activeSelf = true", "engine.SceneObject.activeSelf: the member is read-only"},
      {"object.transform:LookAt(1)", "engine.Transform.LookAt: no overload takes the arguments (number)"},
      {"object.transform:GetPosition(1)", "engine.Transform.GetPosition: takes 0 arguments, got 1"},
      {"object.transform:SetPosition(1, '2', 3)",
       "engine.Transform.SetPosition: argument #2: expected float, got string"},
      {"object.transform:SetPosition(1, 2)", "engine.Transform.SetPosition: argument #3: expected float, got nothing"},
      {"object.transform:SetPosition(1, 2, 3, 4)", "engine.Transform.SetPosition: takes 3 arguments, got 4"},
      {"object.transform.SetPosition(probe, 1, 2, 3)", "expected engine.Transform as self, got game.Probe"},
      {"return probe[0]", "index 0 is out of range"},
  };
  // Each on objects of its own, so that the first has never been called.
  const std::string made = "object = engine.SceneObject('Thing') probe = object:AddComponent(Probe) ";
  for (const auto& [chunk, message] : cases) {
    // The message from untouched objects serves as the reference for the next comparison.
    const std::string fresh = LuaError(made + chunk);
    EXPECT_THAT(fresh, HasSubstr(message)) << chunk;
    // Creates the objects again, so that the five rounds of calls are the only difference, and
    // compares the whole message instead of a fragment.
    EXPECT_EQ(LuaError(made + kCallMethods + chunk), fresh) << chunk;
  }
}

TEST_F(Binding, AnObjectWithItsOwnMethodsReadsAsBefore) {
  // Both overloads of LookAt run, one with a point and one with a transform. The listed names must
  // read as nil although several of them are the very keys a metatable uses; Kind is static and so
  // belongs to the class, not to its objects. getmetatable gives the class name and not the table,
  // so scripts cannot get at it.
  Lua(std::string(kCallMethods) + R"(
    local transform = object.transform
    for i = 1, 5 do transform:SetPosition(i, 2, 3) end
    transform:LookAt(engine.Vector3(5, 2, 4))
    transform:LookAt(transform)
    assert(select(3, transform:GetPosition()) == 3 and transform.position == engine.Vector3(5, 2, 3))
    for _, name in ipairs {"nothing", "secret", "__index", "__gc", "__newindex", "__metatable", "Kind"} do
      assert(probe[name] == nil, name)
    end
    assert(object:GetComponent(Probe) == probe and object.transform == transform and getmetatable(probe) == "game.Probe")
    assert(tostring(probe) == tostring(object:GetComponent(Probe)) and probe.Limit == nil and probe.Guarded)
    probe.health = 4)");
  EXPECT_EQ(probe().health, 4);
  // Written directly by the host, without the proxy being told: the reads below must fetch the
  // current values even after the proxy has its own methods.
  probe().health = 7;
  probe().scores = {3};
  EXPECT_TRUE(Lua<bool>("return probe.health == 7 and probe[0] == 3 and probe.kept == nil"));
}

TEST_F(Binding, AnObjectWithItsOwnMethodsIsStillDestroyedForScripts) {
  // The transform is stored in a global beforehand because object.transform itself fails once the
  // object is destroyed.
  Lua(std::string(kCallMethods) + "transform = object.transform  for i = 1, 5 do transform:SetPosition(i, 2, 3) end");
  DestroyImmediate(Handle<SceneObject>(probe().GetSceneObject()));
  Lua("assert(Host.HostObjectExtention.IsNull(probe) and probe.health == 10)");
  // Methods served from the proxy's own table must still notice the destruction, as must writes
  // and properties; only the plain field read above goes on working.
  for (const char* chunk : {"probe:Keep(print)", "transform:SetPosition(1, 2, 3)", "transform:GetPosition()",
                            "probe.health = 1", "return transform.position", "return object:GetComponent(Probe)"}) {
    EXPECT_THAT(LuaError(chunk), HasSubstr("destroyed")) << chunk;
  }
}

// Reads in a row rest an object's own methods, and calls bring them back; neither shows to scripts.
TEST_F(Binding, AnObjectReadMoreThanCalledStaysTheSame) {
  // Each round does a hundred passes of reads without a call and then five of calls, so the
  // objects pass between the two conditions several times. The reads of absent names matter as
  // well, since __index must not become visible in either one. The position changes with round and
  // i, so a stale result would show.
  Lua(std::string(kCallMethods) + R"(
    transform = object.transform
    for round = 1, 3 do
      for _ = 1, 100 do assert(probe.health == 10 and probe.nothing == nil and transform.childCount == 0) end
      assert(transform.__index == nil and probe.Keep and getmetatable(transform) == "engine.Transform")
      for i = 1, 5 do
        transform:SetPosition(round, i, 3)
        probe:Keep(print)
        assert(select(2, transform:GetPosition()) == i and transform.position == engine.Vector3(round, i, 3))
      end
    end
    for _ = 1, 100 do assert(probe.health == 10) end)");
  // Destroyed right after a long run of reads, that is, while the methods rest; the earlier test
  // covers destruction right after calls.
  DestroyImmediate(Handle<SceneObject>(probe().GetSceneObject()));
  Lua("assert(probe.health == 10)");
  for (const char* chunk : {"probe:Keep(print)", "transform:SetPosition(1, 2, 3)", "return transform.position"}) {
    EXPECT_THAT(LuaError(chunk), HasSubstr("destroyed")) << chunk;
  }
}

// Float properties have a way of their own, which must fail as the others do.
TEST_F(Binding, AFloatPropertyFailsAsTheOthers) {
  // The forty reads come first so that the quick way is already in use when the getter begins to
  // fail.
  Lua(std::string(kCallMethods) + "for _ = 1, 40 do assert(probe.weight == 5) end  probe.health = -1");
  EXPECT_THAT(LuaError("return probe.weight"), HasSubstr("game.Probe.weight: no weight"));
  probe().health = 3;
  // Recovers after the failure: 3 * 0.5 is 1.5. Names are case-sensitive, and a property of the
  // objects is not one of the class.
  EXPECT_TRUE(Lua<bool>("return probe.weight == 1.5 and probe.Weight == nil and Probe.weight == nil"));
  DestroyImmediate(Handle<SceneObject>(probe().GetSceneObject()));
  EXPECT_THAT(LuaError("return probe.weight"), HasSubstr("destroyed"));
}

// The first float setters and getters of each shape in a state find their method in a slot of it; neither the later
// ones nor a base's, reached through two classes, may call another's member or fail in another's name.
TEST_F(Binding, EveryFloatMethodReachesItsOwnMember) {
  // All twenty members are set on both objects before any is read, so a setter that reached
  // another's slot would be caught. The factors keep the objects apart too: in round 1, Get4 gives
  // 4 * 2 + 1 + 0.5 = 9.5 on the dial and 4 * 3 + 1 + 0.5 = 13.5 on the knob.
  Lua(R"(
    dial, knob = Host.game.Dial(), Host.game.Knob()
    for round = 1, 3 do
      for i = 0, 19 do
        dial["Set" .. i](dial, i * 2 + round)
        knob["Set" .. i](knob, i * 3 + round)
      end
      for i = 0, 19 do
        assert(dial["Get" .. i](dial) == i * 2 + round + 0.5, i)
        assert(knob["Get" .. i](knob) == i * 3 + round + 0.5, i)
      end
    end)");
  // Takes members from both ends of the registration and the middle, on used objects as well as
  // new ones. The error names game.Dial even for a knob, because that is the class that registers
  // the method.
  for (const char* member : {"Set0", "Set15", "Set16", "Set19"}) {
    for (const char* self : {"dial", "knob", "Host.game.Dial()", "Host.game.Knob()"}) {
      EXPECT_THAT(LuaError(fmt::format("{0}:{1}('1')", self, member)),
                  HasSubstr(fmt::format("game.Dial.{}: argument #1: expected float, got string", member)))
          << self;
    }
  }
  // A knob is accepted as self by a method taken from a dial, so the complaint is about the count.
  // It says 0 because the getter's reference parameter is an output and not an argument.
  EXPECT_THAT(LuaError("dial.Get17(knob, 1)"), HasSubstr("game.Dial.Get17: takes 0 arguments, got 1"));
  // A Probe is no Dial, and the check of self must hold for a float setter too, which would
  // otherwise write into a foreign object.
  EXPECT_THAT(LuaError("dial.Set17(probe, 1)"), HasSubstr("expected game.Dial as self, got game.Probe"));
}

// Float properties are read by a way of their own too, which must not mistake one class's for another's.
TEST_F(Binding, EveryFloatPropertyReadsItsOwnMember) {
  // The knob stores i * 2, so value4 reads 8.25, while value3 goes to its own override and reads
  // -6. An upper-case name and a plain number must find nothing, even right after a successful
  // read of the proper name.
  Lua(R"(
    dial, knob = Host.game.Dial(), Host.game.Knob()
    for i = 0, 19 do dial["Set" .. i](dial, i) knob["Set" .. i](knob, i * 2) end
    for round = 1, 3 do
      for i = 0, 19 do
        local name = "value" .. i
        assert(dial[name] == i + 0.25, name)
        assert(knob[name] == (i == 3 and -6 or i * 2 + 0.25), name)
        assert(dial[name:upper()] == nil and dial[i] == nil)
      end
    end)");
  // A float property of one class may be a method of another, read before and after its object has methods of its own
  // and after they rest.
  Lua(std::string("for _ = 1, 40 do assert(dial.Hit == 0 and knob.Hit == 0 and type(probe.Hit) == 'function') end ") +
      kCallMethods + R"(
    for _ = 1, 40 do assert(dial.Hit == 0 and knob.Hit == 0 and type(probe.Hit) == 'function' and probe.health) end
    assert(probe.Hit ~= dial.Hit))");
  EXPECT_THAT(LuaError("probe:Hit('x')"), HasSubstr("game.Probe.Hit: argument #1: expected int32, got string"));
}

TEST_F(Binding, ObjectsWithTheirOwnMethodsAreLetGo) {
  // Each closure captures the probe that keeps it, and the calls give both proxies their own
  // methods, so neither the loop nor that extra table may hold an object.
  const auto round = [this] {
    Lua(R"(for i = 1, 100 do
      local object = engine.SceneObject("Passing")
      local probe = object:AddComponent(Probe)
      for _ = 1, 5 do probe:Keep(function() return probe end) object.transform:SetPosition(i, 0, 0) end
      engine.SceneObject.Destroy(object)
    end)");
    // The step comes before the collection: the objects given to Destroy have to be gone before
    // what they held can be collected.
    Step();
    LuaEnv().CollectGarbage();
  };
  ExpectNoGrowth(round, 50);
}

// The state keeps its small blocks in a heap of its own: what grows, shrinks and moves between sizes keeps its content.
TEST_F(Binding, ValuesKeepTheirContentAsTheyGrowAndShrink) {
  // Sizes run 1, 8, 15 up to 694, and entry n has size 1 + (n - 1) * 7. Each table is cleared from
  // size down to size // 2, so for 15 the slots 7 to 15 go and 1 to 6 stay, which is what the last
  // loop checks. All entries stay in kept until then, so blocks of many sizes are alive together
  // and any overlap would spoil one of them.
  Lua(R"(
    for round = 1, 3 do
      local kept = {}
      for size = 1, 700, 7 do
        local list, map, text = {}, {}, string.rep("x", size) .. size
        for i = 1, size do list[i] = i * round  map["k" .. i] = i end
        kept[#kept + 1] = {list, map, text}
        for i = size, size // 2, -1 do list[i] = nil  map["k" .. i] = nil end
        collectgarbage()
      end
      for n, entry in ipairs(kept) do
        local size = 1 + (n - 1) * 7
        local list, map, text = entry[1], entry[2], entry[3]
        assert(text == string.rep("x", size) .. size, size)
        for i = 1, size // 2 - 1 do assert(list[i] == i * round and map["k" .. i] == i, size) end
        assert(list[size] == nil and map["k" .. size] == nil, size)
      end
    end)");
}

TEST_F(Binding, AScriptRunsOnlyOnItsStatesThreadAndInItsOwnState) {
  const auto action = Lua<Action<>>("return function() ran = true end");
  std::string error;
  // ErrorOf catches inside the thread, since an exception leaving the thread's function would end
  // the process. The join makes it valid to read error afterwards.
  std::thread([&] { error = test::ErrorOf([&] { action(); }); }).join();
  EXPECT_THAT(error, HasSubstr("belongs to another thread"));
  // The call must be refused before the script starts, not part of the way through.
  EXPECT_FALSE(Lua<bool>("return ran == true"));

  LuaState other;
  // The globals table belongs to the fixture's state, so the second state must reject it as an
  // environment.
  EXPECT_THAT(test::ErrorOf([&] { other.Load("return 1", "chunk", LuaEnv().Globals()); }),
              HasSubstr("table of another Lua state"));
}

TEST_F(Binding, ADestroyedObjectKeepsOnlyItsPlainFields) {
  // The handler destroys the object whose callback is running and then forces a collection, so the
  // function and the host object must both stay valid until the call returns.
  Lua(R"(
    probe.onHit = function() engine.SceneObject.DestroyImmediate(object) collectgarbage() end
    transform = object.transform
    probe:Hit(1))");
  Step();
  // Plain values such as health and name stay readable, whereas the callback, which would keep a
  // script function alive, now reads as nil.
  Lua("assert(Host.HostObjectExtention.IsNull(probe) and probe.health == 10 and object.name == 'Thing' and probe.onHit "
      "== nil)");
  // Everything that would act on the object or lead on to another one fails, even through the
  // transform stored earlier.
  for (const char* chunk :
       {"probe:Hit(1)", "probe.health = 1", "return object.transform", "transform:SetPosition(1, 2, 3)",
        "probe.changed:Add(print)", "engine.SceneObject.Instantiate(object)"}) {
    EXPECT_THAT(LuaError(chunk), HasSubstr("destroyed")) << chunk;
  }
}

TEST_F(Binding, ClosuresThatCaptureTheirObjectDoNotLeak) {
  // The same closure is held in three places, the callback field, the event and the kept list, and
  // it captures both object and probe; each is a separate loop that destruction has to break.
  const auto round = [this] {
    Lua(R"(for i = 1, 100 do
      local object = engine.SceneObject("Passing")
      local probe = object:AddComponent(Probe)
      local function hook() return object, probe end
      probe.onHit = hook  probe.changed:Add(hook)  probe:Keep(hook)
      engine.SceneObject.Destroy(object)
    end)");
    Step();
    LuaEnv().CollectGarbage();
  };
  ExpectNoGrowth(round, 100);
}

TEST_F(Binding, RunawayRecursionIsAnError) {
  // The chunks recurse in plain Lua, through host calls, through a new coroutine at each level,
  // and through 150 nested coroutines between host calls. Every coroutine has a Lua stack of its
  // own, so a limit on a single one would not stop the last two before the native stack ran out.
  for (const char* chunk : {"local function f() return 1 + f() end f()", "local function f() Probe.Run(f) end f()",
                            "local function f() coroutine.wrap(function() Probe.Run(f) end)() end f()",
                            "local function f(n) if n == 0 then Probe.Run(function() f(150) end) else "
                            "coroutine.wrap(f)(n - 1) end end f(150)"}) {
    EXPECT_THAT(LuaError(chunk), HasSubstr("stack overflow")) << chunk;
  }
  // An ordinary host call must work again, so the depth counted during the failures has to be
  // fully undone.
  Lua("Probe.Run(function() end)");
}

TEST_F(Binding, ATraceSpansHostCallsCoroutinesAndDeepStacks) {
  try {
    Lua(R"(
      local function innermost() error("boom") end
      local function deep(n) if n > 0 then deep(n - 1) else innermost() end end
      local function inCoroutine() Probe.Run(function() deep(60) end) end
      local function outermost() coroutine.wrap(function() inCoroutine() end)() end
      outermost())");
    FAIL();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "test:2: boom");
    for (const char* name : {"innermost", "inCoroutine", "outermost"}) EXPECT_THAT(error.Stack(), HasSubstr(name));
    // deep runs for n from 60 down to 0, which is 61 frames, and splitting at 61 occurrences gives
    // 62 pieces. A trace that left out the middle of a deep stack would give fewer.
    EXPECT_EQ(Split(error.Stack(), "'deep'").size(), 62u);
  }
}

TEST_F(Binding, TheHostReadsAndCallsScripts) {
  // With speed at 2, twice(4, "!") gives "8!". It would read "8.0!" if the host passed its int as
  // a float.
  Lua("Config = {battle = {speed = 2, 'a', 'b'}, twice = function(self, n, text) return self.battle.speed * n .. text "
      "end}");
  const auto config = LuaEnv().Globals()->Get<Ref<LuaTable>>("Config");
  EXPECT_EQ(config->GetPath<int>("battle.speed"), 2);
  // No part of this path exists; asking for an optional turns that into an empty result instead of
  // an error.
  EXPECT_EQ(config->GetPath<std::optional<int>>("world.size.x"), std::nullopt);
  EXPECT_EQ(config->CallMethod<std::string>("twice", 4, "!"), "8!");
  // ElementsAre also fixes the order: the list entries by index, then the named key.
  EXPECT_THAT(config->Get<Ref<LuaTable>>("battle")->Entries(),
              testing::ElementsAre(std::pair<Value, Value>(1, "a"), std::pair<Value, Value>(2, "b"),
                                   std::pair<Value, Value>("speed", 2)));
  EXPECT_THAT(test::ErrorOf([&] { config->Get<int>("battle"); }), HasSubstr("battle: expected int32, got table"));

  const auto callback = Lua<Action<>>("return function() error('called') end");
  // Closes the state while the host still holds a table and a callback from it. The callback turns
  // empty and calling it does nothing, or its error would fail the test; using the table reports
  // that the state is disposed.
  LuaEnv().Dispose();
  EXPECT_FALSE(callback);
  callback();
  EXPECT_THAT(test::ErrorOf([&] { config->Length(); }), HasSubstr("disposed"));
}

}  // namespace
}  // namespace engine
