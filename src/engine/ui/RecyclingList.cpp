#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void RecyclingList::Reflect(Class<RecyclingList>& type) {
  type.Field("totalCount", &RecyclingList::totalCount)
      .Field("cellSize", &RecyclingList::cellSize)
      .Field("spacing", &RecyclingList::spacing)
      .Field("vertical", &RecyclingList::vertical)
      .Field("cellTemplate", &RecyclingList::cellTemplate)
      .Field("onFillCell", &RecyclingList::onFillCell)
      .Transient()
      .Method("RefillCells", &RecyclingList::RefillCells)
      .Defaults({0})
      .Method("RefreshCells", &RecyclingList::RefreshCells)
      .Method("IndexOf", &RecyclingList::IndexOf)
      .Method("Cells", &RecyclingList::Cells);
}

ScrollRect* RecyclingList::Scroll() const { return GetComponent<ScrollRect>().Get(); }

void RecyclingList::SizeContent() {
  ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  RectTransform& content = *scroll->content;
  const float length = totalCount > 0 ? Step() * static_cast<float>(totalCount) - spacing : 0;
  // The content hangs from the start of the view.
  if (vertical) {
    content.SetAnchorMin({0, 1}), content.SetAnchorMax({1, 1}), content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, length});
  } else {
    content.SetAnchorMin({0, 0}), content.SetAnchorMax({0, 1}), content.SetPivot({0, 0.5f});
    content.SetSizeDelta({length, 0});
  }
}

void RecyclingList::RefillCells(int index) {
  ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  SizeContent();
  scroll->StopMovement();
  index = Clamp(index, 0, std::max(0, totalCount - 1));
  const float offset = Step() * static_cast<float>(index);
  Vector2 position = scroll->content->AnchoredPosition();
  if (vertical) {
    position.y = offset;
  } else {
    position.x = -offset;
  }
  scroll->content->SetAnchoredPosition(position);
  first_ = last_ = -1;
  for (Cell& cell : cells_) cell.index = -1;
  LateUpdate();
}

void RecyclingList::RefreshCells() {
  for (Cell& cell : cells_) {
    if (cell.index >= 0 && cell.object) Place(cell, cell.index, true);
  }
}

int RecyclingList::IndexOf(const SceneObject& object) const {
  for (const Cell& cell : cells_) {
    if (cell.object.Get() == &object) return cell.index;
  }
  return -1;
}

std::vector<Handle<SceneObject>> RecyclingList::Cells() const {
  std::vector<Handle<SceneObject>> objects;
  for (const Cell& cell : cells_) objects.push_back(cell.object);
  return objects;
}

void RecyclingList::Place(Cell& cell, int index, bool fill) {
  cell.index = index;
  SceneObject& object = *cell.object;
  RectTransform& rect = object.GetOrAddComponent<RectTransform>();
  const float at = Step() * static_cast<float>(index);
  if (vertical) {
    rect.SetAnchorMin({0, 1}), rect.SetAnchorMax({1, 1}), rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, cellSize.y});
    rect.SetAnchoredPosition({0, -at});
  } else {
    rect.SetAnchorMin({0, 0}), rect.SetAnchorMax({0, 1}), rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({cellSize.x, 0});
    rect.SetAnchoredPosition({at, 0});
  }
  if (!object.ActiveSelf()) object.SetActive(true);
  if (fill && onFillCell) onFillCell(object, index);
}

void RecyclingList::LateUpdate() {
  ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content || !cellTemplate || Step() <= 0) return;
  RectTransform& view = scroll->viewport ? *scroll->viewport : GetSceneObject().GetOrAddComponent<RectTransform>();
  const float viewLength = vertical ? view.Size().y : view.Size().x;
  const float scrolled = vertical ? scroll->content->AnchoredPosition().y : -scroll->content->AnchoredPosition().x;
  int first = std::max(0, FloorToInt(scrolled / Step()));
  int last = std::min(totalCount - 1, FloorToInt((scrolled + viewLength) / Step()));
  if (totalCount == 0 || last < first) first = 0, last = -1;
  if (first == first_ && last == last_) return;
  first_ = first, last_ = last;
  // Cells whose rows left the view are free for the rows that came into it.
  std::erase_if(cells_, [](const Cell& cell) { return !cell.object; });
  std::vector<bool> shown(static_cast<size_t>(std::max(0, last - first + 1)), false);
  // Room for every row, so that the pointers below stay valid.
  cells_.reserve(cells_.size() + shown.size());
  std::vector<Cell*> free;
  for (Cell& cell : cells_) {
    if (!cell.object) continue;
    if (cell.index >= first && cell.index <= last) {
      shown[static_cast<size_t>(cell.index - first)] = true;
    } else {
      free.push_back(&cell);
    }
  }
  for (int index = first; index <= last; ++index) {
    if (shown[static_cast<size_t>(index - first)]) continue;
    Cell* cell = nullptr;
    if (!free.empty()) {
      cell = free.back();
      free.pop_back();
    } else {
      SceneObject& made = Instantiate(*cellTemplate, scroll->content->GetTransform());
      cells_.push_back({made, -1});
      cell = &cells_.back();
    }
    Place(*cell, index, true);
  }
  for (Cell* cell : free) {
    cell->index = -1;
    if (cell->object) cell->object->SetActive(false);
  }
}

}  // namespace engine
