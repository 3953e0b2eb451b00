/*
 * Builds the scene that the list tests share: a canvas, a scroll rectangle with its content, a row
 * template, and a LoopScrollView on the scroll object. SetUp only assembles these, so a test can
 * still adjust the view's fields before Start binds the callback and loads the rows. What the view
 * reports through that callback is kept in reports, which Count tallies by action, while ShownRows
 * and CellPosition read the live scene instead.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/ClientTest.h"
#include "ui/LoopScrollView.h"

namespace pz::framework {

/// A 200 by 300 scroll view whose lower left corner sits at the middle of a 1280 by 720 screen, at (640, 360).
class ListTest : public test::ClientTest {
 protected:
  struct Report {
    int action;
    int index;
    engine::Handle<engine::SceneObject> cell;
  };

  void SetUp() override {
    ClientTest::SetUp();
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& object = engine::SceneObject::Create("List", canvas.GetTransform());
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    // With the pivot at its lower left corner the rectangle extends right and up from its
    // position, over x 640 to 840 and y 360 to 660 of the screen.
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 300});
    rect.SetAnchoredPosition({0, 0});
    object.AddComponent<engine::Image>();
    engine::SceneObject& content = engine::SceneObject::Create("Content", object.GetTransform());
    engine::RectTransform& contentRect = content.AddComponent<engine::RectTransform>();
    // Anchors and pivot at the lower left make cell positions and scroll offsets count from that
    // corner.
    contentRect.SetAnchorMin({0, 0});
    contentRect.SetAnchorMax({0, 0});
    contentRect.SetPivot({0, 0});
    contentRect.SetSizeDelta({200, 300});
    scroll = object.AddComponent<engine::ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = false;
    // The template sits beside the list, not under the content, whose active children ShownRows
    // takes for rows.
    cellTemplate = engine::SceneObject::Create("Row", canvas.GetTransform());
    cellTemplate->AddComponent<engine::RectTransform>().SetSizeDelta({200, 50});
    view = object.AddComponent<LoopScrollView>();
    view->cellSize = {200, 50};
  }

  void Start(int rows, bool horizontal = false) {
    // The axes are set before Initialize, which takes the view's direction from them.
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    view->Initialize(
        [this](LoopScrollView& v, int a, int i, engine::Handle<engine::SceneObject> c) { Record(v, a, i, c); },
        cellTemplate);
    view->ReloadData(rows, false);
  }

  void Record(LoopScrollView&, int action, int index, engine::Handle<engine::SceneObject> cell) {
    // Stored before the hook runs, so a hook can reach the cell being bound through
    // reports.back().
    reports.push_back({action, index, cell});
    if (onReport) onReport(action, index);
  }

  int Count(int action) const {
    int count = 0;
    for (const Report& report : reports) count += report.action == action ? 1 : 0;
    return count;
  }

  /// The rows the shown cells have, ascending.
  std::vector<int> ShownRows() const {
    std::vector<int> rows;
    const engine::Transform& content = scroll->content->GetTransform();
    for (int i = 0; i < content.ChildCount(); ++i) {
      engine::SceneObject& cell = content.GetChild(i).GetSceneObject();
      if (cell.ActiveSelf()) rows.push_back(cell.GetComponent<ScrollViewCell>()->itemIndex);
    }
    // The order of the children follows the making and reuse of cells, not the rows, hence the
    // sort.
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // The row must be shown at the moment: the cell is dereferenced without a check.
  engine::Vector3 CellPosition(int row) const { return view->CellAtIndex(row)->GetTransform().LocalPosition(); }

  engine::Handle<engine::ScrollRect> scroll;
  engine::Handle<LoopScrollView> view;
  engine::Handle<engine::SceneObject> cellTemplate;
  std::vector<Report> reports;
  std::function<void(int, int)> onReport;
};

}  // namespace pz::framework
