#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

namespace engine {

class Graphic;

enum class TweenEase { Linear = 0, SineInOut = 1, QuadOut = 2 };

/// A simple tween of the engine's own: a graphic's fade or a local move, advanced with the animation each frame.
/// It ends when its time is up, or when its target is gone; Kill ends it early, completing it only when asked.
class Tween final : public Object {
 public:
  static void Reflect(Class<Tween>& type);

  /// To `alpha` over `seconds`, easing in and out along a sine.
  static Ref<Tween> Fade(Handle<Graphic> graphic, float alpha, float seconds);
  /// To `position` in the parent's space over `seconds`.
  static Ref<Tween> LocalMove(Handle<Transform> transform, Vector3 position, float seconds);

  /// Called once, when it completes.
  Tween& OnComplete(Action<> completed);
  void Kill(bool complete = false);
  bool IsPlaying() const { return playing_; }

  /// Advances; false once it has ended.
  bool Advance(float scaledDelta, float unscaledDelta);

  TweenEase ease = TweenEase::Linear;
  bool ignoreTimeScale = false;
  float delay = 0;

 private:
  enum class Kind { Fade, Move };
  void Apply(float progress);
  void End(bool complete);

  Kind kind_ = Kind::Move;
  Handle<Graphic> graphic_;
  Handle<Transform> transform_;
  Vector4 from_, to_;
  bool started_ = false;
  float seconds_ = 0;
  float elapsed_ = 0;
  bool playing_ = true;
  Action<> completed_;
};

}  // namespace engine
