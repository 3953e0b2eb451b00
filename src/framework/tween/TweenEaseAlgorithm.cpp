/*
 * Computes eased values from a start, an end and a progress, with functions that keep no state.
 * For picks one by type and returns it as a plain pointer, which the caller then calls for each
 * step. The equations mostly work out a factor that goes from about 0 to about 1 and multiply the
 * distance by it. The in-out forms double the progress and join two half-distance curves in the
 * middle.
 */
#include "framework/tween/TweenEaseAlgorithm.h"

#include <cmath>

#include "engine/reflect/Class.h"

namespace pz::framework {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 2.5949094f;  // kBack x 1.525
// Measured in progress, so a one-way elastic curve swings through about 3.3 waves between 0 and 1.
constexpr float kElasticPeriod = 0.3f;
// The shift makes the sine -1 at progress 0, where easeOutElastic's wave therefore cancels the
// whole distance and the curve sets out from `start`.
constexpr float kElasticPhase = 0.075f;  // a quarter period

float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }
float Exp2(float x) { return std::pow(2.0f, x); }

}  // namespace

EasingFunction TweenEaseAlgorithm::For(TweenEaseType type) {
  using A = TweenEaseAlgorithm;
  // Indexed by the enum's number, so the entries must stay in the enum's order, with None and
  // Linear sharing the first function. For example, EaseInQuad is 7 and finds easeInQuad at index
  // 7.
  static constexpr EasingFunction kByType[] = {
      A::linear,         A::linear,           A::spring,          A::clerp,
      A::easeInBack,     A::easeOutBack,      A::easeInOutBack,   A::easeInQuad,
      A::easeOutQuad,    A::easeInOutQuad,    A::easeInCubic,     A::easeOutCubic,
      A::easeInOutCubic, A::easeInQuart,      A::easeOutQuart,    A::easeInOutQuart,
      A::easeInQuint,    A::easeOutQuint,     A::easeInOutQuint,  A::easeInSine,
      A::easeOutSine,    A::easeInOutSine,    A::easeInExpo,      A::easeOutExpo,
      A::easeInOutExpo,  A::easeInCirc,       A::easeOutCirc,     A::easeInOutCirc,
      A::easeInBounce,   A::easeOutBounce,    A::easeInOutBounce, A::easeInElastic,
      A::easeOutElastic, A::easeInOutElastic,
  };
  const auto index = static_cast<int>(type);
  // An enum can carry a number that has no name. Negative ones and those from 34 up are turned
  // away here, before they could read outside the table.
  if (index < 2 || index >= static_cast<int>(std::size(kByType))) return A::linear;
  return kByType[index];
}

float TweenEaseAlgorithm::linear(float start, float end, float value) { return start + (end - start) * Clamp01(value); }

float TweenEaseAlgorithm::spring(float start, float end, float value) {
  const float c = Clamp01(value);
  // The sine fades out as c nears 1 and the last factor shrinks to 1, so s ends at exactly 1. On
  // the way it overshoots: at c = 0.6 it is about 1.08.
  const float s = (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1 - c, 2.2f) + c) * (1 + 1.2f * (1 - c));
  return start + (end - start) * s;
}

float TweenEaseAlgorithm::clerp(float start, float end, float value) {
  const float d = end - start;
  // From 350 to 10 the difference is -340, so the value climbs by 20 and ends at 370, not at 10.
  if (d < -180) return start + (360 - start + end) * value;
  // From 10 to 350 the value falls by 20 and ends at -10. A difference of exactly 180 either way
  // takes the plain path below.
  if (d > 180) return start - (360 - end + start) * value;
  return start + d * value;
}

float TweenEaseAlgorithm::easeInQuad(float start, float end, float t) { return start + (end - start) * t * t; }
// The factor is t * (2 - t): half the progress already covers 0.75 of the distance.
float TweenEaseAlgorithm::easeOutQuad(float start, float end, float t) { return start - (end - start) * t * (t - 2); }
float TweenEaseAlgorithm::easeInOutQuad(float start, float end, float t) {
  const float half = (end - start) / 2, v = 2 * t;
  if (v < 1) return start + half * v * v;
  // At v = 1 the bracket is -1, which gives the halfway point where the first half ended. At t =
  // 0.75 it is -1.75, or 0.875 of the distance.
  return start - half * ((v - 1) * (v - 3) - 1);
}

float TweenEaseAlgorithm::easeInCubic(float start, float end, float t) { return start + (end - start) * t * t * t; }
float TweenEaseAlgorithm::easeOutCubic(float start, float end, float t) {
  // u runs from -1 up to 0, so the cube plus 1 runs from 0 to 1; at t = 0.5 the factor is 0.875.
  const float u = t - 1;
  return start + (end - start) * (u * u * u + 1);
}
float TweenEaseAlgorithm::easeInOutCubic(float start, float end, float t) {
  const float half = (end - start) / 2, v = 2 * t;
  if (v < 1) return start + half * v * v * v;
  // w runs from -1 to 0 over the second half, and w cubed plus 2 from 1 to 2, which carries on
  // from the halfway point.
  const float w = v - 2;
  return start + half * (w * w * w + 2);
}

