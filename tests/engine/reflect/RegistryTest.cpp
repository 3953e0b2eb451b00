/*
 * Exercises the class registry from lookup to calls and conversions. Roster derives from Reply and
 * carries numbers, an enumeration, a struct, nested records, a keyed map and a free value, so one
 * type can serve for lookup, JSON and overload choice. The fixture's constructor registers the
 * types, which the tests then reach through ClassOf, Find or FromValue.
 */
#include "engine/reflect/Registry.h"

#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

using test::ErrorOf;
using testing::HasSubstr;

enum class Rank { Low, High };

struct Reply : Record {
  static void Reflect(Class<Reply>& type) { type.Field("code", &Reply::code).Field("message", &Reply::message); }

  // A record read from JSON without this key keeps -1, which the mapping test relies on.
  int code = -1;
  std::optional<std::string> message;
};

struct Roster : Reply {
  static void Reflect(Class<Roster>& type) {
    // F's overloads separate exact, widened and catch-all matches; With follows the first F and so
    // marks that one alone. G's two forms mirror each other so that neither fits two integers
    // better.
    type.Field("id", &Roster::id)
        .Field("ratio", &Roster::ratio)
        .Field("rank", &Roster::rank)
        .Field("spot", &Roster::spot)
        .Field("replies", &Roster::replies)
        .Field("byLevel", &Roster::byLevel)
        .Field("extra", &Roster::extra)
        .Method("F", [](Roster&, int) { return Value("int"); })
        .With("Remote", "f")
        .Method("F", [](Roster&, double) { return Value("double"); })
        .Method("F", [](Roster&, Reply&) { return Value("reply"); })
        .Method("F", [](Roster&, const Value&) { return Value("any"); })
        .Method("G", [](Roster&, int, double) {})
        .Method("G", [](Roster&, double, int) {});
  }

  int64_t id = 0;
  float ratio = 0;
  Rank rank = Rank::Low;
  Vector2 spot{1, 2};
  std::optional<std::vector<Ref<Reply>>> replies;
  SlotMap<int, std::string> byLevel;
  Value extra;
};

class Reflection : public test::ClientTest {
 protected:
  Reflection() {
    RegisterOnce([] {
      RegisterEnum<Rank>("shop.Rank", {{"Low", Rank::Low}, {"High", Rank::High}});
      Register<Reply, Record>("shop.Reply");
      Register<Roster, Reply>("shop.Reply+Roster");
    });
  }
};

TEST_F(Reflection, FindsClassesByEveryFormOfTheirName) {
  const ClassInfo* roster = &ClassOf<Roster>();
  for (const char* name : {"shop.Reply+Roster", "shop.Reply.Roster", "shop.Reply+Roster, Game"})
    EXPECT_EQ(Registry::Find(name), roster);
  EXPECT_FALSE(Registry::Find("Roster"));
  EXPECT_EQ(Registry::FindLoosely("Roster"), roster);
  EXPECT_THAT(Registry::DirectSubclasses(ClassOf<Reply>()), testing::ElementsAre(roster));
  EXPECT_EQ(roster->FindMethods("F")[0]->attributes["Remote"], Value("f"));
  // Value 7 has no name in the enumeration and comes out as its digits, so the two join to High7.
  EXPECT_EQ(ClassOf<Rank>().NameOfValue(1) + ClassOf<Rank>().NameOfValue(7), "High7");
}

