#include <gmock/gmock.h>

#include <algorithm>

#include "notes/Notes.h"

namespace {

constexpr const char* kHeader = R"(#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Walks a unit along its path. Stops at the last point.
class Walker : public engine::Component {
 public:
  static void Reflect(engine::Class<Walker>& type);

  /// Moves to the point, at `speed` units a second
  /// or at once when it is 0. Says nothing when it is there.
  void MoveTo(engine::Vector3 point, float speed = 1.5f, Callback<void(int, int)> done = {});
  /// Teleports, e.g. after a load.
  void MoveTo(float x, float z);
  void Turn(float degrees, bool smooth = Defaults::Smooth(1, 2));
  /// Either way round.
  void Face(int);
  void Face(float angle);
  static float Distance(const Walker& from, const Walker& to);
  void Rest(float seconds);
  template <class T>
  void Carry(T item);

  /// How fast, in units a second.
  float speed = 2;  ///< Never below 0.
  std::vector<engine::Handle<engine::Transform>> path{};

 private:
  int steps_ = 0;
};

struct Step {
  int index;
};

/// Plain data: a constructor's arguments are its fields in turn.
struct Span {
  float from = 0, to = 1;
};

struct Wide : Span {
  float extra = 0;
};

/// Halves it.
float Half(float value);
float Scale(float amount);

}  // namespace game
)";

constexpr const char* kSource = R"(#include "game/Walker.h"

namespace game {

void Walker::Reflect(engine::Class<Walker>& type) {
  using W = Walker;
  type.Field("speed", &W::speed)
      .Field("path", &Walker::path)
      .Method("MoveTo", Overload<engine::Vector3, float, Callback<void(int, int)>>(&Walker::MoveTo))
      .Method("MoveTo", engine::Overload<float, float>(&Walker::MoveTo))
      .Method("MoveBy", [](Walker& self, float dx, float dz) { self.MoveTo(dx, dz); })
      .Method("Turn", &Walker::Turn)
      .Defaults({false})
      .Method("Face", Overload<int>(&Walker::Face))
      .Method("Face", Overload<float>(&Walker::Face))
      .Static("Distance", &Walker::Distance)
      .Static("Half", &Half)
      .AccessorEvent(
          "Moved", [](Walker& self, const Action<>& listener) {}, [](Walker& self, const Action<>& listener) {})
      .StaticAccessorEvent(
          "Ready", [](const Action<>& handler) {}, [](const Action<>& handler) {})
      .Method("DistanceTo", &Distance)
      .Method("Carry", &Walker::Carry<int>)
      .Method("Stop", Nothing<int>)
      .Method("Stop", [](Walker& self, bool now) {})
      .Method(kBuiltName, &Walker::Turn);
}

// Helpers that declare members take the class's Class<T>; only a member of the class sees its statics unqualified.
void Walker::ReflectMore(engine::Class<Walker>& type) { type.Method("Rest", &Walker::Rest); }

void Walker::Rest(float secondsToWait) {}

void ReflectElsewhere(engine::Class<Walker>& type) {
  type.Method("Near", &Distance);
  type.Static("Pause", &Rest);
}

namespace {

// Its own function hides the header's from inside its unnamed namespace.
float Scale(float factor) { return factor; }
void ReflectHere(engine::Class<Walker>& type) { type.Static("Scale", &Scale); }

struct Local {};

}  // namespace

void RegisterWalkerTypes() {
  engine::Register<Step>("game.Step").Constructor([](int index) { return Step{index}; });
  engine::Register<Local>("game.Local").Constructor([](int count) { return Local{}; });
  DeclareCommon(engine::Register<Span>("game.Span")).Constructor<float, float>();
  engine::Register<Wide>("game.Wide").Constructor<Span>();
}

}  // namespace game
)";

// Another file's class of the same name in its own unnamed namespace.
constexpr const char* kOtherSource = R"(namespace game {
namespace {
struct Local {};
}  // namespace
void RegisterOtherTypes() { engine::Register<Local>("game.Other").Constructor([](int size) { return Local{}; }); }
}  // namespace game
)";

