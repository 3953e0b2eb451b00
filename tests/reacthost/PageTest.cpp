/*
 * Drives a probe page through a recording host and checks which native calls the page makes and
 * which texts it sends. The tests open the page, run its application, send it events as JS calls
 * and then read the host's log, since no real views exist here. A view is found through the native
 * id in its createView props, and a text counts as shown once any createView or updateView has
 * carried it. Because the log keeps growing, a test that asks what one event caused first notes
 * the log's length.
 */
#include <gmock/gmock.h>

#include "engine/reflect/Class.h"
#include "reacthost/PageProbe.h"
#include "reacthost/RecordingHost.h"
#include "reacthost/runtime/CSReflection.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::HasSubstr;

using test::PageProbe;

class PageTest : public test::ClientTest {
 protected:
  void SetUp() override {
    RegisterOnce(test::kRegisterPageProbe);
    ClientTest::SetUp();
    host.emplace();
  }
  void TearDown() override {
    // The listener is static and outlives the host, so a delegate set by this test's page would
    // otherwise still be there for the next test.
    PageProbe::listener = nullptr;
    host.reset();
  }

  /// Opens the probe page and runs its application with these props.
  void OpenProbe(bool experimental = true, std::string_view props = "raw=1") {
    // Open makes the executor and gives it the bridge configuration, so it has to come before
    // Load, and the script has to be loaded before its application can run.
    host->Open(experimental);
    host->Load(data.Path(), VESK_PROBE_PAGE);
    host->RunApplication(props);
  }
  /// A click on the view of that native id.
  void Click(std::string_view nativeId) {
    // TagOf returns 0 for an id that no createView carried. The ASSERT then leaves Click alone:
    // the test is marked as failed but goes on after the call.
    const int32_t tag = host->TagOf(nativeId);
    ASSERT_NE(tag, 0) << nativeId;
    host->CallJSFunction("RCTEventEmitter", "receiveEvent", {tag, "onClick", Value::Map()});
  }
  /// The names of the calls since `from`, batch ends included.
  std::vector<std::string> NamesSince(size_t from) const {
    std::vector<std::string> names;
    for (size_t i = from; i < host->calls.size(); ++i) names.push_back(host->calls[i].name);
    return names;
  }

  // An optional, so that a test can emplace a second host. emplace destroys the old host before it
  // builds the new one, and that order matters: the destructor sets the current host to null, the
  // constructor sets it to the new one.
  std::optional<test::RecordingHost> host;
};

TEST_F(PageTest, BuildsTheTreeInOneBatchUnderTheRootTag) {
  OpenProbe();
  const auto created = host->CallsOf("UIManager.createView");
  ASSERT_FALSE(created.empty());
  for (const auto& args : created) {
    // args[0] is the new view's tag, args[2] the tag of its root and args[3] its props.
    EXPECT_NE(args[0].AsInt(), 1) << "the root tag is skipped";
    EXPECT_EQ(args[2].AsInt(), 1) << "every view belongs to the root";
  }
  // Style is flattened into the props, and colours are 0xAARRGGBB numbers.
  const auto root = std::find_if(created.begin(), created.end(),
                                 [&](const auto& args) { return args[0] == Value(host->TagOf("root")); });
  ASSERT_NE(root, created.end());
  const Value& rootProps = (*root)[3];
  EXPECT_EQ(rootProps["flexDirection"], Value("row"));
  // Read as a double because 0xff336699 is 4281558681, above the largest int32_t.
  EXPECT_EQ(rootProps["backgroundColor"].AsDouble(), 0xff336699u);
  EXPECT_FALSE(rootProps.Find("onClick"));
  EXPECT_TRUE(host->TextShown("clicks 0"));
  EXPECT_TRUE(host->TextShown("props raw=1"));
  EXPECT_TRUE(host->TextShown("bytes 3 grüße €")) << "UTF-8 both ways";
  EXPECT_THAT(host->logs, testing::Contains("QuickJSNative init success!"));
  EXPECT_THAT(host->logs, testing::Contains(testing::StartsWith("wex-duration CallFunction QuickJS: ")));

  // The root gets its one child once the tree is whole, then the batch ends.
  const auto attached = host->CallsOf("UIManager.manageChildren");
  ASSERT_FALSE(attached.empty());
  EXPECT_EQ(attached[0][0], Value(1));
  // Argument 3 of manageChildren is the list of added tags, so the first call puts the page's
  // outermost view under tag 1.
  EXPECT_EQ(attached[0][3], Value::List({host->TagOf("root")}));
  const auto names = NamesSince(0);
  const auto attachAt = std::find(names.begin(), names.end(), "UIManager.manageChildren");
  ASSERT_NE(attachAt + 1, names.end());
  EXPECT_EQ(*(attachAt + 1), "batch end");
}

