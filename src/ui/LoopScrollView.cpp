/*
 * A recycling list that lays out rows along one axis and shows cell objects only for those the
 * viewport touches. A reload frees the shown cells, rebuilds the table of row starts, resizes the
 * content and then fills the visible range; scrolling and setting an offset repeat just that last
 * step. Cells pass between the used list and the free queue, and the sorted index of shown rows
 * must change with the used list. Callbacks run in the middle of these passes and may reload the
 * view, so a reload counter ends a pass that was overtaken.
 */
#include "ui/LoopScrollView.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace pz::framework {

using engine::Handle;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

void ScrollViewCell::Reflect(engine::Class<ScrollViewCell>& type) {
  type.Property("ItemIndex", &ScrollViewCell::ItemIndex, &ScrollViewCell::SetItemIndex)
      .Method("Reset", &ScrollViewCell::Reset);
}

RectTransform& ScrollViewCell::CachedRectTransform() {
  if (!cachedRectTransform_) cachedRectTransform_ = GetSceneObject().GetOrAddComponent<RectTransform>();
  return *cachedRectTransform_;
}

void LoopScrollView::Reflect(engine::Class<LoopScrollView>& type) {
  type.Field("scrollViewAction", &LoopScrollView::scrollViewAction)
      .Transient()
      .Field("vordering", &LoopScrollView::vordering)
      .Field("direction", &LoopScrollView::direction)
      .Field("cellsCount", &LoopScrollView::cellsCount)
      .Field("cellTemplate", &LoopScrollView::cellTemplate)
      .Field("cellSize", &LoopScrollView::cellSize)
      .Field("padding", &LoopScrollView::padding)
      .Field("spacing", &LoopScrollView::spacing)
      .Field("score_tween", &LoopScrollView::score_tween)
      .Field("is_Group", &LoopScrollView::is_Group)
      .Field("is_Move", &LoopScrollView::is_Move)
      .Field("is_Update", &LoopScrollView::is_Update)
      .Field("tweenTime", &LoopScrollView::tweenTime)
      .Field("intervalTime", &LoopScrollView::intervalTime)
      .Field("tween_X", &LoopScrollView::tween_X)
      .Field("tween_Y", &LoopScrollView::tween_Y)
      .Field("dragFlag", &LoopScrollView::dragFlag)
      .Method("Initialize", &LoopScrollView::Initialize)
      .Defaults({engine::Value()})
      .Method("ReloadData", engine::Overload<int, bool>(&LoopScrollView::ReloadData))
      .Method("ReloadData", engine::Overload<bool>(&LoopScrollView::ReloadData))
      .Method("GetContentOffset", &LoopScrollView::GetContentOffset)
      .Method("SetContentOffset", &LoopScrollView::SetContentOffset)
      .Method("MoveToCellIndex", &LoopScrollView::MoveToCellIndex)
      .Method("SetCellSizeForIndexDelegate", &LoopScrollView::SetCellSizeForIndexDelegate)
      .Method("OnBeginDrag", &LoopScrollView::OnBeginDrag)
      .Method("OnEndDrag", &LoopScrollView::OnEndDrag);
}

// May be called again: an empty template keeps the one set before. The axis follows the scroll
// rectangle; with both or neither of its axes on, direction keeps its value.
void LoopScrollView::Initialize(ScrollViewAction action, Handle<SceneObject> newTemplate) {
  scrollViewAction = std::move(action);
  if (newTemplate) cellTemplate = newTemplate;
  if (cellTemplate) cellTemplate->SetActive(false);
  scrollRect_ = GetComponent<engine::ScrollRect>();
  if (!scrollRect_) {
    engine::Log::Error("LoopScrollView Initialize Failed! ScrollRect component not found!");
    return;
  }
  engine::ScrollRect& scroll = *scrollRect_;
  if (scroll.vertical && scroll.horizontal) {
    engine::Log::Error("LoopScrollView not support vertical and horizontal at the same time");
  } else if (scroll.vertical) {
    direction = EDirection::VERTICAL;
  } else if (scroll.horizontal) {
    direction = EDirection::HORIZONTAL;
  }
  content_ = scroll.content;
  scrollRectTransform_ = GetSceneObject().GetOrAddComponent<RectTransform>();
  viewPortRectTransform_ = scroll.viewport ? scroll.viewport : scrollRectTransform_;
  // Clearing first keeps a second Initialize from registering OnValueChanged twice; it also drops
  // listeners that others added.
  scroll.onValueChanged.Clear();
  scroll.onValueChanged.Add({this, &LoopScrollView::OnValueChanged});
  ResetCells();
  // A new callback prepares every cell made for the old one.
  const std::vector<Handle<ScrollViewCell>> freed(cellsFreed_.begin() + static_cast<std::ptrdiff_t>(freedHead_),
                                                  cellsFreed_.end());
  for (const Handle<ScrollViewCell>& cell : freed) {
    if (cell) Raise(EScrollViewActions::INIT_CELL, cell->itemIndex, cell->GetSceneObject());
  }
  if (!content_) return;
  UpdateCellPositions();
  UpdateContentSize(false, true);
  UpdateALlCell();
}

