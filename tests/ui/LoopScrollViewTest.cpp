/*
 * Checks a list that keeps cells for the rows in view and rebinds them as it scrolls. A test
 * adjusts the view, calls Start, then moves the content by offset, by row index or by an injected
 * drag, and reads the shown rows and the recorded callbacks. An offset is the content's position
 * from the viewport's lower left corner: a vertical list starts at 300 minus the content's length
 * and ends at 0, while a horizontal one starts at 0 and runs negative. INIT reports stand for
 * cells made, UPDATE reports for rows bound.
 */
#include <gmock/gmock.h>

#include "engine/window/Input.h"
#include "ui/ListFixture.h"

namespace pz::framework {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using Action = LoopScrollView::EScrollViewActions;

// The callback passes actions as plain integers, so the enumerators are converted once here.
constexpr int kInit = static_cast<int>(Action::INIT_CELL);
constexpr int kUpdate = static_cast<int>(Action::UPDATE_CELL);
constexpr int kPull = static_cast<int>(Action::PULL_REFRESH);

TEST_F(ListTest, AVerticalListShowsTheRowsInViewFromTheTop) {
  Start(100);
  EXPECT_EQ(view->direction, LoopScrollView::EDirection::VERTICAL) << "taken from the scroll rectangle";
  // 5000 units of rows in a 300 unit viewport: the top six rows show, and the bisection may add the seventh whose
  // leading edge lies on the viewport's bottom.
  const std::vector<int> rows = ShownRows();
  ASSERT_GE(rows.size(), 6u);
  EXPECT_EQ(rows.front(), 0);
  EXPECT_LE(rows.back(), 6);
  EXPECT_EQ(scroll->content->Size().y, 5000);
  EXPECT_EQ(view->GetContentOffset(), (Vector2{0, -4700})) << "the content's top at the viewport's top";
  // Row 0 is at the top of the content although y counts from the bottom: the lower edge of row r
  // is at 4950 - 50 r.
  EXPECT_EQ(CellPosition(0), (Vector3{0, 4950, 0}));
  EXPECT_EQ(CellPosition(1), (Vector3{0, 4900, 0}));
  EXPECT_EQ(Count(kInit), static_cast<int>(rows.size())) << "one cell made per shown row";
  EXPECT_EQ(Count(kUpdate), static_cast<int>(rows.size()));
  for (const Report& report : reports) EXPECT_TRUE(report.cell);
}

TEST_F(ListTest, ScrollingRebindsTheCellsThatLeftTheView) {
  Start(100);
  // Steps of 37 are shorter than a row, so no row is skipped, and they stop at varying fractions
  // of a row. The last of them lands on -1, where row 99 is in view.
  for (float y = -4700; y <= 0; y += 37) view->SetContentOffset({0, y});
  // Six rows fill the viewport; between two positions a seventh shows in part.
  const int made = Count(kInit);
  EXPECT_LE(made, 7) << "no new cell while the free queue has one";
  const std::vector<int> rows = ShownRows();
  EXPECT_EQ(rows.back(), 99);
  EXPECT_EQ(CellPosition(99), (Vector3{0, 0, 0}));
  // A cell that was made is either shown or waiting in the free queue; a lower sum would mean that
  // one was lost.
  EXPECT_EQ(view->ShownCellCount() + view->FreeCellCount(), made);
}

TEST_F(ListTest, ReloadingReleasesEveryCellAndSizesTheContent) {
  Start(100);
  const int made = Count(kInit);
  // Cleared after made is read, so the counts below cover the reload alone.
  reports.clear();
  view->ReloadData(0, false);
  EXPECT_TRUE(ShownRows().empty());
  EXPECT_EQ(view->FreeCellCount(), made);
  EXPECT_EQ(scroll->content->Size().y, 300) << "the viewport's size";
  EXPECT_EQ(Count(kUpdate), 0);

  // Six rows of 50 fit the 300 unit viewport exactly: the content must not keep the length of the longer list.
  view->ReloadData(100, false);
  view->ReloadData(6, false);
  EXPECT_EQ(scroll->content->Size().y, 300);
  EXPECT_THAT(ShownRows(), ElementsAre(0, 1, 2, 3, 4, 5));

  // A short list keeps the viewport's size and starts at the top.
  view->ReloadData(2, false);
  EXPECT_EQ(scroll->content->Size().y, 300);
  // Row 0 hangs from the top of a content that is 300 high: 300 - 50 = 250.
  EXPECT_EQ(CellPosition(0), (Vector3{0, 250, 0}));
  view->SetContentOffset({0, 500});
  EXPECT_EQ(view->GetContentOffset(), (Vector2{0, 0})) << "a short list does not scroll";
}

TEST_F(ListTest, FreedCellsAreReusedInTheOrderTheyWereFreed) {
  Start(100);
  std::vector<engine::Handle<engine::SceneObject>> cells;
  // The handles are taken before the reload, which frees these cells and binds them again.
  for (int row = 0; row < 3; ++row) cells.push_back(view->CellAtIndex(row));
  reports.clear();
  view->ReloadData(3, false);
  ASSERT_EQ(Count(kUpdate), 3);
  EXPECT_EQ(Count(kInit), 0);
  // No INIT report came in, so the first three reports are the updates of rows 0 to 2. Row 0 gets
  // the cell freed first, which was its own, and so on: a queue, where a stack would hand them out
  // in reverse.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(reports[static_cast<size_t>(row)].cell, cells[static_cast<size_t>(row)]);
}

TEST_F(ListTest, MoveToCellIndexPutsTheRowAtTheTopAndStaysInBounds) {
  // Set before Start, which measures the content: 10 + 100 x 50 = 5010, so the top is at 300 -
  // 5010 = -4710.
  view->padding.top = 10;
  Start(100);
  struct Case {
    int index;
    float offset;
    Vector2 expected;
  };
  // Row r's top lies 10 + 50 r below the content's top; the content's top starts at -4710 + 300.
  const Case cases[] = {
      {-1, 0, {0, -4710}},                                     // nothing
      {10, 0, {0, -4710 + 510}},  {10, -5, {0, -4710 + 510}},  // a negative offset counts as 0
      {10, 20, {0, -4710 + 530}},                              // the offset adds to the formula
      {105, 0, {0, 0}},  // the last row, clamped so that the content stays in the viewport
  };
  for (const Case& c : cases) {
    // -5000 is beyond the top and is clamped to -4710, so each case starts from the same place and
    // the case of row -1 shows that nothing moved.
    view->SetContentOffset({0, -5000});
    view->MoveToCellIndex(c.index, c.offset);
    // Index 105 counts as row 99, whose top would need -4710 + 10 + 4950 = 250; the offset is held
    // at 0.
    EXPECT_EQ(view->GetContentOffset(), c.expected) << c.index << " " << c.offset;
  }
  EXPECT_EQ(ShownRows().back(), 99);
}

TEST_F(ListTest, RowsOfMixedSizesAndABottomUpOrder) {
  // The delegate takes precedence over cellSize: even rows are 40 high, odd ones 80.
  view->SetCellSizeForIndexDelegate([](int index) { return Vector2{200, index % 2 == 0 ? 40.0f : 80.0f}; });
  view->spacing = 10;
  view->vordering = LoopScrollView::EVerticalFillOrder::BOTTOM_UP;
  Start(10);
  view->SetContentOffset({0, 0});
  // 5 x 40 + 5 x 80 + 9 x 10
  EXPECT_EQ(scroll->content->Size().y, 690);
  EXPECT_EQ(CellPosition(0), (Vector3{0, 0, 0}));
  // Row 1 starts after row 0 and one gap, 40 + 10 = 50, and row 2 after 50 + 80 + 10 = 140. The
  // offset 145 therefore falls in row 2, which spans 140 to 180.
  EXPECT_EQ(CellPosition(1), (Vector3{0, 50, 0}));
  EXPECT_EQ(CellPosition(2), (Vector3{0, 140, 0}));
  EXPECT_EQ(view->IndexFromOffset({0, 145}), 2);
  EXPECT_EQ(view->IndexFromOffset({0, -5}), 0) << "before the first row";
  EXPECT_EQ(view->IndexFromOffset({0, 5000}), LoopScrollView::CC_INVALID_INDEX) << "past the end";
}

TEST_F(ListTest, AHorizontalListRunsFromTheLeft) {
  view->cellSize = {60, 300};
  view->padding.left = 5;
  Start(50, true);
  EXPECT_EQ(view->direction, LoopScrollView::EDirection::HORIZONTAL);
  EXPECT_EQ(scroll->content->Size().x, 5 + 50 * 60);
  EXPECT_EQ(view->GetContentOffset(), (Vector2{0, 0}));
  EXPECT_EQ(CellPosition(0), (Vector3{5, 0, 0}));
  EXPECT_EQ(ShownRows().front(), 0);
  // Row 3 spans 185 to 245 and crosses the viewport's right edge at 200; row 4 is allowed as the
  // one extra row the search may add.
  EXPECT_LE(ShownRows().back(), 4);
  view->MoveToCellIndex(10, 0);
  // Row 10 starts at 5 + 10 x 60 = 605, and the content moves left by that much.
  EXPECT_EQ(view->GetContentOffset(), (Vector2{-605, 0}));
  EXPECT_EQ(ShownRows().front(), 9) << "row 10 starts on the viewport's edge, where the search meets row 9 first";
}

TEST_F(ListTest, BothAxesOrNoScrollRectangleAreLoggedErrors) {
  scroll->horizontal = true;
  scroll->vertical = true;
  // Given a known value first, so that the check after the failed Initialize can tell that it was
  // left alone.
  view->direction = LoopScrollView::EDirection::VERTICAL;
  view->Initialize(nullptr, cellTemplate);
  EXPECT_EQ(TakeError("LoopScrollView not support vertical and horizontal at the same time"), 1);
  EXPECT_EQ(view->direction, LoopScrollView::EDirection::VERTICAL) << "unchanged";

  engine::SceneObject& bare = engine::SceneObject::Create("Bare");
  bare.AddComponent<engine::RectTransform>();
  LoopScrollView& lone = bare.AddComponent<LoopScrollView>();
  lone.Initialize(nullptr, nullptr);
  // The view has no scroll rectangle to work with; the reload must return without logging a second
  // error.
  lone.ReloadData(10, false);
  EXPECT_EQ(TakeError("ScrollRect component not found"), 1);
}

TEST_F(ListTest, ACallbackMayReloadOrDestroyWhileCellsAreBound) {
  Start(100);
  bool reloaded = false;
  onReport = [&](int action, int index) {
    // The flag is set before the nested reload starts, so it runs just once, inside the update
    // that binds rows 6 to 11. That outer update must then stop, or it would add rows that the
    // shorter list no longer has.
    if (action == kUpdate && index == 8 && !std::exchange(reloaded, true)) view->ReloadData(3, false);
  };
  view->SetContentOffset({0, -4400});
  EXPECT_TRUE(reloaded);
  EXPECT_THAT(ShownRows(), ElementsAre(0, 1, 2));

  onReport = [&](int action, int) {
    // Record has already stored the report, so reports.back() is the cell being bound: it is
    // destroyed while the list is still filling.
    if (action == kUpdate) engine::Destroy(*reports.back().cell);
  };
  view->ReloadData(20, false);
  Step();
  // Without the hook, the cells made from here on survive.
  onReport = nullptr;
  view->SetContentOffset({0, -500});
  view->ReloadData(20, false);
  EXPECT_EQ(ShownRows().front(), 0) << "destroyed cells are left behind and new ones made";
}

TEST_F(ListTest, PullingTheEndOfTenThousandRowsByThePointerAsksForARefresh) {
  // Heights cycle through 30 to 90, so the 10000 rows add up to 599940 units and no row can be
  // located by a plain division.
  view->SetCellSizeForIndexDelegate([](int index) { return Vector2{200, 30.0f + static_cast<float>(index % 7) * 10}; });
  Start(10000);
  const int made = Count(kInit);
  // Drag the list up, a step per frame, from its top towards its end.
  const auto drag = [&](Vector2 from, Vector2 to, int steps) {
    engine::Input::InjectMouseMove(from);
    engine::Input::InjectMouseButton(0, true);
    Step();
    for (int i = 1; i <= steps; ++i) {
      // The pointer moves by equal parts with a frame after each, so the list sees a drag and not
      // one jump.
      engine::Input::InjectMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    engine::Input::InjectMouseButton(0, false);
    Step();
  };
  // 240 units upwards in steps of 20. Rows 0 to 3 take 30 + 40 + 50 + 60 = 180, so they leave the
  // view.
  drag({700, 400}, {700, 640}, 12);
  EXPECT_TRUE(view->dragFlag == false);
  EXPECT_GT(view->GetContentOffset().y, -view->GetComponent<engine::ScrollRect>()->content->Size().y);
  EXPECT_GT(ShownRows().front(), 0) << "the list moved";
  EXPECT_EQ(Count(kPull), 0);

  view->MoveToCellIndex(9999, 0);
  EXPECT_EQ(ShownRows().back(), 9999);
  drag({700, 400}, {700, 400 + 30}, 3);
  EXPECT_EQ(Count(kPull), 0) << "not pulled 40 past the end";
  // Lets the list come back to its end before it is pulled again.
  Step(100);
  drag({700, 400}, {700, 650}, 10);
  // One report for the whole pull, though the list is beyond the limit for several frames.
  EXPECT_EQ(Count(kPull), 1);
  // The reference holds as long as no further report is added, since reports may then move its
  // elements. A pull belongs to no row, hence index -1 and an empty cell.
  const Report& pull = reports.back();
  EXPECT_EQ(pull.index, -1);
  EXPECT_FALSE(pull.cell);
  // Where short rows come together the viewport holds slightly more of them than at the start,
  // which the 2 allows for.
  EXPECT_LE(Count(kInit), made + 2) << "the cells made at the start serve every row";
}

}  // namespace
}  // namespace pz::framework
