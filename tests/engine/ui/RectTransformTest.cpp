/*
 * Checks how anchors, pivot, offsets and size delta give a rectangle, and that children,
 * listeners, screen points and scripts see the same one. The boxes hang under a 400 by 300 overlay
 * canvas whose lower left corner is the world origin, so world corners read as screen pixels.
 * Corner 0 is the lower left and corner 2 the upper right. Getters are read straight after setters
 * with no Step() between them, so a rectangle must be up to date as soon as a property changes.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, OverlayCanvasCoversTheScreen) {
  const RectTransform& rect = *canvas->GetComponent<RectTransform>();
  EXPECT_EQ(rect.Size(), (Vector2{400, 300}));
  const auto corners = rect.WorldCorners();
  EXPECT_TRUE(Approximately(corners[0], Vector3{0, 0, 0}));
  // One canvas unit is one pixel here, which puts the canvas's centre, the origin for its
  // children, at (200, 150).
  EXPECT_TRUE(Approximately(corners[2], Vector3{400, 300, 0}));
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  struct Case {
    // The inputs, in the order in which the rows below list them.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The expected corners in world space. In the last row the pivot (0, 1) sits on the anchor
    // line at y = 150, so the box of height 10 hangs down from there, from 140 to 150.
    Vector2 lowerLeft, upperRight;
  };
  // The parent is the 400 by 300 canvas, whose origin is its centre.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 125}, {250, 175}},
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20}, {40, 60}},
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20}, {375, 275}, {395, 295}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {390, 280}},
      {{0, 0.5f}, {1, 0.5f}, {0, 1}, {0, 0}, {0, 10}, {0, 140}, {400, 150}},
  };
  for (const Case& c : cases) {
    RectTransform& rect = Add("Box");
    // With anchors apart, sizeDelta is added to the distance between them: in the fourth row 400 -
    // 20 = 380 wide and 300 - 40 = 260 high.
    rect.SetAnchorMin(c.anchorMin), rect.SetAnchorMax(c.anchorMax), rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition), rect.SetSizeDelta(c.sizeDelta);
    const auto corners = rect.WorldCorners();
    EXPECT_TRUE(Approximately(corners[0].XY(), c.lowerLeft)) << corners[0].x << ", " << corners[0].y;
    EXPECT_TRUE(Approximately(corners[2].XY(), c.upperRight)) << corners[2].x << ", " << corners[2].y;
    Destroy(rect.GetSceneObject());
  }
}

TEST_F(RectTransformTest, OffsetsAndSizeDeltaAgree) {
  RectTransform& rect = Add("Box");
  rect.SetAnchorMin({0, 0}), rect.SetAnchorMax({1, 1}), rect.SetPivot({0.25f, 0.5f});
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({-30, -40});
  EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rect.OffsetMax(), (Vector2{-30, -40}));
  // The offsets are measured from the parent's corners: 400 - 10 - 30 = 360 and 300 - 20 - 40 =
  // 240. Setting the upper one must leave the lower one where it was.
  EXPECT_EQ(rect.Size(), (Vector2{360, 240}));
  // The rectangle is relative to the pivot, so it starts at -0.25 * 360 = -90 and -0.5 * 240 =
  // -120.
  EXPECT_EQ(rect.GetRect(), (Rect{-90, -120, 360, 240}));
}

// Counts the calls, so a test can tell a single notice from a repeated or needless one.
struct Resized : Component, RectListener {
  void OnRectTransformDimensionsChange() override { ++count; }
  int count = 0;
};

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentAndAreTold) {
  RegisterOnce([] { Register<Resized, Component>("RectTransformTest.Resized"); });
  RectTransform& parent = Add("Parent", {200, 100});
  RectTransform& child = Add("Child", {0, 0}, parent.GetSceneObject());
  child.SetAnchorMin({0, 0}), child.SetAnchorMax({1, 1}), child.SetSizeDelta({-10, -10});
  // Added once the child is set up, so that the count covers just the parent's changes.
  Resized& listener = child.GetSceneObject().AddComponent<Resized>();
  parent.SetSizeDelta({300, 100});
  // The child stays 10 smaller than its parent both ways. It is told within SetSizeDelta(), before
  // any frame runs.
  EXPECT_EQ(child.Size(), (Vector2{290, 90}));
  EXPECT_EQ(listener.count, 1);
  parent.SetAnchoredPosition({5, 5});
  EXPECT_EQ(listener.count, 1) << "moving is no change of size";
}

TEST_F(RectTransformTest, ChildrenStayOverTheirParentWhenItsPivotMoves) {
  RectTransform& parent = Add("Parent", {200, 100});
  RectTransform& child = Add("Child", {0, 0}, parent.GetSceneObject());
  child.SetAnchorMin({0, 0}), child.SetAnchorMax({1, 1}), child.SetSizeDelta({0, 0});
  const auto before = parent.WorldCorners();
  // The parent keeps its place (its anchored position is of the pivot) and its size; its rectangle moves.
  parent.SetPivot({0.5f, 1});
  const auto after = parent.WorldCorners();
  // Shows that the parent's rectangle did move, from 100 to 200 up to 50 to 150, as its top now
  // lies on the pivot. Without this the checks on the child would prove nothing.
  EXPECT_FALSE(Approximately(after[0], before[0]));
  const auto corners = child.WorldCorners();
  // The child's size is unchanged, so a position refreshed on resizing alone would leave it 50
  // units too high.
  EXPECT_TRUE(Approximately(corners[0], after[0])) << corners[0].y << " " << after[0].y;
  EXPECT_TRUE(Approximately(corners[2], after[2]));
}

TEST_F(RectTransformTest, AnchoredPositionFollowsTheTransform) {
  RectTransform& rect = Add("Box");
  rect.SetAnchorMin({0, 0}), rect.SetAnchorMax({0, 0});
  rect.GetTransform().SetLocalPosition({-150, -100, 7});
  // The local position counts from the canvas's centre and the anchor sits at its lower left,
  // (-200, -150), so the distance is (50, 50). The z of 7 is no part of it and stays.
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{50, 50}));
  EXPECT_EQ(rect.GetTransform().LocalPosition().z, 7);
}

TEST_F(RectTransformTest, AddsToAPlainObjectWithoutCanvas) {
  SceneObject& object = SceneObject::Create("Plain");
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.SetSizeDelta({40, 20});
  // With no parent rectangle to stretch over, the size is the size delta alone, spread evenly
  // about the default centred pivot.
  EXPECT_EQ(rect.GetRect(), (Rect{-20, -10, 40, 20}));
  EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3{});
}

TEST_F(RectTransformTest, ScreenPointsMeetTheRectangle) {
  RectTransform& rect = Add("Box", {100, 100});
  rect.GetTransform().SetLocalScale({2, 2, 1});
  Vector2 local;
  // At scale 2 the box covers 100 to 300 across and 50 to 250 up. The point lies (50, 50) from its
  // centre, which the scale halves to (25, 25).
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, {250, 200}, nullptr, local));
  EXPECT_TRUE(Approximately(local, Vector2{25, 25}));
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rect, {299, 249}));
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rect, {301, 150}));
  Vector3 world;
  // The point is outside the box and still succeeds: the conversion works on the rectangle's
  // plane, not within its edges.
  ASSERT_TRUE(RectTransform::ScreenPointToWorldPointInRectangle(rect, {10, 20}, nullptr, world));
  EXPECT_TRUE(Approximately(world, Vector3{10, 20, 0}));

  // Scaled to nothing, as a panel that an animation hides, it covers nothing, its centre included.
  rect.GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rect, {200, 150}));
  // This point lay inside while the scale was 2.
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rect, {250, 200}));
}

TEST_F(RectTransformTest, ScriptsReachTheRectangle) {
  Add("Box").GetSceneObject();
  EXPECT_EQ(Lua<float>(R"(
    local rect = engine.SceneObject.Find("Canvas/Box"):GetComponent(engine.RectTransform)
    rect.anchorMin = engine.Vector2(0, 0)
    rect.anchorMax = engine.Vector2(1, 0)
    rect.sizeDelta = engine.Vector2(-100, 30)
    return rect.rect.width
  )"),
            300);
}

TEST_F(RectTransformTest, ScriptsGetTheCornersBackWithOrWithoutAList) {
  RectTransform& rect = Add("Box", {100, 60});
  rect.SetAnchoredPosition({10, 20});
  // The scale of 2 across tells the two kinds of corners apart: world corner 0 is 210 - 100 = 110
  // across and 170 - 30 = 140 up, while the local ones ignore scale and position.
  rect.GetTransform().SetLocalScale({2, 1, 1});
  const auto world = rect.WorldCorners();
  const auto local = rect.LocalCorners();
  ASSERT_EQ(world[0], (Vector3{110, 140, 0}));
  // A list passed in comes back with four corners, whether it was empty, held one entry or was
  // full of other corners. The pointers refer to the two arrays above, which outlive the loop.
  const std::pair<const char*, const std::array<Vector3, 4>*> calls[] = {
      {"return rect:GetWorldCorners()", &world},
      {"return rect:GetWorldCorners({})", &world},
      {"return rect:GetWorldCorners({engine.Vector3(9, 9, 9)})", &world},
      {"return rect:GetLocalCorners()", &local},
      {"local list = rect:GetWorldCorners() rect:GetLocalCorners(list) return list", &local},
  };
  for (const auto& [call, wanted] : calls) {
    // The snippet goes in as an argument, so the braces of its Lua tables are not read as format
    // fields.
    const auto found = Lua<std::vector<Vector3>>(
        fmt::format("local rect = engine.SceneObject.Find('Canvas/Box'):GetComponent(engine.RectTransform) {}", call));
    ASSERT_EQ(found.size(), 4u) << call;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(found[i], (*wanted)[i]) << call << " " << i;
  }
}

}  // namespace
}  // namespace engine
