#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Math.h"

namespace engine {
template <class T>
class Class;
}

namespace vesk {

class FixVector3;

/// The battle's fixed-point scalars: 14 units to a world unit. Conversions in floor, divisions truncate toward 0, and
/// products wrap in 32 bits, so that every machine computes the same bits.
class FixHelper {
 public:
  static void Reflect(engine::Class<FixHelper>& type);

  static constexpr int32_t ONE = 14;

  /// floor(value x 14), the product in single precision.
  static int32_t ToFix(float value);
  /// floor(value x 14 x 14): a squared distance in the units of FixDistance.
  static int32_t ToFix2(float value);
  /// Whole units only: ToFloat(20) is 1.
  static float ToFloat(int32_t value);
  static int32_t Mul(int32_t a, int32_t b);
  /// The quotient in whole units, in fixed units; 0 for a divisor of 0.
  static int32_t Div(int32_t a, int32_t b);

  static FixVector3 Mul_FixVector3(const FixVector3& a, const FixVector3& b);
  static FixVector3 Mul_Float(const FixVector3& a, float f);
  static FixVector3 Mul_Fix(const FixVector3& a, int32_t k);
  static FixVector3 Div_Float(const FixVector3& a, float f);
  static FixVector3 Div_Fix(const FixVector3& a, int32_t k);
  /// The squared distance in the ground plane; y is ignored and no root is taken.
  static int32_t FixDistance(const FixVector3& a, const FixVector3& b);
  /// From b towards a; zero when they are equal.
  static FixVector3 FixDir(const FixVector3& a, const FixVector3& b);

  // The 32-bit integer steps that everything above is made of.
  static int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
  static int32_t Quotient(int32_t a, int32_t b);
  /// trunc(a x b / 14), the product wrapped to 32 bits first.
  static int32_t Scale(int32_t a, int32_t b) { return Quotient(Wrap(int64_t{a} * b), ONE); }
};

/// A battle position or direction in fixed units of 1/14.
class FixVector3 {
 public:
  static void Reflect(engine::Class<FixVector3>& type);

  FixVector3() = default;
  FixVector3(float x, float y, float z);
  static FixVector3 Raw(int32_t x, int32_t y, int32_t z);

  int32_t x() const { return _x; }
  int32_t y() const { return _y; }
  int32_t z() const { return _z; }
  void set_x(int32_t value) { _x = value; }
  void set_y(int32_t value) { _y = value; }
  void set_z(int32_t value) { _z = value; }

  static FixVector3 right() { return Raw(14, 0, 0); }
  static FixVector3 up() { return Raw(0, 14, 0); }
  static FixVector3 forward() { return Raw(0, 0, 14); }
  static FixVector3 one() { return Raw(14, 14, 14); }
  static FixVector3 zero() { return {}; }

  FixVector3 operator+(const FixVector3& other) const;
  FixVector3 operator-(const FixVector3& other) const;
  FixVector3 operator*(float f) const { return FixHelper::Mul_Float(*this, f); }
  FixVector3 operator/(float f) const { return FixHelper::Div_Float(*this, f); }
  bool operator==(const FixVector3& other) const = default;

  static int32_t Dot(const FixVector3& a, const FixVector3& b);
  static FixVector3 Cross(const FixVector3& a, const FixVector3& b);
  /// t is clamped to 0..1 and taken in fixed units, so it has 15 steps.
  static FixVector3 Lerp(const FixVector3& from, const FixVector3& to, float t);

  /// The squared length in fixed units, whatever the name says.
  int32_t SqrtMagnitude() const;
  /// The length in fixed units, floored.
  int32_t Magnitude() const;
  /// Coarse: only a component that carries the whole length survives; a zero vector gives `one`.
  FixVector3 Normalize() const;
  /// Whole units only.
  engine::Vector3 ToVector3() const;
  /// "(14,0,-7)": the raw values, without spaces.
  std::string ToString() const;

 private:
  int32_t _x = 0;
  int32_t _y = 0;
  int32_t _z = 0;
};

}  // namespace vesk