void LoopScrollView::ReloadData(int count, bool keepOffset) {
  cellsCount = count;
  ReloadData(keepOffset);
}

void LoopScrollView::ReloadData(bool keepOffset) {
  // Counted before anything else, so that UpdateALlCell and DequeueCell see the change if this
  // call came from a callback of theirs.
  ++reloads_;
  ResetCells();
  if (!content_) return;
  UpdateCellPositions();
  UpdateContentSize(keepOffset, false);
  if (cellsCount > 0) UpdateALlCell();
}

Vector2 LoopScrollView::GetContentOffset() const {
  if (!content_) return {};
  const engine::Vector3 position = content_->GetTransform().LocalPosition();
  return {position.x, position.y};
}

void LoopScrollView::SetContentOffset(Vector2 offset) {
  if (!content_) return;
  if (scrollRect_) scrollRect_->StopMovement();
  const Vector2 min = MinContainerOffset();
  // The lower bound is capped at 0 because std::clamp needs its bounds in order. A viewport of 300
  // over content of 200 gives a minimum of 100, which becomes 0 and pins the offset there; content
  // of 1000 allows -700 to 0.
  offset.x = std::clamp(offset.x, std::min(min.x, 0.0f), 0.0f);
  offset.y = std::clamp(offset.y, std::min(min.y, 0.0f), 0.0f);
  content_->GetTransform().SetLocalPosition({offset.x, offset.y, 0});
  UpdateALlCell();
}

// Scrolls the row to the edge where the list starts. An index past the end means the last row.
// SetContentOffset clamps the result, so rows near the end may stop short of that edge.
void LoopScrollView::MoveToCellIndex(int index, float offset) {
  if (index < 0 || cellsCount <= 0 || !content_) return;
  index = std::min(index, cellsCount - 1);
  offset = std::max(offset, 0.0f);
  const Vector2 p = OffsetFromIndex(index);
  Vector2 target = GetContentOffset();
  if (!Vertical()) {
    target.x = offset - p.x;
  } else if (vordering == EVerticalFillOrder::BOTTOM_UP) {
    target.y = offset - p.y;
  } else {
    // Puts the row's upper edge at the viewport's. With a viewport of 300, a row at p.y 660 that
    // is 100 high, and offset 0, the target is -460: the viewport then shows the content from 460
    // to 760, where the row ends.
    target.y = offset + (ViewportSize().y - p.y - CellSizeForIndex(index).y);
  }
  SetContentOffset(target);
}

void LoopScrollView::OnBeginDrag(engine::PointerEventData&) { dragFlag = true; }

void LoopScrollView::OnEndDrag(engine::PointerEventData&) {
  // The flags are cleared before the callback runs, so it finds the drag finished and a pull is
  // reported once.
  const bool pulled = pullRefresh;
  pullRefresh = false;
  dragFlag = false;
  if (pulled) Raise(EScrollViewActions::PULL_REFRESH, -1, nullptr);
}

Vector2 LoopScrollView::ViewportSize() const {
  return viewPortRectTransform_ ? viewPortRectTransform_->Size() : Vector2{};
}

Vector2 LoopScrollView::ContentSize() const { return content_ ? content_->Size() : Vector2{}; }

Vector2 LoopScrollView::MinContainerOffset() const { return ViewportSize() - ContentSize(); }

// The delegate is asked while the row starts are summed and again whenever a row is placed, so it
// must give the same size for a row until the next reload.
Vector2 LoopScrollView::CellSizeForIndex(int index) const {
  return cellSizeForIndexDelegate ? cellSizeForIndexDelegate(index) : cellSize;
}

