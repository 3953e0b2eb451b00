/*
 * Advances one tween per call and writes the result to its owner. The base Update handles delay,
 * progress and completion, then calls ApplyEase, where a kind eases its own property. A kind's
 * Start first resets the base state and then reads what it needs from the owner, so it has to run
 * before the first Update. The owner is tested again before most uses, because an action may have
 * destroyed it.
 */
#include "framework/tween/TweenItem.h"

#include "engine/reflect/Class.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenHelper.h"

namespace pz::framework {

using engine::Vector3;

namespace {

/// Shorter than this, a tween would divide by nothing.
constexpr float kLeastTime = 0.01f;

}  // namespace

engine::SceneObject* TweenItem::ActiveOwner() const {
  engine::SceneObject* owner = mOwner.Get();
  return owner && owner->ActiveSelf() ? owner : nullptr;
}

// Uses the owner without a test, as does SetOwnerPosition, so callers check mOwner first.
Vector3 TweenItem::OwnerPosition() const {
  const engine::Transform& transform = mOwner->GetTransform();
  return isLocal ? transform.LocalPosition() : transform.Position();
}

void TweenItem::SetOwnerPosition(Vector3 position) const {
  engine::Transform& transform = mOwner->GetTransform();
  isLocal ? transform.SetLocalPosition(position) : transform.SetPosition(position);
}

void TweenItem::Start() {
  runningTime = 0;
  finish = false;
  // A reused item must lose both marks: a leftover leaving_ would make TweenHelper drop it with
  // the next items that leave, and a leftover killed_ would stop it from looping.
  killed_ = leaving_ = false;
}

void TweenItem::Finish() {
  finish = true;
  runningTime = 0;
}

void TweenItem::Kill() {
  // Set before anything else, as this mark is what lets a looping item leave the list and keeps
  // Update from beginning another lap.
  killed_ = true;
  if (ActiveOwner()) {
    // Virtual, so the kinds that override it also write their target. With an inactive or missing
    // owner only the flags change.
    Finish();
  } else {
    finish = true;
    runningTime = 0;
  }
}

void TweenItem::Update() {
  if (finish || !ActiveOwner()) return;
  // The switch is shared by all tweens, so changing it also affects those already running.
  const float frame = TweenHelper::Inst().m_scale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  if (delay > 0) {
    // The frame that ends the wait counts in full as running time: with a delay of 0.1, 0.08
    // waited and a frame of 0.05, the tween starts with 0.05 run. The waited time is kept, so
    // later laps of a loop begin without a delay.
    delayTime += frame;
    if (delayTime < delay) return;
  }
  if (time <= 0) time = kLeastTime;
  runningTime += frame;
  percentage = runningTime / time;
  bool lapDone = false;
  if (percentage > 1) {
    // The excess is dropped: 0.52 seconds run of 0.5 gives 1.04, which becomes 1.
    percentage = 1;
    Finish();
    lapDone = true;
    // Runs after Finish, so the action sees `finish` set and, for the kinds that write one, the
    // target state. It may kill the item or destroy the owner, hence the tests further down.
    if (OnTweenCompleted) OnTweenCompleted();
  }
  // Looked up once and then kept, so a later change of mEaseType has no effect while `ease` is
  // set.
  if (!ease) ease = TweenEaseAlgorithm::For(mEaseType);
  ApplyEase();
  // The next lap begins where this one did; a kill in the completion action ends the loop.
  if (lapDone && isLoop && !killed_ && mOwner) {
    runningTime = 0;
    percentage = 0;
    finish = false;
  }
}

void TweenMoveItem::Start() {
  TweenItem::Start();
  if (!mOwner) {
    start = {};
    // With no owner there is nothing to move, and the item counts as finished from the beginning.
    finish = true;
    return;
  }
  start = OwnerPosition();
}

void TweenMoveItem::ApplyEase() {
  // Each axis is eased separately with the same progress.
  pos = {Ease(start.x, target.x), Ease(start.y, target.y), Ease(start.z, target.z)};
  if (!mOwner) {
    finish = true;
    return;
  }
  SetOwnerPosition(pos);
}

void TweenMoveItem::Finish() {
  TweenItem::Finish();
  if (mOwner) SetOwnerPosition(target);
}

void TweenRotationItem::Start() {
  TweenItem::Start();
  if (!mOwner) {
    start = {};
    finish = true;
    return;
  }
  const engine::Transform& transform = mOwner->GetTransform();
  // Angles are eased as plain numbers: from 350 to 10 a linear ease turns back through 180, while
  // Clerp goes on through 360 to 370.
  start = isLocal ? transform.LocalEulerAngles() : transform.EulerAngles();
}

void TweenRotationItem::ApplyEase() {
  rotation = {Ease(start.x, target.x), Ease(start.y, target.y), Ease(start.z, target.z)};
  if (!mOwner) return;
  engine::Transform& transform = mOwner->GetTransform();
  isLocal ? transform.SetLocalEulerAngles(rotation) : transform.SetEulerAngles(rotation);
}

void TweenRotationItem::Finish() {
  TweenItem::Finish();
  if (!mOwner) return;
  engine::Transform& transform = mOwner->GetTransform();
  isLocal ? transform.SetLocalEulerAngles(target) : transform.SetEulerAngles(target);
}

void TweenScaleItem::Start() {
  TweenItem::Start();
  if (!mOwner) {
    start = {};
    finish = true;
    return;
  }
  start = mOwner->GetTransform().LocalScale();
}

void TweenScaleItem::ApplyEase() {
  const auto axis = [this](float from, float to) {
    const float value = Ease(from, to);
    // Eases that swing below their start would mirror the object: easeInBack from 0 to 1 dips to
    // about -0.1, which becomes 0. NaN fails the comparison and becomes 0 too.
    return value > 0 ? value : 0.0f;
  };
  scale = {axis(start.x, target.x), axis(start.y, target.y), axis(start.z, target.z)};
  if (!mOwner) {
    finish = true;
    return;
  }
  mOwner->GetTransform().SetLocalScale(scale);
}

void TweenScaleItem::Finish() {
  TweenItem::Finish();
  if (mOwner) mOwner->GetTransform().SetLocalScale(target);
}

void TweenColorItem::Start() {
  TweenItem::Start();
  if (!mOwner) return;
  mTargetImage = mOwner->GetComponent<engine::Image>();
  mTargetText = mOwner->GetComponent<engine::Text>();
  // An image wins over a text when the owner has both. With neither, the tween still runs its time
  // and completes, but colours nothing.
  mTarget = mTargetImage ? engine::Handle<engine::Graphic>(mTargetImage) : engine::Handle<engine::Graphic>(mTargetText);
  _curColor = engine::Color::Clear();
  if (mTarget) _color = mTarget->GetColor();
}

void TweenColorItem::ApplyEase() {
  if (!mTarget) return;
  _curColor = {Ease(_color.r, targetColor.r), Ease(_color.g, targetColor.g), Ease(_color.b, targetColor.b),
               Ease(_color.a, targetColor.a)};
  mTarget->SetColor(_curColor);
}

void TweenColorItem::Finish() {
  TweenItem::Finish();
  if (mTarget) mTarget->SetColor(targetColor);
}

void TweenSpriteRenderColorItem::Start() {
  TweenItem::Start();
  // No starting colour is recorded, because each step reads the sprite's current one.
  if (mOwner) mTarget = mOwner->GetComponent<engine::SpriteRenderer>();
}

void TweenSpriteRenderColorItem::ApplyEase() {
  if (!mTarget) return;
  // The steps build on each other, so the colour runs ahead of the curve: from 0 to 1, linear
  // steps at progress 0.25 and 0.5 give 0.25 and then 0.625.
  const engine::Color now = mTarget->color;
  _color = {Ease(now.r, targetColor.r), Ease(now.g, targetColor.g), Ease(now.b, targetColor.b),
            Ease(now.a, targetColor.a)};
  mTarget->color = _color;
  if (percentage != 1) return;
  // Writes the target itself, which also covers eases whose value at progress 1 falls just short
  // of it.
  mTarget->color = targetColor;
  // Progress that passed 1 has completed the item already; exactly 1 completes it here.
  if (finish) return;
  finish = true;
  if (OnTweenCompleted) OnTweenCompleted();
}

void TweenItem::Reflect(engine::Class<TweenItem>& type) {
  type.Field("mOwner", &TweenItem::mOwner)
      .Field("isLoop", &TweenItem::isLoop)
      .Field("time", &TweenItem::time)
      .Field("target", &TweenItem::target)
      .Field("finish", &TweenItem::finish)
      .Field("mEaseType", &TweenItem::mEaseType)
      .Field("OnTweenCompleted", &TweenItem::OnTweenCompleted)
      .Field("isLocal", &TweenItem::isLocal)
      .Field("delay", &TweenItem::delay)
      .Field("targetColor", &TweenItem::targetColor)
      .Field("delayTime", &TweenItem::delayTime)
      .Field("runningTime", &TweenItem::runningTime)
      .Field("percentage", &TweenItem::percentage)
      .Field("start", &TweenItem::start)
      .Method("Start", &TweenItem::Start)
      .Method("Update", &TweenItem::Update)
      .Method("Kill", &TweenItem::Kill);
}

// Each kind registers only the members it adds; shared ones such as `target` are registered for
// TweenItem.
void TweenMoveItem::Reflect(engine::Class<TweenMoveItem>& type) { type.Field("pos", &TweenMoveItem::pos); }
void TweenRotationItem::Reflect(engine::Class<TweenRotationItem>& type) {
  type.Field("rotation", &TweenRotationItem::rotation);
}
void TweenScaleItem::Reflect(engine::Class<TweenScaleItem>& type) { type.Field("scale", &TweenScaleItem::scale); }
void TweenColorItem::Reflect(engine::Class<TweenColorItem>& type) {
  type.Field("_color", &TweenColorItem::_color)
      .Field("_curColor", &TweenColorItem::_curColor)
      .Field("mTarget", &TweenColorItem::mTarget)
      .Field("mTargetImage", &TweenColorItem::mTargetImage)
      .Field("mTargetText", &TweenColorItem::mTargetText);
}
void TweenSpriteRenderColorItem::Reflect(engine::Class<TweenSpriteRenderColorItem>& type) {
  type.Field("_color", &TweenSpriteRenderColorItem::_color).Field("mTarget", &TweenSpriteRenderColorItem::mTarget);
}

}  // namespace pz::framework
