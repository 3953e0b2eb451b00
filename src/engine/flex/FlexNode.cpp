/*
 * Wraps Yoga layout nodes in objects that refuse misuse of the tree with an Error. Each object
 * owns one Yoga node whose context points back to the object, so the tree is walked down through
 * Yoga and up through parent_, and inserting or removing a child has to change both links. Style
 * setters pass their values on to Yoga; edge offsets are also stored here, so that a static node
 * can hold them unapplied. CalculateLayout runs Yoga, which calls back into Measure for measured
 * leaves, and GetFrame then reads the result.
 */
#include "engine/flex/FlexNode.h"

#include <yoga/Yoga.h>

#include <cmath>
#include <exception>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/base/Error.h"

namespace engine {
namespace {

// Every node shares one configuration that never changes after it is made: frames keep their fractions (no
// pixel rounding), and the rest is the engine's native default.
struct SharedConfig {
  YGConfigRef ref;
  SharedConfig() : ref(YGConfigNew()) { YGConfigSetPointScaleFactor(ref, 0); }
  ~SharedConfig() { YGConfigFree(ref); }
};
// Yoga nodes keep a pointer to this configuration, not a copy, so it has to outlive them.
const SharedConfig kConfig;

// Must equal the number of FlexEdge values: it sizes the stored offsets, and ApplyEdgePositions
// casts each index below it to an edge.
constexpr int kEdges = 9;

// The cast holds only while FlexEdge keeps YGEdge's order, from Left as 0 to All as 8. The
// direction, justify, align, wrap, display, overflow and measure mode casts below rest on the same
// match, so reordering one of those enums changes layouts without a compile error.
YGEdge ToEdge(FlexEdge edge) { return static_cast<YGEdge>(edge); }

FlexValue FromYoga(YGValue value) {
  switch (value.unit) {
    case YGUnitPoint:
      return FlexValue::Points(value.value);
    case YGUnitPercent:
      return FlexValue::Percent(value.value);
    case YGUnitAuto:
      return FlexValue::Auto();
    // An unset style carries a NaN in Yoga; the default FlexValue has 0 instead, so two unset
    // values compare equal.
    default:
      return {};
  }
}

// A style that takes points, percentages and, unless AutoOf is nullptr, auto.
template <void (*Points)(YGNodeRef, float), void (*Percent)(YGNodeRef, float), auto AutoOf>
void SetLength(YGNodeRef node, FlexValue value) {
  switch (value.unit) {
    case FlexValue::Unit::Point:
      return Points(node, value.value);
    case FlexValue::Unit::Percent:
      return Percent(node, value.value);
    case FlexValue::Unit::Auto:
      // When AutoOf is nullptr this call is not compiled, and auto falls through to clear the
      // style: SetMinWidth(FlexValue::Auto()) leaves the minimum width undefined.
      if constexpr (!std::is_null_pointer_v<decltype(AutoOf)>) return AutoOf(node);
      [[fallthrough]];
    default:
      // Yoga reads YGUndefined as "not set", so this removes an earlier length, whether it was in
      // points, a percentage or auto.
      return Points(node, YGUndefined);
  }
}

// The same mapping as SetLength, for styles that Yoga keeps per edge. Clearing Left does not touch
// a value set on Horizontal or All, and Yoga falls back to those.
template <void (*Points)(YGNodeRef, YGEdge, float), void (*Percent)(YGNodeRef, YGEdge, float), auto AutoOf>
void SetEdgeLength(YGNodeRef node, FlexEdge edge, FlexValue value) {
  switch (value.unit) {
    case FlexValue::Unit::Point:
      return Points(node, ToEdge(edge), value.value);
    case FlexValue::Unit::Percent:
      return Percent(node, ToEdge(edge), value.value);
    case FlexValue::Unit::Auto:
      if constexpr (!std::is_null_pointer_v<decltype(AutoOf)>) return AutoOf(node, ToEdge(edge));
      [[fallthrough]];
    default:
      return Points(node, ToEdge(edge), YGUndefined);
  }
}

}  // namespace

struct FlexNode::Engine {
  YGNodeRef node;
  // The edge offsets as set; a static node keeps them without applying them.
  FlexValue positions[kEdges];
  // Set on a root while a measure function's error waits to leave CalculateLayout.
  std::exception_ptr measureError;