// Queues and hides every live shown cell, whatever its parent, unlike MoveCellOutOfSight;
// destroyed ones are just forgotten.
void LoopScrollView::ResetCells() {
  for (const Handle<ScrollViewCell>& cell : cellsUsed_) {
    if (!cell) continue;
    Free(cell);
    cell->GetSceneObject().SetActive(false);
    cell->Reset();
  }
  indices_.clear();
  cellsUsed_.clear();
}

// Builds cellsCount + 1 entries: the start of each row and, last, the length of the whole list.
// Three rows of 100 with spacing 20, 10 of padding before and 5 after give 10, 130, 250 and 355,
// the gap after the last row being taken back.
void LoopScrollView::UpdateCellPositions() {
  cellsPositions_.clear();
  if (cellsCount <= 0) return;
  cellsPositions_.reserve(static_cast<size_t>(cellsCount) + 1);
  float sum = static_cast<float>(Vertical() ? padding.top : padding.left);
  for (int i = 0; i < cellsCount; ++i) {
    cellsPositions_.push_back(sum);
    sum += Along(CellSizeForIndex(i)) + spacing;
  }
  sum += static_cast<float>(Vertical() ? padding.bottom : padding.right);
  cellsPositions_.push_back(sum - spacing);
}

void LoopScrollView::UpdateContentSize(bool keepOffset, bool /*changeContent*/) {
  const Vector2 viewport = ViewportSize();
  const auto axis = Vertical() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal;
  // Always the larger of the rows and the viewport: a list that shrank to fit the viewport exactly must not keep
  // its old length and scroll into emptiness.
  const float length = cellsCount > 0 ? std::max(cellsPositions_.back(), Along(viewport)) : Along(viewport);
  content_->SetSizeWithCurrentAnchors(axis, length);
  if (keepOffset) {
    // Applies the old offset anew so that it is clamped to the new length, which matters when the
    // list got shorter.
    SetContentOffset(GetContentOffset());
  } else if (Vertical()) {
    content_->GetTransform().SetLocalPosition({0, MinContainerOffset().y, 0});
  } else {
    content_->GetTransform().SetLocalPosition({0, 0, 0});
  }
}

// Row starts count from the top in TOP_DOWN while local positions count from the bottom, hence the
// flip. In content 355 high, a row that starts at 130 and is 100 high gets y 355 - 130 - 100 =
// 125.
Vector2 LoopScrollView::OffsetFromIndex(int index) const {
  const float at = index >= 0 && index < static_cast<int>(cellsPositions_.size())
                       ? cellsPositions_[static_cast<size_t>(index)]
                       : 0.0f;
  Vector2 position = Vertical() ? Vector2{0, at} : Vector2{at, 0};
  const float height = CellSizeForIndex(index).y;
  if (vordering == EVerticalFillOrder::TOP_DOWN) position.y = ContentSize().y - position.y - height;
  return position;
}

int LoopScrollView::IndexFromOffset(Vector2 offset) const {
  if (vordering == EVerticalFillOrder::TOP_DOWN) offset.y = ContentSize().y - offset.y;
  const int index = IndexFromOffsetCalculation(Along(offset));
  if (index == -1) return -1;
  const int row = std::max(0, index);
  return row > cellsCount - 1 ? CC_INVALID_INDEX : row;
}

// Binary search over the row starts, which needs cellsCount to match the table. A row reaches to
// the start of the next, so the gap after it is its own. With starts 10, 130, 250 and end 355, a
// distance of 240 gives row 1, 5 gives row 0 and 400 gives -1.
int LoopScrollView::IndexFromOffsetCalculation(float distance) const {
  if (cellsPositions_.size() < 2) return -1;
  int lo = 0;
  int hi = cellsCount - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const float start = cellsPositions_[static_cast<size_t>(mid)];
    const float end = cellsPositions_[static_cast<size_t>(mid) + 1];
    if (start <= distance && distance <= end) return mid;
    if (distance < start) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return lo > 0 ? -1 : 0;
}

