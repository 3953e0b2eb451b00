#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

namespace reacthost {

class HostAnimatedNodesManager;

/// One node of a page's animated graph. Links run from parent to child: a child is updated after its parents in
/// each pass. A node is made from the config that the page sent with "createAnimatedNode"; a computing node looks
/// its inputs up by tag at each update instead of holding them. Main thread only.
class AnimatedNode : public engine::Object {
 public:
  static constexpr int32_t INITIAL_BFS_COLOR = 0;
  static constexpr int32_t DEFAULT_ANIMATED_NODE_CHILD_COUNT = 1;

  /// What the update pass tells apart without a cast.
  enum class Kind { Plain, Value, Style, Transform, Props };

  explicit AnimatedNode(Kind kind = Kind::Plain) : kind(kind) {}

  /// Appends the child (twice when added twice), then tells it its new parent, which may refuse by throwing; the
  /// child then stays listed.
  void AddChild(AnimatedNode& child);
  /// Tells the child and removes its first occurrence; nothing without a child list.
  void RemoveChild(AnimatedNode& child);

  virtual void OnAttachedToNode(AnimatedNode& parent) { (void)parent; }
  virtual void OnDetachedFromNode(AnimatedNode& parent) { (void)parent; }
  /// Computes the node's value from its inputs; may throw, which costs the node this frame's value.
  virtual void Update() {}

  bool IsValue() const { return kind == Kind::Value; }
  const Kind kind;

  /// Absent until the first child is added.
  std::optional<std::vector<engine::Ref<AnimatedNode>>> mChildren;
  /// Active parents that the running pass has not visited yet.
  int32_t mActiveIncomingNodes = 0;
  /// The mark of the last traversal that visited the node.
  int32_t mBFSColor = INITIAL_BFS_COLOR;
  int32_t mTag = -1;
  /// Marked for the next update pass; the manager keeps it.
  bool mMarked = false;
};

/// Told each value that a listened value node computes.
class AnimatedNodeValueListener : public engine::Object {
 public:
  explicit AnimatedNodeValueListener(std::function<void(double)> onValueUpdate)
      : mOnValueUpdate(std::move(onValueUpdate)) {}
  void OnValueUpdate(double value) {
    if (mOnValueUpdate) mOnValueUpdate(value);
  }

  std::function<void(double)> mOnValueUpdate;
};

/// A node that holds a number: its value plus an offset, which readers add and animations leave alone. The
/// computing nodes derive from it.
class ValueAnimatedNode : public AnimatedNode {
 public:
  /// With no config the value is NaN; a "value" config needs "value" and "offset".
  ValueAnimatedNode();
  explicit ValueAnimatedNode(const engine::Value& config);

  double GetValue() const { return mOffset + mValue; }
  void FlattenOffset();
  void ExtractOffset();
  /// Gives the current value to the listener, when there is one.
  void OnValueUpdate();
  void SetValueListener(engine::Ref<AnimatedNodeValueListener> listener) { mValueListener = std::move(listener); }
  const engine::Value& getAnimatedObject() const { return mAnimatedObject; }

  double mValue;
  double mOffset = 0;
  /// The last output as a number or text; only interpolation sets it.
  engine::Value mAnimatedObject;
  engine::Ref<AnimatedNodeValueListener> mValueListener;
};

/// Reading a node's config: a missing required key throws, and numbers convert from either form they arrive in.
struct AnimatedConfig {
  static const engine::Value& Required(const engine::Value& config, std::string_view key);
  static double Double(const engine::Value& value);
  /// A tag or count given as any number; a fraction is truncated toward zero, and what does not fit 32 bits
  /// saturates (NaN gives 0).
  static int32_t Int(const engine::Value& value);
  static int32_t Truncate(double number);
  static std::vector<double> Doubles(const engine::Value& list);
  static std::vector<int32_t> Tags(const engine::Value& list);
};

}  // namespace reacthost
