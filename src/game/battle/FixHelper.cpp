/*
 * Does the battle's arithmetic on 32-bit integers that count fourteenths. Floats enter through
 * ToFix and ToFix2; from there products go through Scale, quotients through Quotient, and sums are
 * formed in 64 bits and cut back by Wrap. The vector type applies these scalar steps to its
 * components, and only its length takes a floating-point root. A squared length carries one factor
 * of 14, just like a plain length, which is why Magnitude multiplies by ONE before the root.
 */
#include "game/battle/FixHelper.h"

#include <cmath>
#include <limits>

#include "engine/reflect/Class.h"

namespace vesk {

int32_t FixHelper::Quotient(int32_t a, int32_t b) {
  // Dividing by 0 yields 0 instead of trapping, so a vector divided by 0 becomes the zero vector.
  if (b == 0) return 0;
  // The one quotient that does not fit wraps, as the machine's division would.
  if (b == -1) return Wrap(-int64_t{a});
  return a / b;
}

// Floors rather than truncates: 0.1 becomes 1 (from 1.4), but -0.1 becomes -2 (from -1.4).
int32_t FixHelper::ToFix(float value) {
  const float product = value * 14.0f;
  return engine::FloorToInt(product);
}

int32_t FixHelper::ToFix2(float value) {
  const float once = value * 14.0f;
  // Kept as two products: each is rounded to single precision, and one product by 196 could land
  // on the other side of a whole number.
  const float twice = once * 14.0f;
  return engine::FloorToInt(twice);
}

// The integer division comes before the cast and drops the fraction. It truncates where ToFix
// floors, so ToFix(-0.5f) is -7 but ToFloat(-7) is 0.
float FixHelper::ToFloat(int32_t value) { return static_cast<float>(Quotient(value, ONE)); }

// With 14 standing for 1, 1.5 x 2 is Mul(21, 28) = 588 / 14 = 42, which is 3.
int32_t FixHelper::Mul(int32_t a, int32_t b) { return Scale(a, b); }

// Divides first and scales afterwards, so the fraction is lost: Div(21, 14) is 1 x 14 = 14, and
// Div(7, 14) is 0.
int32_t FixHelper::Div(int32_t a, int32_t b) { return Wrap(int64_t{Quotient(a, b)} * ONE); }

FixVector3 FixHelper::Mul_FixVector3(const FixVector3& a, const FixVector3& b) {
  return FixVector3::Raw(Scale(a.x(), b.x()), Scale(a.y(), b.y()), Scale(a.z(), b.z()));
}

// The factor is cut to fourteenths first; 0.05 becomes 0 and gives the zero vector.
FixVector3 FixHelper::Mul_Float(const FixVector3& a, float f) { return Mul_Fix(a, ToFix(f)); }

FixVector3 FixHelper::Mul_Fix(const FixVector3& a, int32_t k) {
  return FixVector3::Raw(Scale(a.x(), k), Scale(a.y(), k), Scale(a.z(), k));
}

// A divisor from 0 up to just under 1/14 becomes 0 in fixed units, and the result is then the zero
// vector.
FixVector3 FixHelper::Div_Float(const FixVector3& a, float f) { return Div_Fix(a, ToFix(f)); }

FixVector3 FixHelper::Div_Fix(const FixVector3& a, int32_t k) {
  return FixVector3::Raw(Div(a.x(), k), Div(a.y(), k), Div(a.z(), k));
}

// A gap of two units along x is dx = 28, giving 784 / 14 = 56, which is 4 in fixed units. From a
// raw gap of 46341, about 3310 units, the square no longer fits 32 bits and wraps, possibly to a
// negative value.
int32_t FixHelper::FixDistance(const FixVector3& a, const FixVector3& b) {
  const int32_t dx = Wrap(int64_t{a.x()} - b.x());
  const int32_t dz = Wrap(int64_t{a.z()} - b.z());
  return Wrap(int64_t{Scale(dx, dx)} + Scale(dz, dz));
}

FixVector3 FixHelper::FixDir(const FixVector3& a, const FixVector3& b) {
  // Equal points are handled here because Normalize would turn their zero difference into one(), a
  // diagonal direction.
  return a == b ? FixVector3::zero() : (a - b).Normalize();
}

void FixHelper::Reflect(engine::Class<FixHelper>& type) {
  type.NotConstructible()
      .Constant("ONE", int64_t{ONE})
      .Static("ToFix", &FixHelper::ToFix)
      .Static("ToFix2", &FixHelper::ToFix2)
      .Static("ToFloat", &FixHelper::ToFloat)
      .Static("Mul", &FixHelper::Mul)
      .Static("Div", &FixHelper::Div)
      .Static("Mul_FixVector3", &FixHelper::Mul_FixVector3)
      .Static("Mul_Float", &FixHelper::Mul_Float)
      .Static("Mul_Fix", &FixHelper::Mul_Fix)
      .Static("Div_Float", &FixHelper::Div_Float)
      .Static("Div_Fix", &FixHelper::Div_Fix)
      .Static("FixDistance", &FixHelper::FixDistance)
      .Static("FixDir", &FixHelper::FixDir);
}

FixVector3::FixVector3(float x, float y, float z)
    : _x(FixHelper::ToFix(x)), _y(FixHelper::ToFix(y)), _z(FixHelper::ToFix(z)) {}

// Takes values that are already fixed: Raw(14, 0, 0) is one unit, while the float constructor
// would turn 14 into 196.
FixVector3 FixVector3::Raw(int32_t x, int32_t y, int32_t z) {
  FixVector3 vector;
  vector._x = x;
  vector._y = y;
  vector._z = z;
  return vector;
}

FixVector3 FixVector3::operator+(const FixVector3& other) const {
  using F = FixHelper;
  // The sums are widened to 64 bits because signed 32-bit overflow is undefined in C++; Wrap then
  // makes it wrap.
  return Raw(F::Wrap(int64_t{_x} + other._x), F::Wrap(int64_t{_y} + other._y), F::Wrap(int64_t{_z} + other._z));
}

FixVector3 FixVector3::operator-(const FixVector3& other) const {
  using F = FixHelper;
  return Raw(F::Wrap(int64_t{_x} - other._x), F::Wrap(int64_t{_y} - other._y), F::Wrap(int64_t{_z} - other._z));
}

int32_t FixVector3::Dot(const FixVector3& a, const FixVector3& b) {
  using F = FixHelper;
  // Each term is truncated before the sum: (3,0,3) with itself gives 9 / 14 + 9 / 14 = 0, not 18 /
  // 14 = 1.
  return F::Wrap(int64_t{F::Scale(a._x, b._x)} + F::Scale(a._z, b._z) + F::Scale(a._y, b._y));
}

FixVector3 FixVector3::Cross(const FixVector3& a, const FixVector3& b) {
  using F = FixHelper;
  return Raw(F::Wrap(int64_t{F::Scale(a._y, b._z)} - F::Scale(a._z, b._y)),
             F::Wrap(int64_t{F::Scale(a._z, b._x)} - F::Scale(a._x, b._z)),
             F::Wrap(int64_t{F::Scale(a._x, b._y)} - F::Scale(a._y, b._x)));
}

FixVector3 FixVector3::Lerp(const FixVector3& from, const FixVector3& to, float t) {
  using F = FixHelper;
  // k runs from 0 to 14. At 0.5 it is 7, so a step from 0 to 20 gives 140 / 14 = 10; at 1 it is 14
  // and the result lands on the target.
  const int32_t k = F::ToFix(engine::Clamp01(t));
  const auto step = [k](int32_t a, int32_t b) { return F::Wrap(int64_t{a} + F::Scale(k, F::Wrap(int64_t{b} - a))); };
  return Raw(step(from._x, to._x), step(from._y, to._y), step(from._z, to._z));
}

// Counts y, unlike FixDistance.
int32_t FixVector3::SqrtMagnitude() const {
  using F = FixHelper;
  return F::Wrap(int64_t{F::Scale(_x, _x)} + F::Scale(_y, _y) + F::Scale(_z, _z));
}

int32_t FixVector3::Magnitude() const {
  // Restores the second factor of 14 that a root needs: (28,0,0) has the square 56, and the root
  // of 56 x 14 = 784 is 28. Very short vectors have no length: (3,0,0) squares to 9 / 14 = 0.
  const auto scaled = static_cast<float>(FixHelper::Wrap(int64_t{SqrtMagnitude()} * FixHelper::ONE));
  // A wrapped, negative square has no root; it counts as no length.
  return scaled > 0 ? engine::FloorToInt(std::sqrt(scaled)) : 0;
}

FixVector3 FixVector3::Normalize() const {
  const int32_t m = Magnitude();
  // Keeps a length of 0 from reaching Div, which would answer with the zero vector.
  if (m <= 0) return one();
  // (28,0,0) has length 28 and gives (14,0,0). (20,0,20) also has length 28, but 20 / 28 truncates
  // to 0 in both components and the result is zero.
  return Raw(FixHelper::Div(_x, m), FixHelper::Div(_y, m), FixHelper::Div(_z, m));
}

engine::Vector3 FixVector3::ToVector3() const {
  return {FixHelper::ToFloat(_x), FixHelper::ToFloat(_y), FixHelper::ToFloat(_z)};
}

std::string FixVector3::ToString() const {
  return "(" + std::to_string(_x) + "," + std::to_string(_y) + "," + std::to_string(_z) + ")";
}

void FixVector3::Reflect(engine::Class<FixVector3>& type) {
  type.Constructor<float, float, float>()
      .Property("x", &FixVector3::x, &FixVector3::set_x)
      .Property("y", &FixVector3::y, &FixVector3::set_y)
      .Property("z", &FixVector3::z, &FixVector3::set_z)
      .StaticProperty("right", &FixVector3::right)
      .StaticProperty("up", &FixVector3::up)
      .StaticProperty("forward", &FixVector3::forward)
      .StaticProperty("one", &FixVector3::one)
      .StaticProperty("zero", &FixVector3::zero)
      .Static("operator+", [](const FixVector3& a, const FixVector3& b) { return a + b; })
      .Static("operator-", [](const FixVector3& a, const FixVector3& b) { return a - b; })
      .Static("operator*", [](const FixVector3& a, float f) { return a * f; })
      .Static("operator/", [](const FixVector3& a, float f) { return a / f; })
      .Method("Equals", [](const FixVector3& a, const FixVector3& b) { return a == b; })
      // The vector that these are called on takes no part.
      .Method("Dot", [](const FixVector3&, const FixVector3& a, const FixVector3& b) { return Dot(a, b); })
      .Method("Cross", [](const FixVector3&, const FixVector3& a, const FixVector3& b) { return Cross(a, b); })
      .Method("Lerp",
              [](const FixVector3&, const FixVector3& a, const FixVector3& b, float t) { return Lerp(a, b, t); })
      .Method("SqrtMagnitude", &FixVector3::SqrtMagnitude)
      .Method("Magnitude", &FixVector3::Magnitude)
      .Method("Normalize", &FixVector3::Normalize)
      .Method("ToVector3", &FixVector3::ToVector3)
      .Method("ToString", &FixVector3::ToString);
}

}  // namespace vesk
