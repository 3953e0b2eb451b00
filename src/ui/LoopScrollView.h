#pragma once

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace pz::framework {

/// The row a cell object shows; -1 while it waits in the free queue.
class ScrollViewCell final : public engine::Component {
 public:
  static void Reflect(engine::Class<ScrollViewCell>& type);

  int ItemIndex() const { return itemIndex; }
  void SetItemIndex(int index) { itemIndex = index; }
  engine::RectTransform& CachedRectTransform();
  void Reset() { itemIndex = -1; }

  int itemIndex = -1;

 private:
  engine::Handle<engine::RectTransform> cachedRectTransform_;
};

/// A table view over the scroll rectangle on its own object: any number of rows, with only the cells that show.
///
/// Scripts own the data. They give the row count, optionally a size per row, and a callback that is told when a
/// cell is made (INIT_CELL) and when it is bound to a row (UPDATE_CELL); a drag that ends pulled more than
/// PULL_REFRESH_OFFSET past the end reports PULL_REFRESH. The callback may reload the view.
///
/// Geometry: the viewport's and the content's pivots are at their lower left; the content moves by its local
/// position inside the viewport, and cells, with pivot and anchors at (0, 0), by theirs inside the content.
class LoopScrollView final : public engine::Component, public engine::EndDragHandler, public engine::BeginDragHandler {
 public:
  static void Reflect(engine::Class<LoopScrollView>& type);

  enum class EVerticalFillOrder { TOP_DOWN = 0, BOTTOM_UP = 1 };
  enum class EDirection { HORIZONTAL = 0, VERTICAL = 1 };
  enum class EScrollViewActions { INIT_CELL = 1, UPDATE_CELL = 2, PULL_REFRESH = 3 };
  enum class ScrollViewTween { No = 0, HORIZONTAL = 1, VERTICAL = 2 };

  /// (view, event, row, cell); the cell is none for PULL_REFRESH.
  using ScrollViewAction = engine::Action<LoopScrollView&, int, int, engine::Handle<engine::SceneObject>>;
  using CellSizeForIndexDelegate = engine::Callback<engine::Vector2(int)>;

  static constexpr int CC_INVALID_INDEX = -1;
  static constexpr float PULL_REFRESH_OFFSET = 40;

  void Initialize(ScrollViewAction action, engine::Handle<engine::SceneObject> cellTemplate);
  void ReloadData(int count, bool keepOffset);
  void ReloadData(bool keepOffset);
  engine::Vector2 GetContentOffset() const;
  void SetContentOffset(engine::Vector2 offset);
  void MoveToCellIndex(int index, float offset);
  void SetCellSizeForIndexDelegate(CellSizeForIndexDelegate source) { cellSizeForIndexDelegate = std::move(source); }
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  /// The row nearest that point of the content (in the content's local space), or CC_INVALID_INDEX past the end.
  int IndexFromOffset(engine::Vector2 offset) const;
  /// The local position of a row's cell.
  engine::Vector2 OffsetFromIndex(int index) const;
  /// The cell that shows the row, or none.
  engine::Handle<engine::SceneObject> CellAtIndex(int index) const;
  int ShownCellCount() const { return static_cast<int>(cellsUsed_.size()); }
  int FreeCellCount() const { return static_cast<int>(cellsFreed_.size() - freedHead_); }

  ScrollViewAction scrollViewAction;
  CellSizeForIndexDelegate cellSizeForIndexDelegate;
  EVerticalFillOrder vordering = EVerticalFillOrder::TOP_DOWN;
  EDirection direction = EDirection::HORIZONTAL;
  int cellsCount = 0;
  engine::Handle<engine::SceneObject> cellTemplate;
  engine::Vector2 cellSize;
  engine::RectOffset padding;
  float spacing = 0;
  bool pullRefresh = false;
  // Kept for the scripts' own animations; the view never reads them.
  ScrollViewTween score_tween = ScrollViewTween::No;
  bool is_Group = false;
  bool is_Move = false;
  bool is_Update = false;
  float tweenTime = 0;
  float intervalTime = 0;
  float tween_X = 0;
  float tween_Y = 0;
  bool dragFlag = false;
  engine::Vector2 beforePos;

 private:
  bool Vertical() const { return direction == EDirection::VERTICAL; }
  float Along(engine::Vector2 v) const { return Vertical() ? v.y : v.x; }
  engine::Vector2 ViewportSize() const;
  engine::Vector2 ContentSize() const;
  engine::Vector2 MinContainerOffset() const;
  engine::Vector2 CellSizeForIndex(int index) const;
  int IndexFromOffsetCalculation(float distance) const;
  void ResetCells();
  void UpdateCellPositions();
  void UpdateContentSize(bool keepOffset, bool changeContent);
  void UpdateALlCell();
  void UpdateCellAtIndex(int row);
  ScrollViewCell* DequeueCell(int row);
  void MoveCellOutOfSight(ScrollViewCell& cell);
  void OnValueChanged(engine::Vector2 normalized);
  void Raise(EScrollViewActions action, int index, engine::Handle<engine::SceneObject> cell);
  void DropDeadCells();
  void Free(const engine::Handle<ScrollViewCell>& cell);

  std::vector<float> cellsPositions_;
  bool isUsedCellsDirty_ = false;
  std::vector<engine::Handle<ScrollViewCell>> cellsUsed_;
  /// A first-in-first-out queue from freedHead_ on, which keeps its storage as cells come and go.
  std::vector<engine::Handle<ScrollViewCell>> cellsFreed_;
  size_t freedHead_ = 0;
  /// The rows of the shown cells, sorted: a set without a node per row.
  std::vector<int> indices_;
  engine::Handle<engine::RectTransform> content_;
  engine::Handle<engine::ScrollRect> scrollRect_;
  engine::Handle<engine::RectTransform> scrollRectTransform_;
  engine::Handle<engine::RectTransform> viewPortRectTransform_;
  /// Grows with every reload, so that a pass that a callback reloaded under stops.
  unsigned reloads_ = 0;
};

}  // namespace pz::framework
