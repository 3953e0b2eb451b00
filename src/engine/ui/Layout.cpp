/*
 * Computes the sizes and positions of UI rectangles in two passes per axis: one gathers minimum,
 * preferred and flexible sizes from the children up, the next hands out space from the parents
 * down. Groups collect their laid-out children in the horizontal calculation and use that same
 * list in the three later passes, so the order horizontal calculation, horizontal placement,
 * vertical calculation, vertical placement has to be kept. Row, column and grid groups turn the
 * children's sizes into totals of their own, which a group further up reads in turn through
 * LayoutUtility. SetDirty on an element, group or fitter queues a rebuild with the
 * CanvasUpdateRegistry instead of laying out at once.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {
namespace {

// Picks one value from the active layout sources on the object: the highest priority wins, and
// among equals the largest value. With 200 at priority 0, and 50 and 80 at priority 1, the result
// is 80. The fallback comes back when no source gives a value.
template <class F>
float LayoutProperty(RectTransform& rect, F get, float fallback) {
  float value = fallback;
  int best = INT_MIN;
  rect.GetSceneObject().ForEach<LayoutSource>([&](LayoutSource& source, const Component& component) {
    if (!component.IsActiveAndEnabled()) return;
    const int priority = source.LayoutPriority();
    if (priority < best) return;
    const float found = get(source);
    // A negative value means "not set". It returns before `best` is raised, so a high-priority
    // source that leaves a property unset doesn't hide a lower one that sets it.
    if (found < 0) return;
    if (priority > best) {
      value = found, best = priority;
    } else if (found > value) {
      value = found;
    }
  });
  return value;
}

// Only an active element can take its object out of the layout; a disabled one with ignoreLayout
// set has no effect.
bool IgnoresLayout(const SceneObject& object) {
  for (const Ref<Component>& component : object.ComponentsInPlace()) {
    if (const auto* element = ComponentCast<LayoutElement>(component.Get());
        element && element->IsActiveAndEnabled() && element->ignoreLayout)
      return true;
  }
  return false;
}

bool HasGroup(const SceneObject& object) {
  // The first is the transform.
  const std::span<const Ref<Component>> components = object.ComponentsInPlace();
  for (size_t i = 1; i < components.size(); ++i) {
    if (const auto* group = ComponentCast<LayoutGroup>(components[i].Get()); group && group->IsActiveAndEnabled())
      return true;
  }
  return false;
}

// Children go before their parent, because a group's totals are built from the sizes its children
// have just calculated. An inactive object cuts off its whole subtree.
template <class F>
void CalculateInputs(Transform& transform, F calculate) {
  SceneObject& object = transform.GetSceneObject();
  if (!object.ActiveInHierarchy()) return;
  for (Transform* child : transform.ChildrenInPlace()) CalculateInputs(*child, calculate);
  object.ForEach<LayoutSource>([&](LayoutSource& source, const Component& component) {
    if (component.IsActiveAndEnabled()) calculate(source);
  });
}

// Parents go before their children, the reverse of CalculateInputs: a child's controllers need the
// size that its parent has just given it.
template <class F>
void Control(Transform& transform, F control) {
  SceneObject& object = transform.GetSceneObject();
  if (!object.ActiveInHierarchy()) return;
  // Controllers that aren't groups run first, so that if one resizes this object, the groups on it
  // place their children within the new size.
  for (const bool groups : {false, true}) {
    object.ForEach<LayoutController>([&](LayoutController& controller, const Component& component) {
      if (component.IsActiveAndEnabled() && controller.IsGroup() == groups) control(controller);
    });
  }
  for (Transform* child : transform.ChildrenInPlace()) Control(*child, control);
}

// Requests made while the layout is being rebuilt are dropped, since the rebuild itself changes
// rectangles and would otherwise keep queuing more work. An object without a RectTransform has
// nothing to queue.
void Queue(Component& component) {
  if (component.IsDestroyed() || CanvasUpdateRegistry::IsRebuildingLayout()) return;
  if (const Handle<RectTransform> rect = component.GetSceneObject().GetComponent<RectTransform>())
    CanvasUpdateRegistry::RegisterLayoutRebuild(*rect);
}

}  // namespace

// Climbs while the direct parent has an active group and a RectTransform, and returns the highest
// rectangle reached. The chain must be unbroken: a parent without a group ends the climb even if
// there is a group above it. With no group on the parent, the rectangle is its own root.
RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
  RectTransform* root = &rect;
  for (Transform* at = rect.GetTransform().ParentInPlace(); at; at = at->ParentInPlace()) {
    if (!HasGroup(at->GetSceneObject())) break;
    const Handle<RectTransform> above = at->GetSceneObject().GetComponent<RectTransform>();
    if (!above) break;
    root = above.Get();
  }
  return *root;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) { CanvasUpdateRegistry::RegisterLayoutRebuild(rect); }

// Rebuilds from the given rectangle down, without climbing to LayoutRoot. Widths are settled
// completely before any height is calculated, because a height can depend on a width: a flexible
// grid counts its rows from the width it was given.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  Transform& top = rect.GetTransform();
  CalculateInputs(top, [](LayoutSource& source) { source.CalculateLayoutInputHorizontal(); });
  Control(top, [](LayoutController& controller) { controller.SetLayoutHorizontal(); });
  CalculateInputs(top, [](LayoutSource& source) { source.CalculateLayoutInputVertical(); });
  Control(top, [](LayoutController& controller) { controller.SetLayoutVertical(); });
}

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) {
  return LayoutProperty(
      rect, [axis](LayoutSource& source) { return axis == 0 ? source.MinWidth() : source.MinHeight(); }, 0);
}

// Never less than the minimum, so a source that sets a minimum of 100 and a preferred size of 60
// yields 100.
float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) {
  const float preferred = LayoutProperty(
      rect, [axis](LayoutSource& source) { return axis == 0 ? source.PreferredWidth() : source.PreferredHeight(); }, 0);
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) {
  return LayoutProperty(
      rect, [axis](LayoutSource& source) { return axis == 0 ? source.FlexibleWidth() : source.FlexibleHeight(); }, 0);
}

void LayoutElement::Reflect(Class<LayoutElement>& type) {
  type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("layoutPriority", &LayoutElement::layoutPriority)
      .Method("SetDirty", &LayoutElement::SetDirty);
}

void LayoutElement::SetDirty() { Queue(*this); }

void LayoutGroup::Reflect(Class<LayoutGroup>& type) {
  type.Property("padding", [](LayoutGroup& self) -> RectOffset& { return self.padding; })
      .Stored()
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Method("SetDirty", &LayoutGroup::SetDirty)
      .Method("CalculateLayoutInputHorizontal", &LayoutGroup::CalculateLayoutInputHorizontal)
      .Method("CalculateLayoutInputVertical", &LayoutGroup::CalculateLayoutInputVertical)
      .Method("SetLayoutHorizontal", &LayoutGroup::SetLayoutHorizontal)
      .Method("SetLayoutVertical", &LayoutGroup::SetLayoutVertical);
}

void LayoutGroup::SetDirty() { Queue(*this); }

// Adds a RectTransform when the object has none, so the callers can use the reference directly.
RectTransform& LayoutGroup::Rect() { return GetSceneObject().GetOrAddComponent<RectTransform>(); }

// Refills the list of children that take part: active, not ignoring the layout and with a
// RectTransform. Derived groups must call this before they compute totals; the vertical passes
// don't collect again. The list holds handles, and the loops over it skip any that have become
// empty since.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  children_.clear();
  for (Transform* child : GetTransform().ChildrenInPlace()) {
    const SceneObject& object = child->GetSceneObject();
    if (!object.ActiveInHierarchy() || IgnoresLayout(object)) continue;
    if (const Handle<RectTransform> rect = object.GetComponent<RectTransform>()) children_.push_back(rect);
  }
}

// Reads the alignment as a cell of a 3 by 3 grid, counted row by row, and gives 0, 0.5 or 1. A
// value of 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int anchor = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// Where content starts, measured from the left or top edge. `requiredSpace` must leave out the
// padding, which is added here. With a width of 200, padding of 10 on both sides, 100 required and
// alignment 0.5, the start is 10 + (200 - 120) * 0.5 = 50. Content that is too large makes the
// difference negative, so a centred block spills over both ends.
float LayoutGroup::StartOffset(int axis, float requiredSpace) {
  const float required = requiredSpace + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float available = axis == 0 ? Rect().Size().x : Rect().Size().y;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  totalMin_[axis] = min, totalPreferred_[axis] = preferred, totalFlexible_[axis] = flexible;
}

// The position is an inset from the left or top edge, so on the vertical axis larger values lie
// further down.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

// Moves the child but passes its present size back in, for groups that don't control sizes.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  SetChildAlongAxis(child, axis, position, axis == 0 ? child.SizeDelta().x : child.SizeDelta().y);
}

void HorizontalOrVerticalLayoutGroup::Reflect(Class<HorizontalOrVerticalLayoutGroup>& type) {
  type.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

namespace {

// One child's sizes along a single axis.
struct ChildSizes {
  float min, preferred, flexible;
};

// A child whose size the group doesn't control counts with its present size as both minimum and
// preferred, so it can't shrink. Forced expansion raises the flexible size to at least 1, which
// gives such a child a share of the spare room even though its own size stays.
ChildSizes SizesOf(RectTransform& child, int axis, bool control, bool forceExpand) {
  ChildSizes sizes{};
  if (!control) {
    sizes.min = sizes.preferred = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
  } else {
    sizes.min = LayoutUtility::GetMinSize(child, axis);
    sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
    sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, bool vertical) {
  const auto padded = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = padded, totalPreferred = padded, totalFlexible = 0;
  // True when the axis runs across the stacking direction: the width of a column or the height of
  // a row. There the children share the same space, so the largest counts; along the stacking
  // direction they add up.
  const bool across = vertical != (axis == 1);
  for (const Handle<RectTransform>& child : children_) {
    if (!child) continue;
    const ChildSizes sizes = SizesOf(*child, axis, control, expand);
    if (across) {
      totalMin = std::max(sizes.min + padded, totalMin);
      totalPreferred = std::max(sizes.preferred + padded, totalPreferred);
      totalFlexible = std::max(sizes.flexible, totalFlexible);
    } else {
      totalMin += sizes.min + spacing;
      totalPreferred += sizes.preferred + spacing;
      totalFlexible += sizes.flexible;
    }
  }
  // The loop adds a gap after each child, but there is none after the last. Three children of 50
  // with spacing 10 and total padding 20 give 20 + 3 * 60 - 10 = 190.
  if (!across && !children_.empty()) totalMin -= spacing, totalPreferred -= spacing;
  SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

// Places the children along one axis from the totals of the calculation pass, which must have run
// for this axis. Each child's sizes are worked out again with the same flags, so that they agree
// with those totals.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
  const float size = axis == 0 ? Rect().Size().x : Rect().Size().y;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = AlignmentOnAxis(axis);
  const auto padded = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  const bool across = vertical != (axis == 1);
  const float totalMin = axis == 0 ? MinWidth() : MinHeight();
  const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
  const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
  if (across) {
    const float inner = size - padded;
    for (const Handle<RectTransform>& child : children_) {
      if (!child) continue;
      const ChildSizes sizes = SizesOf(*child, axis, control, expand);
      // A flexible child may grow to fill the inner space, others stop at their preferred size,
      // and none goes below its minimum. With an inner space of 180 and a preferred size of 120,
      // the child gets 180 if flexible and 120 if not.
      const float required = Clamp(inner, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
      const float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its own size and is aligned within the slot it would have filled.
        const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
        SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }
  auto position = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexibleShare = 0;
  const float surplus = size - totalPreferred;
  // Space beyond the preferred total either grows the flexible children or, when there are none,
  // shifts the whole block by the alignment. A surplus of 100 over a flexible total of 2 gives 50
  // per unit.
  if (surplus > 0) {
    if (totalFlexible == 0) {
      // The padding is taken off because StartOffset adds it again.
      position = StartOffset(axis, totalPreferred - padded);
    } else if (totalFlexible > 0) {
      flexibleShare = surplus / totalFlexible;
    }
  }
  // How far the children can grow from minimum to preferred: with totals of 100 and 200 and a size
  // of 150 it is 0.5, so a child of 20 to 60 gets 40. Below the minimum it stays 0 and the
  // children overflow. Equal totals would divide by zero, and then either end gives the same
  // sizes.
  const float towardsPreferred =
      totalMin != totalPreferred ? Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0;
  for (const Handle<RectTransform>& child : children_) {
    if (!child) continue;
    const ChildSizes sizes = SizesOf(*child, axis, control, expand);
    const float childSize =
        LerpUnclamped(sizes.min, sizes.preferred, towardsPreferred) + sizes.flexible * flexibleShare;
    if (control) {
      SetChildAlongAxis(*child, axis, position, childSize);
    } else {
      const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
      SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children stay spread out
    // when the slots have grown.
    position += childSize + spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Collects the children first; CalculateAlongAxis reads that list.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalculateAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalculateAlongAxis(0, true);
}

void GridLayoutGroup::Reflect(Class<GridLayoutGroup>& type) {
  type.Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {

// Rounds up, so that a partly filled line counts as a whole one: 7 cells at 3 per line need 3
// lines.
int CeilDivide(int count, int per) { return per > 0 ? (count + per - 1) / per : count; }

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(children_.size());
  const int fixed = std::max(1, constraintCount);
  int minColumns = 1, preferredColumns;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = fixed;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDivide(count, fixed);
  } else {
    // Without a constraint the grid prefers to be roughly square, yet can narrow to one column: 10
    // children prefer 4 columns, as the root of 10 is about 3.16.
    preferredColumns = CeilToInt(std::sqrt(static_cast<double>(count)));
  }
  const auto padded = static_cast<float>(padding.Horizontal());
  // The last column has no gap after it, hence the subtraction: 4 columns of 100 with spacing 10
  // and no padding take 4 * 110 - 10 = 430. A flexible size of -1 reads as not set.
  SetTotals(0, padded + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
            padded + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(children_.size());
  const int fixed = std::max(1, constraintCount);
  int rows;
  if (constraint == Constraint::FixedColumnCount) {
    rows = CeilDivide(count, fixed);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
  } else {
    // The width must already be final here, as the rows follow from how many columns fit. One
    // spacing is added because the last column needs none, and 0.001 keeps an exact fit from being
    // lost to rounding: a width of 320 without padding, with cells of 100 and spacing 10, gives
    // 330.001 / 110, so 3 columns, and 10 children take 4 rows.
    const float width = Rect().Size().x;
    const int columns = std::max(1, FloorToInt((width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) /
                                               (cellSize.x + spacing.x)));
    rows = CeilDivide(count, columns);
  }
  const float space =
      static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  // Minimum and preferred are equal: once the column count is known, the grid has no smaller
  // height to offer.
  SetTotals(1, space, space, -1);
}

// The horizontal pass only sizes the cells. Positions wait for the vertical pass, because the
// column and row of a cell depend on both dimensions of the grid.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(children_.size());
  if (axis == 0) {
    for (const Handle<RectTransform>& child : children_) {
      if (!child) continue;
      // Both anchors are put on the parent's top left corner, so that the size delta is the cell's
      // actual size and doesn't stretch with the parent.
      child->SetAnchorMin({0, 1}), child->SetAnchorMax({0, 1}), child->SetSizeDelta(cellSize);
    }
    return;
  }
  const Vector2 size = Rect().Size();
  const int fixed = std::max(1, constraintCount);
  int columns = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = fixed;
    if (count > columns) rows = CeilDivide(count, columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
    if (count > rows) columns = CeilDivide(count, rows);
  } else {
    const auto fit = [](float space, float pad, float cell, float gap) {
      return cell + gap <= 0 ? INT_MAX : std::max(1, FloorToInt((space - pad + gap + 0.001f) / (cell + gap)));
    };
    columns = fit(size.x, static_cast<float>(padding.Horizontal()), cellSize.x, spacing.x);
    rows = fit(size.y, static_cast<float>(padding.Vertical()), cellSize.y, spacing.y);
  }
  const bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  // `perLine` is the number of cells before the grid wraps. The used counts cover only the cells
  // that are filled, so that alignment works on the visible block: 3 children in a horizontal grid
  // with room for 5 columns use 3 columns and 1 row.
  int perLine, usedColumns, usedRows;
  if (startAxis == Axis::Horizontal) {
    perLine = columns;
    usedColumns = Clamp(columns, 1, std::max(1, count));
    usedRows = Clamp(rows, 1, std::max(1, CeilDivide(count, perLine)));
  } else {
    perLine = rows;
    usedRows = Clamp(rows, 1, std::max(1, count));
    usedColumns = Clamp(columns, 1, std::max(1, CeilDivide(count, perLine)));
  }
  const Vector2 required{static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                         static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
  const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    const Handle<RectTransform>& child = children_[static_cast<size_t>(i)];
    if (!child) continue;
    // Child 5 with 4 per line on the horizontal axis lands in column 1, row 1.
    int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
    // Starting from the right or the bottom mirrors the index within the used block: column 1 of 4
    // becomes column 2.
    if (right) x = usedColumns - 1 - x;
    if (lower) y = usedRows - 1 - y;
    SetChildAlongAxis(*child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(*child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

void ContentSizeFitter::Reflect(Class<ContentSizeFitter>& type) {
  type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit)
      .Method("SetLayoutHorizontal", &ContentSizeFitter::SetLayoutHorizontal)
      .Method("SetLayoutVertical", &ContentSizeFitter::SetLayoutVertical)
      .Method("SetDirty", &ContentSizeFitter::SetDirty);
}

void ContentSizeFitter::SetDirty() { Queue(*this); }

// Sizes the object to what its own layout sources ask for, so the calculation pass for this axis
// has to come first. An unconstrained axis is left as it is, and a child's size counts only
// through a source on this object, such as a group.
void ContentSizeFitter::Fit(int axis) {
  const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  RectTransform& rect = *GetSceneObject().GetComponent<RectTransform>();
  const float size =
      fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
