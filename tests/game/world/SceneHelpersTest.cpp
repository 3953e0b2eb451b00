/*
 * Checks small scene helpers, among them room labels, guide points, looping scenery, a minimap
 * grid, followers and a template pool. Each test builds the objects a helper expects, adds the
 * helper and compares transforms, names or active flags. Helpers that read their fields on wake
 * are added to an inactive object and switched on afterwards, while the others are set up directly
 * and given a frame. Expected positions are plain arithmetic on the inputs, so a changed input
 * needs its expectation worked out again.
 */
#include "game/world/SceneHelpers.h"

#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "support/ClientTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class SceneHelpers : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    Boot();
  }
};

TEST_F(SceneHelpers, ARoomTakesItsNumberFromItsParentsNameAndItsLabelFromItsType) {
  struct Case {
    const char* parent;
    int type, index;
    const char* label;
  };
  // The index is the number inside the parentheses of the parent's name. Without parentheses, with
  // text such as "Clone" in them, or with an opening one left unclosed, it falls back to 0. A type
  // with no label of its own, here 9, gives an empty text.
  for (const Case& c : {Case{"Room (12)", 2, 12, "药王"}, Case{"Room", 0, 0, "客栈"}, Case{"Room(Clone)", 3, 0, "医馆"},
                        Case{"Room (", 1, 0, "暗哨"}, Case{"Room (7)", 9, 7, ""}}) {
    SceneObject& parent = SceneObject::Create(c.parent);
    SceneObject& room = SceneObject::Create("Stop", parent.GetTransform());
    SceneObject::Create("Label", room.GetTransform()).AddComponent<engine::Text>();
    SceneObject& stop = SceneObject::Create("Point");
    auto& point = stop.AddComponent<vesk::StopPoint>();
    auto& component = room.AddComponent<vesk::StopRoom>();
    // Type and point are set after the component is added, so the label and index are checked only
    // after a frame has run.
    component.type = static_cast<vesk::RoomType>(c.type);
    component.point = point;
    Step();
    EXPECT_EQ(component.roomIndex, c.index) << c.parent;
    EXPECT_EQ(component.showText->GetText(), c.label) << c.parent;
    // The link runs both ways: the room is given its point, and the point learns its room.
    EXPECT_EQ(point.mRoom.Get(), &component);
    // Removed at once so that the next case starts without this case's objects, whose names
    // repeat.
    engine::DestroyImmediate(engine::Handle<engine::Object>(parent));
    engine::DestroyImmediate(engine::Handle<engine::Object>(stop));
  }
}

TEST_F(SceneHelpers, AGuidesPointsSettleBackAndAnIndexPastTheEndGivesTheFirst) {
  SceneObject& guide = SceneObject::Create("Guide");
  // Each child's z equals its index, which makes the points easy to tell apart and shows that Init
  // shifts x alone.
  for (int i = 0; i < 5; ++i) {
    SceneObject::Create("P" + std::to_string(i), guide.GetTransform())
        .GetTransform()
        .SetLocalPosition({0, 0, static_cast<float>(i)});
  }
  auto& tianji = guide.AddComponent<vesk::SceneGuide_Tianji>();
  EXPECT_THAT(LuaError("engine.SceneObject.Find('Guide'):GetComponent('SceneGuide_Tianji'):GetPoint(0)"),
              testing::HasSubstr("GetPoint"))
      << "no points before Init";
  tianji.useFixPoint = false;
  // Init collects the children and shifts them sideways, by -0.5 for P4 and -0.3 for P1. They
  // later glide back to x = 0.
  tianji.Init();
  EXPECT_EQ(tianji.points[4]->LocalPosition(), (Vector3{-0.5f, 0, 4}));
  EXPECT_EQ(tianji.points[1]->LocalPosition(), (Vector3{-0.3f, 0, 1}));
  StepSeconds(3.9);
  EXPECT_EQ(tianji.points[4]->LocalPosition().x, -0.5f) << "they wait four seconds";
  // 3.9 + 3.3 = 7.2 s in all: the four-second wait and the glide are both over, and the points sit
  // exactly on their original places.
  StepSeconds(3.3);
  EXPECT_FALSE(tianji.moveStart);
  EXPECT_EQ(tianji.points[4]->LocalPosition(), (Vector3{0, 0, 4}));
  Lua("guide = engine.SceneObject.Find('Guide'):GetComponent('SceneGuide_Tianji')");
  // Five points give the valid indices 0 to 4. Going past the end, as 7 does, falls back to the
  // first point, whereas a negative index raises an error.
  EXPECT_EQ(Lua<std::string>("return guide:GetPoint(7).name"), "P0");
  EXPECT_EQ(Lua<std::string>("return guide:GetPoint(4).name"), "P4");
  EXPECT_THAT(LuaError("guide:GetPoint(-1)"), testing::HasSubstr("GetPoint"));
}