  // Yoga takes a plain function pointer, so this one function serves all measured nodes and finds
  // the right object through the context. After a first error the remaining nodes get 0 by 0
  // without their functions being called, so a later error cannot replace it.
  static YGSize Measure(YGNodeRef node, float width, YGMeasureMode widthMode, float height, YGMeasureMode heightMode) {
    auto* self = static_cast<FlexNode*>(YGNodeGetContext(node));
    FlexNode* root = self;
    while (root->parent_ != nullptr) root = root->parent_;
    if (root->engine_->measureError) return {0, 0};
    try {
      FlexSize size = self->measure_(width, static_cast<FlexMeasureMode>(widthMode), height,
                                     static_cast<FlexMeasureMode>(heightMode));
      return {size.width, size.height};
    } catch (...) {
      // Nothing may unwind through the layout engine's frames.
      root->engine_->measureError = std::current_exception();
      return {0, 0};
    }
  }
};

// The context set here is how GetChild, the destructor and Measure get from a Yoga node back to
// its object, so the object must stay at one address.
FlexNode::FlexNode() : engine_(std::make_unique<Engine>()) {
  engine_->node = YGNodeNewWithConfig(kConfig.ref);
  YGNodeSetContext(engine_->node, this);
}

// Unlinks in both directions before the Yoga node is freed: the parent must stop listing it, and
// the children, which live on as roots of their own subtrees, must not keep a parent_ to a dead
// object.
FlexNode::~FlexNode() {
  if (parent_ != nullptr) parent_->RemoveChild(*this);
  const int count = ChildCount();
  for (int i = 0; i < count; ++i) {
    static_cast<FlexNode*>(YGNodeGetContext(YGNodeGetChild(engine_->node, static_cast<uint32_t>(i))))->parent_ =
        nullptr;
  }
  YGNodeFree(engine_->node);
}

float FlexNode::Undefined() { return std::numeric_limits<float>::quiet_NaN(); }

void FlexNode::InsertChild(FlexNode& child, int index) {
  if (child.parent_ != nullptr) Fail("a layout node that has a parent cannot be added again: remove it first");
  if (measure_) Fail("a measured layout node cannot have children");
  // The walk starts at this node, so adding a node to itself is caught too. With B under A,
  // B.InsertChild(A, 0) goes from B up to A and fails there; a cycle would make the climb in
  // Measure endless.
  for (const FlexNode* node = this; node != nullptr; node = node->parent_) {
    if (node == &child) Fail("a layout node cannot be added under itself");
  }
  // An index equal to the count appends: with two children, 0 to 2 are accepted here, but GetChild
  // takes only 0 and 1.
  if (index < 0 || index > ChildCount()) Fail("layout child index {} is out of range (count {})", index, ChildCount());
  YGNodeInsertChild(engine_->node, child.engine_->node, static_cast<uint32_t>(index));
  child.parent_ = this;
}

void FlexNode::RemoveChildAt(int index) { RemoveChild(GetChild(index)); }

void FlexNode::RemoveChild(FlexNode& child) {
  if (child.parent_ != this) Fail("the layout node is not a child of this node");
  YGNodeRemoveChild(engine_->node, child.engine_->node);
  child.parent_ = nullptr;
}

// Goes from the last child down, so the indexes of those still attached do not shift. The children
// are detached, not freed.
void FlexNode::RemoveAllChildren() {
  while (ChildCount() > 0) RemoveChildAt(ChildCount() - 1);
}

int FlexNode::ChildCount() const { return static_cast<int>(YGNodeGetChildCount(engine_->node)); }

FlexNode& FlexNode::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) Fail("layout child index {} is out of range (count {})", index, ChildCount());
  return *static_cast<FlexNode*>(YGNodeGetContext(YGNodeGetChild(engine_->node, static_cast<uint32_t>(index))));
}

