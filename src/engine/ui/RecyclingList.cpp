/*
 * Shows a long scrolling list with few objects, by giving the cells of rows that leave the view to
 * rows that enter it. Measure turns row sizes into the running offsets in starts_, SizeContent
 * stretches the content to fit, and Show searches the offsets for the visible rows and fills them,
 * either through a RecyclingListSource or from cellTemplate and onFillCell. In cells_, an index of
 * 0 or more is a row, -1 a spare cell, and -2 one handed out but not yet given its row. LateUpdate
 * runs Show each frame, but new counts, sizes or spacing need ReloadData or RefillCells to measure
 * again.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void RecyclingListCell::Reflect(Class<RecyclingListCell>& type) {
  type.Field("dataIndex", &RecyclingListCell::dataIndex)
      .Transient()
      .Field("cellIndex", &RecyclingListCell::cellIndex)
      .Transient()
      .Method("RefreshCellView", &RecyclingListCell::RefreshCellView);
}

void RecyclingList::Reflect(Class<RecyclingList>& type) {
  type.Field("dataSource", &RecyclingList::dataSource)
      .Field("totalCount", &RecyclingList::totalCount)
      .Field("cellSize", &RecyclingList::cellSize)
      .Field("spacing", &RecyclingList::spacing)
      .Field("vertical", &RecyclingList::vertical)
      .Field("cellTemplate", &RecyclingList::cellTemplate)
      .Field("onFillCell", &RecyclingList::onFillCell)
      .Transient()
      .Property("numberOfCells", &RecyclingList::NumberOfCells)
      .Method("ReloadData", &RecyclingList::ReloadData)
      .Defaults({0})
      .Method("RefillCells", &RecyclingList::RefillCells)
      .Defaults({0})
      .Method("RefreshActiveCellViews", &RecyclingList::RefreshActiveCellViews)
      .Method("GetCellView",
              [](RecyclingList& self, RecyclingListCell& cellTemplate) {
                return Handle<RecyclingListCell>(self.GetCellView(cellTemplate));
              })
      .Method("IndexOf", &RecyclingList::IndexOf)
      .Method("Cells", &RecyclingList::Cells);
}

ScrollRect* RecyclingList::Scroll() const { return GetComponent<ScrollRect>().Get(); }

RecyclingListSource* RecyclingList::Source() const {
  // The assigned dataSource comes first; failing that, a source among the components of the list's
  // own object is used.
  if (auto* source = ComponentCast<RecyclingListSource>(dataSource.Get())) return source;
  for (const Ref<Component>& component : GetSceneObject().ComponentsInPlace()) {
    if (auto* source = ComponentCast<RecyclingListSource>(component.Get())) return source;
  }
  return nullptr;
}

void RecyclingList::Measure() {
  RecyclingListSource* source = Source();
  const int count = std::max(0, source ? source->GetNumberOfCells(*this) : totalCount);
  // One entry more than there are rows: entry i is where row i starts, and the last is the end of
  // all rows with a trailing spacing. Three rows of 50 with spacing 10 give 0, 60, 120, 180. Even
  // an empty list has the entry 0, so an empty starts_ means it was never measured.
  starts_.assign(static_cast<size_t>(count) + 1, 0);
  const float fixed = vertical ? cellSize.y : cellSize.x;
  for (int i = 0; i < count; ++i) {
    const float size = source ? source->GetCellViewSize(*this, i) : fixed;
    // Negative sizes count as 0 so that the offsets do not fall while spacing is not negative; the
    // binary search in Show relies on that order.
    starts_[static_cast<size_t>(i) + 1] = starts_[static_cast<size_t>(i)] + std::max(0.0f, size) + spacing;
  }
}

void RecyclingList::SizeContent() {
  ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  RectTransform& content = *scroll->content;
  // The trailing spacing is taken off: 180 - 10 = 170 in the example of Measure.
  const float length = NumberOfCells() > 0 ? starts_.back() - spacing : 0;
  // The content hangs from the start of the view.
  if (vertical) {
    content.SetAnchorMin({0, 1}), content.SetAnchorMax({1, 1}), content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, length});
  } else {
    content.SetAnchorMin({0, 0}), content.SetAnchorMax({0, 1}), content.SetPivot({0, 0.5f});
    content.SetSizeDelta({length, 0});
  }
}

float RecyclingList::Scrolled() const {
  const ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content) return 0;
  // y points up, so scrolling down a vertical list raises the content and its y grows, while a
  // horizontal list moves its content left, into negative x. SetScrolled applies the same signs.
  return vertical ? scroll->content->AnchoredPosition().y : -scroll->content->AnchoredPosition().x;
}

void RecyclingList::SetScrolled(float offset) {
  ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  Vector2 position = scroll->content->AnchoredPosition();
  (vertical ? position.y : position.x) = vertical ? offset : -offset;
  scroll->content->SetAnchoredPosition(position);
}

void RecyclingList::ReloadData(float scrollPositionFactor) {
  ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  Measure();
  SizeContent();
  scroll->StopMovement();
  RectTransform& view = scroll->viewport ? *scroll->viewport : GetSceneObject().GetOrAddComponent<RectTransform>();
  // The length that does not fit in the view. A factor of 0 shows the start and 1 the end: content
  // of 1000 in a view of 300 hides 700, so 0.5 scrolls to 350. Content shorter than the view stays
  // at 0.
  const float hidden =
      std::max(0.0f, (NumberOfCells() > 0 ? starts_.back() - spacing : 0) - (vertical ? view.Size().y : view.Size().x));
  SetScrolled(hidden * Clamp01(std::isfinite(scrollPositionFactor) ? scrollPositionFactor : 0));
  Show(true);
}

void RecyclingList::RefillCells(int index) {
  ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  Measure();
  SizeContent();
  scroll->StopMovement();
  // Out-of-range rows go to the nearest end; an empty list uses index 0, whose offset is 0.
  index = Clamp(index, 0, std::max(0, NumberOfCells() - 1));
  SetScrolled(starts_.empty() ? 0 : starts_[static_cast<size_t>(index)]);
  Show(true);
}

void RecyclingList::RefreshActiveCellViews() {
  for (const Cell& cell : cells_) {
    if (cell.index < 0 || !cell.object) continue;
    if (const Handle<RecyclingListCell> view = cell.object->GetComponent<RecyclingListCell>()) view->RefreshCellView();
    // The callback fills cells only when there is no source, as in Show. Nothing is measured or
    // moved here.
    if (onFillCell && !Source()) onFillCell(*cell.object, cell.index);
  }
}

int RecyclingList::IndexOf(const SceneObject& object) const {
  for (const Cell& cell : cells_) {
    // A spare cell gives -1, just as an unknown object does.
    if (cell.object.Get() == &object) return cell.index;
  }
  return -1;
}

std::vector<Handle<SceneObject>> RecyclingList::Cells() const {
  std::vector<Handle<SceneObject>> objects;
  for (const Cell& cell : cells_) objects.push_back(cell.object);
  return objects;
}

RecyclingList::Cell& RecyclingList::Take(const SceneObject& cellTemplate) {
  for (Cell& cell : cells_) {
    // Only a spare cell made from the same template fits. The caller must change its index at
    // once, or the next Take returns the same cell. Do not hold the reference over another Take,
    // which may grow cells_.
    if (cell.index == -1 && cell.kind == cellTemplate.InstanceId() && cell.object) return cell;
  }
  ScrollRect* scroll = Scroll();
  SceneObject& made =
      Instantiate(cellTemplate, scroll && scroll->content ? Handle<Transform>(scroll->content->GetTransform())
                                                          : Handle<Transform>(GetTransform()));
  cells_.push_back({made, cellTemplate.InstanceId(), -1});
  return cells_.back();
}

RecyclingListCell& RecyclingList::GetCellView(RecyclingListCell& cellTemplate) {
  Cell& cell = Take(cellTemplate.GetSceneObject());
  // Taken, until Show gives it its row.
  cell.index = -2;
  return cell.object->GetOrAddComponent<RecyclingListCell>();
}

void RecyclingList::Place(SceneObject& object, int index) {
  RectTransform& rect = object.GetOrAddComponent<RectTransform>();
  const float at = starts_[static_cast<size_t>(index)];
  // spacing must still be the value that Measure added, or the size comes out wrong.
  const float size = starts_[static_cast<size_t>(index) + 1] - at - spacing;
  if (vertical) {
    rect.SetAnchorMin({0, 1}), rect.SetAnchorMax({1, 1}), rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, size});
    rect.SetAnchoredPosition({0, -at});
  } else {
    rect.SetAnchorMin({0, 0}), rect.SetAnchorMax({0, 1}), rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({size, 0});
    rect.SetAnchoredPosition({at, 0});
  }
  if (!object.ActiveSelf()) object.SetActive(true);
}

void RecyclingList::LateUpdate() { Show(false); }

void RecyclingList::Show(bool force) {
  ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  // The first pass measures by itself, so a list works without a call to ReloadData.
  if (starts_.empty()) Measure(), SizeContent();
  RecyclingListSource* source = Source();
  if (!source && !cellTemplate) return;
  RectTransform& view = scroll->viewport ? *scroll->viewport : GetSceneObject().GetOrAddComponent<RectTransform>();
  const float length = vertical ? view.Size().y : view.Size().x;
  const float scrolled = Scrolled();
  const int count = NumberOfCells();
  // The rows that overlap [scrolled, scrolled + length).
  const auto row = [this, count](float at) {
    // Finds the last row that starts at or before the offset, and -1 before the first. With starts
    // 0, 60, 120, an offset of 130 gives row 2, and 55, in the gap after row 0, still gives row 0.
    const auto found = std::upper_bound(starts_.begin(), starts_.begin() + count, at);
    return static_cast<int>(found - starts_.begin()) - 1;
  };
  int first = std::max(0, row(scrolled));
  // The small step back leaves out a row that starts exactly at the view's end: with those starts,
  // a view of 120 at offset 0 ends with row 1, not row 2.
  int last = std::min(count - 1, row(scrolled + length - 0.001f));
  // Every empty result takes the same form, 0 to -1, so the comparison below recognises it as
  // unchanged.
  if (count == 0 || last < first) first = 0, last = -1;
  if (!force && first == first_ && last == last_) return;
  first_ = first, last_ = last;
  std::erase_if(cells_, [](const Cell& cell) { return !cell.object; });
  // Rows that left the view give their cells back; a reload takes them all back.
  for (Cell& cell : cells_) {
    // Cells are freed before any row is filled, so that a row coming in can use one that just
    // left: going from rows 0-4 to 1-5, the cell of row 0 can serve row 5.
    if (force || cell.index < first || cell.index > last) cell.index = -1;
  }
  for (int index = first; index <= last; ++index) {
    const bool shown =
        std::any_of(cells_.begin(), cells_.end(), [index](const Cell& cell) { return cell.index == index; });
    if (shown) continue;
    if (source) {
      RecyclingListCell& view = source->GetCellView(*this, index, index - first);
      view.dataIndex = index;
      view.cellIndex = index - first;
      for (Cell& cell : cells_) {
        // Replaces the -2 that GetCellView left; a cell taken but not returned by the source keeps
        // it and is put away at the end.
        if (cell.object.Get() == &view.GetSceneObject()) cell.index = index;
      }
      Place(view.GetSceneObject(), index);
    } else {
      Cell& cell = Take(*cellTemplate);
      cell.index = index;
      SceneObject& object = *cell.object;
      // Placed and switched on before onFillCell runs, so the callback sees the row's final size.
      Place(object, index);
      if (onFillCell) onFillCell(object, index);
    }
  }
  // Spare cells are switched off only now, so one that was reused in this pass is not turned off
  // and on again.
  for (Cell& cell : cells_) {
    if (cell.index < 0) {
      cell.index = -1;
      if (cell.object && cell.object->ActiveSelf()) cell.object->SetActive(false);
    }
  }
}

}  // namespace engine