TEST_F(Reflection, MapsRecordsToAndFromJson) {
  // Code with a capital does not match code, so it is skipped like unknown and code stays -1. The
  // id is above 2^53 and would lose its last digit as a double. The missing x keeps its default of
  // 1.
  const auto roster =
      FromValue<Ref<Roster>>(ParseJson(R"({"unknown":1,"Code":5,"id":640000000000000001,"ratio":2,"rank":9,
      "spot":{"y":5},"replies":[{"message":""},null],"byLevel":{"3":"c"},"extra":{"a":[1]}})"));
  EXPECT_EQ(WriteJson(ToTree(roster)),
            R"({"code":-1,"message":null,"id":640000000000000001,"ratio":2.0,"rank":9,"spot":{"x":1.0,"y":5.0},)"
            R"("replies":[{"code":-1,"message":""},null],"byLevel":{"3":"c"},"extra":{"a":[1]}})");

  // The expected parts include the path to the bad value, as in "replies: 0: code". 4294967296 is
  // 2^32, one past what 32 bits hold.
  const std::pair<const char*, const char*> refused[] = {{R"({"code":"1"})", "code: expected int32, got text"},
                                                         {R"({"message":1})", "message: expected text"},
                                                         {R"({"code":1.5})", "code"},
                                                         {R"({"code":4294967296})", "out of range"},
                                                         {R"({"rank":"Top"})", "has no member"},
                                                         {R"({"spot":[1,2,3]})", "at most 2"},
                                                         {R"({"replies":[{"code":null}]})", "replies: 0: code"}};
  for (const auto& [json, message] : refused) {
    EXPECT_THAT(ErrorOf([text = json] { FromValue<Ref<Roster>>(ParseJson(text)); }), HasSubstr(message));
  }
  EXPECT_THAT(ErrorOf([&] {
                // Unknown keys pass by default, as above; with this option a misspelt one is an
                // error that names the key.
                AssignFields(*roster, Value::Map({{"cod", 1}}), {.refuseUnknownKeys = true});
              }),
              HasSubstr("cod:"));
}

TEST_F(Reflection, CallsByNameWidenButNeverGuess) {
  const auto roster = New<Roster>();
  const std::optional<int> two = 2;
  const Type& maybe = TypeOf<std::optional<int>>();
  // 2^40 does not fit an int but can widen to double, and text is not parsed as a number even when
  // it reads like one.
  const std::pair<Value, const char*> cases[] = {{2, "int"},
                                                 {2.5, "double"},
                                                 {2.5f, "double"},
                                                 {int64_t{1} << 40, "double"},
                                                 {roster, "reply"},
                                                 {"2", "any"},
                                                 // A boxed integer counts as the integer, and an empty one as none.
                                                 {Box::Make(maybe, &two), "int"},
                                                 {Box::Make(maybe), "any"}};
  for (const auto& [argument, chosen] : cases) EXPECT_EQ(CallByName(*roster, "F", {&argument, 1}), Value(chosen));
  // Each form would widen one of the integers, so they tie. With 1.0 twice each form would have to
  // narrow one, so neither fits.
  EXPECT_THAT(ErrorOf([&] { CallByName(*roster, "G", ValueList{1, 1}); }), HasSubstr("ambiguous"));
  EXPECT_THAT(ErrorOf([&] { CallByName(*roster, "G", ValueList{1.0, 1.0}); }), HasSubstr("no method G"));

  // Two arguments leave z at 0, and 3 and 4 make a length of 5.
  const Value vector = ClassOf<Vector3>().Construct(ValueList{3, 4});
  EXPECT_EQ(ClassOf<Vector3>().FindField("magnitude")->Get(vector), Value(5.0f));
  EXPECT_THROW(ClassOf<Reply>().FindField("code")->Get(vector), Error);
}

TEST_F(Reflection, ExplicitConversionsRoundToEvenAndParse) {
  // 2.5 lies midway between 2 and 3 and goes to the even one.
  EXPECT_EQ(ConvertTo(TypeOf<int>(), 2.5), Value(2));
  EXPECT_EQ(ConvertTo(TypeOf<int>(), " 12"), Value(12));
  EXPECT_EQ(ConvertTo(TypeOf<bool>(), "TRUE"), Value(true));
  EXPECT_EQ(ConvertTo(TypeOf<std::string>(), 0.5), Value("0.5"));
  for (const Value& value : {Value(1e30), Value("x"), Value(300)})
    EXPECT_THROW(ConvertTo(TypeOf<uint8_t>(), value), Error);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Reflection, ATextViewArgumentSeesTheCallersText) {
  // Short texts live inside the value, so a view of a copy would point at memory that is gone by the call.
  for (const char* text : {"#f7eedb", "#10142bcc"}) {
    const Value argument(text);
    // The span points at argument itself, which lives to the end of the loop body, so the view
    // stays valid during the call. The empty receiver is enough because Parse needs no object.
    const Value parsed = ClassOf<Color32>().FindMethods("Parse")[0]->Call({}, {&argument, 1});
    EXPECT_EQ(FromValue<Color32>(parsed), FromValue<Color32>(Value(text))) << text;
  }
  EXPECT_EQ(FromValue<Color>(Value("#ff000080")).a, 128 / 255.0f);
}

}  // namespace
}  // namespace engine
