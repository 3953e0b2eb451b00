#pragma once

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// How a tween's progress is shaped. Any value outside Spring to EaseInOutElastic eases linearly.
enum class TweenEaseType {
  None,
  Linear,
  Spring,
  Clerp,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
};

/// A value between `start` and `end` at a progress, usually 0 to 1.
using EasingFunction = float (*)(float start, float end, float value);

/// The easing equations. Only `linear` and `spring` hold the progress to 0 to 1; the others take any progress, and
/// the circular ones give NaN where their square root's argument is negative.
class TweenEaseAlgorithm {
 public:
  static void Reflect(engine::Class<TweenEaseAlgorithm>& type);

  static EasingFunction For(TweenEaseType type);

  static float linear(float start, float end, float value);
  static float spring(float start, float end, float value);
  /// For angles in degrees: goes the short way across 0/360, and may end outside 0 to 360.
  static float clerp(float start, float end, float value);
  static float easeInQuad(float start, float end, float value);
  static float easeOutQuad(float start, float end, float value);
  static float easeInOutQuad(float start, float end, float value);
  static float easeInCubic(float start, float end, float value);
  static float easeOutCubic(float start, float end, float value);
  static float easeInOutCubic(float start, float end, float value);
  static float easeInQuart(float start, float end, float value);
  static float easeOutQuart(float start, float end, float value);
  static float easeInOutQuart(float start, float end, float value);
  static float easeInQuint(float start, float end, float value);
  static float easeOutQuint(float start, float end, float value);
  static float easeInOutQuint(float start, float end, float value);
  static float easeInSine(float start, float end, float value);
  static float easeOutSine(float start, float end, float value);
  static float easeInOutSine(float start, float end, float value);
  static float easeInExpo(float start, float end, float value);
  static float easeOutExpo(float start, float end, float value);
  static float easeInOutExpo(float start, float end, float value);
  static float easeInCirc(float start, float end, float value);
  static float easeOutCirc(float start, float end, float value);
  static float easeInOutCirc(float start, float end, float value);
  static float easeInBounce(float start, float end, float value);
  static float easeOutBounce(float start, float end, float value);
  static float easeInOutBounce(float start, float end, float value);
  static float easeInBack(float start, float end, float value);
  static float easeOutBack(float start, float end, float value);
  static float easeInOutBack(float start, float end, float value);
  static float easeInElastic(float start, float end, float value);
  static float easeOutElastic(float start, float end, float value);
  static float easeInOutElastic(float start, float end, float value);
  /// A shake that dies away: 0 at both ends.
  static float punch(float amplitude, float value);
};

}  // namespace pz::framework
