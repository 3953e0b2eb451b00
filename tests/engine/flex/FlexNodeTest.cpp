/*
 * Exercises the layout tree: styles are set on nodes, nodes are linked, CalculateLayout runs on
 * the root, and the resulting frames are compared with sums worked out by hand. Frames change when
 * a layout is calculated, not when a style is set, so the tests calculate again after each group
 * of changes. Leaves may get their size from a measure function, whose result is kept until the
 * node is marked dirty. Nodes do not own one another, so the tests hold them as locals, and misuse
 * has to end in an Error that leaves the tree as it was.
 */
#include "engine/flex/FlexNode.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "engine/base/Error.h"

namespace engine {
namespace {

using testing::HasSubstr;

// Positions are relative to the parent, not to the root. Comparing side by side makes a failure
// name the value that is off.
void ExpectFrame(const FlexNode& node, FlexFrame expected) {
  const FlexFrame frame = node.GetFrame();
  EXPECT_FLOAT_EQ(frame.left, expected.left);
  EXPECT_FLOAT_EQ(frame.top, expected.top);
  EXPECT_FLOAT_EQ(frame.width, expected.width);
  EXPECT_FLOAT_EQ(frame.height, expected.height);
}

TEST(FlexNode, LaysOutNestedRowsWithPaddingPercentGrowAndFractions) {
  FlexNode root, row, fixed, grown, percent, inner;
  root.SetWidth(FlexValue::Points(301));
  root.SetHeight(FlexValue::Points(200));
  root.SetPadding(FlexEdge::All, FlexValue::Points(10));
  row.SetDirection(FlexDirection::Row);
  row.SetHeight(FlexValue::Percent(50));
  fixed.SetWidth(FlexValue::Points(50));
  fixed.SetMargin(FlexEdge::Start, FlexValue::Points(5));
  grown.SetFlexGrow(1);
  grown.SetPadding(FlexEdge::Horizontal, FlexValue::Points(4));
  percent.SetWidth(FlexValue::Percent(25));
  inner.SetHeight(FlexValue::Points(7.25f));
  root.AddChild(row);
  row.AddChild(fixed);
  row.AddChild(grown);
  row.AddChild(percent);
  grown.AddChild(inner);
  root.CalculateLayout();

  // The default direction is a column, children stretch across it, and nothing is rounded to pixels.
  ExpectFrame(root, {0, 0, 301, 200});
  // The padding of 10 on both sides leaves 301 - 20 = 281 across and 200 - 20 = 180 down, and half
  // of 180 is 90.
  ExpectFrame(row, {10, 10, 281, 90});
  ExpectFrame(fixed, {5, 0, 50, 90});
  // A quarter of 281 is 70.25, and being last in the row it starts at 281 - 70.25 = 210.75.
  ExpectFrame(percent, {210.75f, 0, 70.25f, 90});
  // Gets what the others leave: 281 - 55 - 70.25 = 155.75, where 55 is the fixed width of 50 with
  // its margin of 5.
  ExpectFrame(grown, {55, 0, 155.75f, 90});
  // The padding of 4 on either side takes 8 from 155.75, which leaves 147.75.
  ExpectFrame(inner, {4, 0, 147.75f, 7.25f});
}

TEST(FlexNode, DoesNotShrinkByDefaultAndKeepsStylesThatTheEngineLacks) {
  FlexNode root, a, b;
  root.SetDirection(FlexDirection::Row);
  root.SetWidth(FlexValue::Points(100));
  root.SetHeight(FlexValue::Points(10));
  root.SetJustifyContent(FlexJustify::SpaceEvenly);
  a.SetWidth(FlexValue::Points(20));
  b.SetWidth(FlexValue::Points(20));
  b.SetAspectRatio(0);  // unset, so the row's height applies
  root.AddChild(a);
  root.AddChild(b);
  root.CalculateLayout();
  // The free 100 - 40 = 60 is split into three gaps of 20, before, between and after the children,
  // so a starts at 20 and b at 20 + 20 + 20 = 60.
  ExpectFrame(a, {20, 0, 20, 10});
  ExpectFrame(b, {60, 0, 20, 10});

  a.SetWidth(FlexValue::Points(80));
  b.SetWidth(FlexValue::Points(80));
  root.SetJustifyContent(FlexJustify::FlexStart);
  root.CalculateLayout();
  ExpectFrame(b, {80, 0, 80, 10});  // overflows instead of shrinking

  // A static node ignores its offsets, and keeps them for when it is positioned again.
  b.SetEdgePosition(FlexEdge::Left, FlexValue::Points(5));
  b.SetPosition(FlexPosition::Static);
  root.CalculateLayout();
  EXPECT_FLOAT_EQ(b.GetFrame().left, 80);
  b.SetPosition(FlexPosition::Relative);
  root.CalculateLayout();
  // The position in the row is 80, and the left offset of 5, kept while the node was static, now
  // counts again.
  EXPECT_FLOAT_EQ(b.GetFrame().left, 85);

  // "auto" where the engine has none (a minimum) leaves the style undefined.
  a.SetMinWidth(FlexValue::Auto());
  a.SetWidth(FlexValue::Auto());
  EXPECT_EQ(a.GetWidth(), FlexValue::Auto());
  root.SetAlignItems(FlexAlign::FlexStart);
  a.SetMinWidth(FlexValue::Points(30));
  root.CalculateLayout();
  // The node has no content, so its automatic width would be 0 and the minimum raises it to 30.
  EXPECT_FLOAT_EQ(a.GetFrame().width, 30);
  a.SetMinWidth(FlexValue::Auto());
  root.CalculateLayout();
  EXPECT_FLOAT_EQ(a.GetFrame().width, 0) << "auto as a minimum is no minimum";
}

TEST(FlexNode, MeasuresLeavesWithTheOfferedModesAndAgainWhenDirty) {
  FlexNode root, text;
  root.SetWidth(FlexValue::Points(120));
  root.SetAlignItems(FlexAlign::FlexStart);
  std::vector<FlexMeasureMode> modes;
  float wanted = 30;
  text.SetMeasureFunction([&](float width, FlexMeasureMode widthMode, float, FlexMeasureMode heightMode) {
    modes = {widthMode, heightMode};
    EXPECT_FLOAT_EQ(width, 120);
    return FlexSize{wanted, 12};
  });
  root.AddChild(text);
  root.CalculateLayout();
  // FlexStart keeps the text from being stretched, so the root's 120 is offered as an upper limit.
  // The root has no height, so that side comes without any limit.
  EXPECT_EQ(modes, (std::vector{FlexMeasureMode::AtMost, FlexMeasureMode::Undefined}));
  ExpectFrame(text, {0, 0, 30, 12});
  // Without a height of its own, the root takes the 12 of its measured child.
  ExpectFrame(root, {0, 0, 120, 12});

  // The function would now answer 50, but changing a captured variable does not tell the node, so
  // the next layout keeps 30 until MarkDirty is called.
  wanted = 50;
  root.CalculateLayout();
  EXPECT_FLOAT_EQ(text.GetFrame().width, 30) << "a clean node keeps its measurement";
  text.MarkDirty();
  EXPECT_TRUE(text.IsDirty());
  root.CalculateLayout();
  EXPECT_FLOAT_EQ(text.GetFrame().width, 50);
}

TEST(FlexNode, AMeasureErrorLeavesTheLayoutAsAnErrorAndTheTreeUsable) {
  FlexNode root, text;
  bool fail = true;
  text.SetMeasureFunction([&](float, FlexMeasureMode, float, FlexMeasureMode) {
    if (fail) throw Error("no font");
    return FlexSize{10, 10};
  });
  root.AddChild(text);
  EXPECT_THROW(root.CalculateLayout(), Error);
  fail = false;
  // The failed attempt must not count as a measurement; this second layout has to ask the function
  // again to arrive at 10 by 10.
  root.CalculateLayout();
  ExpectFrame(text, {0, 0, 10, 10});
}

TEST(FlexNode, RefusesMisuseWithAnErrorAndChangesNothing) {
  FlexNode root, child, other, measured;
  root.AddChild(child);
  measured.SetMeasureFunction([](float, FlexMeasureMode, float, FlexMeasureMode) { return FlexSize{}; });
  struct Case {
    const char* what;
    std::function<void()> misuse;
    const char* message;
  };
  // The cases share the four nodes and depend on their order. The ancestor case first puts other
  // under child, which is allowed, and fails at the second step. The later case of a measure
  // function over children relies on that link, and the measured-node case has to come before it,
  // while other still has no parent.
  const Case cases[] = {
      {"child with a parent", [&] { other.AddChild(child); }, "has a parent"},
      {"child under a measured node", [&] { measured.AddChild(other); }, "measured"},
      {"itself", [&] { root.AddChild(root); }, "under itself"},
      {"its ancestor", [&] { child.AddChild(other), other.AddChild(root); }, "under itself"},
      {"index past the end", [&] { root.InsertChild(measured, 5); }, "out of range"},
      {"negative index", [&] { (void)root.GetChild(-1); }, "out of range"},
      {"removal of a stranger", [&] { root.RemoveChild(measured); }, "not a child"},
      {"measure over children", [&] { child.SetMeasureFunction([](auto...) { return FlexSize{}; }); }, "children"},
      {"dirty without measure", [&] { root.MarkDirty(); }, "measured"},
  };
  for (const Case& c : cases) {
    try {
      c.misuse();
      // Reached when the misuse returned without throwing.
      ADD_FAILURE() << c.what;
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.what;
    }
  }
  // The link made by the allowed half of the ancestor case is the one change that may remain.
  EXPECT_EQ(other.Parent(), &child);
  EXPECT_EQ(root.ChildCount(), 1);
  EXPECT_EQ(measured.Parent(), nullptr);
}

TEST(FlexNode, FreeingANodeDetachesItFromBothSides) {
  // The count may include nodes from elsewhere, so the checks use the difference: root, leaf and
  // middle make 3.
  const int before = FlexNode::InstanceCount();
  FlexNode root, leaf;
  {
    // Dies at the end of the block while linked to a parent above and a child below. Both links
    // have to be cleared, or root and leaf would keep pointers to a freed node.
    auto middle = std::make_unique<FlexNode>();
    root.AddChild(*middle);
    middle->AddChild(leaf);
    EXPECT_EQ(FlexNode::InstanceCount(), before + 3);
  }
  EXPECT_EQ(root.ChildCount(), 0);
  EXPECT_EQ(leaf.Parent(), nullptr);
  root.AddChild(leaf);  // free to join another parent
  // Walks the new tree, which would run into the freed node if a link to it were left.
  root.CalculateLayout();
  EXPECT_EQ(FlexNode::InstanceCount(), before + 2);
}

}  // namespace
}  // namespace engine
