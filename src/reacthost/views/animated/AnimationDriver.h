#pragma once

#include <cstdint>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

namespace reacthost {

class Callback;
class ValueAnimatedNode;

/// Moves one value node, a step per frame, for one running animation. Main thread only.
class AnimationDriver : public engine::Object {
 public:
  /// `frameTime` in whole milliseconds of the host time stamp. May throw; the driver is then ended.
  virtual void RunAnimationStep(int64_t frameTime) = 0;
  /// Takes a new config for a running animation; the base has nothing to reset.
  virtual void resetConfig(const engine::Value& config) { (void)config; }

  bool mHasFinished = false;
  engine::Ref<ValueAnimatedNode> mAnimatedValue;
  int32_t mId = 0;
  engine::Ref<Callback> mEndCallback;
};

/// Follows a curve that the page computed: "frames" are the fractions of the way from the start value to
/// "toValue" at each frame, "iterations" the loops (-1 for endless, 0 ends at once). The start value is the node's
/// raw value at the first step of the first loop; every loop starts from it.
class FrameBasedAnimationDriver final : public AnimationDriver {
 public:
  /// Frames last 1000 / frameRate ms, or 1000 / 60 when the rate is 0 or less. Throws without "frames".
  FrameBasedAnimationDriver(const engine::Value& config, int32_t frameRate);

  /// Back to the start of the first loop with the config's target and frames; the animation goes on.
  void resetConfig(const engine::Value& config) override;
  /// Throws when "frames" was not a list.
  void RunAnimationStep(int64_t frameTime) override;

  int64_t mStartFrameTimeNanos = -1;
  /// The list of fractions, or null.
  engine::Value mFrames;
  double mToValue = 0;
  double mFromValue = 0;
  int32_t mIterations = 1;
  int32_t mCurrentLoop = 1;
  double framTimeRate = 1000.0 / 60;
};

}  // namespace reacthost