TEST_F(PageTest, BuildsATreeTwoHundredViewsDeep) {
  OpenProbe(true, "nested=200");
  EXPECT_TRUE(host->TextShown("deepest"));
  EXPECT_EQ(host->CallsOf("UIManager.createView").size(), 202u);
  EXPECT_TRUE(host->CallsOf("ExceptionsManager.reportFatalException").empty());
}

TEST_F(PageTest, UpdatesOnAClickAndEndsTheBatch) {
  OpenProbe();
  const size_t before = host->calls.size();
  Click("counter");
  // ElementsAre matches the whole list, so a second update or a missing batch end fails too.
  EXPECT_THAT(NamesSince(before), ElementsAre("UIManager.updateView", "batch end"));
  EXPECT_TRUE(host->TextShown("clicks 1"));
  Click("counter");
  EXPECT_TRUE(host->TextShown("clicks 2"));
}

/// The children of each view as the UI manager keeps them: setChildren gives a view its first children;
/// manageChildren takes out the views at moveFrom and removeFrom, then puts in the moved and the added ones at their
/// indices, lowest first.
std::map<int32_t, std::vector<int32_t>> ChildrenAfter(const std::vector<test::RecordingHost::Call>& calls) {
  const auto ints = [](const Value& list) {
    std::vector<int32_t> result;
    // A value that is no list, such as a null for an unused argument, counts as an empty one.
    if (list.IsList()) {
      for (const Value& element : list.AsList()) result.push_back(element.AsInt());
    }
    return result;
  };
  std::map<int32_t, std::vector<int32_t>> children;
  for (const auto& call : calls) {
    if (call.name != "UIManager.setChildren" && call.name != "UIManager.manageChildren") continue;
    const engine::ValueList& args = call.args.AsList();
    // A parent seen for the first time starts with an empty list, so manageChildren works without
    // an earlier setChildren.
    std::vector<int32_t>& list = children[args.at(0).AsInt()];
    if (call.name == "UIManager.setChildren") {
      list = ints(args.at(1));
      continue;
    }
    const auto moveFrom = ints(args.at(1)), moveTo = ints(args.at(2)), add = ints(args.at(3)), addAt = ints(args.at(4)),
               removeFrom = ints(args.at(5));
    std::vector<std::pair<int32_t, int32_t>> entering;
    // The moved tags are read before anything is erased, because moveFrom counts positions in the
    // old list.
    for (size_t i = 0; i < moveFrom.size(); ++i) entering.emplace_back(moveTo.at(i), list.at(moveFrom[i]));
    for (size_t i = 0; i < add.size(); ++i) entering.emplace_back(addAt.at(i), add[i]);
    std::vector<int32_t> leaving = moveFrom;
    leaving.insert(leaving.end(), removeFrom.begin(), removeFrom.end());
    // Highest index first, so that an erase does not shift the positions still to be erased.
    std::sort(leaving.rbegin(), leaving.rend());
    for (const int32_t index : leaving) list.erase(list.begin() + index);
    // Lowest index first, so that each index is already the final one. From a b c d with moveFrom
    // [3], moveTo [0], add [e], addAt [2] and removeFrom [1], erasing 3 and 1 leaves a c; d at 0
    // gives d a c, and e at 2 gives d a e c.
    std::sort(entering.begin(), entering.end());
    for (const auto& [index, tag] : entering) list.insert(list.begin() + index, tag);
  }
  return children;
}

TEST_F(PageTest, MovesAddsAndRemovesChildrenByIndex) {
  OpenProbe();
  const auto tags = [&](std::initializer_list<const char*> items) {
    std::vector<int32_t> result;
    for (const char* item : items) result.push_back(host->TagOf(std::string("item-") + item));
    return result;
  };
  const int32_t list = host->TagOf("list");
  EXPECT_EQ(ChildrenAfter(host->calls)[list], tags({"a", "b", "c", "d"}));
  Click("shuffle");
  // The tags are looked up after the click, since item-e has none before it. TagOf gives the first
  // view created with an id, so an item that was created anew instead of moved would not match.
  EXPECT_EQ(ChildrenAfter(host->calls)[list], tags({"d", "a", "e", "c"}));
}

