/*
 * Checks how values are rebuilt from the calls that deliver them from the page's side, and how
 * engine values are written out as JSON. A delivery starts under a key, makes containers by id,
 * fills them and is ended; a reader then takes the value by that key, once. JSONUtil reads through
 * the same store under a key of its own.
 */
#include "reacthost/runtime/UnmanageJSDataOp.h"

#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "reacthost/RecordingHost.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::Value;
using testing::Contains;
using testing::HasSubstr;
using Data = UnmanageJSDataOp;

class MarshallingTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    host.emplace();
    // JSONUtil is started after the host and destroyed before it, so a host exists for as long as
    // JSONUtil is in use.
    JSONUtil::Init();
  }
  void TearDown() override {
    JSONUtil::Destroy();
    host.reset();
  }

  std::optional<test::RecordingHost> host;
};

TEST_F(MarshallingTest, ParsesJsonIntoOrderedMapsWithInt32ForWholeNumbers) {
  const Value map = JSONUtil::ParseMap(R"({"z": 1, "a": [2.5, -3, 4294967296, true, null, "x"], "m": {}})");
  ASSERT_TRUE(map.IsMap());
  std::vector<std::string> keys;
  for (const auto& [key, value] : map.AsMap()) keys.push_back(key);
  EXPECT_THAT(keys, testing::ElementsAre("z", "a", "m"));
  EXPECT_EQ(map["z"].GetKind(), Value::Kind::Int32);
  const engine::ValueList& list = map["a"].AsList();
  EXPECT_EQ(list[0], Value(2.5));
  EXPECT_EQ(list[1].GetKind(), Value::Kind::Int32);
  // 4294967296 is whole but above the int32 maximum of 2147483647, so it is kept as a double.
  EXPECT_EQ(list[2].GetKind(), Value::Kind::Double) << "beyond int32";
  EXPECT_EQ(list[3], Value(true));
  EXPECT_TRUE(list[4].IsNull());
  EXPECT_TRUE(map["m"].AsMap().empty());
}

TEST_F(MarshallingTest, AReaderOfTheOtherKindFailsAndTheValueIsGone) {
  EXPECT_THAT(test::ErrorOf([] { JSONUtil::ParseMap("[1]"); }), HasSubstr("not a map"));
  // ParseMap took the list out before refusing it, so a second read under the same key finds
  // nothing and logs an error.
  EXPECT_TRUE(Data::GetAppSideArrayList(JSONUtil::JSONObjKey).IsNull());
  EXPECT_THAT(host->logs, Contains("GetAppSideArrayList with key: -1000086 error!"));
  EXPECT_TRUE(JSONUtil::ParseList("{not json").IsNull());
  // Nested deeper than a value may be, it arrives as nothing that a reader takes.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  EXPECT_THAT(test::ErrorOf([&] { JSONUtil::ParseList(deep); }), HasSubstr("not a list"));
  // Depth 150 passes and 300 fails, so the limit lies between them.
  EXPECT_EQ(JSONUtil::ParseList(std::string(150, '[') + std::string(150, ']')).AsList().size(), 1u);
}

TEST_F(MarshallingTest, ADeliveryThatNamesAContainerItDidNotMakeFailsItsReader) {
  // The outer list is container 0, and each create call returns the id of its new container. Id 3
  // was therefore never made here, and the two middle cases pass the id of one kind to a call for
  // the other.
  const struct {
    const char* fault;
    void (*deliver)();
  } spoiled[] = {
      {"unknown container", [] { Data::NativeArrayAddIFromJsSide(3, 1); }},
      {"map used as a list",
       [] { Data::NativeCreateMapFromArrayFromJsSide(Data::NativeCreateMapFromArrayFromJsSide(0)); }},
      {"list used as a map",
       [] { Data::NativeMapPutIFromJsSide(Data::NativeCreateArrayFromArrayFromJsSide(0), "k", 1); }},
      {"negative id", [] { Data::NativeArrayAddNullFromJsSide(-1); }},
  };
  for (const auto& [fault, deliver] : spoiled) {
    Data::NativeStartAppSideArrayFromJsSide(5);
    // The faulty call runs outside ErrorOf: it does not throw itself, and the error appears only
    // when the value is read.
    deliver();
    Data::NativeStartEndSharpFromJsSide();
    EXPECT_THAT(test::ErrorOf([] { Data::GetAppSideArrayList(5); }), HasSubstr("malformed")) << fault;
  }
  // A sound delivery under the same key reads again.
  Data::NativeStartAppSideArrayFromJsSide(5);
  Data::NativeArrayAddStrFromJsSide(Data::NativeCreateArrayFromArrayFromJsSide(0), "in");
  Data::NativeStartEndSharpFromJsSide();
  EXPECT_EQ(Data::GetAppSideArrayList(5), Value::List({Value::List({"in"})}));
}

TEST_F(MarshallingTest, BuildsEngineValuesAndLeavesOutKindsThatDoNotCross) {
  const engine::ValueList list{1, int64_t{5}, "x", 0.5f, Value::Map({{"k", Value::List({true})}})};
  // In a list the int64 becomes null, which keeps the later elements at their positions.
  EXPECT_EQ(JSONUtil::StringifyList(list), R"([1,null,"x",0.5,{"k":[true]}])");
  EXPECT_THAT(host->logs, Contains(HasSubstr("UnmanageJSDataOp.GeneJSArray not support")));
  const engine::ValueMap map = Value::Map({{"b", 2.25}, {"skipped", int64_t{1} << 40}, {"a", nullptr}}).AsMap();
  // In a map the entry is left out instead, as no position depends on it.
  EXPECT_EQ(JSONUtil::StringifyMap(map), R"({"b":2.25,"a":null})");
  EXPECT_THAT(host->logs, Contains(HasSubstr("UnmanageJSDataOp.GeneJSObject not support")));
}

}  // namespace
}  // namespace reacthost
