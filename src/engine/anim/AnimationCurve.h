#pragma once

#include <vector>

#include "engine/base/Object.h"

namespace engine {

template <class T>
class Class;

/// A key of a curve: its value at a time, and the slopes on either side.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// A value over time, through its keys by cubic Hermite segments. Before the first key it holds the first value and
/// after the last the last one. An empty curve is 0 everywhere; a curve that is absent is a null Ref.
class AnimationCurve final : public Record {
 public:
  static void Reflect(Class<AnimationCurve>& type);

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
  /// A straight line between two keys.
  static Ref<AnimationCurve> Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  /// Keys without slopes: each slope is the average of those to its neighbours, so the curve runs smoothly.
  static Ref<AnimationCurve> Smooth(std::vector<Keyframe> keys);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }
  /// Sorts them by time.
  void SetKeys(std::vector<Keyframe> keys);
  int AddKey(float time, float value);
  int Length() const { return static_cast<int>(keys_.size()); }
  /// 0 for an empty curve.
  float LastKeyTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