void LoopScrollView::DropDeadCells() {
  // Scripts may destroy cells; what is gone leaves both collections.
  std::erase_if(cellsUsed_, [&](const Handle<ScrollViewCell>& cell) { return !cell; });
  cellsFreed_.erase(cellsFreed_.begin(), cellsFreed_.begin() + static_cast<std::ptrdiff_t>(freedHead_));
  freedHead_ = 0;
  std::erase_if(cellsFreed_, [](const Handle<ScrollViewCell>& cell) { return !cell; });
  // Rebuilt from the living cells, since a destroyed one can no longer tell which row to remove.
  indices_.clear();
  for (const Handle<ScrollViewCell>& cell : cellsUsed_) indices_.push_back(cell->itemIndex);
  std::sort(indices_.begin(), indices_.end());
}

void LoopScrollView::Free(const Handle<ScrollViewCell>& cell) {
  // Reuse the room before the head rather than grow.
  if (cellsFreed_.size() == cellsFreed_.capacity() && freedHead_ > 0) {
    cellsFreed_.erase(cellsFreed_.begin(), cellsFreed_.begin() + static_cast<std::ptrdiff_t>(freedHead_));
    freedHead_ = 0;
  }
  cellsFreed_.push_back(cell);
}

// Brings the shown cells in line with the offset: first frees those outside the visible rows, so
// that DequeueCell can reuse them, then binds the rows missing from indices_.
void LoopScrollView::UpdateALlCell() {
  if (cellsCount <= 0 || !content_ || cellsPositions_.empty()) return;
  // Must come before the sort and the loops below, which dereference the handles.
  if (std::any_of(cellsUsed_.begin(), cellsUsed_.end(), [](const auto& cell) { return !cell; })) DropDeadCells();
  if (isUsedCellsDirty_) {
    isUsedCellsDirty_ = false;
    std::sort(cellsUsed_.begin(), cellsUsed_.end(),
              [](const auto& a, const auto& b) { return a->itemIndex < b->itemIndex; });
  }
  const Vector2 s = -GetContentOffset();
  const Vector2 view = ViewportSize();
  const bool topDown = vordering == EVerticalFillOrder::TOP_DOWN;
  // The viewport's lower left corner in content space is s. Top down, the list starts at the upper
  // edge: with content 1090 high at offset -790 and a viewport of 300, leading is 1090 and
  // trailing 790, which are distances 0 and 300 from the top.
  const Vector2 leading{s.x, topDown ? s.y + view.y : s.y};
  const Vector2 trailing{s.x + view.x, topDown ? leading.y - view.y : s.y + view.y};
  int first = IndexFromOffset(leading);
  int last = IndexFromOffset(trailing);
  if (first == CC_INVALID_INDEX) first = cellsCount - 1;
  if (last == CC_INVALID_INDEX) last = cellsCount - 1;
  while (!cellsUsed_.empty() && cellsUsed_.front()->itemIndex < first) MoveCellOutOfSight(*cellsUsed_.front());
  while (!cellsUsed_.empty()) {
    const int row = cellsUsed_.back()->itemIndex;
    if (row <= last || row > cellsCount - 1) break;
    MoveCellOutOfSight(*cellsUsed_.back());
  }
  const unsigned reloads = reloads_;
  for (int row = first; row <= last; ++row) {
    if (std::binary_search(indices_.begin(), indices_.end(), row)) continue;
    UpdateCellAtIndex(row);
    // A callback that reloaded the view has shown what it needs.
    if (reloads != reloads_) return;
  }
}

Handle<SceneObject> LoopScrollView::CellAtIndex(int index) const {
  for (const Handle<ScrollViewCell>& cell : cellsUsed_) {
    if (cell && cell->itemIndex == index) return cell->GetSceneObject();
  }
  return nullptr;
}

