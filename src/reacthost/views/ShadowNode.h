#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/flex/FlexNode.h"

namespace reacthost {

class UIViewOperationQueue;

/// The layout side of one view: its tag, its place in the page's tree and a layout node with the view's layout
/// style. The UI manager owns the nodes; a node owns its layout node until `Destory` frees it. Main thread only.
class ReactSimpleShadowNode : public std::enable_shared_from_this<ReactSimpleShadowNode> {
 public:
  explicit ReactSimpleShadowNode(int32_t tag);
  ReactSimpleShadowNode(const ReactSimpleShadowNode&) = delete;
  virtual ~ReactSimpleShadowNode();

  /// Puts `child` at `index` among the children, and its layout node at the same place in this layout node.
  virtual void Insert(int index, ReactSimpleShadowNode& child);
  /// Applies the layout props and returns the others, the view props. "transform" marks the frame for resending.
  virtual engine::ValueMap UpdateFlexNodePropsAndGetOtherProps(const engine::Value& props);
  /// A virtual node has no view and is not laid out below.
  virtual bool isVirtual() const { return false; }
  /// Runs before the layout pass for a node that asked for it (ExtraUpdaterShadowNodeQueue).
  virtual void DoExtraUpdate(UIViewOperationQueue& queue) { (void)queue; }
  /// Takes the child at `index` out of both trees.
  virtual void RemoveChildAt(int index);

  void SetClassName(std::string name) { className = std::move(name); }
  ReactSimpleShadowNode& GetChildAt(int index) const;
  int ChildCount() const { return static_cast<int>(children.size()); }
  /// Lays out the tree under this node; the root's own width and height apply.
  void CalculateLayout();
  /// Frees the layout nodes of the layout subtree; the shadow nodes stay.
  void Destory();
  /// Queues an update-layout operation when the rounded frame changed or a transform was set.
  void DispatchUpdates(UIViewOperationQueue& queue);
  /// The frame last sent to the view: x, y, width, height.
  engine::Vector4 GetLayout() const;
  /// The layout node; an Error once it has been freed.
  engine::FlexNode& LayoutNode() const;
  bool HasLayoutNode() const { return flexNode != nullptr; }

  const int32_t tag;
  std::string className;
  ReactSimpleShadowNode* parent = nullptr;
  std::vector<std::shared_ptr<ReactSimpleShadowNode>> children;
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool transformChanged = false;

 protected:
  std::unique_ptr<engine::FlexNode> flexNode;
};

/// The node of every root and the default node of every view manager.
class ReactViewLikeShadowNode : public ReactSimpleShadowNode {
 public:
  using ReactSimpleShadowNode::ReactSimpleShadowNode;
};

/// The shadow nodes that want an extra update before the next layout pass, shared by all pages. A node leaves it
/// when it is deleted.
class ExtraUpdaterShadowNodeQueue {
 public:
  static void Add(ReactSimpleShadowNode& node);
  static void Remove(const ReactSimpleShadowNode& node);
  static bool Contains(const ReactSimpleShadowNode& node);
  /// Runs every node's extra update, then empties the set, also when one of them fails (the failure goes on).
  static void execute(UIViewOperationQueue& queue);
  static void ClearAll();
};

}  // namespace reacthost
