/*
 * Builds keyframe curves and evaluates them by cubic Hermite interpolation between the two keys
 * around a time. Evaluate finds that pair by binary search, so the keys have to stay in ascending
 * time: SetKeys sorts what it is given, and AddKey inserts at the right place. The factory methods
 * work out the tangents first and then construct the curve, which passes through SetKeys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Class.h"

namespace engine {

Ref<AnimationCurve> AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  // Two keys at the same time would divide by zero, so their slope is 0. From (0, 0) to (2, 10)
  // the slope is 5, and with it on both inner sides the cubic reduces to a line: Evaluate(1) gives
  // 5.
  const float slope = span == 0 ? 0 : (valueEnd - valueStart) / span;
  return New<AnimationCurve>(std::vector<Keyframe>{{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

Ref<AnimationCurve> AnimationCurve::Smooth(std::vector<Keyframe> keys) {
  // The slopes below take neighbours by index, so the order has to be settled first.
  std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  const auto slope = [&](size_t a, size_t b) {
    const float span = keys[b].time - keys[a].time;
    return span == 0 ? 0.0f : (keys[b].value - keys[a].value) / span;
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    float tangent = 0;
    if (keys.size() > 1) {
      if (i == 0) {
        tangent = slope(0, 1);
      } else if (i + 1 == keys.size()) {
        tangent = slope(i - 1, i);
      } else {
        // The two slopes count equally whatever their spans: 1 before and 3 after give a tangent
        // of 2.
        tangent = (slope(i - 1, i) + slope(i, i + 1)) / 2;
      }
    }
    keys[i].inTangent = keys[i].outTangent = tangent;
  }
  return New<AnimationCurve>(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // Stable, so keys that share a time keep their given order, and the last of them is the one that
  // later segments start from.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

int AnimationCurve::AddKey(float time, float value) {
  // The new key goes after any that share its time. Its zero tangents make the curve flat there,
  // and the returned index shifts if an earlier key is added later.
  const auto at =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  const auto index = at - keys_.begin();
  keys_.insert(at, Keyframe{time, value, 0, 0});
  return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN holds at the start too
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave a time strictly between the first and last keys, so there is a key on
  // both sides of it.
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a stepped key
  const float t = (time - a.time) / span, t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent + (-2 * t3 + 3 * t2) * b.value +
         (t3 - t2) * span * b.inTangent;
}

void AnimationCurve::Reflect(Class<AnimationCurve>& type) {
  type.Property("keys", &AnimationCurve::Keys, &AnimationCurve::SetKeys)
      .Stored()
      .Property("length", &AnimationCurve::Length)
      .Method("Evaluate", &AnimationCurve::Evaluate)
      .Method("AddKey", &AnimationCurve::AddKey)
      .Method("LastKeyTime", &AnimationCurve::LastKeyTime)
      .Static("Linear", &AnimationCurve::Linear);
}

}  // namespace engine
