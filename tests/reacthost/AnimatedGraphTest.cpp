/*
 * Builds small graphs of animated nodes and moves them with times chosen by hand. Nodes are
 * created by tag from a config map, linked from parent to child, and brought up to date by
 * RunUpdates, whose argument is the frame's time in milliseconds. A pass first advances the
 * running animations, then visits the marked nodes and their descendants, each one after its
 * parents; props nodes hand the result to a view. The recording manager notes what that view
 * receives, and end callbacks are read from the calls the host recorded for the page.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <optional>

#include "reacthost/ViewHost.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/views/animated/AnimatedNode.h"
#include "reacthost/views/animated/AnimationDriver.h"
#include "reacthost/views/animated/ComputedNodes.h"
#include "reacthost/views/animated/HostAnimatedNodesManager.h"
#include "reacthost/views/animated/PropsNodes.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::ValueList;
using testing::ElementsAre;

/// "ProbeAnimated": a plain view whose manager records every props map it is handed, as text.
class RecordingManager final : public BaseViewManager {
 public:
  // createView finds the manager by this name, so it has to match the one used in MakeView.
  std::string GetName() const override { return "ProbeAnimated"; }
  // The props are recorded before the base class applies them, so they are noted even if applying
  // them fails.
  void UpdateProperties(BaseView& view, const Value& props) override {
    seen.push_back(props.ToString());
    keys.emplace_back();
    for (const auto& [key, value] : props.AsMap()) keys.back().push_back(key);
    BaseViewManager::UpdateProperties(view, props);
    // As a widget's event would: the page runs, and its requests reach the graph at once.
    if (const std::function<void()> run = std::exchange(duringUpdate, nullptr)) run();
  }
  // Runs once: it is taken out of the member before the call, so an update that it causes itself
  // does not run it again.
  std::function<void()> duringUpdate;
  std::vector<std::string> seen;
  std::vector<std::vector<std::string>> keys;

 protected:
  engine::Ref<BaseView> createViewInstance() override { return engine::New<ReactView>("ProbeAnimated"); }
};

// Each fraction is a share of the way from the node's value at the start to toValue. Starting from
// 5 towards 20, the fraction 0.5 gives 5 + 0.5 * 15 = 12.5. Without iterations the key is absent
// from the config, so the driver's default applies.
Value Frames(std::initializer_list<double> fractions, double toValue, std::optional<Value> iterations = {}) {
  ValueList frames(fractions.begin(), fractions.end());
  const Value config = Value::Map({{"type", "frames"}, {"frames", Value(frames)}, {"toValue", toValue}});
  if (iterations) config.Set("iterations", *iterations);
  return config;
}

class AnimatedGraphTest : public test::ClientTest {
 protected:
  void SetUp() override {
    // Done through RegisterOnce because SetUp runs again for each test, while the registration is
    // meant to happen a single time.
    RegisterOnce([] { engine::Register<RecordingManager, BaseViewManager>("test.RecordingManager"); });
    ClientTest::SetUp();
    // The flag is not part of the fixture, so its value would carry over into other tests;
    // TearDown puts it back to false.
    Util::logFlag() = true;
    host.emplace();
    recorder = engine::New<RecordingManager>();
    ui = &host->Open({recorder});
    root = ui->GetRootPanelTag("WexApp");
    nodes = engine::New<HostAnimatedNodesManager>(&*host);
  }
  void TearDown() override {
    // Takes things down in the reverse order of their making: the node manager was given a pointer
    // to the host, and the UI module came from it, so the host goes last.
    nodes = nullptr;
    ui->Destroy();
    host.reset();
    Util::logFlag() = false;
  }

  // The offset is stored apart from the value; animations change the value, and readers get the
  // sum.
  void ValueNode(int32_t tag, double value, double offset = 0) {
    nodes->CreateAnimatedNode(tag, engine::Value::Map({{"type", "value"}, {"value", value}, {"offset", offset}}));
  }
  void Node(int32_t tag, std::initializer_list<std::pair<std::string, engine::Value>> config) {
    nodes->CreateAnimatedNode(tag, engine::Value::Map(config));
  }
  // Gives value plus offset. It works for computing nodes too, since they are value nodes. The tag
  // must exist, and a node of another kind makes the cast throw.
  double Read(int32_t tag) const { return dynamic_cast<ValueAnimatedNode&>(*nodes->GetNodeById(tag)).GetValue(); }
  /// A view of the recording manager, created in a batch of its own.
  int32_t MakeView(int32_t tag) {
    // The batch has to be completed before a node is connected, so that the view can be found by
    // its tag.
    ui->createView(tag, "ProbeAnimated", root, engine::Value::Map({{"width", 10}, {"height", 10}}));
    ui->setChildren(root, engine::Value::List({tag}));
    ui->OnBatchComplete();
    return tag;
  }
  /// The end callbacks so far, as "id finished".
  std::vector<std::string> Ends() const {
    // Covers the whole test, not just the last pass, so a callback called twice appears twice. The
    // id given to EndCallback comes back as the method name, which gives entries such as "41
    // true".
    std::vector<std::string> ends;
    for (const auto& call : host->jsCalls) {
      if (call.module == "callback") ends.push_back(call.method + " " + call.args[0]["finished"].ToString());
    }
    return ends;
  }
  engine::Ref<Callback> EndCallback(int32_t id) { return engine::New<Callback>(id); }

  std::optional<test::ViewHost> host;
  engine::Ref<RecordingManager> recorder;
  UiManagerModule* ui = nullptr;
  int32_t root = 0;
  engine::Ref<HostAnimatedNodesManager> nodes;
};

TEST_F(AnimatedGraphTest, ValueNodesKeepTheirOffsetApartAndComputingNodesReadTheirInputs) {
  ValueNode(1, 10, 5);
  EXPECT_EQ(Read(1), 15);
  // Extracting moves the value into the offset and flattening moves it back. The pairs go from 10
  // and 5 to 0 and 15 and then to 15 and 0, so the sum read from outside stays 15.
  nodes->ExtractAnimatedNodeOffset(1);
  auto& value = dynamic_cast<ValueAnimatedNode&>(*nodes->GetNodeById(1));
  EXPECT_EQ(value.mValue, 0);
  EXPECT_EQ(value.mOffset, 15);
  nodes->FlattenAnimatedNodeOffset(1);
  EXPECT_EQ(value.mValue, 15);
  EXPECT_EQ(value.mOffset, 0);

  ValueNode(2, 2);
  ValueNode(3, 3);
  ValueNode(4, -1);
  // The inputs are tags, not numbers. Nodes 2 and 3 happen to hold 2 and 3, so the expected
  // results can be read straight from the lists.
  const struct {
    const char* type;
    engine::Value inputs;
    double expected;
  } cases[] = {
      {"addition", engine::Value::List({2, 3}), 5},        {"subtraction", engine::Value::List({2, 3}), -1},
      {"multiplication", engine::Value::List({2, 3}), 6},  {"division", engine::Value::List({2, 3}), 2.0 / 3},
      {"multiplication", engine::Value::List({2, 99}), 2},  // an input that names no node ends the product
  };
  int32_t tag = 10;
  for (const auto& c : cases) {
    Node(tag, {{"type", c.type}, {"input", c.inputs}});
    // The node is updated directly because it has no links; a computing node looks up its inputs
    // by tag each time.
    nodes->GetNodeById(tag)->Update();
    EXPECT_DOUBLE_EQ(Read(tag), c.expected) << c.type << " " << c.inputs.ToString();
    ++tag;
  }
  EXPECT_EQ(TakeError("Illegal node ID set as an input for Animated.multiply node"), 1);

  // Node 4 holds -1, and the result is 2, not the -1 that C++ would give for a remainder: it is
  // brought into the range from 0 up to the modulus.
  Node(20, {{"type", "modulus"}, {"input", 4}, {"modulus", 3}});
  nodes->GetNodeById(20)->Update();
  EXPECT_EQ(Read(20), 2);

  // This node adds up the changes of its input and clamps the total, counting from 0. The input 4
  // gives 4, then +16 is cut to 10, then -5 gives 5. Clamping the input itself would give 10 for
  // the last one.
  Node(21, {{"type", "diffclamp"}, {"input", 4}, {"min", 0}, {"max", 10}});
  std::vector<double> clamped;
  for (double input : {4, 20, 15}) {
    nodes->SetAnimatedNodeValue(4, input);
    nodes->GetNodeById(21)->Update();
    clamped.push_back(Read(21));
  }
  EXPECT_THAT(clamped, ElementsAre(4, 10, 5));

  // Creation fails without a required key, and an unknown type makes nothing.
  EXPECT_THAT(test::ErrorOf([&] { Node(30, {{"type", "modulus"}, {"input", 4}}); }), testing::HasSubstr("modulus"));
  EXPECT_THAT(test::ErrorOf([&] { Node(31, {{"value", 1}}); }), testing::HasSubstr("type"));
  Node(32, {{"type", "wobble"}});
  EXPECT_EQ(nodes->GetNodeById(30), nullptr);
  EXPECT_EQ(nodes->GetNodeById(32), nullptr);
}

TEST_F(AnimatedGraphTest, InterpolationFollowsItsRangesAndItsExtrapolationOnEachSide) {
  // Maps 0..1 to 0..100 and varies only the rule for values beyond the right end. For the input 2,
  // extend keeps the slope and gives 200, clamp stops at 100, and identity returns the input
  // unchanged.
  const auto interpolate = [](double value, const char* right) {
    return InterpolationAnimatedNode::interpolate(value, 0, 1, 0, 100, "extend", right);
  };
  EXPECT_EQ(interpolate(0.5, "extend"), 50);
  EXPECT_EQ(interpolate(2, "extend"), 200);
  EXPECT_EQ(interpolate(2, "clamp"), 100);
  EXPECT_EQ(interpolate(2, "identity"), 2);
  EXPECT_EQ(interpolate(0.5, "bounce"), 50) << "an unknown name counts only outside the range";
  EXPECT_EQ(TakeError("Invalid extrapolation type"), 0);
  // Outside the range an unknown name is logged and the input comes back as it is, the same result
  // as for identity.
  EXPECT_EQ(interpolate(2, "bounce"), 2);
  EXPECT_EQ(TakeError("Invalid extrapolation type bouncefor right extrapolation"), 1);
  EXPECT_EQ(InterpolationAnimatedNode::interpolate(-1, 0, 1, 0, 100, "clamp", "clamp"), 0);
  // Ranges without width must not lead to a division by zero. An output range of 7 to 7 gives 7
  // for an input beyond its range, and an input above the single point 1 gives the output's end,
  // 9.
  EXPECT_EQ(InterpolationAnimatedNode::interpolate(5, 0, 1, 7, 7, "extend", "extend"), 7);
  EXPECT_EQ(InterpolationAnimatedNode::interpolate(5, 1, 1, 0, 9, "extend", "extend"), 9);

  // Through the graph, with three segments' worth of range.
  ValueNode(1, 1.5);
  Node(2, {{"type", "interpolation"},
           {"inputRange", engine::Value::List({0, 1, 2})},
           {"outputRange", engine::Value::List({0, 10, 30})},
           {"extrapolateLeft", "extend"},
           {"extrapolateRight", "extend"}});
  // Linking marks the child, so the next pass computes it although no value was set. The input 1.5
  // lies halfway through the second segment: 10 + 0.5 * 20 = 20.
  nodes->ConnectAnimatedNodes(1, 2);
  nodes->RunUpdates(0);
  EXPECT_EQ(Read(2), 20);

  // A text output range has no numbers to give: the update is a lost frame and the value stays.
  Node(3, {{"type", "interpolation"},
           {"inputRange", engine::Value::List({0, 1})},
           {"outputRange", engine::Value::List({"0deg", "90deg"})},
           {"extrapolateLeft", "extend"},
           {"extrapolateRight", "extend"}});
  nodes->ConnectAnimatedNodes(1, 3);
  nodes->RunUpdates(0);
  // The node has not been computed yet, so it still holds the NaN it was created with.
  EXPECT_TRUE(std::isnan(Read(3)));
  EXPECT_EQ(TakeError("frame lost as result of race condition"), 1);

  // A parent that is not a value node is refused, and the request fails.
  Node(4, {{"type", "style"}, {"style", engine::Value::Map()}});
  // Node 2 already has a parent, and the new one is also of the wrong kind. Both problems are
  // logged before the request fails.
  EXPECT_THAT(test::ErrorOf([&] { nodes->ConnectAnimatedNodes(4, 2); }), testing::HasSubstr("not a value node"));
  EXPECT_EQ(TakeError("Parent already attached"), 1);
  EXPECT_EQ(TakeError("Parent is of an invalid type"), 1);
}

TEST_F(AnimatedGraphTest, APassUpdatesEachNodeOnceAfterAllOfItsParents) {
  // 1 and 2 feed the sum 3, which feeds 4 through an interpolation; the marks come in the wrong order.
  ValueNode(1, 1);
  ValueNode(2, 2);
  Node(3, {{"type", "addition"}, {"input", engine::Value::List({1, 2})}});
  Node(4, {{"type", "interpolation"},
           {"inputRange", engine::Value::List({0, 10})},
           {"outputRange", engine::Value::List({0, 100})},
           {"extrapolateLeft", "extend"},
           {"extrapolateRight", "extend"}});
  nodes->ConnectAnimatedNodes(3, 4);
  nodes->ConnectAnimatedNodes(2, 3);
  nodes->ConnectAnimatedNodes(1, 3);
  int updates = 0;
  // The listener is called at each update of node 4, so its count shows whether a pass visits that
  // node more than once.
  nodes->StartListeningToAnimatedNodeValue(4, engine::New<AnimatedNodeValueListener>([&](double) { ++updates; }));
  nodes->RunUpdates(0);
  // The sum is 1 + 2 = 3, and the interpolation multiplies it by 10.
  EXPECT_EQ(Read(4), 30);
  EXPECT_EQ(updates, 1);

  nodes->SetAnimatedNodeValue(2, 4);
  nodes->SetAnimatedNodeValue(1, 3);
  nodes->SetAnimatedNodeValue(2, 5);  // marked twice
  // Marked nodes count as active even when no animation is running; otherwise a value that was set
  // would wait without a pass.
  EXPECT_TRUE(nodes->HasActiveAnimations());
  nodes->RunUpdates(0);
  EXPECT_EQ(Read(4), 80) << "the sum read both new parents";
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(nodes->HasActiveAnimations()) << "nothing is left for an idle frame";

  // A dropped node that is still a child goes on being updated through its parent.
  nodes->DropAnimatedNode(4);
  // Dropping removes the node from the lookup by tag but not from its parent's children. The
  // reference taken here keeps it reachable for the check: 0 + 5 is 5, which is interpolated to
  // 50.
  const engine::Ref<AnimatedNode> dropped = nodes->GetNodeById(3)->mChildren->front();
  nodes->SetAnimatedNodeValue(1, 0);
  nodes->RunUpdates(0);
  EXPECT_EQ(dynamic_cast<ValueAnimatedNode&>(*dropped).GetValue(), 50);
}

TEST_F(AnimatedGraphTest, ALinkMadeWhileAViewIsUpdatedCountsFromTheNextPass) {
  // 1 drives the view's opacity through 2 and the sum 3; the page links 3 to the interpolation 4 while 2 hands the
  // view its props, before 3 has been visited in that pass.
  ValueNode(1, 1);
  // The 1 under opacity is the tag of the node to read, not an opacity.
  Node(2, {{"type", "props"}, {"props", engine::Value::Map({{"opacity", 1}})}});
  Node(3, {{"type", "addition"}, {"input", engine::Value::List({1})}});
  Node(4, {{"type", "interpolation"},
           {"inputRange", engine::Value::List({0, 10})},
           {"outputRange", engine::Value::List({0, 100})},
           {"extrapolateLeft", "extend"},
           {"extrapolateRight", "extend"}});
  nodes->ConnectAnimatedNodes(1, 2);
  nodes->ConnectAnimatedNodes(1, 3);
  nodes->ConnectAnimatedNodeToView(2, MakeView(20));
  nodes->RunUpdates(0);

  // Called while node 2 updates the view. The pass has already counted the incoming links of the
  // nodes it reaches, and node 4 was not among them.
  recorder->duringUpdate = [&] { nodes->ConnectAnimatedNodes(3, 4); };
  nodes->SetAnimatedNodeValue(1, 2);
  nodes->RunUpdates(1);
  ASSERT_EQ(nodes->GetNodeById(3)->mChildren->size(), 1u);
  // If visiting node 3 lowered this count for a child it had not counted, the count would drop
  // below zero and upset the order of the next pass.
  EXPECT_EQ(nodes->GetNodeById(4)->mActiveIncomingNodes, 0) << "a child that was not in the pass keeps no count";

  nodes->SetAnimatedNodeValue(1, 3);
  nodes->RunUpdates(2);
  EXPECT_EQ(Read(3), 3);
  EXPECT_EQ(Read(4), 30) << "the interpolation is computed after the sum it reads";
  EXPECT_EQ(TakeError("Detected animation cycle or disconnected graph. "), 0);
}

TEST_F(AnimatedGraphTest, NodesThatACycleHeldBackUpdateAgainOnceTheCycleIsGone) {
  ValueNode(1, 0);
  Node(2, {{"type", "addition"}, {"input", engine::Value::List({1})}});
  Node(3, {{"type", "addition"}, {"input", engine::Value::List({2})}});
  nodes->ConnectAnimatedNodes(2, 3);
  nodes->ConnectAnimatedNodes(3, 2);
  for (int frame = 0; frame < 3; ++frame) {
    // Linking and unlinking leaves node 2 marked without node 1 as its parent. Nodes 1, 2 and 3
    // are then reached, but 2 and 3 wait for each other, so just one is visited. The error is
    // expected once, though the loop runs three such passes.
    nodes->SetAnimatedNodeValue(1, 7);
    nodes->ConnectAnimatedNodes(1, 2);
    nodes->DisconnectAnimatedNodes(1, 2);
    nodes->RunUpdates(frame);
  }
  EXPECT_TRUE(std::isnan(Read(3))) << "neither node of the cycle is updated";
  EXPECT_EQ(TakeError("Detected animation cycle or disconnected graph. "), 1) << "said once";
  EXPECT_EQ(TakeError("Looks like animated nodes graph has disconnected regions, there are 3 but toposort visited "
                      "only 1"),
            1);

  // Cutting the link marks its child again, so the next pass updates 2 and then 3 although no
  // value is set. Node 2 reads 7 from node 1 because its input is held by tag, independent of the
  // links.
  nodes->DisconnectAnimatedNodes(3, 2);
  nodes->RunUpdates(4);
  EXPECT_EQ(Read(2), 7);
  EXPECT_EQ(Read(3), 7);
  // A count left over from the passes with the cycle would hold these nodes back for good.
  for (const auto* node : {nodes->GetNodeById(2), nodes->GetNodeById(3)}) EXPECT_EQ(node->mActiveIncomingNodes, 0);
}

TEST_F(AnimatedGraphTest, AFrameDriverFollowsItsCurveAndEndsOnce) {
  ValueNode(1, 0, 5);
  nodes->StartAnimatingNode(7, 1, Frames({0, 0.5, 1}, 10), EndCallback(41));
  // Read without the offset, so the list below shows the curve alone.
  const auto& raw = dynamic_cast<ValueAnimatedNode&>(*nodes->GetNodeById(1));
  std::vector<double> seen;
  // The first pass sets the start time, whatever its number. At 60 frames a second, 17 and 34
  // milliseconds later are frames 1 and 2.
  for (int64_t time : {1000, 1017, 1034}) {
    nodes->RunUpdates(time);
    seen.push_back(raw.mValue);
  }
  EXPECT_THAT(seen, ElementsAre(0, 5, 10));
  EXPECT_EQ(Read(1), 15) << "the offset is not part of the curve";
  EXPECT_THAT(Ends(), ElementsAre("41 true")) << "reported in the pass that reached the last frame";
  EXPECT_EQ(nodes->AnimationCount(), 0u);
  nodes->RunUpdates(1051);
  EXPECT_EQ(Ends().size(), 1u);

  // Loops, endless or none, and frame lengths of other rates.
  struct Case {
    const char* what;
    engine::Value config;
    int32_t frameRate;
    std::vector<int64_t> times;
    // What the node holds, without its offset, after the pass at each of the times above.
    std::vector<double> values;
    bool finished;
  };
  // Elapsed time divided by the step length is rounded to the nearest frame, a half to the even
  // one. At 50, 10 / 20 = 0.5 gives frame 0, while 30 / 20 = 1.5 gives frame 2 and 0.5 * 8 = 4. At
  // 30, 17 / 33 is just over a half and gives frame 1. A new loop takes the time of its first pass
  // as its start: after the pass at 40, the one at 57 is 17 milliseconds in.
  const Case cases[] = {
      {"two loops start again from the first start",
       Frames({0, 0.5, 1}, 10, 2),
       60,
       {0, 17, 34, 40, 57, 74},
       {0, 5, 10, 0, 5, 10},
       true},
      {"iterations 2.5 count as one", Frames({0, 1}, 4, 2.5), 60, {0, 17}, {0, 4}, true},
      {"endless", Frames({0, 1}, 4, -1), 60, {0, 17, 20, 37}, {0, 4, 0, 4}, false},
      {"none at all", Frames({0, 1}, 4, 0), 60, {0}, {0}, true},
      {"at 50 a step lasts 20 ms", Frames({0, 0.25, 0.5, 1}, 8), 50, {0, 10, 30}, {0, 0, 4}, false},
      {"a rate of 0 keeps 60", Frames({0, 0.5, 1}, 8), 0, {0, 17}, {0, 4}, false},
      {"at 30 a step lasts 33 ms", Frames({0, 0.5, 1}, 8), 30, {0, 17, 33}, {0, 4, 4}, false},
  };
  int32_t id = 100;
  for (const Case& c : cases) {
    ValueNode(id, 0);
    // The rate belongs to the manager and stays for later animations, so each case sets its own.
    nodes->SetFrameRate(c.frameRate);
    // Callbacks of earlier cases remain in the list; the count before the start lets a case check
    // its own alone.
    const size_t ends = Ends().size();
    nodes->StartAnimatingNode(id, id, c.config, EndCallback(id));
    std::vector<double> values;
    for (int64_t time : c.times) {
      nodes->RunUpdates(time);
      values.push_back(dynamic_cast<ValueAnimatedNode&>(*nodes->GetNodeById(id)).mValue);
    }
    EXPECT_EQ(values, c.values) << c.what;
    EXPECT_EQ(Ends().size(), ends + (c.finished ? 1 : 0)) << c.what;
    if (c.finished) {
      EXPECT_EQ(Ends().back(), std::to_string(id) + " true") << c.what;
    }
    // Ends the cases that are still running; otherwise they would go on in the passes of the next
    // case and add callbacks there.
    nodes->StopAnimation(id);
    ++id;
  }

  // A clock that goes back only logs.
  ValueNode(200, 0);
  nodes->StartAnimatingNode(200, 200, Frames({0, 0.5, 1}, 10), nullptr);
  nodes->RunUpdates(500);
  nodes->RunUpdates(480);
  EXPECT_EQ(TakeError("Calculated frame index should never be lower than 0"), 1);
  // The start time is still 500, so this is 17 milliseconds in: the pass with the earlier time did
  // not restart the curve.
  nodes->RunUpdates(517);
  EXPECT_EQ(Read(200), 5);
}

TEST_F(AnimatedGraphTest, AnAnimationWithoutAListOfFramesEndsAloneAndTheOthersGoOn) {
  ValueNode(1, 0);
  ValueNode(2, 0);
  // The key exists, so the start succeeds, and the wrong kind of value is found only when the
  // driver first runs. The animation then ends as unfinished in that pass, and node 2's goes on.
  nodes->StartAnimatingNode(1, 1, engine::Value::Map({{"type", "frames"}, {"frames", 3}, {"toValue", 3}}),
                            EndCallback(11));
  nodes->StartAnimatingNode(2, 2, Frames({0, 0.5, 1}, 10), EndCallback(12));
  nodes->RunUpdates(0);
  EXPECT_THAT(Ends(), ElementsAre("11 false"));
  EXPECT_EQ(TakeError("Animation 1 cannot run and ends"), 1);
  nodes->RunUpdates(17);
  EXPECT_EQ(Read(2), 5);

  // A config without the key is refused at the start by an exception. An unknown type below is
  // only logged.
  EXPECT_THAT(test::ErrorOf([&] {
                nodes->StartAnimatingNode(3, 1, engine::Value::Map({{"type", "frames"}}), nullptr);
              }),
              testing::HasSubstr("frames"));
  nodes->StartAnimatingNode(4, 1, engine::Value::Map({{"type", "wiggle"}}), nullptr);
  EXPECT_EQ(TakeError("startAnimatingNode: Unsupported animation type [1]: wiggle"), 1);
}

TEST_F(AnimatedGraphTest, SettingAValueStopsItsAnimationAndARestartKeepsTheFirstCallback) {
  ValueNode(1, 0);
  nodes->StartAnimatingNode(5, 1, Frames({0, 0.5, 1}, 10), EndCallback(51));
  nodes->RunUpdates(0);
  nodes->RunUpdates(17);
  // The same id on the same node takes the new curve but keeps callback 51, so callback 52 is not
  // called. The pass at 100 becomes the new start, and the one at 117 gives 5 + 0.5 * 15 = 12.5.
  nodes->StartAnimatingNode(5, 1, Frames({0, 0.5, 1}, 20), EndCallback(52));
  nodes->RunUpdates(100);
  EXPECT_EQ(Read(1), 5) << "starts again from the current value";
  nodes->RunUpdates(117);
  EXPECT_EQ(Read(1), 12.5);
  nodes->RunUpdates(134);
  EXPECT_THAT(Ends(), ElementsAre("51 true"));

  nodes->StartAnimatingNode(6, 1, Frames({0, 0.5, 1}, 10), EndCallback(61));
  // The running animation would overwrite the new value in the next pass, so it is stopped at
  // once, and its callback comes before any further pass.
  nodes->SetAnimatedNodeValue(1, 3);
  EXPECT_THAT(Ends(), ElementsAre("51 true", "61 false"));
  EXPECT_EQ(Read(1), 3);
  EXPECT_EQ(nodes->AnimationCount(), 0u);
}

TEST_F(AnimatedGraphTest, EndCallbacksThatChangeTheGraphAreEachCalledOnce) {
  for (int32_t tag = 1; tag <= 4; ++tag) {
    ValueNode(tag, 0);
    // Each curve has two frames, so the four animations reach their end together in the second
    // pass, and their callbacks run one after another within it.
    nodes->StartAnimatingNode(tag, tag, Frames({0, 1}, tag), EndCallback(tag));
  }
  // As the page might: the first end restarts its own id and stops the next, the third drops a node that still
  // animates and the fourth closes the page.
  host->onCallback = [&](int32_t id, const ValueList&) {
    // The handler changes the set of animations while the pass is still working through its ends.
    // Animation 2 had also reached its last frame but is stopped first, so it reports false, and
    // it must not report true afterwards.
    if (id == 1) {
      nodes->StartAnimatingNode(1, 1, Frames({0, 1}, 9), EndCallback(101));
      nodes->StopAnimation(2);
    }
    if (id == 3) nodes->DropAnimatedNode(4);
    if (id == 4) nodes->Destroy();
  };
  nodes->RunUpdates(0);
  nodes->RunUpdates(17);
  // Node 4 is dropped by the third callback, yet its animation still reports its end. Callback 101
  // is missing because the fourth callback destroyed the graph before the restarted animation
  // could run out.
  EXPECT_THAT(Ends(), ElementsAre("1 true", "2 false", "3 true", "4 true"));
  EXPECT_EQ(nodes->AnimationCount(), 0u) << "the restarted animation went with the graph";
  nodes->RunUpdates(34);
  EXPECT_EQ(Ends().size(), 4u);
}

TEST_F(AnimatedGraphTest, APropsNodeHandsItsViewTheCollectedPropsAndRestoresTheirDefaults) {
  MakeView(2);
  // Creating the view already went through the manager, so those records are cleared first.
  recorder->seen.clear();
  recorder->keys.clear();
  ValueNode(10, 0.5);
  ValueNode(11, 2);
  // Fixed and animated entries keep their order in the list, which decides how the transform is
  // put together.
  Node(12, {{"type", "transform"},
            {"transforms", engine::Value::List(
                               {engine::Value::Map({{"property", "rotate"}, {"type", "static"}, {"value", 1}}),
                                engine::Value::Map({{"property", "scale"}, {"type", "animated"}, {"nodeTag", 11}})})}});
  // The values name nodes by tag. Tag 99 names none: that entry is skipped and logged, and the
  // rest of the style is still collected.
  Node(13, {{"type", "style"}, {"style", engine::Value::Map({{"transform", 12}, {"missing", 99}})}});
  Node(14, {{"type", "props"}, {"props", engine::Value::Map({{"style", 13}, {"opacity", 10}})}});
  nodes->ConnectAnimatedNodes(11, 12);
  nodes->ConnectAnimatedNodes(12, 13);
  nodes->ConnectAnimatedNodes(13, 14);
  nodes->ConnectAnimatedNodes(10, 14);
  nodes->RestoreDefaultValues(14);  // not connected yet: nothing
  EXPECT_TRUE(recorder->seen.empty());
  nodes->ConnectAnimatedNodeToView(14, 2);
  EXPECT_THAT(test::ErrorOf([&] { nodes->ConnectAnimatedNodeToView(14, 2); }),
              testing::HasSubstr("Animated node 14 is already attached to a view: 2"));
  nodes->RunUpdates(0);
  // One pass hands over two maps because the view is updated after each entry that is collected:
  // first the transform from the style, then the same map with the opacity added.
  EXPECT_THAT(recorder->seen, ElementsAre(R"({"transform":[{"rotate":1.0},{"scale":2.0}]})",
                                          R"({"transform":[{"rotate":1.0},{"scale":2.0}],"opacity":0.5})"));
  EXPECT_EQ(Logged("Mapped property node does not exists"), 1);
  // The view took both; a rotation of 1 radian is stored negated in degrees.
  const auto& view = dynamic_cast<SimpleBaseView&>(*ui->GetViewFromViewTag(2));
  EXPECT_EQ(view.GetTransformInfo()->Scale.x, 2);
  EXPECT_NEAR(view.GetTransformInfo()->Rotate.z, -57.2958f, 1e-3);
  for (const auto& keys : recorder->keys) {
    EXPECT_THAT(keys, testing::Not(testing::Contains("textGenerationSettings")));
  }

  recorder->seen.clear();
  // Sends null for each key the node has set, which asks the view for its default. Before the node
  // was connected, the same call did nothing.
  nodes->RestoreDefaultValues(14);
  EXPECT_THAT(recorder->seen, ElementsAre(R"({"transform":null,"opacity":null})"));

  // The view's tag has to be the one the node is connected to, so a request for another view
  // cannot undo the present connection.
  EXPECT_THAT(test::ErrorOf([&] { nodes->DisconnectAnimatedNodeFromView(14, 3); }),
              testing::HasSubstr("not been connected with the given animated node: 3 but is connected to view 2"));
  nodes->DisconnectAnimatedNodeFromView(14, 2);
  recorder->seen.clear();
  // Node 10 is still a parent of the props node, so the pass does reach it; without a view it has
  // nowhere to hand its values.
  nodes->SetAnimatedNodeValue(10, 1);
  nodes->RunUpdates(17);
  EXPECT_TRUE(recorder->seen.empty()) << "a disconnected node updates no view";

  nodes->ConnectAnimatedNodeToView(10, 2);
  EXPECT_EQ(TakeError("connectAnimatedNodeToView: Animated node connected to view [2] should be of type "
                      "PropsAnimatedNode"),
            1);
  nodes->ConnectAnimatedNodeToView(14, 77);
  EXPECT_EQ(TakeError("connectAnimatedNodeToView: Animated node could not be connected to View "), 1);
}

TEST_F(AnimatedGraphTest, ATrackingNodeRetargetsItsAnimationToTheValueItFollows) {
  ValueNode(1, 0);   // animated
  ValueNode(2, 10);  // followed
  // Here toValue and value are tags: node 2 is followed and node 1 is animated. The target inside
  // the config is replaced by the followed node's value, so the 0 given there has no effect.
  Node(3, {{"type", "tracking"},
           {"animationId", 9},
           {"toValue", 2},
           {"value", 1},
           {"animationConfig", Frames({0, 0.5, 1}, 0)}});
  nodes->ConnectAnimatedNodes(2, 3);
  // Animations advance before nodes are updated, so the one that the tracking node starts in this
  // pass takes its first step in the next.
  nodes->RunUpdates(0);
  EXPECT_EQ(nodes->AnimationCount(), 1u);
  nodes->RunUpdates(17);
  EXPECT_EQ(Read(1), 0) << "its first step starts the curve";
  nodes->RunUpdates(34);
  EXPECT_EQ(Read(1), 5);
  nodes->SetAnimatedNodeValue(2, 20);
  // The old curve still takes its last step here and brings node 1 to 10; then the tracking node
  // starts animation 9 again towards 20. The pass at 68 is its start, and the one at 85 gives 10 +
  // 0.5 * 10 = 15.
  nodes->RunUpdates(51);
  nodes->RunUpdates(68);
  nodes->RunUpdates(85);
  EXPECT_EQ(Read(1), 15) << "the new curve starts from where the old one had come";
  nodes->RunUpdates(102);
  EXPECT_EQ(Read(1), 20);
  EXPECT_EQ(nodes->AnimationCount(), 0u);
  EXPECT_TRUE(Ends().empty()) << "a tracked animation has no end callback";
}

}  // namespace
}  // namespace reacthost