TEST_F(PageTest, NamesTheTouchEventsThatAViewHandles) {
  OpenProbe();
  const int32_t pressable = host->TagOf("pressable");
  for (const auto& args : host->CallsOf("UIManager.createView")) {
    const Value* touchable = args[3].Find("touchable");
    EXPECT_EQ(touchable ? *touchable : Value(), args[0].AsInt() == pressable ? Value::List({"onPress"}) : Value())
        << args[0].AsInt();
  }
  host->CallJSFunction("RCTEventEmitter", "receiveEvent",
                       {pressable, "onPress", Value::Map({{"pageX", 3.5f}, {"pageY", 4}})});
  EXPECT_TRUE(host->TextShown("pressed 3.5,4"));
}

TEST_F(PageTest, SettlesPromisesAndFiresTimersOnTheHostClock) {
  OpenProbe();
  // The host settles these promises within the native call itself, so the texts must be there
  // before any frame has run.
  EXPECT_TRUE(host->TextShown("stored hello"));
  EXPECT_TRUE(host->TextShown("missing -1 no such key"));

  const auto timers = host->CallsOf("Timing.createTimer");
  // The log may hold other timers as well, so the page's own is picked by its delay.
  const auto page = std::find_if(timers.begin(), timers.end(), [](const auto& args) { return args[1] == Value(100); });
  ASSERT_NE(page, timers.end()) << "the page's timer of 100 ms";
  EXPECT_EQ((*page)[3], Value(false));
  host->Frame();
  clock.Advance(0.05);
  host->Frame();
  // At 0.05 s the 100 ms timer is not yet due; the next advance brings the clock to 0.1 s.
  EXPECT_FALSE(host->TextShown("timer fired"));
  clock.Advance(0.05);
  host->Frame();
  EXPECT_TRUE(host->TextShown("timer fired"));
}

TEST_F(PageTest, ReachesAGameClassAndRunsItsDelegate) {
  OpenProbe();
  EXPECT_TRUE(host->TextShown("sum 5"));
  ASSERT_TRUE(PageProbe::listener);
  const size_t before = host->calls.size();
  // Called directly, as game code would, and not through the host: the page must still update and
  // end its batch by itself.
  PageProbe::listener(7);
  EXPECT_THAT(NamesSince(before), ElementsAre("UIManager.updateView", "batch end"));
  EXPECT_TRUE(host->TextShown("heard 7"));
  EXPECT_GT(CSReflection::ObjectCount(), 0u);

  // Once the page has closed, the delegate reaches nothing.
  host->closeFlag = true;
  host->CloseIfNecessary();
  EXPECT_EQ(CSReflection::ObjectCount(), 0u);
  PageProbe::listener(8);
  EXPECT_FALSE(host->TextShown("heard 8"));
}

TEST_F(PageTest, ReportsAnUncaughtErrorAsFatalAndCloses) {
  const struct {
    const char* button;
    // The second message is the reason with which the host rejects a getItem, so that fault
    // reaches the page through a promise.
    const char* message;
  } faults[] = {{"broken", "the button broke"}, {"rejecting", "no such key"}};
  for (const auto& [button, message] : faults) {
    for (const bool experimental : {true, false}) {
      host.emplace();
      OpenProbe(experimental);
      Click(button);
      host->Frame();
      const auto fatal = host->CallsOf("ExceptionsManager.reportFatalException");
      ASSERT_EQ(fatal.size(), 1u) << button << experimental;
      EXPECT_THAT(fatal[0][0].AsText(), HasSubstr(message));
      EXPECT_EQ(host->closes, 1);
      EXPECT_FALSE(host->executor);
      // Nothing more reaches the page.
      Click("counter");
      // The log outlives the close, so Click still finds the tag and it is the closed host that
      // drops the event.
      EXPECT_FALSE(host->TextShown("clicks 1"));
    }
  }
}

TEST_F(PageTest, OpensAgainAfterAClose) {
  for (int round = 0; round < 3; ++round) {
    OpenProbe();
    Click("counter");
    EXPECT_TRUE(host->TextShown("clicks 1")) << round;
    host->closeFlag = true;
    host->CloseIfNecessary();
    // Without this, "clicks 1" from an earlier round would satisfy the next round's check.
    host->calls.clear();
  }
  EXPECT_EQ(host->closes, 3);
}

}  // namespace
}  // namespace reacthost