void FlexNode::SetDirection(FlexDirection value) {
  YGNodeStyleSetFlexDirection(engine_->node, static_cast<YGFlexDirection>(value));
}
void FlexNode::SetJustifyContent(FlexJustify value) {
  YGNodeStyleSetJustifyContent(engine_->node, static_cast<YGJustify>(value));
}
void FlexNode::SetAlignItems(FlexAlign value) { YGNodeStyleSetAlignItems(engine_->node, static_cast<YGAlign>(value)); }
void FlexNode::SetAlignSelf(FlexAlign value) { YGNodeStyleSetAlignSelf(engine_->node, static_cast<YGAlign>(value)); }
void FlexNode::SetAlignContent(FlexAlign value) {
  YGNodeStyleSetAlignContent(engine_->node, static_cast<YGAlign>(value));
}
void FlexNode::SetWrap(FlexWrap value) { YGNodeStyleSetFlexWrap(engine_->node, static_cast<YGWrap>(value)); }

void FlexNode::SetPosition(FlexPosition value) {
  position_ = value;
  // Not a plain cast, because Static is passed to Yoga as relative.
  YGNodeStyleSetPositionType(engine_->node,
                             value == FlexPosition::Absolute ? YGPositionTypeAbsolute : YGPositionTypeRelative);
  // Has to follow the change of position_, which decides whether the stored offsets or undefined
  // ones are written.
  ApplyEdgePositions();
}

void FlexNode::SetDisplay(FlexDisplay value) { YGNodeStyleSetDisplay(engine_->node, static_cast<YGDisplay>(value)); }
void FlexNode::SetOverflow(FlexOverflow value) {
  YGNodeStyleSetOverflow(engine_->node, static_cast<YGOverflow>(value));
}

void FlexNode::SetWidth(FlexValue value) {
  SetLength<YGNodeStyleSetWidth, YGNodeStyleSetWidthPercent, YGNodeStyleSetWidthAuto>(engine_->node, value);
}
void FlexNode::SetHeight(FlexValue value) {
  SetLength<YGNodeStyleSetHeight, YGNodeStyleSetHeightPercent, YGNodeStyleSetHeightAuto>(engine_->node, value);
}
void FlexNode::SetMinWidth(FlexValue value) {
  SetLength<YGNodeStyleSetMinWidth, YGNodeStyleSetMinWidthPercent, nullptr>(engine_->node, value);
}
void FlexNode::SetMaxWidth(FlexValue value) {
  SetLength<YGNodeStyleSetMaxWidth, YGNodeStyleSetMaxWidthPercent, nullptr>(engine_->node, value);
}
void FlexNode::SetMinHeight(FlexValue value) {
  SetLength<YGNodeStyleSetMinHeight, YGNodeStyleSetMinHeightPercent, nullptr>(engine_->node, value);
}
void FlexNode::SetMaxHeight(FlexValue value) {
  SetLength<YGNodeStyleSetMaxHeight, YGNodeStyleSetMaxHeightPercent, nullptr>(engine_->node, value);
}
void FlexNode::SetFlexBasis(FlexValue value) {
  SetLength<YGNodeStyleSetFlexBasis, YGNodeStyleSetFlexBasisPercent, YGNodeStyleSetFlexBasisAuto>(engine_->node, value);
}

void FlexNode::SetEdgePosition(FlexEdge edge, FlexValue value) {
  engine_->positions[static_cast<int>(edge)] = value;
  // With Left set to 10 points on a static node, only the stored copy changes; a later
  // SetPosition(FlexPosition::Relative) hands the 10 to Yoga.
  if (position_ != FlexPosition::Static) {
    SetEdgeLength<YGNodeStyleSetPosition, YGNodeStyleSetPositionPercent, nullptr>(engine_->node, edge, value);
  }
}

