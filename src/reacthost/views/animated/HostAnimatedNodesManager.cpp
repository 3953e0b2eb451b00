/*
 * Keeps a page's graph of animated nodes and recomputes the affected part of it once per frame.
 * The graph operations look nodes up by tag and change links, values or offsets; those that alter
 * what a node yields put it on the marked list through Mark. RunUpdates joins that list with the
 * nodes the running animations drive, and UpdateNodes computes them and all they lead to, parents
 * first. End callbacks run last, since they may call back into this object or destroy it. The
 * destroyed flag is therefore tested again after the steps that can run the page.
 */
#include "reacthost/views/animated/HostAnimatedNodesManager.h"

#include <fmt/format.h>

#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/base/Error.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/views/UiManagerModule.h"
#include "reacthost/views/animated/AnimationDriver.h"
#include "reacthost/views/animated/ComputedNodes.h"
#include "reacthost/views/animated/PropsNodes.h"

namespace reacthost {
namespace {

using engine::Value;

// Picks the constructor at compile time: node classes that can take the manager get it, so that
// they can resolve tags later; the others are built from the config alone. This gives every class
// in the table below one function signature.
template <class Node>
engine::Ref<AnimatedNode> Make(const Value& config, HostAnimatedNodesManager& manager) {
  if constexpr (std::is_constructible_v<Node, const Value&, HostAnimatedNodesManager&>) {
    return engine::New<Node>(config, manager);
  } else {
    return engine::New<Node>(config);
  }
}

struct NodeKind {
  std::string_view type;
  engine::Ref<AnimatedNode> (*make)(const Value& config, HostAnimatedNodesManager& manager);
};

// Searched from the top for an exact match of the config's "type". To support a new node type, add
// a row here; Make adapts to either constructor form.
constexpr NodeKind kNodeKinds[] = {
    {"style", &Make<StyleAnimatedNode>},
    {"value", &Make<ValueAnimatedNode>},
    {"props", &Make<PropsAnimatedNode>},
    {"addition", &Make<AdditionAnimatedNode>},
    {"subtraction", &Make<SubtractionAnimatedNode>},
    {"division", &Make<DivisionAnimatedNode>},
    {"multiplication", &Make<MultiplicationAnimatedNode>},
    {"modulus", &Make<ModulusAnimatedNode>},
    {"diffclamp", &Make<DiffClampAnimatedNode>},
    {"transform", &Make<TransformAnimatedNode>},
    {"interpolation", &Make<InterpolationAnimatedNode>},
    {"tracking", &Make<TrackingAnimatedNode>},
};

// The animation types that the frame-based driver serves: the page computes every curve as frames.
constexpr std::string_view kFrameAnimations[] = {"frames", "spring", "decay"};

// Null in gives null out, so a lookup result can be passed straight in. The cast relies on IsValue
// being true only for classes that derive from ValueAnimatedNode.
ValueAnimatedNode* AsValue(AnimatedNode* node) {
  return node && node->IsValue() ? static_cast<ValueAnimatedNode*>(node) : nullptr;
}

PropsAnimatedNode* AsProps(AnimatedNode* node) {
  return node && node->kind == AnimatedNode::Kind::Props ? static_cast<PropsAnimatedNode*>(node) : nullptr;
}

// Gives the next pass mark. The wrap from the largest to the smallest int32_t is written out
// because signed overflow is undefined in C++. INITIAL_BFS_COLOR is skipped, so no pass uses it as
// its mark.
int32_t NextColor(int32_t color) {
  color = color == std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::min() : color + 1;
  return color == AnimatedNode::INITIAL_BFS_COLOR ? color + 1 : color;
}

}  // namespace

HostAnimatedNodesManager::HostAnimatedNodesManager(ZevHost* context) : context(context) {}

HostAnimatedNodesManager::~HostAnimatedNodesManager() { Destroy(); }

AnimatedNode* HostAnimatedNodesManager::GetNodeById(int32_t id) const {
  const auto found = mAnimatedNodes.find(id);
  return found == mAnimatedNodes.end() ? nullptr : found->second.Get();
}

// A tag in use keeps its node and the new config is only logged. A "type" that is not in the table
// creates nothing and logs nothing, so later operations on that tag are ignored like those on any
// unknown tag.
void HostAnimatedNodesManager::CreateAnimatedNode(int32_t tag, const Value& config) {
  if (mAnimatedNodes.contains(tag))
    return Util::LogError(fmt::format("createAnimatedNode: Animated node [{}] already exists", tag));
  const std::string& type = AnimatedConfig::Required(config, "type").AsText();
  for (const NodeKind& kind : kNodeKinds) {
    if (kind.type != type) continue;
    // Built before anything is registered: if the config lacks a key and the constructor throws,
    // the maps and counters are as they were.
    engine::Ref<AnimatedNode> node = kind.make(config, *this);
    node->mTag = tag;
    // Tracked apart from the tag map, so that Destroy still reaches the node after its tag has
    // been dropped.
    Track(*node);
    // Marked so that the next pass computes the node once even if nothing animates it.
    Mark(*node);
    mAnimatedNodes.emplace(tag, std::move(node));
    return;
  }
}

void HostAnimatedNodesManager::ConnectAnimatedNodes(int32_t parentNodeTag, int32_t childNodeTag) {
  AnimatedNode* parent = GetNodeById(parentNodeTag);
  AnimatedNode* child = GetNodeById(childNodeTag);
  if (!parent || !child) return;
  parent->AddChild(*child);
  // Only the child is marked: its inputs have changed, while the parent's have not. The pass then
  // goes on from the child to its own descendants.
  Mark(*child);
}

void HostAnimatedNodesManager::DisconnectAnimatedNodes(int32_t parentTag, int32_t childTag) {
  AnimatedNode* parent = GetNodeById(parentTag);
  AnimatedNode* child = GetNodeById(childTag);
  if (!parent || !child) return;
  parent->RemoveChild(*child);
  Mark(*child);
}

void HostAnimatedNodesManager::StartAnimatingNode(int32_t animationId, int32_t animatedNodeTag,
                                                  const Value& animationConfig, engine::Ref<Callback> endCallback) {
  // The node is checked before the animation id, so even a reset of a running animation needs a
  // tag that names a value node.
  AnimatedNode* found = GetNodeById(animatedNodeTag);
  if (!found) return;
  ValueAnimatedNode* node = AsValue(found);
  if (!node) {
    return Util::LogError(
        fmt::format("startAnimatingNode: Animated node [{}] should be of type ValueAnimatedNode", animatedNodeTag));
  }
  // A known id only gets the new config. The driver keeps the node and the end callback it was
  // started with; the tag and callback passed in this call are not used.
  if (const auto running = mActiveAnimations.find(animationId); running != mActiveAnimations.end()) {
    running->second->resetConfig(animationConfig);
    return;
  }
  const std::string& type = AnimatedConfig::Required(animationConfig, "type").AsText();
  if (std::find(std::begin(kFrameAnimations), std::end(kFrameAnimations), type) == std::end(kFrameAnimations)) {
    return Util::LogError(
        fmt::format("startAnimatingNode: Unsupported animation type [{}]: {}", animatedNodeTag, type));
  }
  // The driver is entered in the map only once it is complete. If its constructor throws on a bad
  // config, no half-made animation is left behind, and the end callback has not been moved from.
  auto driver = engine::New<FrameBasedAnimationDriver>(animationConfig, mFrameRate);
  driver->mId = animationId;
  driver->mEndCallback = std::move(endCallback);
  // The driver refers to the node itself and not to its tag, so dropping the tag, or giving it to
  // a new node, does not redirect the animation.
  driver->mAnimatedValue = node;
  mActiveAnimations.emplace(animationId, std::move(driver));
}

void HostAnimatedNodesManager::EndAnimation(int32_t id, const AnimationDriver& driver, bool finished) {
  const auto found = mActiveAnimations.find(id);
  // The id alone is not enough. Say animations 3 and 7 finish in one pass, and the callback of 3
  // stops 7 and starts a new 7: the later call for the old 7 finds another driver under that id
  // and leaves it running.
  if (found == mActiveAnimations.end() || found->second.Get() != &driver) return;
  // Out of the map before the callback runs: it may start an animation of the same id.
  const engine::Ref<AnimationDriver> ending = std::move(found->second);
  mActiveAnimations.erase(found);
  if (ending->mEndCallback) ending->mEndCallback->Invoke({Value::Map({{"finished", finished}})});
}

void HostAnimatedNodesManager::StopAnimation(int32_t animationId) {
  const auto found = mActiveAnimations.find(animationId);
  if (found != mActiveAnimations.end()) EndAnimation(animationId, *found->second, false);
}

// Ends at most one animation, the one with the lowest id that drives this node. It must return at
// once: EndAnimation erases the entry the loop stands on, and the callback may change the map
// further.
void HostAnimatedNodesManager::StopAnimationsForNode(const AnimatedNode& node) {
  for (const auto& [id, driver] : mActiveAnimations) {
    if (driver->mAnimatedValue.Get() == &node) return EndAnimation(id, *driver, false);
  }
}

void HostAnimatedNodesManager::SetAnimatedNodeValue(int32_t tag, double value) {
  AnimatedNode* found = GetNodeById(tag);
  if (!found) return;
  if (!found->IsValue()) {
    return Util::LogError(
        fmt::format("setAnimatedNodeValue: Animated node [{}] does not exist, or is not a 'value' node", tag));
  }
  // A driver still running would write its own value over the new one in the next pass, so it is
  // ended first, with "finished" false.
  StopAnimationsForNode(*found);
  // The end callback may have run the page, which may have dropped or replaced the node.
  ValueAnimatedNode* node = AsValue(GetNodeById(tag));
  if (!node) return;
  node->mValue = value;
  Mark(*node);
}

namespace {

// Unlike the operations that log a wrong kind and return, the offset operations raise. The cast
// below the check is reached only for value nodes.
ValueAnimatedNode& ValueNodeOrRaise(AnimatedNode& node, std::string_view operation, int32_t tag) {
  if (!node.IsValue()) engine::Fail("{}: Animated node [{}] does not exist, or is not a 'value' node", operation, tag);
  return static_cast<ValueAnimatedNode&>(node);
}

}  // namespace

// Running animations on the node go on, in contrast to SetAnimatedNodeValue; only the offset
// changes, and the mark makes the next pass carry it to the dependants.
void HostAnimatedNodesManager::SetAnimatedNodeOffset(int32_t tag, double offset) {
  AnimatedNode* found = GetNodeById(tag);
  if (!found) return;
  ValueAnimatedNode& node = ValueNodeOrRaise(*found, "setAnimatedNodeOffset", tag);
  node.mOffset = offset;
  Mark(node);
}

void HostAnimatedNodesManager::FlattenAnimatedNodeOffset(int32_t tag) {
  if (AnimatedNode* found = GetNodeById(tag))
    ValueNodeOrRaise(*found, "flattenAnimatedNodeOffset", tag).FlattenOffset();
}

void HostAnimatedNodesManager::ExtractAnimatedNodeOffset(int32_t tag) {
  if (AnimatedNode* found = GetNodeById(tag))
    ValueNodeOrRaise(*found, "extractAnimatedNodeOffset", tag).ExtractOffset();
}

void HostAnimatedNodesManager::ConnectAnimatedNodeToView(int32_t animatedNodeTag, int32_t viewTag) {
  AnimatedNode* found = GetNodeById(animatedNodeTag);
  if (!found) return;
  PropsAnimatedNode* node = AsProps(found);
  if (!node) {
    return Util::LogError(fmt::format(
        "connectAnimatedNodeToView: Animated node connected to view [{}] should be of type PropsAnimatedNode",
        viewTag));
  }
  // After Destroy, or when built without a context, there is no UI manager; the connection then
  // fails with the same log entry as an unknown view tag.
  UiManagerModule* uiManager = context ? context->GetUIManager() : nullptr;
  BaseView* view = uiManager ? uiManager->GetViewFromViewTag(viewTag) : nullptr;
  if (!view) return Util::LogError("connectAnimatedNodeToView: Animated node could not be connected to View ");
  node->ConnectToView(viewTag, *view);
  // Reached only when ConnectToView did not throw. The mark makes the next pass hand the current
  // props to the view, even if none of the mapped nodes changes.
  Mark(*node);
}

void HostAnimatedNodesManager::DisconnectAnimatedNodeFromView(int32_t animatedNodeTag, int32_t viewTag) {
  AnimatedNode* found = GetNodeById(animatedNodeTag);
  if (!found) return;
  PropsAnimatedNode* node = AsProps(found);
  if (!node) {
    return Util::LogError(fmt::format(
        "disconnectAnimatedNodeFromView: Animated node connected to view [{}] should be of type PropsAnimatedNode",
        viewTag));
  }
  node->disconnectFromView(viewTag);
}

// Has to come before the disconnect: PropsAnimatedNode::RestoreDefaultValues does nothing once the
// node has no view.
void HostAnimatedNodesManager::RestoreDefaultValues(int32_t animatedNodeTag) {
  AnimatedNode* found = GetNodeById(animatedNodeTag);
  if (!found) return;
  PropsAnimatedNode* node = AsProps(found);
  if (!node) return Util::LogError("Animated node connected to view [?] should be of type PropsAnimatedNode");
  node->RestoreDefaultValues();
}

void HostAnimatedNodesManager::DropAnimatedNode(int32_t tag) {
  const auto found = mAnimatedNodes.find(tag);
  if (found == mAnimatedNodes.end()) return;
  // The entry in mUpdatedNodes stays, and RunUpdates skips it because mMarked is false. The count
  // has to drop here all the same, or HasActiveAnimations would ask for a pass with nothing to do.
  if (std::exchange(found->second->mMarked, false)) --mMarkedCount;
  mAnimatedNodes.erase(found);
}

// A mapping without "animatedValueTag" throws. An unknown tag and a value node both pass silently;
// only an existing node of another kind is logged.
void HostAnimatedNodesManager::AddAnimatedEventToView(int32_t viewTag, const std::string& eventName,
                                                      const Value& eventMapping) {
  const int32_t tag = AnimatedConfig::Required(eventMapping, "animatedValueTag").AsInt();
  AnimatedNode* node = GetNodeById(tag);
  if (!node || node->IsValue()) return;
  Util::LogError(fmt::format(
      "addAnimatedEventToView: Animated node on view [{}] connected to event ({}) should be of type ValueAnimatedNode",
      viewTag, eventName));
}

void HostAnimatedNodesManager::RemoveAnimatedEventFromView(int32_t viewTag, const std::string& eventName,
                                                           int32_t animatedValueTag) {
  (void)viewTag, (void)eventName, (void)animatedValueTag;
}

void HostAnimatedNodesManager::StartListeningToAnimatedNodeValue(int32_t tag,
                                                                 engine::Ref<AnimatedNodeValueListener> listener) {
  AnimatedNode* found = GetNodeById(tag);
  if (!found) return;
  ValueAnimatedNode* node = AsValue(found);
  if (!node) {
    return Util::LogError(fmt::format(
        "startListeningToAnimatedNodeValue: Animated node [{}] does not exist, or is not a 'value' node", tag));
  }
  node->SetValueListener(std::move(listener));
}

void HostAnimatedNodesManager::StopListeningToAnimatedNodeValue(int32_t tag) {
  AnimatedNode* found = GetNodeById(tag);
  if (!found) return;
  ValueAnimatedNode* node = AsValue(found);
  if (!node) {
    Util::LogError(fmt::format("stopListeningToAnimatedNodeValue: Animated node [{}] is not a 'value' node", tag));
    // Raises after logging, whereas the start operation only logs. The call below depends on Fail
    // not returning, as node is null here.
    engine::Fail("animated node {} is not a value node", tag);
  }
  node->SetValueListener(nullptr);
}

// The callback runs before this returns, with the value as it is now; marked changes that wait for
// the next pass are not computed first. For an unknown tag or a wrong kind it is not called at
// all.
void HostAnimatedNodesManager::GetValue(int32_t tag, const std::function<void(double)>& callback) {
  AnimatedNode* found = GetNodeById(tag);
  if (!found) return;
  ValueAnimatedNode* node = AsValue(found);
  if (!node) return Util::LogError("NativeAnimatedModule node is null or not a ValueAnimatedNode");
  if (callback) callback(node->GetValue());
}

// Keeps mMarkedCount equal to the number of nodes with mMarked set: marking a node twice between
// passes adds one list entry and one count. The list holds a reference, so a dropped node lives
// until the next pass clears it.
void HostAnimatedNodesManager::Mark(AnimatedNode& node) {
  if (std::exchange(node.mMarked, true)) return;
  ++mMarkedCount;
  mUpdatedNodes.emplace_back(node);
}

// Clears out handles of dead nodes only when the list reaches its limit, then sets the limit to
// twice the survivors, at least 64. With 64 handles of which 50 live, the next clearing comes at
// 100; with 20 live, at 64 again. The cost per created node thus stays small, and the list cannot
// grow without bound from dead handles.
void HostAnimatedNodesManager::Track(AnimatedNode& node) {
  if (madeNodes.size() >= madeNodesLimit) {
    std::erase_if(madeNodes, [](const engine::Handle<AnimatedNode>& made) { return !made; });
    madeNodesLimit = std::max<size_t>(64, madeNodes.size() * 2);
  }
  madeNodes.emplace_back(node);
}

void HostAnimatedNodesManager::RunUpdates(int64_t frameTime) {
  if (destroyed) return;
  // End callbacks run the page, which may close it and let go of this manager.
  const engine::Ref<HostAnimatedNodesManager> keep(this);

  // The marks are taken off before any node is computed. A node marked again during the pass
  // therefore goes into the emptied list and is computed in the next one.
  for (const engine::Ref<AnimatedNode>& node : mUpdatedNodes) {
    if (std::exchange(node->mMarked, false)) mRunUpdateNodeList.push_back(node);
  }
  mUpdatedNodes.clear();
  mMarkedCount = 0;

  bool anyEnded = false;
  failed.clear();
  // Finished drivers are only noted here and not removed, as EndAnimation would erase from the map
  // this loop walks.
  for (const auto& [id, driver] : mActiveAnimations) {
    try {
      driver->RunAnimationStep(frameTime);
      anyEnded = anyEnded || driver->mHasFinished;
    } catch (const std::exception& error) {
      // One broken animation ends alone; the others of the page go on.
      Util::LogError(fmt::format("Animation {} cannot run and ends: {}", id, error.what()));
      failed.push_back(driver);
      anyEnded = true;
    }
    // Done for a failed driver too: its node is still computed in this pass with whatever value it
    // holds. A node may appear twice in the list, once marked and once animated; UpdateNodes takes
    // it once.
    mRunUpdateNodeList.push_back(driver->mAnimatedValue);
  }

  // Before the end callbacks, so that the last values have reached the views by the time the page
  // hears that an animation ended.
  UpdateNodes();
  mRunUpdateNodeList.clear();
  if (!anyEnded || destroyed) return;

  ended.clear();
  // The ended drivers are copied out first, since the callbacks may add or remove entries in the
  // map. A broken driver reports "finished" as false, whatever its own flag says.
  for (const auto& [id, driver] : mActiveAnimations) {
    const bool broken = std::find(failed.begin(), failed.end(), driver) != failed.end();
    if (driver->mHasFinished || broken) ended.push_back({id, driver, !broken});
  }
  failed.clear();
  // Each callback may change the graph: every id is looked up again, and a driver is ended only when it is still
  // the one that finished.
  for (size_t i = 0; i < ended.size() && !destroyed; ++i) {
    // A copy, whose reference keeps the driver alive while its callback runs. As long as the old
    // driver lives, no new one can have its address, which the identity check in EndAnimation
    // needs.
    const Ended end = ended[i];
    EndAnimation(end.id, *end.driver, end.finished);
  }
  ended.clear();
}

// Orders the nodes topologically in two walks. The first finds all nodes reachable from the list
// and counts for each the links from active parents; the second computes a node once that count is
// down to 0. With A to B, A to C, B to D and C to D, and A marked, D counts 2, so it waits for
// both B and C, and 4 active nodes meet 4 updated ones.
void HostAnimatedNodesManager::UpdateNodes() {
  int32_t activeCount = 0, updatedCount = 0, cycleCount = 0;
  // Whatever happens in the pass, no node keeps a raised count into the next one: a node that a cycle held back
  // would otherwise never be updated again, even once the cycle is gone.
  struct Reset {
    HostAnimatedNodesManager& manager;
    ~Reset() {
      for (const engine::Ref<AnimatedNode>& node : manager.active) node->mActiveIncomingNodes = 0;
      manager.active.clear();
      manager.queue.clear();
    }
  } reset{*this};

  mAnimatedGraphBFSColor = NextColor(mAnimatedGraphBFSColor);
  for (const engine::Ref<AnimatedNode>& node : mRunUpdateNodeList) {
    if (node->mBFSColor == mAnimatedGraphBFSColor) continue;
    node->mBFSColor = mAnimatedGraphBFSColor;
    ++activeCount;
    active.push_back(node);
  }
  // Walked by index because the loop appends to the list it reads, which may move the elements.
  for (size_t head = 0; head < active.size(); ++head) {
    AnimatedNode& node = *active[head];
    if (!node.mChildren) continue;
    for (const engine::Ref<AnimatedNode>& child : *node.mChildren) {
      // Counted per link, before the test for a node already seen; after it, a child of two
      // parents would count 1 and be computed too early.
      ++child->mActiveIncomingNodes;
      if (child->mBFSColor == mAnimatedGraphBFSColor) continue;
      child->mBFSColor = mAnimatedGraphBFSColor;
      ++activeCount;
      active.push_back(child);
    }
  }

  // The second walk gets a colour of its own, so a node's colour tells its state: with 5 for the
  // first walk and 6 for the second, 5 is reached but waiting, 6 is queued or computed, and
  // anything else was not reached.
  const int32_t activeMark = mAnimatedGraphBFSColor;
  mAnimatedGraphBFSColor = NextColor(mAnimatedGraphBFSColor);
  for (const engine::Ref<AnimatedNode>& node : mRunUpdateNodeList) {
    // A listed node that also has an active parent does not start the walk; it is queued when its
    // last parent is done. The colour test drops repeated entries.
    if (node->mActiveIncomingNodes != 0 || node->mBFSColor == mAnimatedGraphBFSColor) continue;
    node->mBFSColor = mAnimatedGraphBFSColor;
    ++updatedCount;
    queue.push_back(node);
  }
  for (size_t head = 0; head < queue.size() && !destroyed; ++head) {
    // A copied reference: the queue may be reallocated by the pushes below, and the node must live
    // on even if its update makes the page drop it.
    const engine::Ref<AnimatedNode> node = queue[head];
    // A failure costs only this node its frame. Its children are still released below; otherwise
    // they would wait for a count that never reaches 0.
    try {
      node->Update();
      if (PropsAnimatedNode* props = AsProps(node.Get())) props->UpdateView();
    } catch (const std::exception& error) {
      Util::LogError(
          fmt::format("Native animation workaround, frame lost as result of race condition {}", error.what()));
    }
    if (ValueAnimatedNode* value = AsValue(node.Get())) value->OnValueUpdate();
    // A view's manager may have run the page, which may have changed the links: read them afresh at each step.
    for (size_t i = 0; node->mChildren && i < node->mChildren->size(); ++i) {
      const engine::Ref<AnimatedNode> child = (*node->mChildren)[i];
      // A child that the first phase did not reach was linked during this pass; it was marked, so the next pass
      // takes it, with its count untouched.
      if (child->mBFSColor != activeMark && child->mBFSColor != mAnimatedGraphBFSColor) continue;
      // Takes back the one count this link added in the first walk. The child is queued when the
      // last link is taken back, hence after all its active parents.
      --child->mActiveIncomingNodes;
      if (child->mBFSColor == mAnimatedGraphBFSColor) {
        ++cycleCount;
      } else if (child->mActiveIncomingNodes == 0) {
        child->mBFSColor = mAnimatedGraphBFSColor;
        ++updatedCount;
        queue.push_back(child);
      }
    }
  }
  // The walk was cut short by Destroy, so the two counts no longer say anything about the graph.
  if (destroyed) return;

  // Fewer updated than active nodes means that some never got to 0: with A to B and B to A, each
  // waits for the other, giving 2 active and 0 updated. The flag limits the log to one report
  // until a pass comes out even again.
  if (activeCount == updatedCount) {
    mWarnedAboutGraphTraversal = false;
  } else if (!std::exchange(mWarnedAboutGraphTraversal, true)) {
    const std::string reason =
        cycleCount > 0 ? fmt::format("cycles ({})", cycleCount) : std::string("disconnected regions");
    Util::LogError("Detected animation cycle or disconnected graph. ");
    Util::LogError(fmt::format("Looks like animated nodes graph has {}, there are {} but toposort visited only {}",
                               reason, activeCount, updatedCount));
  }
}

void HostAnimatedNodesManager::Destroy() {
  // Set first, so that a second call, such as the destructor's, returns at once and the loops of a
  // pass in progress stop. Running animations go without their end callbacks. The working lists
  // are left alone because that pass may still be using them; it empties them itself.
  if (std::exchange(destroyed, true)) return;
  // Links may form cycles, also among dropped nodes: cut every node's, so that all of them go.
  for (const engine::Handle<AnimatedNode>& made : madeNodes) {
    if (AnimatedNode* node = made.Get()) {
      node->mChildren.reset();
      if (ValueAnimatedNode* value = AsValue(node)) value->mValueListener = nullptr;
    }
  }
  madeNodes.clear();
  mAnimatedNodes.clear();
  mUpdatedNodes.clear();
  mMarkedCount = 0;
  mActiveAnimations.clear();
  context = nullptr;
}

}  // namespace reacthost
