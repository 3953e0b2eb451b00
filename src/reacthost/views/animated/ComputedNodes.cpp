/*
 * Computes node values on demand: arithmetic over tagged inputs, a clamped running value, an
 * animation retarget and a piecewise-linear mapping. The tag-based nodes look their inputs up
 * through the manager at each update, whereas interpolation keeps the parent it was attached to.
 * Update reads the inputs' current values and does not refresh them, so inputs have to be updated
 * first. Bad input is either logged, which leaves the value reached so far, or thrown, depending
 * on the node.
 */
#include "reacthost/views/animated/ComputedNodes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/views/animated/HostAnimatedNodesManager.h"

namespace reacthost {

ComputedAnimatedNode::ComputedAnimatedNode(HostAnimatedNodesManager& manager) : manager(manager) {}

// A missing manager, an unknown tag and a node that is not a value node all give null, so callers
// need a single check. The cast relies on IsValue having been tested first.
ValueAnimatedNode* ComputedAnimatedNode::Input(int32_t tag) const {
  AnimatedNode* node = manager ? manager->GetNodeById(tag) : nullptr;
  return node && node->IsValue() ? static_cast<ValueAnimatedNode*>(node) : nullptr;
}

AdditionAnimatedNode::AdditionAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : ComputedAnimatedNode(manager), mInputNodes(AnimatedConfig::Tags(AnimatedConfig::Required(config, "input"))) {}

void AdditionAnimatedNode::Update() {
  // The sum restarts at each update. After an illegal input it keeps the part already added: 2,
  // illegal, 5 leaves 2.
  mValue = 0;
  for (int32_t tag : mInputNodes) {
    const ValueAnimatedNode* input = Input(tag);
    if (!input) return Util::LogError("Illegal node ID set as an input for Animated.Add node");
    mValue += input->GetValue();
  }
}

SubtractionAnimatedNode::SubtractionAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : ComputedAnimatedNode(manager), mInputNodes(AnimatedConfig::Tags(AnimatedConfig::Required(config, "input"))) {}

void SubtractionAnimatedNode::Update() {
  // There is no reset before the loop, so an empty list or an illegal first input leaves the
  // previous result in place. Inputs 10, 3, 2 give 10, then 7, then 5.
  for (size_t i = 0; i < mInputNodes.size(); ++i) {
    const ValueAnimatedNode* input = Input(mInputNodes[i]);
    if (!input) return Util::LogError("Illegal node ID set as an input for Animated.subtract node");
    mValue = i == 0 ? input->GetValue() : mValue - input->GetValue();
  }
}

MultiplicationAnimatedNode::MultiplicationAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : ComputedAnimatedNode(manager), mInputNodes(AnimatedConfig::Tags(AnimatedConfig::Required(config, "input"))) {}

void MultiplicationAnimatedNode::Update() {
  // One is the neutral start for a product, and is also the result for an empty input list.
  mValue = 1;
  for (int32_t tag : mInputNodes) {
    const ValueAnimatedNode* input = Input(tag);
    if (!input) return Util::LogError("Illegal node ID set as an input for Animated.multiply node");
    mValue *= input->GetValue();
  }
}

DivisionAnimatedNode::DivisionAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : ComputedAnimatedNode(manager), mInputNodes(AnimatedConfig::Tags(AnimatedConfig::Required(config, "input"))) {}

void DivisionAnimatedNode::Update() {
  mValue = 0;
  for (size_t i = 0; i < mInputNodes.size(); ++i) {
    const ValueAnimatedNode* input = Input(mInputNodes[i]);
    if (!input) {
      return Util::LogError(
          fmt::format("Illegal node ID set as an input for Animated.divide node with Animated ID {}", mTag));
    }
    const double value = input->GetValue();
    // The first input is the dividend and may be zero; only later inputs are checked as divisors.
    // Inputs 12, 3, 2 give 12, then 4, then 2.
    if (i == 0) {
      mValue = value;
      continue;
    }
    // This throws, while an illegal tag is only logged. The check comes before the division, so
    // mValue still holds the quotient so far.
    if (value == 0) engine::Fail("Detected a division by zero in Animated.divide node with Animated ID {}", mTag);
    mValue /= value;
  }
}

ModulusAnimatedNode::ModulusAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : ComputedAnimatedNode(manager),
      mInputNode(AnimatedConfig::Int(AnimatedConfig::Required(config, "input"))),
      mModulus(AnimatedConfig::Double(AnimatedConfig::Required(config, "modulus"))) {}

void ModulusAnimatedNode::Update() {
  const ValueAnimatedNode* input = Input(mInputNode);
  if (!input) return Util::LogError("Illegal node ID set as an input for Animated.modulus node");
  // fmod takes the sign of its first argument, so one call is not enough. With modulus 5, -1 gives
  // -1, then 4, and stays 4; 7 gives 2, then 7, and the outer fmod brings it back to 2.
  mValue = std::fmod(std::fmod(input->GetValue(), mModulus) + mModulus, mModulus);
}

DiffClampAnimatedNode::DiffClampAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : ComputedAnimatedNode(manager),
      mInputNodeTag(AnimatedConfig::Int(AnimatedConfig::Required(config, "input"))),
      mMin(AnimatedConfig::Double(AnimatedConfig::Required(config, "min"))),
      mMax(AnimatedConfig::Double(AnimatedConfig::Required(config, "max"))) {
  // The running value starts at 0 even if that lies outside the bounds; they first apply in
  // Update.
  mValue = 0;
}

void DiffClampAnimatedNode::Update() {
  const ValueAnimatedNode* input = Input(mInputNodeTag);
  if (!input) engine::Fail("Illegal node ID set as an input for Animated.DiffClamp node");
  const double value = input->GetValue();
  // The change in the input is added, not the input itself. With bounds 0 and 20, an input of 30
  // gives 20, and a following 25 gives 15. Since mLastValue starts at 0, the first update moves by
  // the whole input. The upper bound is applied last, so it wins if the bounds cross.
  mValue = std::min(std::max(mValue + (value - mLastValue), mMin), mMax);
  // This stores the raw input, not the clamped result, so that the value leaves a bound as soon as
  // the input turns back.
  mLastValue = value;
}

TrackingAnimatedNode::TrackingAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : ComputedAnimatedNode(manager),
      mAnimationId(AnimatedConfig::Int(AnimatedConfig::Required(config, "animationId"))),
      mToValueNode(AnimatedConfig::Int(AnimatedConfig::Required(config, "toValue"))),
      mValueNode(AnimatedConfig::Int(AnimatedConfig::Required(config, "value"))) {
  const engine::Value& animationConfig = AnimatedConfig::Required(config, "animationConfig");
  // A config that is not a map is accepted here and fails at the first Update instead.
  if (animationConfig.IsMap()) mAnimationConfig = animationConfig;
}

void TrackingAnimatedNode::Update() {
  const ValueAnimatedNode* target = Input(mToValueNode);
  if (!target) engine::Fail("the tracking node {} has no value node {} to follow", mTag, mToValueNode);
  if (!mAnimationConfig.IsMap()) engine::Fail("the tracking node {} has no animation config", mTag);
  // The target's current value replaces any "toValue" in the stored config, so the rest of the
  // config is reused at each update.
  mAnimationConfig.Set("toValue", target->GetValue());
  (*manager).StartAnimatingNode(mAnimationId, mValueNode, mAnimationConfig, nullptr);
}

InterpolationAnimatedNode::InterpolationAnimatedNode(const engine::Value& config)
    : mInputRange(AnimatedConfig::Doubles(AnimatedConfig::Required(config, "inputRange"))),
      mExtrapolateLeft(AnimatedConfig::Required(config, "extrapolateLeft").AsText()),
      mExtrapolateRight(AnimatedConfig::Required(config, "extrapolateRight").AsText()) {
  const engine::Value& output = AnimatedConfig::Required(config, "outputRange");
  // This must come before front(), which needs at least one element.
  if (output.AsList().empty()) engine::Fail("the interpolation's \"outputRange\" is empty");
  // The first entry alone decides the kind of output. For text, mOutputRange stays empty:
  // construction succeeds and Update throws once a parent is attached.
  if (output.AsList().front().IsText()) {
    mHasStringOutput = true;
  } else {
    mOutputRange = AnimatedConfig::Doubles(output);
  }
}

void InterpolationAnimatedNode::OnAttachedToNode(AnimatedNode& parent) {
  if (mParent) Util::LogError("Parent already attached");
  // The type check comes before the assignment, so a refused parent leaves mParent as it was. The
  // cast below depends on it.
  if (!parent.IsValue()) {
    Util::LogError("Parent is of an invalid type");
    engine::Fail("the parent {} of interpolation node {} is not a value node", parent.mTag, mTag);
  }
  mParent = static_cast<ValueAnimatedNode*>(&parent);
}

void InterpolationAnimatedNode::OnDetachedFromNode(AnimatedNode& parent) {
  if (mParent.Get() != &parent) Util::LogError("Invalid parent node provided");
  mParent = nullptr;
}

void InterpolationAnimatedNode::Update() {
  // Without a parent the node keeps its last value, and the range checks below are not reached.
  if (!mParent) return;
  const double value = mParent->GetValue();
  if (mHasStringOutput || mOutputRange.empty()) engine::Fail("interpolation node {} has no numeric output range", mTag);
  // Two entries are the least that form a segment; this check is what keeps mInputRange[i + 1]
  // within bounds.
  if (mInputRange.size() < 2) engine::Fail("interpolation node {} has fewer than two input entries", mTag);
  const auto i = static_cast<size_t>(findRangeIndex(value, mInputRange));
  // The index comes from the input range alone, so a shorter output range has to be caught here.
  if (i + 1 >= mOutputRange.size()) engine::Fail("interpolation node {} has too short an output range", mTag);
  const double result = interpolate(value, mInputRange[i], mInputRange[i + 1], mOutputRange[i], mOutputRange[i + 1],
                                    mExtrapolateLeft, mExtrapolateRight);
  mValue = result;
  mAnimatedObject = result;
}

int32_t InterpolationAnimatedNode::findRangeIndex(double value, const std::vector<double>& ranges) {
  const auto length = static_cast<int32_t>(ranges.size());
  // Neither the first nor the last entry is compared, so values outside the range land in an end
  // segment and are extrapolated from it. For {0, 10, 20, 30}: -5 and 10 give 0, 15 gives 1, 35
  // gives 2. The entries must ascend for the result to be the right segment.
  for (int32_t k = 1; k < length - 1; ++k) {
    if (ranges[static_cast<size_t>(k)] >= value) return k - 1;
  }
  return std::max(length - 2, 0);
}

double InterpolationAnimatedNode::interpolate(double value, double inputMin, double inputMax, double outputMin,
                                              double outputMax, const std::string& extrapolateLeft,
                                              const std::string& extrapolateRight) {
  // From here result is the input after clamping, not yet the output. For inputs 0 to 10, outputs
  // 0 to 100 and a value of 15, "extend" gives 150, "clamp" 100, and "identity" returns 15
  // unscaled.
  double result = value;
  if (result < inputMin) {
    if (extrapolateLeft == EXTRAPOLATE_TYPE_IDENTITY) return value;
    if (extrapolateLeft == EXTRAPOLATE_TYPE_CLAMP) {
      result = inputMin;
    } else if (extrapolateLeft != EXTRAPOLATE_TYPE_EXTEND) {
      // An unknown type is logged and then acts like identity.
      Util::LogError(fmt::format("Invalid extrapolation type {}for left extrapolation", extrapolateLeft));
      return value;
    }
  }
  if (result > inputMax) {
    if (extrapolateRight == EXTRAPOLATE_TYPE_IDENTITY) return result;
    if (extrapolateRight == EXTRAPOLATE_TYPE_CLAMP) {
      result = inputMax;
    } else if (extrapolateRight != EXTRAPOLATE_TYPE_EXTEND) {
      Util::LogError(fmt::format("Invalid extrapolation type {}for right extrapolation", extrapolateRight));
      return result;
    }
  }
  // NaN never equals itself, hence the explicit test for two NaN ends.
  if (outputMin == outputMax || (std::isnan(outputMin) && std::isnan(outputMax))) return outputMin;
  // A segment of zero width would divide by zero below, so it acts as a step: with both ends at 5,
  // a value of 5 gives outputMin and 6 gives outputMax.
  if (inputMin == inputMax) return value <= inputMin ? outputMin : outputMax;
  return outputMin + (outputMax - outputMin) * (result - inputMin) / (inputMax - inputMin);
}

}  // namespace reacthost