void FlexNode::ApplyEdgePositions() {
  for (int i = 0; i < kEdges; ++i) {
    // A static node writes undefined to each edge instead of skipping it, since offsets from an
    // earlier relative or absolute position would otherwise still apply.
    const FlexValue value = position_ == FlexPosition::Static ? FlexValue{} : engine_->positions[i];
    SetEdgeLength<YGNodeStyleSetPosition, YGNodeStyleSetPositionPercent, nullptr>(engine_->node,
                                                                                  static_cast<FlexEdge>(i), value);
  }
}

void FlexNode::SetMargin(FlexEdge edge, FlexValue value) {
  SetEdgeLength<YGNodeStyleSetMargin, YGNodeStyleSetMarginPercent, YGNodeStyleSetMarginAuto>(engine_->node, edge,
                                                                                             value);
}
void FlexNode::SetPadding(FlexEdge edge, FlexValue value) {
  SetEdgeLength<YGNodeStyleSetPadding, YGNodeStyleSetPaddingPercent, nullptr>(engine_->node, edge, value);
}
void FlexNode::SetBorder(FlexEdge edge, float width) { YGNodeStyleSetBorder(engine_->node, ToEdge(edge), width); }
void FlexNode::SetFlex(float value) { YGNodeStyleSetFlex(engine_->node, value); }
void FlexNode::SetFlexGrow(float value) { YGNodeStyleSetFlexGrow(engine_->node, value); }
void FlexNode::SetFlexShrink(float value) { YGNodeStyleSetFlexShrink(engine_->node, value); }
void FlexNode::SetAspectRatio(float value) {
  YGNodeStyleSetAspectRatio(engine_->node, value == 0 ? YGUndefined : value);
}

// The width as styled, which may be a percentage or auto; the computed one is in GetFrame.
FlexValue FlexNode::GetWidth() const { return FromYoga(YGNodeStyleGetWidth(engine_->node)); }
FlexValue FlexNode::GetHeight() const { return FromYoga(YGNodeStyleGetHeight(engine_->node)); }

void FlexNode::SetMeasureFunction(MeasureFunction measure) {
  if (measure && ChildCount() > 0) Fail("a layout node with children cannot be measured");
  measure_ = std::move(measure);
  // Depends on the moved-in measure_: an empty function passes nullptr, after which the node may
  // have children again.
  YGNodeSetMeasureFunc(engine_->node, measure_ ? &Engine::Measure : nullptr);
}

void FlexNode::MarkDirty() {
  if (!measure_) Fail("only a measured layout node can be marked dirty");
  // Yoga also marks the ancestors dirty, so a layout started at the root reaches this node instead
  // of reusing cached results.
  YGNodeMarkDirty(engine_->node);
}

bool FlexNode::IsDirty() const { return YGNodeIsDirty(engine_->node); }

void FlexNode::CalculateLayout(float availableWidth, float availableHeight) {
  engine_->measureError = nullptr;
  // The direction is fixed to left-to-right, so the Start edge is the left one in a row and End
  // the right.
  YGNodeCalculateLayout(engine_->node, availableWidth, availableHeight, YGDirectionLTR);
  // The exchange empties the slot before the rethrow, so the node does not hold on to an error
  // already reported.
  if (std::exception_ptr error = std::exchange(engine_->measureError, nullptr)) {
    // The measured nodes keep results that were never really computed.
    YGNodeMarkDirtyAndPropogateToDescendants(engine_->node);
    std::rethrow_exception(error);
  }
}

// Reads what the last layout stored; style changes made since then show only after another
// CalculateLayout.
FlexFrame FlexNode::GetFrame() const {
  return {YGNodeLayoutGetLeft(engine_->node), YGNodeLayoutGetTop(engine_->node), YGNodeLayoutGetWidth(engine_->node),
          YGNodeLayoutGetHeight(engine_->node)};
}

// Yoga keeps this count itself, so Yoga nodes created outside this class would be included.
int FlexNode::InstanceCount() { return YGNodeGetInstanceCount(); }

}  // namespace engine