// Takes the oldest live cell from the queue, or makes one from the template. On null the row gets
// no cell in this pass.
ScrollViewCell* LoopScrollView::DequeueCell(int row) {
  while (freedHead_ < cellsFreed_.size()) {
    const Handle<ScrollViewCell> cell = cellsFreed_[freedHead_++];
    if (freedHead_ == cellsFreed_.size()) cellsFreed_.clear(), freedHead_ = 0;
    if (cell) return cell.Get();
  }
  if (!cellTemplate) {
    engine::Log::Error("LoopScrollView: set the cell template before rows are shown");
    return nullptr;
  }
  SceneObject& made = engine::Instantiate(*cellTemplate, content_->GetTransform());
  made.name = cellTemplate->name;
  ScrollViewCell& cell = made.GetOrAddComponent<ScrollViewCell>();
  RectTransform& rect = cell.CachedRectTransform();
  made.GetTransform().SetLocalPosition({});
  rect.SetAnchoredPosition({});
  rect.SetPivot({});
  rect.SetAnchorMin({});
  rect.SetAnchorMax({});
  cell.Reset();
  const Handle<ScrollViewCell> handle = cell;
  const unsigned reloads = reloads_;
  Raise(EScrollViewActions::INIT_CELL, row, made);
  // During INIT_CELL the new cell is in neither collection, so a reload from the callback could
  // not have queued it.
  if (!handle || reloads != reloads_) {
    // The callback destroyed the cell or reloaded the view; a live cell waits for another row.
    if (handle) Free(handle);
    return nullptr;
  }
  return handle.Get();
}

void LoopScrollView::UpdateCellAtIndex(int row) {
  if (row < 0 || cellsCount <= 0 || row > cellsCount - 1) return;
  for (const Handle<ScrollViewCell>& shown : cellsUsed_) {
    if (shown && shown->itemIndex == row) {
      MoveCellOutOfSight(*shown);
      // MoveCellOutOfSight has erased from cellsUsed_, so the loop must not go on.
      break;
    }
  }
  ScrollViewCell* cell = DequeueCell(row);
  if (!cell) return;
  SceneObject& object = cell->GetSceneObject();
  const Vector2 at = OffsetFromIndex(row);
  object.GetTransform().SetLocalPosition({at.x, at.y, 0});
  cell->itemIndex = row;
  if (object.GetTransform().Parent().Get() != &content_->GetTransform()) {
    object.GetTransform().SetParent(content_->GetTransform(), false);
    object.GetTransform().SetLocalPosition({at.x, at.y, 0});
  }
  object.SetActive(true);
  cellsUsed_.push_back(*cell);
  indices_.insert(std::upper_bound(indices_.begin(), indices_.end(), row), row);
  isUsedCellsDirty_ = true;
  // Raised last: the cell is already in cellsUsed_ and indices_, so the callback can find it with
  // CellAtIndex or reload the view.
  Raise(EScrollViewActions::UPDATE_CELL, row, object);
}

void LoopScrollView::MoveCellOutOfSight(ScrollViewCell& cell) {
  const Handle<ScrollViewCell> handle = cell;
  Free(handle);
  std::erase(cellsUsed_, handle);
  isUsedCellsDirty_ = true;
  // The row is looked up before Reset sets itemIndex to -1; otherwise its entry would stay in
  // indices_ and the row would count as shown.
  const auto found = std::lower_bound(indices_.begin(), indices_.end(), cell.itemIndex);
  if (found != indices_.end() && *found == cell.itemIndex) indices_.erase(found);
  cell.Reset();
  // A cell that the scripts took elsewhere stays where they put it.
  engine::Transform& transform = cell.GetSceneObject().GetTransform();
  if (content_ && transform.Parent().Get() == &content_->GetTransform()) {
    cell.GetSceneObject().SetActive(false);
    transform.SetLocalPosition({});
  }
}

void LoopScrollView::OnValueChanged(Vector2) {
  if (!content_) return;
  const Vector2 position = GetContentOffset();
  // The position kept in beforePos moves only with a handled change, so slow steps add up: two of
  // 0.6 in one direction make 1.2 and pass.
  if (engine::Distance(position, beforePos) < 1) return;
  UpdateALlCell();
  if (cellsCount > 0) {
    if (Vertical()) {
      pullRefresh = position.y > PULL_REFRESH_OFFSET;
    } else {
      // The entry after the last row holds the list's whole length. With a total of 1000 and a
      // width of 300 the end is reached at -700, and the pull counts below -740.
      const float total = OffsetFromIndex(cellsCount).x;
      const float width = scrollRectTransform_ ? scrollRectTransform_->SizeDelta().x : 0;
      pullRefresh = position.x < -(total - width) - PULL_REFRESH_OFFSET;
    }
  }
  beforePos = position;
}

void LoopScrollView::Raise(EScrollViewActions action, int index, Handle<SceneObject> cell) {
  if (scrollViewAction) scrollViewAction(*this, static_cast<int>(action), index, cell);
}

}  // namespace pz::framework
