#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

enum class FlexDirection : uint8_t { Column, ColumnReverse, Row, RowReverse };
enum class FlexJustify : uint8_t { FlexStart, Center, FlexEnd, SpaceBetween, SpaceAround, SpaceEvenly };
enum class FlexAlign : uint8_t { Auto, FlexStart, Center, FlexEnd, Stretch, Baseline, SpaceBetween, SpaceAround };
enum class FlexWrap : uint8_t { NoWrap, Wrap, WrapReverse };
/// Static places a node as relative does, but its edge offsets do not apply.
enum class FlexPosition : uint8_t { Static, Relative, Absolute };
enum class FlexDisplay : uint8_t { Flex, None };
enum class FlexOverflow : uint8_t { Visible, Hidden, Scroll };
/// Start and end follow the layout direction; Horizontal, Vertical and All set several edges at once.
enum class FlexEdge : uint8_t { Left, Top, Right, Bottom, Start, End, Horizontal, Vertical, All };
enum class FlexMeasureMode : uint8_t { Undefined, Exactly, AtMost };

/// A length of a style: points, a percentage of the parent, auto, or undefined.
struct FlexValue {
  enum class Unit : uint8_t { Undefined, Point, Percent, Auto };
  Unit unit = Unit::Undefined;
  float value = 0;

  static FlexValue Undefined() { return {}; }
  static FlexValue Points(float points) { return {Unit::Point, points}; }
  static FlexValue Percent(float percent) { return {Unit::Percent, percent}; }
  static FlexValue Auto() { return {Unit::Auto, 0}; }
  bool operator==(const FlexValue&) const = default;
};

struct FlexSize {
  float width = 0;
  float height = 0;
};

/// A computed box, in points; left and top are relative to the parent's box.
struct FlexFrame {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

/// One node of a flexbox layout tree. A node owns none of its children: whoever made a node frees it, and freeing
/// one detaches it from its parent and its children. Frames are not rounded to pixels.
///
/// Misuse (a child that already has a parent, a child under a measured node, a cycle, an index outside the
/// children, a measure function on a node with children) throws an Error and leaves the tree as it was. The
/// defaults are those of native layout: a column, no shrinking. Main thread only.
class FlexNode {
 public:
  /// Offered width and mode, offered height and mode; returns the size the node wants.
  using MeasureFunction =
      std::function<FlexSize(float width, FlexMeasureMode widthMode, float height, FlexMeasureMode heightMode)>;

  FlexNode();
  FlexNode(const FlexNode&) = delete;
  FlexNode& operator=(const FlexNode&) = delete;
  ~FlexNode();

  /// A NaN: in a layout, the root's own style decides.
  static float Undefined();

  void InsertChild(FlexNode& child, int index);
  void AddChild(FlexNode& child) { InsertChild(child, ChildCount()); }
  void RemoveChildAt(int index);
  void RemoveChild(FlexNode& child);
  void RemoveAllChildren();
  int ChildCount() const;
  FlexNode& GetChild(int index) const;
  FlexNode* Parent() const { return parent_; }

  void SetDirection(FlexDirection value);
  void SetJustifyContent(FlexJustify value);
  void SetAlignItems(FlexAlign value);
  void SetAlignSelf(FlexAlign value);
  void SetAlignContent(FlexAlign value);
  void SetWrap(FlexWrap value);
  void SetPosition(FlexPosition value);
  void SetDisplay(FlexDisplay value);
  void SetOverflow(FlexOverflow value);
  /// "auto" is kept only where the engine knows it (width, height, flex basis, margins); elsewhere it is undefined.
  void SetWidth(FlexValue value);
  void SetHeight(FlexValue value);
  void SetMinWidth(FlexValue value);
  void SetMaxWidth(FlexValue value);
  void SetMinHeight(FlexValue value);
  void SetMaxHeight(FlexValue value);
  void SetFlexBasis(FlexValue value);
  void SetEdgePosition(FlexEdge edge, FlexValue value);
  void SetMargin(FlexEdge edge, FlexValue value);
  void SetPadding(FlexEdge edge, FlexValue value);
  void SetBorder(FlexEdge edge, float width);
  void SetFlex(float value);
  void SetFlexGrow(float value);
  void SetFlexShrink(float value);
  /// 0 leaves the ratio unset.
  void SetAspectRatio(float value);

  FlexPosition GetPosition() const { return position_; }
  FlexValue GetWidth() const;
  FlexValue GetHeight() const;

  /// Makes the node a leaf that is sized by `measure`; an empty function makes it an ordinary node again.
  void SetMeasureFunction(MeasureFunction measure);
  /// Asks for the node to be measured again in the next layout. Only a measured node can be marked.
  void MarkDirty();
  bool IsDirty() const;

  /// Lays out the tree under this node. An error thrown by a measure function comes out of here.
  void CalculateLayout(float availableWidth = Undefined(), float availableHeight = Undefined());
  FlexFrame GetFrame() const;

  /// Live nodes in the process, for leak checks.
  static int InstanceCount();

 private:
  struct Engine;
  friend struct Engine;

  void ApplyEdgePositions();

  std::unique_ptr<Engine> engine_;
  FlexNode* parent_ = nullptr;
  FlexPosition position_ = FlexPosition::Relative;
  MeasureFunction measure_;
};

}  // namespace engine