float TweenEaseAlgorithm::easeInQuart(float start, float end, float t) { return start + (end - start) * t * t * t * t; }
float TweenEaseAlgorithm::easeOutQuart(float start, float end, float t) {
  const float u = t - 1;
  // An even power loses the sign of u, so this form subtracts where the cubic and quintic ones
  // add. At t = 0.5 the factor is 1 - 0.0625 = 0.9375.
  return start - (end - start) * (u * u * u * u - 1);
}
float TweenEaseAlgorithm::easeInOutQuart(float start, float end, float t) {
  const float half = (end - start) / 2, v = 2 * t;
  if (v < 1) return start + half * v * v * v * v;
  const float w = v - 2;
  // The bracket goes from -1 to -2, again because the fourth power is never negative.
  return start - half * (w * w * w * w - 2);
}

float TweenEaseAlgorithm::easeInQuint(float start, float end, float t) {
  return start + (end - start) * t * t * t * t * t;
}
float TweenEaseAlgorithm::easeOutQuint(float start, float end, float t) {
  const float u = t - 1;
  return start + (end - start) * (u * u * u * u * u + 1);
}
float TweenEaseAlgorithm::easeInOutQuint(float start, float end, float t) {
  const float half = (end - start) / 2, v = 2 * t;
  if (v < 1) return start + half * v * v * v * v * v;
  const float w = v - 2;
  return start + half * (w * w * w * w * w + 2);
}

float TweenEaseAlgorithm::easeInSine(float start, float end, float t) {
  const float d = end - start;
  // The cosine falls from 1 to 0 over a quarter turn, so the distance is added in full and then
  // taken back less and less.
  return start + d - d * std::cos(t * kPi / 2);
}
float TweenEaseAlgorithm::easeOutSine(float start, float end, float t) {
  return start + (end - start) * std::sin(t * kPi / 2);
}
float TweenEaseAlgorithm::easeInOutSine(float start, float end, float t) {
  return start - (end - start) / 2 * (std::cos(kPi * t) - 1);
}

float TweenEaseAlgorithm::easeInExpo(float start, float end, float t) {
  // The factor is 1/1024 at progress 0, not 0, and exactly 1 at progress 1.
  return start + (end - start) * Exp2(10 * (t - 1));
}
float TweenEaseAlgorithm::easeOutExpo(float start, float end, float t) {
  // The mirror case: exactly 0 at the beginning, and 1023/1024 of the distance at progress 1.
  return start + (end - start) * (1 - Exp2(-10 * t));
}
float TweenEaseAlgorithm::easeInOutExpo(float start, float end, float t) {
  const float half = (end - start) / 2, v = 2 * t;
  if (v < 1) return start + half * Exp2(10 * (v - 1));
  return start + half * (2 - Exp2(-10 * (v - 1)));
}

float TweenEaseAlgorithm::easeInCirc(float start, float end, float t) {
  // Follows a quarter circle: t = 0.6 gives 1 - 0.8, or 0.2 of the distance.
  return start - (end - start) * (std::sqrt(1 - t * t) - 1);
}
float TweenEaseAlgorithm::easeOutCirc(float start, float end, float t) {
  const float u = t - 1;
  return start + (end - start) * std::sqrt(1 - u * u);
}
float TweenEaseAlgorithm::easeInOutCirc(float start, float end, float t) {
  const float half = (end - start) / 2, v = 2 * t;
  if (v < 1) return start - half * (std::sqrt(1 - v * v) - 1);
  const float w = v - 2;
  return start + half * (std::sqrt(1 - w * w) + 1);
}

// Four parabolas with the same curvature. The first rises to 1 at t = 1/2.75; each later one
// starts and ends at 1 and dips to its added constant in the middle, to 0.75, 0.9375 and 0.984375.
// The offsets and constants belong together: changing one alone makes the curve jump at a border.
float TweenEaseAlgorithm::easeOutBounce(float start, float end, float t) {
  constexpr float k = 7.5625f, d1 = 2.75f;
  float b;
  if (t < 1 / d1) {
    b = k * t * t;
  } else if (t < 2 / d1) {
    const float u = t - 1.5f / d1;
    b = k * u * u + 0.75f;
  } else if (t < 2.5f / d1) {
    const float u = t - 2.25f / d1;
    b = k * u * u + 0.9375f;
  } else {
    const float u = t - 2.625f / d1;
    b = k * u * u + 0.984375f;
  }
  return start + (end - start) * b;
}
float TweenEaseAlgorithm::easeInBounce(float start, float end, float t) {
  const float d = end - start;
  // Plays easeOutBounce backwards and upside down: at t = 0 it subtracts the full distance and
  // leaves `start`.
  return start + d - easeOutBounce(0, d, 1 - t);
}
float TweenEaseAlgorithm::easeInOutBounce(float start, float end, float t) {
  const float d = end - start;
  // Each half runs a whole bounce curve at double speed over half the distance; both give the
  // midpoint at t = 0.5.
  if (t < 0.5f) return start + 0.5f * (d - easeOutBounce(0, d, 1 - 2 * t));
  return start + d / 2 + 0.5f * easeOutBounce(0, d, 2 * t - 1);
}

