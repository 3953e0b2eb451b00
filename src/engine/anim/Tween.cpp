/*
 * Moves a graphic's alpha or a transform's local position from its present value to a target over
 * time. Fade and LocalMove put the new tween on the AnimationSystem's list; Advance then uses up
 * the delay, notes the starting value, and applies the eased progress until End stops it for good.
 */
#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/reflect/Class.h"
#include "engine/ui/Graphic.h"

namespace engine {

Ref<Tween> Tween::Fade(Handle<Graphic> graphic, float alpha, float seconds) {
  const Ref<Tween> tween = New<Tween>();
  tween->kind_ = Kind::Fade;
  tween->graphic_ = graphic;
  // The alpha travels in x alone; Apply reads no other component for a fade.
  tween->to_ = {alpha, 0, 0, 0};
  tween->seconds_ = seconds;
  tween->ease = TweenEase::SineInOut;
  AnimationSystem::Get().tweens.push_back(tween);
  return tween;
}

Ref<Tween> Tween::LocalMove(Handle<Transform> transform, Vector3 position, float seconds) {
  const Ref<Tween> tween = New<Tween>();
  tween->kind_ = Kind::Move;
  tween->transform_ = transform;
  tween->to_ = {position.x, position.y, position.z, 0};
  tween->seconds_ = seconds;
  AnimationSystem::Get().tweens.push_back(tween);
  return tween;
}

Tween& Tween::OnComplete(Action<> completed) {
  completed_ = std::move(completed);
  return *this;
}

// Clearing `playing_` first makes a second End do nothing, even when the completion callback kills
// this same tween. The callback is dropped in either case, which frees whatever it holds.
void Tween::End(bool complete) {
  if (!playing_) return;
  playing_ = false;
  if (complete) {
    Apply(1);
    const Action<> completed = std::exchange(completed_, nullptr);
    if (completed) completed();
  }
  completed_ = nullptr;
}

void Tween::Kill(bool complete) { End(complete); }

void Tween::Apply(float progress) {
  // Easing works on progress held within 0 to 1. A quarter of the way gives about 0.146 on the
  // sine and 0.4375 on QuadOut.
  float t = progress < 0 ? 0 : progress > 1 ? 1 : progress;
  if (ease == TweenEase::SineInOut) t = -(std::cos(3.1415927f * t) - 1) / 2;
  if (ease == TweenEase::QuadOut) t = 1 - (1 - t) * (1 - t);
  if (kind_ == Kind::Fade) {
    if (Graphic* graphic = graphic_.Get()) {
      // The colour is read anew each time, so changes made to it elsewhere during the fade are
      // kept.
      const Color color = graphic->GetColor();
      graphic->SetColor(color.WithAlpha(from_.x + (to_.x - from_.x) * t));
    }
  } else if (Transform* transform = transform_.Get()) {
    transform->SetLocalPosition(
        {from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t, from_.z + (to_.z - from_.z) * t});
  }
}

bool Tween::Advance(float scaledDelta, float unscaledDelta) {
  if (!playing_) return false;
  if ((kind_ == Kind::Fade && !graphic_) || (kind_ == Kind::Move && !transform_)) {
    End(false);
    return false;
  }
  float step = ignoreTimeScale ? unscaledDelta : scaledDelta;
  if (delay > 0) {
    delay -= step;
    if (delay > 0) return true;
    // Time left over from the delay goes into the movement: a delay of 0.1 and a step of 0.25
    // leave 0.15.
    step = -delay;
    delay = 0;
  }
  // It starts from wherever its target is when it first moves.
  if (!started_) {
    started_ = true;
    if (kind_ == Kind::Fade) {
      from_ = {graphic_->GetColor().a, 0, 0, 0};
    } else {
      const Vector3 at = transform_->LocalPosition();
      from_ = {at.x, at.y, at.z, 0};
    }
  }
  elapsed_ += step;
  // Catches a duration of zero or less before the division below; such a tween completes on its
  // first moving step.
  if (seconds_ <= 0 || elapsed_ >= seconds_) {
    End(true);
    return false;
  }
  Apply(elapsed_ / seconds_);
  return true;
}

void Tween::Reflect(Class<Tween>& type) {
  type.Static("Fade", &Tween::Fade)
      .Static("LocalMove", &Tween::LocalMove)
      .Method("OnComplete", [](Tween& tween, Action<> completed) { tween.OnComplete(std::move(completed)); })
      .Method("Kill", &Tween::Kill)
      .Defaults({false})
      .Property("isPlaying", &Tween::IsPlaying)
      .Field("ease", &Tween::ease)
      .Field("ignoreTimeScale", &Tween::ignoreTimeScale)
      .Field("delay", &Tween::delay);
}

}  // namespace engine
