#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reacthost/views/animated/AnimatedNode.h"

namespace reacthost {

/// The base of the nodes that compute from other nodes by tag, through their manager.
class ComputedAnimatedNode : public ValueAnimatedNode {
 protected:
  explicit ComputedAnimatedNode(HostAnimatedNodesManager& manager);
  /// The value node of that tag, or null.
  ValueAnimatedNode* Input(int32_t tag) const;

  engine::Handle<HostAnimatedNodesManager> manager;
};

/// Sums its inputs ("input": tags) in order; an input that is not a value node is logged and ends the sum.
class AdditionAnimatedNode final : public ComputedAnimatedNode {
 public:
  AdditionAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);
  void Update() override;
  std::vector<int32_t> mInputNodes;
};

/// The first input minus each later one.
class SubtractionAnimatedNode final : public ComputedAnimatedNode {
 public:
  SubtractionAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);
  void Update() override;
  std::vector<int32_t> mInputNodes;
};

/// The product of its inputs.
class MultiplicationAnimatedNode final : public ComputedAnimatedNode {
 public:
  MultiplicationAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);
  void Update() override;
  std::vector<int32_t> mInputNodes;
};

/// The first input divided by each later one; a zero divisor fails the update.
class DivisionAnimatedNode final : public ComputedAnimatedNode {
 public:
  DivisionAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);
  void Update() override;
  std::vector<int32_t> mInputNodes;
};

/// The input modulo "modulus", always of the modulus's sign.
class ModulusAnimatedNode final : public ComputedAnimatedNode {
 public:
  ModulusAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);
  void Update() override;
  int32_t mInputNode;
  double mModulus;
};

/// Follows the input's changes, kept between "min" and "max".
class DiffClampAnimatedNode final : public ComputedAnimatedNode {
 public:
  DiffClampAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);
  void Update() override;
  int32_t mInputNodeTag;
  double mMin, mMax;
  double mLastValue = 0;
};

/// Moves a running animation toward another node's value: each update starts (or retargets) animation
/// "animationId" on node "value" toward the value of node "toValue". Its own value is never set.
class TrackingAnimatedNode final : public ComputedAnimatedNode {
 public:
  TrackingAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);
  void Update() override;
  int32_t mAnimationId, mToValueNode, mValueNode;
  /// The animation's config, or null when it was not a map.
  engine::Value mAnimationConfig;
};

/// Maps its parent's value through piecewise-linear ranges, with a way to extrapolate on each side.
class InterpolationAnimatedNode final : public ValueAnimatedNode {
 public:
  static constexpr const char* EXTRAPOLATE_TYPE_IDENTITY = "identity";
  static constexpr const char* EXTRAPOLATE_TYPE_CLAMP = "clamp";
  static constexpr const char* EXTRAPOLATE_TYPE_EXTEND = "extend";

  explicit InterpolationAnimatedNode(const engine::Value& config);

  /// A parent that is not a value node is refused with a cast error.
  void OnAttachedToNode(AnimatedNode& parent) override;
  void OnDetachedFromNode(AnimatedNode& parent) override;
  /// Fails without a numeric output range or with fewer than two input entries.
  void Update() override;

  /// The segment whose end is the first entry at least `value`.
  static int32_t findRangeIndex(double value, const std::vector<double>& ranges);
  static double interpolate(double value, double inputMin, double inputMax, double outputMin, double outputMax,
                            const std::string& extrapolateLeft, const std::string& extrapolateRight);

  std::vector<double> mInputRange;
  std::vector<double> mOutputRange;
  bool mHasStringOutput = false;
  std::string mExtrapolateLeft, mExtrapolateRight;
  engine::Handle<ValueAnimatedNode> mParent;
};

}  // namespace reacthost