const notes::Row* Find(const std::vector<notes::Row>& rows, const std::string& member, int arity,
                       const std::string& className = "game::Walker") {
  const auto found = std::ranges::find_if(rows, [&](const notes::Row& row) {
    return row.className == className && row.member == member && row.arity == arity;
  });
  return found == rows.end() ? nullptr : &*found;
}

TEST(Notes, NamesParametersOfEachOverloadAndTheirFirstSentence) {
  struct Case {
    const char* className;
    const char* member;
    int arity;
    std::vector<std::string> parameters;
    const char* contract;
  };
  const Case cases[] = {
      // Overloads apart by arity, defaults, a comment over two lines of which the first sentence counts.
      {"game::Walker",
       "MoveTo",
       3,
       {"point", "speed", "done"},
       "Moves to the point, at `speed` units a second or at once when it is 0."},
      {"game::Walker", "MoveTo", 2, {"x", "z"}, "Teleports, e.g. after a load."},
      // No comment; a lambda's object is no parameter; a static bound as a method gives its first to the object.
      {"game::Walker", "Turn", 2, {"degrees", "smooth"}, ""},
      {"game::Walker", "MoveBy", 2, {"dx", "dz"}, ""},
      {"game::Walker", "Distance", 2, {"from", "to"}, ""},
      {"game::Walker", "DistanceTo", 1, {"to"}, ""},
      {"game::Walker", "Rest", 1, {"seconds"}, ""},
      // Fields and the class have a contract; a chain on Register reaches its class.
      {"game::Walker", "speed", -1, {}, "How fast, in units a second."},
      {"game::Walker", "", -1, {}, "Walks a unit along its path."},
      {"game::Step", "new", 1, {"index"}, ""},
      // An event's methods, with the object or without.
      {"game::Walker", "add_Moved", 1, {"listener"}, ""},
      {"game::Walker", "remove_Ready", 1, {"handler"}, ""},
      // Functions of the namespace, the file's own first.
      {"game::Walker", "Half", 1, {"value"}, "Halves it."},
      {"game::Walker", "Scale", 1, {"factor"}, ""},
      {"game::(anonymous namespace)::Local", "new", 1, {"count"}, ""},
      // A plain struct's fields, through a helper that hands the declaration on.
      {"game::Span", "new", 2, {"from", "to"}, ""},
  };
  const auto rows = notes::Scan({{"game/Walker.h", kHeader}, {"game/Walker.cpp", kSource}});
  for (const Case& each : cases) {
    const notes::Row* row = Find(rows, each.member, each.arity, each.className);
    ASSERT_TRUE(row) << each.member << " " << each.arity;
    EXPECT_EQ(row->parameters, each.parameters) << each.member;
    EXPECT_EQ(row->contract, each.contract) << each.member;
  }
  EXPECT_EQ(Find(rows, "MoveTo", 3)->seen, 2);
}

TEST(Notes, GivesNothingItCannotTell) {
  const auto rows = notes::Scan({{"game/Walker.h", kHeader}, {"game/Walker.cpp", kSource}});
  // Overloads of one arity whose names differ, one of them unnamed, keep only their shared comment, and so nothing.
  EXPECT_FALSE(Find(rows, "Face", 1));
  // A template; a name registered twice where one registration cannot be read; a name built at run time; a field
  // without a comment of its own, after one that ends the line before.
  EXPECT_FALSE(Find(rows, "Carry", 1));
  EXPECT_FALSE(Find(rows, "Stop", 1));
  EXPECT_FALSE(Find(rows, "Near", 1));
  EXPECT_FALSE(Find(rows, "Pause", 1));
  // A struct with a base, whose first arguments go to the base.
  EXPECT_FALSE(Find(rows, "new", 1, "game::Wide"));
  // Two files' classes of one name in their unnamed namespaces.
  const auto both =
      notes::Scan({{"game/Walker.h", kHeader}, {"game/Walker.cpp", kSource}, {"game/Other.cpp", kOtherSource}});
  EXPECT_FALSE(Find(both, "new", 1, "game::(anonymous namespace)::Local"));
  EXPECT_TRUE(Find(both, "new", 1, "game::Step"));
  EXPECT_FALSE(std::ranges::any_of(rows, [](const notes::Row& row) { return row.member == "path"; }));
  EXPECT_FALSE(std::ranges::any_of(
      rows, [](const notes::Row& row) { return row.member.empty() && row.className == "game::Step"; }));
  EXPECT_TRUE(std::ranges::is_sorted(
      rows, {}, [](const notes::Row& row) { return std::tie(row.className, row.member, row.arity); }));
}