float TweenEaseAlgorithm::easeInBack(float start, float end, float t) {
  // The bracket is negative until t is about 0.63, so the value first backs behind `start`, by
  // about a tenth of the distance at t = 0.42.
  return start + (end - start) * t * t * ((kBack + 1) * t - kBack);
}
float TweenEaseAlgorithm::easeOutBack(float start, float end, float t) {
  const float u = t - 1;
  return start + (end - start) * (u * u * ((kBack + 1) * u + kBack) + 1);
}
float TweenEaseAlgorithm::easeInOutBack(float start, float end, float t) {
  const float half = (end - start) / 2, v = 2 * t;
  // Each half covers only half the distance, so the larger constant is what keeps the swing at
  // about a tenth of the whole.
  if (v < 1) return start + half * v * v * ((kBackInOut + 1) * v - kBackInOut);
  const float w = v - 2;
  return start + half * (w * w * ((kBackInOut + 1) * w + kBackInOut) + 2);
}

float TweenEaseAlgorithm::easeInElastic(float start, float end, float t) {
  const float d = end - start;
  // The ends are returned outright, since at 0 the formula alone would be off by about 0.0005 of
  // the distance.
  if (t == 0) return start;
  if (t == 1) return start + d;
  return start - d * Exp2(10 * (t - 1)) * std::sin((t - 1 - kElasticPhase) * 2 * kPi / kElasticPeriod);
}
float TweenEaseAlgorithm::easeOutElastic(float start, float end, float t) {
  const float d = end - start;
  if (t == 0) return start;
  if (t == 1) return start + d;
  return start + d + d * Exp2(-10 * t) * std::sin((t - kElasticPhase) * 2 * kPi / kElasticPeriod);
}
float TweenEaseAlgorithm::easeInOutElastic(float start, float end, float t) {
  const float d = end - start;
  if (t == 0) return start;
  if (2 * t == 2) return start + d;
  const float v = 2 * t - 1;
  const float wave = std::sin((v - kElasticPhase) * 2 * kPi / kElasticPeriod);
  // v runs from -1 to 1, so the wave grows up to the middle and dies away after it. At v = 0 the
  // wave is -1 and both formulas give the halfway point.
  if (2 * t < 1) return start - 0.5f * d * Exp2(10 * v) * wave;
  return start + d + 0.5f * d * Exp2(-10 * v) * wave;
}

// Gives an offset around 0, not a value between two ends, so it does not fit EasingFunction and
// has no place in the table of For. At t = 0.075 the sine peaks and the result is about 0.59 of
// the amplitude.
float TweenEaseAlgorithm::punch(float amplitude, float t) {
  if (t == 0 || t == 1) return 0;
  return amplitude * Exp2(-10 * t) * std::sin(t * 2 * kPi / kElasticPeriod);
}

void TweenEaseAlgorithm::Reflect(engine::Class<TweenEaseAlgorithm>& type) {
  using A = TweenEaseAlgorithm;
  type.Static("linear", &A::linear)
      .Static("spring", &A::spring)
      .Static("clerp", &A::clerp)
      .Static("easeInQuad", &A::easeInQuad)
      .Static("easeOutQuad", &A::easeOutQuad)
      .Static("easeInOutQuad", &A::easeInOutQuad)
      .Static("easeInCubic", &A::easeInCubic)
      .Static("easeOutCubic", &A::easeOutCubic)
      .Static("easeInOutCubic", &A::easeInOutCubic)
      .Static("easeInQuart", &A::easeInQuart)
      .Static("easeOutQuart", &A::easeOutQuart)
      .Static("easeInOutQuart", &A::easeInOutQuart)
      .Static("easeInQuint", &A::easeInQuint)
      .Static("easeOutQuint", &A::easeOutQuint)
      .Static("easeInOutQuint", &A::easeInOutQuint)
      .Static("easeInSine", &A::easeInSine)
      .Static("easeOutSine", &A::easeOutSine)
      .Static("easeInOutSine", &A::easeInOutSine)
      .Static("easeInExpo", &A::easeInExpo)
      .Static("easeOutExpo", &A::easeOutExpo)
      .Static("easeInOutExpo", &A::easeInOutExpo)
      .Static("easeInCirc", &A::easeInCirc)
      .Static("easeOutCirc", &A::easeOutCirc)
      .Static("easeInOutCirc", &A::easeInOutCirc)
      .Static("easeInBounce", &A::easeInBounce)
      .Static("easeOutBounce", &A::easeOutBounce)
      .Static("easeInOutBounce", &A::easeInOutBounce)
      .Static("easeInBack", &A::easeInBack)
      .Static("easeOutBack", &A::easeOutBack)
      .Static("easeInOutBack", &A::easeInOutBack)
      .Static("easeInElastic", &A::easeInElastic)
      .Static("easeOutElastic", &A::easeOutElastic)
      .Static("easeInOutElastic", &A::easeInOutElastic)
      .Static("punch", &A::punch);
}

}  // namespace pz::framework
