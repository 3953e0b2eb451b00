#pragma once

#include <array>
#include <vector>

#include "framework/tween/TweenItem.h"

namespace pz::framework {

/// Follows a quadratic (`BezierNum` 2) or cubic Bezier curve with fixed control points to `target`, at an even pace.
/// An inactive owner is held at its point on the curve.
class TweenCurveItem : public TweenItem {
 public:
  static void Reflect(engine::Class<TweenCurveItem>& type);
  using CurveRule = engine::Vector3 (TweenCurveItem::*)() const;

  void Start() override;
  void Update() override;

  engine::Vector3 controllerPoint1;
  engine::Vector3 controllerPoint2;
  int BezierNum = 2;
  CurveRule CurRule = nullptr;

 protected:
  void Finish() override;

 private:
  engine::Vector3 Quadratic() const;
  engine::Vector3 Cubic() const;
};

enum class BezierType { Bezier_Line, Bezier_Level2, Bezier_Level3 };

/// Follows a line or a Bezier curve to a transform that may move meanwhile. The control points lie behind the start,
/// so the path first swings away from the target. It ends on where the target is when it finishes.
class TweenBezier : public TweenItem {
 public:
  static void Reflect(engine::Class<TweenBezier>& type);

  void Start() override;

  BezierType mType = BezierType::Bezier_Line;
  engine::Handle<engine::Transform> mTargetTrans;
  void (TweenBezier::*runAction)(engine::Vector3 to, float progress) = nullptr;
  engine::Vector3 startPosition;
  std::array<engine::Vector3, 2> centers{};

 protected:
  void ApplyEase() override;

 private:
  engine::Vector3 TargetPosition();
  void PlaceCenters(engine::Vector3 to);
  void Line(engine::Vector3 to, float c);
  void Level2(engine::Vector3 to, float c);
  void Level3(engine::Vector3 to, float c);

  /// Where the target was last seen, for when it is gone.
  engine::Vector3 lastTarget_;
};

/// Vector helpers for scripts.
class VectorHelper {
 public:
  static void Reflect(engine::Class<VectorHelper>& type);

  /// `target` turned by Euler angles in degrees: about z, then x, then y.
  static engine::Vector3 GetRotateAngleVec(engine::Vector3 target, engine::Vector3 angle);
  /// The unit vector from start to end, or back; zero for points closer than 0.00001.
  static engine::Vector3 GetDir(engine::Vector3 start, engine::Vector3 end, bool isBack);
  static float GetSqrMagnitude(engine::Vector3 start, engine::Vector3 end);
};

}  // namespace pz::framework
