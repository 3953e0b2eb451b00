/*
 * Checks the conversion of client-layer records into service records through their registered
 * fields. A conversion table pairs fields by name without regard to case, follows listed renames,
 * uses nested tables for records within records, and can adjust mapped values before they are set.
 * The record types must be registered before any table is used, which the fixture does. A target
 * field with no source is refused with an error, while a source field with no target is ignored.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"
#include "sdk/services/Conversion.h"
#include "support/ClientTest.h"

namespace {

using engine::Ref;
using QSDK::Conversion;
using QSDK::Converts;
using QSDK::Rename;
using testing::HasSubstr;

// A client-layer record in lower camel case, and its service counterpart.
struct WireTag : engine::Record {
  std::string tagName;
};
struct WireServer : engine::Record {
  int32_t serverId = 0;
  std::string serverName;
  // Its name matches nothing in the service record, so it reaches State by way of the rename
  // below.
  int32_t opStatus = 0;
  std::vector<Ref<WireTag>> tags;
  Ref<WireTag> best;
  // Has no counterpart in Server, and the table for Server must pass its check all the same.
  std::string unused;
};
enum class Status : int32_t { None = 0, Up = 1, Down = 2 };
struct Tag : engine::Record {
  std::string TagName;
};
struct Server : engine::Record {
  int32_t ServerId = 0;
  std::string ServerName;
  // The default differs from None on purpose of the clamping test: a None found there was set by
  // the conversion and is not left over from construction.
  Status State = Status::Up;
  std::vector<Ref<Tag>> Tags;
  Ref<Tag> Best;
};
// ServerId has a source in WireServer and Weight has none, which makes this the record that the
// check refuses.
struct Unmatched : engine::Record {
  int32_t ServerId = 0;
  int32_t Weight = 0;
};

// Lets 1 and 2 through and turns any other number into None, so that State does not get a value
// outside the enum.
Status StatusOf(int32_t value) { return value == 1 || value == 2 ? static_cast<Status>(value) : Status::None; }

constexpr Conversion kTag = Converts<Tag, WireTag>();
constexpr Rename kServerRenames[] = {{"State", "opStatus"}};
// The table for tags serves both the list and the single record, as Tags and Best hold the same
// type.
constexpr const Conversion* kServerNested[] = {&kTag};
// The adjusting function addresses the field as "State", its target name, since it works on the
// fields after renaming.
constexpr Conversion kServer = Converts<Server, WireServer>(
    kServerRenames, kServerNested, [](const engine::Value& fields) { Conversion::Map(fields, "State", &StatusOf); });
constexpr Conversion kUnmatched = Converts<Unmatched, WireServer>();

class Conversions : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Registration belongs to the whole process while SetUp runs for each test, hence the guard.
    RegisterOnce([] {
      engine::Register<WireTag, engine::Record>("test.WireTag").Field("tagName", &WireTag::tagName);
      engine::Register<WireServer, engine::Record>("test.WireServer")
          .Field("serverId", &WireServer::serverId)
          .Field("serverName", &WireServer::serverName)
          .Field("opStatus", &WireServer::opStatus)
          .Field("tags", &WireServer::tags)
          .Field("best", &WireServer::best)
          .Field("unused", &WireServer::unused);
      engine::RegisterEnum<Status>("test.Status", {{"None", Status::None}, {"Up", Status::Up}, {"Down", Status::Down}});
      engine::Register<Tag, engine::Record>("test.Tag").Field("TagName", &Tag::TagName);
      engine::Register<Server, engine::Record>("test.Server")
          .Field("ServerId", &Server::ServerId)
          .Field("ServerName", &Server::ServerName)
          .Field("State", &Server::State)
          .Field("Tags", &Server::Tags)
          .Field("Best", &Server::Best);
      engine::Register<Unmatched, engine::Record>("test.Unmatched")
          .Field("ServerId", &Unmatched::ServerId)
          .Field("Weight", &Unmatched::Weight);
    });
  }

  // Builds a source with one real tag and one null in the list, and leaves best null, so both
  // kinds of missing record are covered. The caller picks the status.
  static Ref<WireServer> Wire(int32_t status) {
    auto wire = engine::New<WireServer>();
    wire->serverId = 7;
    wire->serverName = "North";
    wire->opStatus = status;
    auto tag = engine::New<WireTag>();
    tag->tagName = "new";
    wire->tags = {tag, nullptr};
    return wire;
  }
};

TEST_F(Conversions, MatchFieldsIgnoringCaseAndFollowRenamesIntoNestedRecords) {
  // The status 2 passes StatusOf unchanged and so arrives as Down.
  const Ref<Server> server = QSDK::Convert<Server>(kServer, Wire(2));
  EXPECT_EQ(server->ServerId, 7);
  EXPECT_EQ(server->ServerName, "North");
  EXPECT_EQ(server->State, Status::Down);
  ASSERT_EQ(server->Tags.size(), 2u);
  EXPECT_EQ(server->Tags[0]->TagName, "new");
  // A null element becomes a default record; a null record stays null.
  ASSERT_TRUE(server->Tags[1]);
  EXPECT_EQ(server->Tags[1]->TagName, "");
  EXPECT_FALSE(server->Best);
}

TEST_F(Conversions, AdjustClampsBeforeTheFieldsAreSet) {
  // Takes a number just below the valid range, one just above it and a negative one; 0 is None
  // itself, and 3 and -1 are clamped to it.
  for (const int32_t status : {0, 3, -1}) {
    EXPECT_EQ(QSDK::Convert<Server>(kServer, Wire(status))->State, Status::None) << status;
  }
}

TEST_F(Conversions, NoSourceGivesADefaultRecord) {
  // A null source at the top gives a record with default values, in contrast to a null record
  // inside a field, which stays null.
  const Ref<Server> server = QSDK::Convert<Server>(kServer, Ref<WireServer>());
  ASSERT_TRUE(server);
  EXPECT_EQ(server->ServerId, 0);
  EXPECT_TRUE(server->Tags.empty());
}

TEST_F(Conversions, RefuseATargetFieldThatNothingFills) {
  // The error names the target type and field, so a table that lacks a source can be traced from
  // the message.
  EXPECT_THAT(test::ErrorOf([] { kUnmatched.Check(); }), HasSubstr("test.Unmatched.Weight"));
  // Converting reports the same gap even if Check was not called beforehand.
  EXPECT_THAT(test::ErrorOf([this] { QSDK::Convert<Unmatched>(kUnmatched, Wire(1)); }), HasSubstr("Weight"));
  EXPECT_EQ(test::ErrorOf([] { kServer.Check(); }), "");
}

}  // namespace
