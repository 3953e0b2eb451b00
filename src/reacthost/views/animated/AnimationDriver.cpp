/*
 * Turns elapsed time into an index into a list of fractions and writes the interpolated value to
 * one node. The constructor loads the config through resetConfig, and each step reads the state
 * that leaves behind. A negative start time means that the next step begins a loop.
 */
#include "reacthost/views/animated/AnimationDriver.h"

#include <cmath>

#include "engine/base/Error.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/views/animated/AnimatedNode.h"

namespace reacthost {

FrameBasedAnimationDriver::FrameBasedAnimationDriver(const engine::Value& config, int32_t frameRate) {
  if (frameRate > 0) framTimeRate = 1000.0 / static_cast<double>(frameRate);
  AnimatedConfig::Required(config, "frames");
  resetConfig(config);
}

void FrameBasedAnimationDriver::resetConfig(const engine::Value& config) {
  const engine::Value* frames = config.IsMap() ? config.Find("frames") : nullptr;
  mFrames = frames && frames->IsList() ? *frames : engine::Value();
  const engine::Value* toValue = config.IsMap() ? config.Find("toValue") : nullptr;
  mToValue = toValue ? toValue->AsDouble() : 0;
  const engine::Value* iterations = config.IsMap() ? config.Find("iterations") : nullptr;
  // A count of any kind other than Int32 means one loop.
  mIterations = iterations && iterations->GetKind() == engine::Value::Kind::Int32 ? iterations->AsInt() : 1;
  mCurrentLoop = 1;
  mHasFinished = mIterations == 0;
  mStartFrameTimeNanos = -1;
}

void FrameBasedAnimationDriver::RunAnimationStep(int64_t frameTime) {
  if (!mFrames.IsList()) engine::Fail("animation {} has no list of frames", mId);
  ValueAnimatedNode& node = *mAnimatedValue;
  if (mStartFrameTimeNanos < 0) {
    mStartFrameTimeNanos = frameTime;
    // Later loops skip this, because by then the node holds the end value of the loop before.
    if (mCurrentLoop == 1) mFromValue = node.mValue;
  }
  // Rounded halves to even, as the default rounding mode does; kept as a double, so that no clock jump overflows.
  const double index = std::nearbyint(static_cast<double>(frameTime - mStartFrameTimeNanos) / framTimeRate);
  if (index < 0) return Util::LogError("Calculated frame index should never be lower than 0");
  if (mHasFinished) return;
  const engine::ValueList& frames = mFrames.AsList();
  double next = 0;
  // The last entry is never read: frames {0, 0.5, 1} from 10 to 20 give 15 at index 1 and exactly
  // 20 at index 2. An empty list goes straight to the target.
  if (index < static_cast<double>(frames.size()) - 1) {
    next = mFromValue + frames[static_cast<size_t>(index)].AsDouble() * (mToValue - mFromValue);
  } else {
    next = mToValue;
    if (mIterations == -1 || mCurrentLoop < mIterations) {
      mStartFrameTimeNanos = -1;
      ++mCurrentLoop;
    } else {
      mHasFinished = true;
    }
  }
  node.mValue = next;
}

}  // namespace reacthost
