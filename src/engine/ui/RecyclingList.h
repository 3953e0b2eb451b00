#pragma once

#include <vector>

#include "engine/ui/ScrollRect.h"

namespace engine {

class RecyclingList;

/// A cell of a recycling list: the list hands it from row to row as they scroll by.
class RecyclingListCell : public Component {
 public:
  static void Reflect(Class<RecyclingListCell>& type);

  /// Shows its row again; RefreshActiveCellViews calls it.
  virtual void RefreshCellView() {}

  /// The row it shows, and its place among the rows shown.
  int dataIndex = -1;
  int cellIndex = -1;
};

/// Where a recycling list learns about its rows: how many, how long each, and the cell that shows one.
class RecyclingListSource {
 public:
  virtual int GetNumberOfCells(RecyclingList& list) = 0;
  /// Along the list's axis, in canvas units.
  virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
  /// A cell for the row, usually from list.GetCellView(template).
  virtual RecyclingListCell& GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;

 protected:
  ~RecyclingListSource() = default;
};

/// A long list in a scroll rectangle that makes only the cells that show, and hands them to new rows as they scroll
/// out of view. It sits beside the ScrollRect and lays its rows out along one axis, the first at the top or left.
///
/// The rows come from a source: a component beside the list, or one set as `dataSource`, that implements
/// RecyclingListSource; or, without one, `totalCount` rows of `cellSize` made from `cellTemplate` and filled by
/// `onFillCell`.
class RecyclingList final : public Component {
 public:
  static void Reflect(Class<RecyclingList>& type);

  /// Asks the source again and shows the rows from the one at that fraction of the whole length on.
  void ReloadData(float scrollPositionFactor = 0);
  /// The same, with the row `index` at the start of the view.
  void RefillCells(int index = 0);
  /// Fills the shown cells again, where they are.
  void RefreshActiveCellViews();
  /// A cell made from `cellTemplate`: one handed back by a row that left the view, or a new copy.
  RecyclingListCell& GetCellView(RecyclingListCell& cellTemplate);
  /// The row that a cell shows now, or -1.
  int IndexOf(const SceneObject& cell) const;
  /// The cells that are made, shown or waiting, in no particular order.
  std::vector<Handle<SceneObject>> Cells() const;
  int NumberOfCells() const { return static_cast<int>(starts_.empty() ? 0 : starts_.size() - 1); }

  Handle<Component> dataSource;
  int totalCount = 0;
  /// Across the axis it is the content's width or height; along it, the step from row to row without the spacing.
  Vector2 cellSize{100, 100};
  float spacing = 0;
  bool vertical = true;
  /// Copied for each cell; it may be inactive.
  Handle<SceneObject> cellTemplate;
  /// Fills a cell for a row: (cell, index).
  Action<SceneObject&, int> onFillCell;

 private:
  struct Cell {
    Handle<SceneObject> object;
    /// The template it was made from.
    int64_t kind;
    int index;
  };

  void LateUpdate() override;
  ScrollRect* Scroll() const;
  RecyclingListSource* Source() const;
  void Measure();
  void SizeContent();
  float Scrolled() const;
  void SetScrolled(float offset);
  void Show(bool force);
  Cell& Take(const SceneObject& cellTemplate);
  void Place(SceneObject& object, int index);

  std::vector<Cell> cells_;
  /// Where each row begins along the axis; one more entry, the whole length with a spacing.
  std::vector<float> starts_;
  int first_ = -1;
  int last_ = -1;
};

}  // namespace engine
