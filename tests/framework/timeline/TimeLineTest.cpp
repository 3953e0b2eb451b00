/*
 * Checks a timeline that is loaded from JSON text, keeps its nodes by frame number and plays them
 * as engine time passes. Two small classes are registered for it: a node that records its runs,
 * and a class that is no node and must be turned away. Once started, the timeline is driven by
 * pairs of an engine step and an Update, and each Update advances it by at most one frame.
 */
#include "framework/timeline/TimeLine.h"

#include <gmock/gmock.h>

#include "engine/reflect/Class.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

/// Counts its runs under its frame number.
class CountingNode : public FrameNode {
 public:
  static void Reflect(engine::Class<CountingNode>& /*type*/) {}
  void Run() override { Ran().push_back(Frame()); }
  // The timeline creates its nodes itself, so the runs are gathered in one static list that the
  // test can read without holding a node. It outlives a test, which is why SetUp empties it.
  static std::vector<int>& Ran() {
    static std::vector<int> ran;
    return ran;
  }
};

class NotANode : public engine::Object {
 public:
  static void Reflect(engine::Class<NotANode>& /*type*/) {}
};

class TimeLineTest : public test::ClientTest {
 protected:
  void SetUp() override {
    RegisterOnce([] {
      engine::Register<CountingNode, FrameNode>("TimeLineTest.CountingNode");
      engine::Register<NotANode>("TimeLineTest.NotANode");
    });
    ClientTest::SetUp();
    CountingNode::Ran().clear();
  }

  static std::string File(std::string nodes, std::string global = "GolbalFrame") {
    return R"({"PerFrameTime":"0.05","mGolbalScriptName":")" + global + R"(","Nodes":[)" + nodes + "]}";
  }
  // Numbers are written as quoted strings, and the loader converts them: the layer "2" is read
  // back as 2.
  static std::string Node(int frame, std::string script) {
    return R"({"layer":"2","frame":")" + std::to_string(frame) + R"(","scriptName":")" + script +
           R"(","scriptPath":"x"})";
  }
};

TEST_F(TimeLineTest, PlaysFromFrameOneToThirtyPastTheLastNodeAtMostOneFrameAnEngineFrame) {
  const auto timeline = engine::New<TimeLine>();
  timeline->LoadFromJson(File(Node(0, "CountingNode") + "," + Node(3, "AddPlane") + "," + Node(10, "CountingNode") +
                              "," + Node(10, "Counting") + "," + Node(5, "NoSuchNode")));
  // The last node is at frame 10, and 10 + 30 is 40. The node at frame 5 names a class that does
  // not exist and gets no entry.
  EXPECT_EQ(timeline->maxFrame, 40);
  EXPECT_FLOAT_EQ(timeline->PerframeTime, 0.05f);
  ASSERT_EQ(timeline->frames.size(), 3u) << "frames 0, 3 and 10; the later node of frame 10 replaces the first";
  EXPECT_EQ(timeline->frames.at(10)->Layer(), 2);

  timeline->Start();
  Step(1, 0.2);
  timeline->Update();
  EXPECT_EQ(timeline->FrameCursor(), 1) << "one frame however long the engine frame";
  for (int frame = 0; frame < 100; ++frame) {
    // A step of 0.06 exceeds the period of 0.05, so each update plays one frame. The 39 that
    // remain fit easily into a hundred rounds, and the timeline stops itself at 40.
    Step(1, 0.06);
    timeline->Update();
  }
  EXPECT_EQ(timeline->FrameCursor(), 40);
  EXPECT_FALSE(timeline->startTimeLine);
  EXPECT_EQ(Logged(" GolbalFrame "), 40);
  EXPECT_EQ(Logged(" Hello Time line"), 1);
  EXPECT_THAT(CountingNode::Ran(), testing::ElementsAre(10)) << "frame 0 never runs";

  // A period not yet passed plays nothing.
  const auto slow = engine::New<TimeLine>();
  slow->LoadFromJson(File("", ""));
  slow->Start();
  // 0.04 is short of the period, but it is kept: the next 0.02 brings the sum to 0.06, and frame 1
  // plays.
  Step(1, 0.04);
  slow->Update();
  EXPECT_EQ(slow->FrameCursor(), 0) << "the period must have passed";
  Step(1, 0.02);
  slow->Update();
  EXPECT_EQ(slow->FrameCursor(), 1);
  slow->Pause();
  Step(1, 1);
  slow->Update();
  EXPECT_EQ(slow->FrameCursor(), 1);
}

TEST_F(TimeLineTest, AClassThatIsNoFrameNodeIsLoggedAndLeftOut) {
  const auto timeline = engine::New<TimeLine>();
  // The class is named both as the global script and as a node, so it is refused twice, and
  // neither place holds an object.
  timeline->LoadFromJson(File(Node(2, "NotANode"), "NotANode"));
  EXPECT_EQ(TakeError("TimeLineTest.NotANode 不是继承自 FrameNode"), 2);
  EXPECT_FALSE(timeline->mMainNode);
  EXPECT_TRUE(timeline->frames.empty());
}

}  // namespace
}  // namespace pz::framework
