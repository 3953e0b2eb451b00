#pragma once

#include <vector>

#include "engine/ui/ScrollRect.h"

namespace engine {

/// A long list in a scroll rectangle that makes only the cells that show, and hands them to new rows as they scroll
/// out of view. It sits beside the ScrollRect, and lays its cells out along one axis, the first at the top or left.
class RecyclingList final : public Component {
 public:
  static void Reflect(Class<RecyclingList>& type);

  /// Sizes the content for `totalCount` rows and fills the cells again, with `index` at the start of the view.
  void RefillCells(int index = 0);
  /// Fills the shown cells again, where they are.
  void RefreshCells();
  /// The row that a cell shows now, or -1.
  int IndexOf(const SceneObject& cell) const;
  /// The cells that are made, in no particular order.
  std::vector<Handle<SceneObject>> Cells() const;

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
    int index;
  };

  void LateUpdate() override;
  ScrollRect* Scroll() const;
  float Step() const { return (vertical ? cellSize.y : cellSize.x) + spacing; }
  void SizeContent();
  void Place(Cell& cell, int index, bool fill);

  std::vector<Cell> cells_;
  int first_ = -1;
  int last_ = -1;
};

}  // namespace engine
