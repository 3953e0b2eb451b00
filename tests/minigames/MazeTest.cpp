#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "framework/tween/TweenHelper.h"
#include "minigames/Maze.h"
#include "support/ClientTest.h"

namespace minigames {
namespace {

using testing::ElementsAre;
using testing::Pair;

class MazeTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    board = engine::SceneObject::Create("Board");
    layout = board->AddComponent<MigongPingTaiPositionSet>();
    layout->gridOffset = {16, 18};
    layout->pingtai_template = Template("pingtai");
    layout->pingtai_template->AddComponent<MiGongPingTai>();
    layout->qiao_template = Template("qiao");
    layout->qiao_template->AddComponent<MiGongQiao>();
    layout->yun_template = Template("yun");
    layout->yun_template->AddComponent<MiGongYun>();
    layout->yun_root = engine::SceneObject::Create("Clouds", board->GetTransform());
  }

  void TearDown() override {
    for (auto& made : templates) engine::DestroyImmediate(made);
    ClientTest::TearDown();
  }

  engine::Handle<engine::SceneObject> Template(const char* name) {
    templates.push_back(engine::SceneObject::CreateTemplate(name));
    return templates.back();
  }

  /// The bridges under `parent`, in the order made, with their turns.
  static std::vector<std::pair<std::string, int>> Bridges(const engine::Transform& parent) {
    std::vector<std::pair<std::string, int>> bridges;
    for (const auto& child : parent.Children()) {
      if (!child->GetComponent<MiGongQiao>()) continue;
      const float turn = child->LocalEulerAngles().y;
      bridges.emplace_back(child->GetSceneObject().name, static_cast<int>(std::lround(turn + 360)) % 360);
    }
    return bridges;
  }

  engine::Handle<engine::SceneObject> board;
  engine::Handle<MigongPingTaiPositionSet> layout;
  std::vector<engine::Handle<engine::SceneObject>> templates;
};

TEST_F(MazeTest, ATwoByTwoGridGetsFiveBridgesOncePerPair) {
  layout->gridIndexSize = {2, 2};
  layout->SetPosition();
  layout->SetQiaoPosition();
  const auto expected =
      ElementsAre(Pair("map_qiao_0_0_0_1", 180), Pair("map_qiao_0_0_1_0", 240), Pair("map_qiao_0_1_1_1", 240),
                  Pair("map_qiao_0_1_1_0", 300), Pair("map_qiao_1_0_1_1", 180));
  EXPECT_THAT(Bridges(board->GetTransform()), expected);
  EXPECT_TRUE(board->GetTransform().Find("map_scene_1_1"));
  EXPECT_TRUE(layout->yun_root->GetTransform().Find("yun_1_1"));
  const engine::Vector3 bridge = board->GetTransform().Find("map_qiao_0_0_0_1")->LocalPosition();
  EXPECT_TRUE(engine::Approximately(bridge, {0, 0, 8})) << "platform (0, 0) plus the offset of neighbour 1";
  layout->SetQiaoPosition();
  EXPECT_THAT(Bridges(board->GetTransform()), expected) << "every centre is already marked";

  // The bridges share the platforms' parent: clearing them leaves the platforms.
  layout->ClearQiao();
  EXPECT_TRUE(Bridges(board->GetTransform()).empty());
  EXPECT_TRUE(board->GetTransform().Find("map_scene_0_0"));
  EXPECT_TRUE(board->GetTransform().Find("map_scene_1_1"));
  layout->SetQiaoPosition();
  EXPECT_EQ(Bridges(board->GetTransform()).size(), 5u) << "laid again after a clear";
}

TEST_F(MazeTest, AOneByOneGridHasNoBridge) {
  layout->qiao_root = engine::SceneObject::Create("Bridges", board->GetTransform());
  layout->SetPosition();
  layout->SetQiaoPosition();
  EXPECT_TRUE(Bridges(layout->qiao_root->GetTransform()).empty());
  EXPECT_EQ(layout->yun_root->GetTransform().ChildCount(), 1);
}

TEST_F(MazeTest, PiecesRiseSlideAndDriftThroughTheRegistry) {
  // The registry reads the board, and the pieces their places, when they wake.
  engine::SceneObject& maze = engine::SceneObject::Create("Maze");
  maze.SetActive(false);
  auto& live = maze.AddComponent<PingTaiQiaoManager>();
  board->GetTransform().SetParent(maze.GetTransform());
  layout->gridIndexSize = {2, 1};
  layout->SetPosition();
  layout->qiao_root = engine::SceneObject::Create("Bridges", board->GetTransform());
  layout->SetQiaoPosition();
  maze.SetActive(true);
  EXPECT_FALSE(live.FindPingTai("map_scene_9_9"));
  ASSERT_TRUE(live.FindPingTai("map_scene_1_0"));
  ASSERT_TRUE(live.FindQiao("map_qiao_0_0_1_0"));
  ASSERT_TRUE(live.FindYun("yun_1_0"));

  live.ResetAll(-4, -6, 0, 0.5f, 0.5f);
  MiGongPingTai& platform = *live.FindPingTai("map_scene_1_0");
  EXPECT_FLOAT_EQ(platform.GetTransform().Position().y, -6);
  int finished = 0;
  platform.Play([&finished] { ++finished; });
  live.FindQiao("map_qiao_0_0_1_0")->Play(live.FindPingTaiObject("map_scene_0_0"), [&finished] { ++finished; });
  const engine::Vector3 centre = live.FindPingTaiObject("map_scene_0_0")->GetTransform().Position();
  EXPECT_TRUE(engine::Approximately(live.FindQiaoObject("map_qiao_0_0_1_0")->GetTransform().Position(),
                                    {centre.x, 0, centre.z}))
      << "the bridge starts from the centre platform";
  // The framework's tweens advance with the script host's frame.
  for (int i = 0; i < 30; ++i) {
    Step();
    pz::framework::TweenHelper::Inst().Update();
  }
  EXPECT_EQ(finished, 2);
  EXPECT_NEAR(platform.GetTransform().Position().y, 0, 1e-4f);

  MiGongYun& cloud = *live.FindYun("yun_1_0");
  const engine::Vector3 start = cloud.GetTransform().Position();
  cloud.StartMove(centre, false);
  StepSeconds(5.2);
  EXPECT_NEAR(engine::Distance(engine::Vector2{start.x, start.z},
                               engine::Vector2{cloud.GetTransform().Position().x, cloud.GetTransform().Position().z}),
              75, 1.5f);
  MiGongYun& above = *live.FindYun("yun_0_0");
  above.StartMove(above.GetTransform().Position(), false);
  EXPECT_FLOAT_EQ(above.GetTransform().Position().y, 100) << "right above the centre it leaves straight up";
}

}  // namespace
}  // namespace minigames
