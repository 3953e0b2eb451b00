#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

/// Where content sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// A component that says how large its object would like to be. The layout asks for the widths, then for the
/// heights, since a height may depend on the width.
class LayoutSource {
 public:
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() { return -1; }
  virtual float PreferredWidth() { return -1; }
  virtual float FlexibleWidth() { return -1; }
  virtual float MinHeight() { return -1; }
  virtual float PreferredHeight() { return -1; }
  virtual float FlexibleHeight() { return -1; }
  /// Of several sources on one object, those of the highest priority count; -1 counts for none.
  virtual int LayoutPriority() { return 0; }

 protected:
  ~LayoutSource() = default;
};

/// A component that sizes or places rectangles: its own, or its children's.
class LayoutController {
 public:
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  /// A group places its children; others size their own object, and come first.
  virtual bool IsGroup() const { return false; }

 protected:
  ~LayoutController() = default;
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;

  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

/// Lays out rectangles now, and finds what they are asked for.
class LayoutRebuilder {
 public:
  /// The outermost rectangle above `rect` whose size a group decides, or `rect`.
  static RectTransform& LayoutRoot(RectTransform& rect);
  static void MarkLayoutForRebuild(RectTransform& rect);
  /// Lays out `rect` and all below it now: sizes first across, then up.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

/// The sizes that the layout sources of an object ask for. Axis 0 is across, 1 up.
class LayoutUtility {
 public:
  static float GetMinSize(RectTransform& rect, int axis);
  static float GetPreferredSize(RectTransform& rect, int axis);
  static float GetFlexibleSize(RectTransform& rect, int axis);
};

/// Overrides the sizes that its object asks of the layout, or takes it out of the layout. -1 leaves one alone.
class LayoutElement final : public Component, public LayoutSource {
 public:
  static void Reflect(Class<LayoutElement>& type);

  float MinWidth() override { return minWidth; }
  float PreferredWidth() override { return preferredWidth; }
  float FlexibleWidth() override { return flexibleWidth; }
  float MinHeight() override { return minHeight; }
  float PreferredHeight() override { return preferredHeight; }
  float FlexibleHeight() override { return flexibleHeight; }
  int LayoutPriority() override { return layoutPriority; }

  void SetDirty();

  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;

 private:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
};

/// Places the active children of its object that take part in the layout.
class LayoutGroup : public Component, public LayoutSource, public LayoutController, public RectListener {
 public:
  static void Reflect(Class<LayoutGroup>& type);

  float MinWidth() override { return totalMin_[0]; }
  float PreferredWidth() override { return totalPreferred_[0]; }
  float FlexibleWidth() override { return totalFlexible_[0]; }
  float MinHeight() override { return totalMin_[1]; }
  float PreferredHeight() override { return totalPreferred_[1]; }
  float FlexibleHeight() override { return totalFlexible_[1]; }
  bool IsGroup() const override { return true; }

  void SetDirty();

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

 protected:
  void CalculateLayoutInputHorizontal() override;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void OnTransformChildrenChanged() override { SetDirty(); }

  RectTransform& Rect();
  /// The fraction of the free space that goes before the children along an axis.
  float AlignmentOnAxis(int axis) const;
  float StartOffset(int axis, float requiredSpace);
  void SetTotals(int axis, float min, float preferred, float flexible);
  /// Puts the child's upper left corner `position` in from the group's, `size` across, on that axis.
  void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
  /// Keeps its size.
  void SetChildAlongAxis(RectTransform& child, int axis, float position);

  std::vector<Handle<RectTransform>> children_;

 private:
  float totalMin_[2] = {};
  float totalPreferred_[2] = {};
  float totalFlexible_[2] = {};
};

/// Places its children in a row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static void Reflect(Class<HorizontalOrVerticalLayoutGroup>& type);

  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;

 protected:
  void CalculateAlongAxis(int axis, bool vertical);
  void SetChildrenAlongAxis(int axis, bool vertical);
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Reflect(Class<HorizontalLayoutGroup>&) {}

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalculateAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Reflect(Class<VerticalLayoutGroup>&) {}

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalculateAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

/// Places its children in cells of one size, row by row or column by column. Cell n lies at exactly
/// n * (cell size + spacing) from the first, however many there are.
class GridLayoutGroup final : public LayoutGroup {
 public:
  static void Reflect(Class<GridLayoutGroup>& type);

  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

 private:
  void SetCellsAlongAxis(int axis);
};

/// Sizes its own object to what its layout sources ask for.
class ContentSizeFitter final : public Component, public LayoutController, public RectListener {
 public:
  static void Reflect(Class<ContentSizeFitter>& type);

  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void SetDirty();

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 private:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void Fit(int axis);
};

}  // namespace engine
