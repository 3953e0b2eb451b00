#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

namespace reacthost {

class AnimatedNode;
class AnimatedNodeValueListener;
class AnimationDriver;
class Callback;
class ZevHost;

/// A page's animated graph: the nodes by tag, their links, the running animations and the nodes to compute in the
/// next pass. The animated module runs one operation per request of the page and, each frame while there is
/// work, an update pass: it steps the animations, computes the affected nodes after their parents, lets props
/// nodes hand their values to views and reports the animations that ended.
///
/// Tags that name no node are ignored. Requests of the wrong node kind are logged; some raise (see each). An end
/// callback may run the page's JavaScript at once and change the graph; the pass looks everything up again after
/// each. Main thread only.
class HostAnimatedNodesManager final : public engine::Object {
 public:
  /// `context` gives the UI manager; it may be null, and then no view can be connected.
  explicit HostAnimatedNodesManager(ZevHost* context);
  ~HostAnimatedNodesManager() override;

  /// The node of that tag, or null.
  AnimatedNode* GetNodeById(int32_t id) const;
  /// Throws on a config without "type" or a node config without a required key.
  void CreateAnimatedNode(int32_t tag, const engine::Value& config);
  void ConnectAnimatedNodes(int32_t parentNodeTag, int32_t childNodeTag);
  void DisconnectAnimatedNodes(int32_t parentTag, int32_t childTag);
  /// Starts the animation, or resets the running one of that id to the new config. Throws on a frames config
  /// without "frames".
  void StartAnimatingNode(int32_t animationId, int32_t animatedNodeTag, const engine::Value& animationConfig,
                          engine::Ref<Callback> endCallback);
  void StopAnimation(int32_t animationId);
  void SetAnimatedNodeValue(int32_t tag, double value);
  /// The three offset operations raise for a node that is not a value node.
  void SetAnimatedNodeOffset(int32_t tag, double offset);
  void FlattenAnimatedNodeOffset(int32_t tag);
  void ExtractAnimatedNodeOffset(int32_t tag);
  /// Raises when the props node is connected already.
  void ConnectAnimatedNodeToView(int32_t animatedNodeTag, int32_t viewTag);
  /// Raises when the props node is connected to another view.
  void DisconnectAnimatedNodeFromView(int32_t animatedNodeTag, int32_t viewTag);
  void RestoreDefaultValues(int32_t animatedNodeTag);
  /// Forgets the tag; links to and from the node and its animation stay.
  void DropAnimatedNode(int32_t tag);
  /// Binds nothing; checks the node's kind.
  void AddAnimatedEventToView(int32_t viewTag, const std::string& eventName, const engine::Value& eventMapping);
  void RemoveAnimatedEventFromView(int32_t viewTag, const std::string& eventName, int32_t animatedValueTag);
  void StartListeningToAnimatedNodeValue(int32_t tag, engine::Ref<AnimatedNodeValueListener> listener);
  /// Raises for a node that is not a value node.
  void StopListeningToAnimatedNodeValue(int32_t tag);
  void GetValue(int32_t tag, const std::function<void(double)>& callback);
  void SetFrameRate(int32_t frameRate) { mFrameRate = frameRate; }
  int32_t GetFrameRate() const { return mFrameRate; }

  /// Whether a pass has anything to do.
  bool HasActiveAnimations() const { return !mActiveAnimations.empty() || mMarkedCount > 0; }
  /// One update pass; `frameTime` in whole milliseconds of the host time stamp.
  void RunUpdates(int64_t frameTime);
  /// Lets go of the graph and ends any pass in progress; nothing runs afterwards.
  void Destroy();

  size_t NodeCount() const { return mAnimatedNodes.size(); }
  size_t AnimationCount() const { return mActiveAnimations.size(); }

 private:
  void Mark(AnimatedNode& node);
  void StopAnimationsForNode(const AnimatedNode& node);
  void UpdateNodes();
  /// Removes the driver of that id when it is still `driver`, then calls its end callback.
  void EndAnimation(int32_t id, const AnimationDriver& driver, bool finished);
  void Track(AnimatedNode& node);

  ZevHost* context;
  std::unordered_map<int32_t, engine::Ref<AnimatedNode>> mAnimatedNodes;
  /// Marked nodes in the order first marked; a dropped node is unmarked and skipped.
  std::vector<engine::Ref<AnimatedNode>> mUpdatedNodes;
  size_t mMarkedCount = 0;
  std::map<int32_t, engine::Ref<AnimationDriver>> mActiveAnimations;
  std::vector<engine::Ref<AnimatedNode>> mRunUpdateNodeList;
  /// The working lists of a pass, kept between passes so that a pass allocates nothing.
  std::vector<engine::Ref<AnimatedNode>> active;
  std::vector<engine::Ref<AnimatedNode>> queue;
  std::vector<engine::Ref<AnimationDriver>> failed;
  struct Ended {
    int32_t id;
    engine::Ref<AnimationDriver> driver;
    bool finished;
  };
  std::vector<Ended> ended;
  int32_t mAnimatedGraphBFSColor = 0;
  bool mWarnedAboutGraphTraversal = false;
  int32_t mFrameRate = 60;
  /// Every node made, while it lives: the links of nodes that were dropped are cut with the graph.
  std::vector<engine::Handle<AnimatedNode>> madeNodes;
  size_t madeNodesLimit = 64;
  bool destroyed = false;
};

}  // namespace reacthost
