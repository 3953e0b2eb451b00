/*
 * Keeps two trees in step, the shadow nodes and their layout nodes, and turns finished layouts
 * into queued operations. Props go into the layout node, CalculateLayout works out the frames, and
 * DispatchUpdates compares each rounded frame with the last one sent. Nodes that need work before
 * a layout wait in a shared list, run by ExtraUpdaterShadowNodeQueue.
 */
#include "reacthost/views/ShadowNode.h"

#include <algorithm>
#include <exception>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "reacthost/views/FlexLayoutHelper.h"
#include "reacthost/views/UIViewOperationQueue.h"

namespace reacthost {
namespace {

// Weak pointers, so waiting here does not keep a deleted node alive.
std::vector<std::weak_ptr<ReactSimpleShadowNode>>& ExtraUpdates() {
  return engine::Singleton<std::vector<std::weak_ptr<ReactSimpleShadowNode>>>();
}

// Detaches without freeing, deepest levels included. Taking the last child each time means no
// remaining index shifts.
void FreeLayoutSubtree(engine::FlexNode& node) {
  while (node.ChildCount() > 0) {
    engine::FlexNode& child = node.GetChild(node.ChildCount() - 1);
    node.RemoveChildAt(node.ChildCount() - 1);
    FreeLayoutSubtree(child);
  }
}

}  // namespace

ReactSimpleShadowNode::ReactSimpleShadowNode(int32_t tag) : tag(tag), flexNode(std::make_unique<engine::FlexNode>()) {}

ReactSimpleShadowNode::~ReactSimpleShadowNode() = default;

engine::FlexNode& ReactSimpleShadowNode::LayoutNode() const {
  if (!flexNode) engine::Fail("the layout node of view {} has been freed", tag);
  return *flexNode;
}

void ReactSimpleShadowNode::Insert(int index, ReactSimpleShadowNode& child) {
  if (index < 0 || index > ChildCount()) engine::Fail("child index {} is out of range (count {})", index, ChildCount());
  // Moving a view takes a RemoveChildAt first; otherwise two parents would list the same child.
  if (child.parent != nullptr) engine::Fail("view {} already has a parent", child.tag);
  LayoutNode().InsertChild(child.LayoutNode(), index);
  // The list shares ownership, so the child must already be held by a shared_ptr.
  children.insert(children.begin() + index, child.shared_from_this());
  child.parent = this;
}

void ReactSimpleShadowNode::RemoveChildAt(int index) {
  ReactSimpleShadowNode& child = GetChildAt(index);
  LayoutNode().RemoveChildAt(index);
  child.parent = nullptr;
  // Comes last because this may drop the last owner of the child, and the reference above would
  // then dangle.
  children.erase(children.begin() + index);
}

ReactSimpleShadowNode& ReactSimpleShadowNode::GetChildAt(int index) const { return *engine::At(children, index); }

engine::ValueMap ReactSimpleShadowNode::UpdateFlexNodePropsAndGetOtherProps(const engine::Value& props) {
  engine::ValueMap others;
  FlexLayoutHelper::UpdateFlexNodeAndGetOtherProps(props, LayoutNode(), others);
  // The presence of the key counts, whatever its value: a transform can change while the frame
  // stays the same, and DispatchUpdates would otherwise send nothing.
  if (props.IsMap() && props.Find("transform")) transformChanged = true;
  return others;
}

void ReactSimpleShadowNode::CalculateLayout() { LayoutNode().CalculateLayout(); }

void ReactSimpleShadowNode::Destory() {
  // A second call ends here, so a node reached again through its parent does no harm.
  if (!flexNode) return;
  // The layout nodes under this one belong to the shadow nodes below; each frees its own.
  FreeLayoutSubtree(*flexNode);
  // The links between the layout nodes are already cut, so no freed node is still listed by a
  // layout parent.
  for (const auto& child : children) child->Destory();
  flexNode.reset();
}

void ReactSimpleShadowNode::DispatchUpdates(UIViewOperationQueue& queue) {
  const engine::FlexFrame frame = LayoutNode().GetFrame();
  const int32_t newX = engine::RoundToInt(frame.left), newY = engine::RoundToInt(frame.top);
  const int32_t newWidth = engine::RoundToInt(frame.width), newHeight = engine::RoundToInt(frame.height);
  // Rounded values are compared, so a move from 10.2 to 10.4 sends nothing: both are 10.
  if (newX == x && newY == y && newWidth == width && newHeight == height && !transformChanged) return;
  x = newX, y = newY, width = newWidth, height = newHeight;
  transformChanged = false;
  queue.EnqueueUpdateLayout(tag, className, x, y, width, height);
}

engine::Vector4 ReactSimpleShadowNode::GetLayout() const {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

void ExtraUpdaterShadowNodeQueue::Add(ReactSimpleShadowNode& node) {
  if (!Contains(node)) ExtraUpdates().push_back(node.weak_from_this());
}

void ExtraUpdaterShadowNodeQueue::Remove(const ReactSimpleShadowNode& node) {
  std::erase_if(ExtraUpdates(), [&](const auto& entry) {
    const auto live = entry.lock();
    // Entries whose node has died are swept out on the same pass.
    return !live || live.get() == &node;
  });
}

bool ExtraUpdaterShadowNodeQueue::Contains(const ReactSimpleShadowNode& node) {
  return std::any_of(ExtraUpdates().begin(), ExtraUpdates().end(),
                     [&](const auto& entry) { return entry.lock().get() == &node; });
}

void ExtraUpdaterShadowNodeQueue::execute(UIViewOperationQueue& queue) {
  // The list is taken before it runs, so a node that adds itself again during its update waits for
  // the next run, and the loop never walks a vector that is growing.
  std::vector<std::weak_ptr<ReactSimpleShadowNode>> nodes = std::exchange(ExtraUpdates(), {});
  for (const auto& entry : nodes) {
    if (const auto node = entry.lock()) node->DoExtraUpdate(queue);
  }
}

void ExtraUpdaterShadowNodeQueue::ClearAll() { ExtraUpdates().clear(); }

}  // namespace reacthost