// The sources are read as they are, half-written ones included.
TEST(Notes, ReadsAnyCutOfASource) {
  for (const std::string& text : {std::string(kHeader) + kSource, std::string("R\"x(") + kSource}) {
    for (size_t size = 0; size <= text.size(); size += 7) {
      const std::string cut = text.substr(0, size);
      EXPECT_NO_THROW(notes::Scan({{"a.h", cut}, {"a.cpp", cut}})) << size;
    }
  }
}

// A paragraph that a blank line ends, such as a file's opening one, is no declaration's comment.
TEST(Notes, LeavesAParagraphThatABlankLineEndsToNoDeclaration) {
  const std::string header = R"(namespace game {

/// Small components that move their object.

/// Moves along x.
class Mover {
 public:
  /// How fast.

  float speed = 1;
};

/// Spins.
class Spinner {};

}  // namespace game
)";
  const std::string source = R"(namespace game {
void Register() {
  engine::Register<Mover>("game.Mover").Field("speed", &Mover::speed);
  engine::Register<Spinner>("game.Spinner");
}
}  // namespace game
)";
  const auto rows = notes::Scan({{"game/Movers.h", header}, {"game/Movers.cpp", source}});
  ASSERT_TRUE(Find(rows, "", -1, "game::Mover"));
  EXPECT_EQ(Find(rows, "", -1, "game::Mover")->contract, "Moves along x.");
  ASSERT_TRUE(Find(rows, "", -1, "game::Spinner"));
  EXPECT_EQ(Find(rows, "", -1, "game::Spinner")->contract, "Spins.");
  EXPECT_FALSE(Find(rows, "speed", -1, "game::Mover"));
}

// The overloads that a using-declaration brings in are not in the class's header, so none of the name's is named.
TEST(Notes, NamesNoOverloadThatABaseBringsIn) {
  const std::string header = R"(namespace game {
class Base {
 public:
  void Aim(int degrees);
};
class Turret : public Base {
 public:
  using Base::Aim;
  void Aim(float radians);
};
}  // namespace game
)";
  const std::string source = R"(namespace game {
void Register() {
  engine::Register<Turret>("game.Turret").Method("Aim", engine::Overload<int>(&Turret::Aim));
  engine::Register<Base>("game.Base").Method("Aim", &Base::Aim);
}
}  // namespace game
)";
  const auto rows = notes::Scan({{"game/Turret.h", header}, {"game/Turret.cpp", source}});
  EXPECT_FALSE(Find(rows, "Aim", 1, "game::Turret"));
  ASSERT_TRUE(Find(rows, "Aim", 1, "game::Base"));
  EXPECT_EQ(Find(rows, "Aim", 1, "game::Base")->parameters, std::vector<std::string>{"degrees"});
}

TEST(Notes, TakesTheFirstSentence) {
  const std::pair<const char*, const char*> cases[] = {
      {"One. Two.", "One."},
      {"Spans\nlines. Then more.", "Spans lines."},
      {"Holds 0.5 s, i.e. half a second. More.", "Holds 0.5 s, i.e. half a second."},
      {"No full stop", "No full stop"},
      {"Ends at a question? Yes.", "Ends at a question?"},
  };
  for (const auto& [comment, sentence] : cases) EXPECT_EQ(notes::FirstSentence(comment), sentence) << comment;
}

}  // namespace