TEST_F(SceneHelpers, EndlessSceneryMovesAPieceAheadAtEachHalfLengthOnlyWithThreePieces) {
  SceneObject& runner = SceneObject::Create("Runner");
  std::vector<engine::Handle<engine::Transform>> pieces;
  for (int i = 0; i < 4; ++i) {
    SceneObject& piece = SceneObject::Create("Piece" + std::to_string(i));
    // Pieces stand 80 apart, so half a length is 40 and the runner at 41 has just passed the first
    // threshold.
    piece.GetTransform().SetPosition({80.0f * static_cast<float>(i), 0, 0});
    pieces.emplace_back(piece.GetTransform());
  }
  auto& scenery = SceneObject::Create("Scenery").AddComponent<vesk::LoopScene>();
  scenery.isUse = true;
  scenery.target = runner.GetTransform();
  // Lists of two and four pieces must leave both the index and the positions alone, since the run
  // with three pieces below starts from the same objects.
  for (const size_t count : {2u, 4u}) {
    scenery.loopItem.assign(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(count));
    runner.GetTransform().SetPosition({41, 0, 0});
    Step();
    EXPECT_EQ(scenery.index, 1) << count;
  }
  scenery.loopItem.assign(pieces.begin(), pieces.begin() + 3);
  Step();
  EXPECT_EQ(scenery.index, 2);
  // Piece 0 jumps three lengths ahead, from 0 to 3 * 80 = 240, and goes to the back of the list.
  // The order of loopItem thus stays the order along the road.
  EXPECT_EQ(pieces[0]->Position().x, 240);
  EXPECT_EQ(scenery.loopItem.back().Get(), pieces[0].Get());
  // The threshold grows with the index: 1 * 40 was passed at x = 41, but 2 * 40 = 80 was not, so
  // another frame changes nothing.
  Step();
  EXPECT_EQ(scenery.index, 2) << "the next piece moves at x = 80";
}

TEST_F(SceneHelpers, TheMinimapGridIsLaidOutRowByRowAndCleared) {
  SceneObject& map = SceneObject::Create("Map");
  SceneObject& cell = SceneObject::Create("cell", map.GetTransform());
  cell.GetTransform().SetLocalScale({2, 2, 1});
  auto& creator = map.AddComponent<vesk::UIMinimapCreater>();
  creator.grid_prefab = cell;
  creator.map_size = {3, 2};
  creator.grid_size = {10, 20};
  creator.h_grid_offset = {1, 0};
  creator.CreateGrid();
  std::vector<std::string> names;
  for (const auto& child : map.GetTransform().Children()) names.push_back(child->GetSceneObject().name);
  // Names read grid_column_row, with the column running fastest. The template stays in front as
  // the first child.
  EXPECT_THAT(names,
              testing::ElementsAre("cell", "grid_0_0", "grid_1_0", "grid_2_0", "grid_0_1", "grid_1_1", "grid_2_1"));
  // Column 2 at a width of 10, plus the offset of 1, gives x = 21. Row 1 at a height of 20 gives y
  // = 20.
  EXPECT_EQ(map.GetTransform().Find("grid_2_1")->LocalPosition(), (Vector3{21, 20, 0}));
  EXPECT_EQ(map.GetTransform().Find("grid_2_1")->LocalScale(), (Vector3{2, 2, 1}));
  // Clear takes effect without a frame in between and spares the template, the one child left.
  creator.Clear();
  EXPECT_EQ(map.GetTransform().ChildCount(), 1);
}

