/*
 * Moves an owner along Bezier curves and offers a few vector helpers. TweenCurveItem uses control
 * points given from outside, while TweenBezier follows a target that may move and derives its
 * control points anew at each step. Both select their formula in Start as a member pointer, and
 * both use the plain progress, without the ease.
 */
#include "framework/tween/TweenPathItems.h"

#include "engine/reflect/Class.h"

namespace pz::framework {

using engine::Vector3;

void TweenCurveItem::Start() {
  TweenItem::Start();
  if (!mOwner) {
    finish = true;
    return;
  }
  start = OwnerPosition();
  // Any number other than 2 selects the cubic form.
  CurRule = BezierNum == 2 ? &TweenCurveItem::Quadratic : &TweenCurveItem::Cubic;
}

Vector3 TweenCurveItem::Quadratic() const {
  const float p = percentage, q = 1 - p;
  // The weights add up to 1; at p = 0.5 they are 0.25, 0.5 and 0.25.
  return start * (q * q) + controllerPoint1 * (2 * p * q) + target * (p * p);
}

Vector3 TweenCurveItem::Cubic() const {
  const float p = percentage, q = 1 - p;
  return start * (q * q * q) + controllerPoint1 * (3 * p * q * q) + controllerPoint2 * (3 * p * p * q) +
         target * (p * p * p);
}

void TweenCurveItem::Update() {
  TweenItem::Update();
  // Placed after the base step, so it uses the new progress. When a loop has just completed a lap,
  // progress is back at 0 and the owner returns to `start` in the same call.
  if (mOwner && CurRule) SetOwnerPosition((this->*CurRule)());
}

void TweenCurveItem::Finish() {
  TweenItem::Finish();
  if (mOwner) SetOwnerPosition(target);
}

Vector3 TweenBezier::TargetPosition() {
  // When the target is gone, its last known position stays in use.
  if (mTargetTrans) lastTarget_ = isLocal ? mTargetTrans->LocalPosition() : mTargetTrans->Position();
  return lastTarget_;
}

void TweenBezier::Start() {
  TweenItem::Start();
  if (!mOwner) {
    finish = true;
    return;
  }
  startPosition = OwnerPosition();
  // Without a target, all points coincide with the start and the owner stays where it is.
  lastTarget_ = startPosition;
  switch (mType) {
    case BezierType::Bezier_Line:
      runAction = &TweenBezier::Line;
      break;
    case BezierType::Bezier_Level2:
      runAction = &TweenBezier::Level2;
      break;
    case BezierType::Bezier_Level3:
      runAction = &TweenBezier::Level3;
      break;
    default:
      // An unknown type moves nothing.
      runAction = nullptr;
  }
  centers = {};
  PlaceCenters(TargetPosition());
}

void TweenBezier::PlaceCenters(Vector3 to) {
  const Vector3 away = to - startPosition;
  // Both points lie behind the start, so the curves first back away from the target. From 0 to 10
  // they are at -13 and -6 in world space, and at -3 and -6 in local space.
  centers[0] = startPosition - away * (isLocal ? 0.3f : 1.3f);
  centers[1] = startPosition - away * 0.6f;
}

void TweenBezier::ApplyEase() {
  const Vector3 to = TargetPosition();
  PlaceCenters(to);
  if (!runAction || !mOwner) return;
  const float c = percentage < 0 ? 0 : percentage > 1 ? 1 : percentage;
  (this->*runAction)(to, c);
}

void TweenBezier::Line(Vector3 to, float c) { SetOwnerPosition(startPosition * (1 - c) + to * c); }

void TweenBezier::Level2(Vector3 to, float c) {
  const float q = 1 - c;
  SetOwnerPosition(startPosition * (q * q) + centers[0] * (2 * c * q) + to * (c * c));
}

void TweenBezier::Level3(Vector3 to, float c) {
  const float q = 1 - c;
  SetOwnerPosition(startPosition * (q * q * q) + centers[0] * (3 * c * q * q) + centers[1] * (3 * c * c * q) +
                   to * (c * c * c));
}

Vector3 VectorHelper::GetRotateAngleVec(Vector3 target, Vector3 angle) {
  return engine::Quaternion::Euler(angle) * target;
}

Vector3 VectorHelper::GetDir(Vector3 start, Vector3 end, bool isBack) {
  const Vector3 difference = isBack ? start - end : end - start;
  const float length = difference.Magnitude();
  // Points that almost coincide give a zero vector instead of a division by nearly 0; otherwise
  // the length is 1.
  return length <= 0.00001f ? Vector3{} : difference / length;
}

// Compare the result with a squared distance: points 5 apart give 25.
float VectorHelper::GetSqrMagnitude(Vector3 start, Vector3 end) { return (end - start).SqrMagnitude(); }

void TweenCurveItem::Reflect(engine::Class<TweenCurveItem>& type) {
  type.Field("controllerPoint1", &TweenCurveItem::controllerPoint1)
      .Field("controllerPoint2", &TweenCurveItem::controllerPoint2)
      .Field("BezierNum", &TweenCurveItem::BezierNum);
}

void TweenBezier::Reflect(engine::Class<TweenBezier>& type) {
  type.Field("mType", &TweenBezier::mType)
      .Field("mTargetTrans", &TweenBezier::mTargetTrans)
      .Field("startPosition", &TweenBezier::startPosition);
}

void VectorHelper::Reflect(engine::Class<VectorHelper>& type) {
  type.Static("GetRotateAngleVec", &VectorHelper::GetRotateAngleVec)
      .Static("GetDir", &VectorHelper::GetDir)
      .Static("GetSqrMagnitude", &VectorHelper::GetSqrMagnitude);
}

}  // namespace pz::framework