TEST_F(SceneHelpers, TheSceneRootRegistersTheRigBelowItAndShowsTheRootWhileEnabled) {
  SceneObject& holder = SceneObject::Create("Holder");
  SceneObject& rig = SceneObject::Create("Rig", holder.GetTransform());
  SceneObject& eye = SceneObject::Create("Camera3D", rig.GetTransform());
  rig.SetActive(false);
  rig.AddComponent<vesk::CameraController>().Camera_3D = eye.AddComponent<engine::Camera>();
  rig.SetActive(true);
  SceneObject& root = SceneObject::Create("Root");
  root.SetActive(false);
  // Switched off before the controller is added, so that enabling it finds scene_root and target
  // already set. The rig below goes off and on with it.
  holder.SetActive(false);
  auto& controller = holder.AddComponent<vesk::SceneRootController>();
  controller.scene_root = root;
  controller.target = {1, 2, 3};
  holder.SetActive(true);
  EXPECT_EQ(vesk::CameraController::Inst().Get(), rig.GetComponent<vesk::CameraController>().Get());
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_EQ(root.GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
  // Disabling mirrors enabling: the root is hidden again but not destroyed.
  holder.SetActive(false);
  EXPECT_FALSE(root.ActiveSelf());
}

TEST_F(SceneHelpers, AFollowerTakesTheBonesLockedAxesAndItsParentsOthers) {
  SceneObject& parent = SceneObject::Create("Parent");
  parent.GetTransform().SetPosition({1, 1, 1});
  SceneObject& bone = SceneObject::Create("Bone");
  bone.GetTransform().SetPosition({5, 6, 7});
  auto& follower = SceneObject::Create("Hat", parent.GetTransform()).AddComponent<vesk::FollowBone>();
  follower.target = bone.GetTransform();
  follower.Lock_Y = true;
  follower.offset = {0, 0.5f, 0};
  Step();
  // Y is locked to the bone, 6 plus the offset of 0.5, while x and z stay at the parent's 1.
  EXPECT_EQ(follower.GetTransform().Position(), (Vector3{1, 6.5f, 1}));
}

TEST_F(SceneHelpers, AFacingObjectStandsAtItsTargetAndTurnsToTheCamera) {
  SceneObject& eye = SceneObject::Create("Eye");
  eye.GetTransform().SetPosition({10, 2, 0});
  auto& camera = eye.AddComponent<engine::Camera>();
  SceneObject& mark = SceneObject::Create("Mark");
  mark.GetTransform().SetPosition({2, 2, 0});
  SceneObject& sign = SceneObject::Create("Sign");
  sign.SetActive(false);
  auto& facing = sign.AddComponent<vesk::Follow3D>();
  facing.Target = mark.GetTransform();
  facing.m_camera = camera;
  sign.SetActive(true);
  EXPECT_EQ(sign.GetTransform().Position(), (Vector3{2, 2, 0})) << "placed on wake";
  Step();
  EXPECT_TRUE(engine::Approximately(sign.GetTransform().Forward(), {1, 0, 0})) << "towards the camera, east";
  // Moving the camera and not the mark changes the facing: from (2, 2, 0) to (2, 2, -10) the
  // direction is -z. Sharing a height of 2 keeps the expected vectors level.
  eye.GetTransform().SetPosition({2, 2, -10});
  Step();
  EXPECT_TRUE(engine::Approximately(sign.GetTransform().Forward(), {0, 0, -1}));
}

TEST_F(SceneHelpers, APositionHolderShowsAndSetsInWorldOrLocalSpace) {
  SceneObject& parent = SceneObject::Create("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  // A quarter turn about y takes local +z to world +x and local +x to world -z. That is why local
  // (0, 0, 2) shows as world (12, 0, 0), and local (1, 0, 0) below as world (10, 0, -1).
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  SceneObject& child = SceneObject::Create("Child", parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 0, 2});
  auto& holder = child.AddComponent<vesk::WorldAndLocalSet>();
  EXPECT_TRUE(engine::Approximately(holder.showPosition, {12, 0, 0})) << "world by default, from wake on";
  EXPECT_NEAR(holder.showRotation.y, 90, 1e-3f);
  holder.mode = vesk::PositionMode::LocalPosition;
  Step();
  EXPECT_TRUE(engine::Approximately(holder.showPosition, {0, 0, 2}));
  EXPECT_NEAR(holder.showRotation.y, 0, 1e-3f);

  holder.setPosition = {1, 0, 0};
  holder.setRotation = {0, 45, 0};
  // In local mode the angles add up: the parent's 90 plus the 45 set here give a world yaw of 135.
  holder.SetPosition();
  EXPECT_TRUE(engine::Approximately(child.GetTransform().LocalPosition(), {1, 0, 0}));
  EXPECT_TRUE(engine::Approximately(child.GetTransform().Position(), {10, 0, -1}));
  EXPECT_NEAR(child.GetTransform().EulerAngles().y, 135, 1e-3f);
  // The same set values now count as world values, so the parent's place and turn no longer affect
  // the result.
  holder.mode = vesk::PositionMode::WorldPosition;
  holder.SetPosition();
  EXPECT_TRUE(engine::Approximately(child.GetTransform().Position(), {1, 0, 0}));
  EXPECT_NEAR(child.GetTransform().EulerAngles().y, 45, 1e-3f);

  SceneObject& model = SceneObject::Create("Model");
  model.GetTransform().SetPosition({3, 4, 5});
  model.GetTransform().SetEulerAngles({0, 30, 0});
  // setPosition and setRotation keep their old values, which shows that a given CopyTrans takes
  // precedence over them.
  holder.CopyTrans = model.GetTransform();
  holder.SetPosition();
  EXPECT_TRUE(engine::Approximately(child.GetTransform().Position(), {3, 4, 5})) << "a copied pose wins";
  EXPECT_NEAR(child.GetTransform().EulerAngles().y, 30, 1e-3f);
}

TEST_F(SceneHelpers, APoolGivesInactiveCopiesOfItsTemplatesByName) {
  SceneObject& tree = SceneObject::Create("Tree");
  SceneObject& holder = SceneObject::Create("Pool");
  holder.SetActive(false);
  // The templates are assigned while the pool is inactive, because waking it is what hides them.
  holder.AddComponent<vesk::ScenePool>().items = {tree};
  holder.SetActive(true);
  EXPECT_FALSE(tree.ActiveSelf());
  const engine::Handle<SceneObject> copy = holder.GetComponent<vesk::ScenePool>()->GetItem("Tree");
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.Get(), &tree);
  EXPECT_FALSE(copy->ActiveSelf());
  // An unknown name gives an empty handle, not an error, so callers have to test the result.
  EXPECT_FALSE(holder.GetComponent<vesk::ScenePool>()->GetItem("Rock"));

  SceneObject& item = SceneObject::Create("Camp");
  SceneObject& spawn = SceneObject::Create("Spawn", SceneObject::Create("Tents", item.GetTransform()).GetTransform());
  // The marker sits two levels down on an inactive object, so the search must go deeper than
  // direct children and include inactive ones. It runs as soon as SceneItem is added, with no
  // frame in between.
  spawn.SetActive(false);
  auto& marker = spawn.AddComponent<EnemyCreatePoint>();
  EXPECT_EQ(item.AddComponent<vesk::SceneItem>().point.Get(), &marker) << "found below it, inactive or not";
}

}  // namespace
