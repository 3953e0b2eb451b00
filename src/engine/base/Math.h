/*
 * Defines the engine's maths types as plain aggregates of floats, integers or bytes, with the
 * small operations inline and the longer ones declared for Math.cpp. Scalar helpers come first
 * because the vectors, quaternions and colours build on them, above all on Clamp01 and
 * LerpUnclamped. Functions with Unclamped in their name follow `t` outside 0 to 1, while their
 * plain counterparts clamp it first. Types are passed by value or constant reference and hold no
 * resources, so copies are independent. Equality compares components exactly; Approximately is the
 * tolerant test for scalars and vectors.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// Game maths: 32-bit floats, left-handed, y up, angles in degrees.

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Unlike std::clamp it accepts bounds in the wrong order: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, T lowest, T highest) {
  // Clamp(5, 10, 0) gives 10. A NaN value fails both comparisons and comes back unchanged, so
  // callers that cast the result have to deal with it.
  return value < lowest ? lowest : value > highest ? highest : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
// Rounding can miss `to` at t = 1: from 1e8 to 1 the difference rounds to -1e8, and the result is
// 0.
constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
constexpr float InverseLerp(float from, float to, float value) {
  // Equal ends would divide by zero. The ends may be in falling order: 7.5 between 10 and 0 gives
  // -2.5 / -10 = 0.25.
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
/// 1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

/// Cuts the fraction off. Unlike a cast it is defined for every input: it saturates, and NaN gives 0.
constexpr int32_t TruncateToInt(double value) {
  // NaN is sorted out first because Clamp lets it through and casting it is undefined. A double
  // holds both limits exactly, so 3e9 becomes 2147483647.
  return value != value ? 0 : static_cast<int32_t>(Clamp<double>(value, INT32_MIN, INT32_MAX));
}
// Rounds before the cast, which alone would cut towards zero: -1.5 gives -2 here and -1 in
// CeilToInt.
inline int32_t FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
inline int32_t CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }
/// Halves go to the even neighbour.
inline int32_t RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
/// The integer that `value` is exactly, when 64 bits hold it.
inline std::optional<int64_t> WholeNumber(double value) {
  // The negated range test also turns NaN away. The upper bound is exclusive because 2^63 is one
  // more than int64_t holds, while -2^63 just fits.
  if (!(value >= -0x1p63 && value < 0x1p63) || value != std::trunc(value)) return std::nullopt;
  return static_cast<int64_t>(value);
}

// The tolerance grows with the larger of the two, unlike the fixed distance in the vector
// overloads.
bool Approximately(float a, float b);
// Lands exactly on `to` once it is within `maxDelta`; a negative `maxDelta` moves away from it.
float MoveTowards(float from, float to, float maxDelta);
/// `value` wrapped into 0 to `length`.
float Repeat(float value, float length);
// Climbs from 0 to `length` and back again as `value` grows, repeating every 2 * length.
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in -180 to 180.
float DeltaAngle(float from, float to);
// The result is not wrapped: half-way from 350 to 10 is 360.
float LerpAngle(float from, float to, float t);
// Eases in and out, with no slope at either end: a `t` of 0.25 covers 0.0625 * 2.5 = 0.15625 of
// the way.
float SmoothStep(float from, float to, float t);
/// One step of a critically damped spring that reaches `to` in about `smoothTime` and never overshoots.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

struct Vector2 {
  float x = 0, y = 0;

  static constexpr Vector2 Zero() { return {}; }
  static constexpr Vector2 One() { return {1, 1}; }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  /// Zero for a vector too short to have a direction.
  Vector2 Normalized() const;

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator+(Vector2 b) const { return {x + b.x, y + b.y}; }
  constexpr Vector2 operator-(Vector2 b) const { return {x - b.x, y - b.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  /// Exact; see Approximately.
  constexpr bool operator==(const Vector2&) const = default;
};

// Compares exactly and offers no arithmetic.
struct Vector2Int {
  int32_t x = 0, y = 0;

  constexpr bool operator==(const Vector2Int&) const = default;
};

// An aggregate, so a shorter list leaves the rest at 0: Vector3{5} is (5, 0, 0).
struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 Zero() { return {}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }

  constexpr Vector2 XY() const { return {x, y}; }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  /// Zero for a vector too short to have a direction.
  Vector3 Normalized() const;
  // False as soon as one component is infinite or NaN.
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator+(Vector3 b) const { return {x + b.x, y + b.y, z + b.z}; }
  constexpr Vector3 operator-(Vector3 b) const { return {x - b.x, y - b.y, z - b.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  /// Exact; see Approximately.
  constexpr bool operator==(const Vector3&) const = default;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector3 XYZ() const { return {x, y, z}; }
  constexpr Vector4 operator+(Vector4 b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
  constexpr Vector4 operator-(Vector4 b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vector4&) const = default;
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
// Lets 2D functions borrow the 3D ones, with XY leading back.
constexpr Vector3 ToVector3(Vector2 v, float z = 0) { return {v.x, v.y, z}; }
constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right crossed with Up gives Forward, and swapping the operands flips the sign. Parallel vectors
// give zero, which the turning code uses to detect them.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
// 0).
constexpr Vector3 Min(Vector3 a, Vector3 b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
// The larger of two numbers is the negated smaller of their negatives: for 1 and 3, -min(-1, -3) =
// 3.
constexpr Vector3 Max(Vector3 a, Vector3 b) { return -Min(-a, -b); }
constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
/// Less than 0.00001 apart.
constexpr bool Approximately(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
// Compares squares to spare the root: 1e-10 is the square of 0.00001.
constexpr bool Approximately(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

/// In 0 to 180; 0 when either has no direction.
float Angle(Vector3 from, Vector3 to);
// Positive when `axis` points to the same side as Cross(from, to): from Right to Up about Forward
// it is 90. When the product is zero the sign is positive.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
// The part of `vector` that lies along `onto`, which may have any length; zero when `onto` is
// zero.
Vector3 Project(Vector3 vector, Vector3 onto);
// Shortens what is longer than `longest` and leaves the rest untouched.
Vector3 ClampMagnitude(Vector3 vector, float longest);
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxDistance);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance);
/// Turns the direction and blends the length.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
// The limit on the turn is in radians, whereas the Quaternion overload takes degrees. Length and
// direction change separately, each up to its own limit; if either vector has no direction, the
// point moves in a straight line.
Vector3 RotateTowards(Vector3 from, Vector3 to, float maxRadians, float maxMagnitudeDelta);
// `velocity` is the spring's memory: pass the same variable on each step, since it is read and
// rewritten. `maxSpeed` may be kInfinity for no limit.
Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float maxSpeed, float deltaTime);

// A rotation as long as its length is 1; Inverse, the product with a vector and Matrix4::TRS rely
// on that without checking. The default value is the identity.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {}; }
  /// Turns about z, then x, then y.
  static Quaternion Euler(Vector3 angles);
  // `axis` may have any length; one too short to have a direction gives the identity.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// Turns the z axis to `forward` and the y axis towards `up`; the identity when `forward` has no direction.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // The smallest turn that brings one direction to the other. For opposite directions the axis is
  // an arbitrary perpendicular.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  /// The angles for Euler, each in 0 to 360.
  Vector3 EulerAngles() const;
  // Just the conjugate, which undoes the rotation when the length is 1.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  /// The identity for a zero quaternion.
  Quaternion Normalized() const;

  /// `b` first, then this.
  constexpr Quaternion operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  // Rotates without building a matrix. For 90 degrees about z, z and w are 0.7071: Right gains (0,
  // 1, 0) from the second term and (-1, 0, 0) from the third, which makes Up.
  constexpr Vector3 operator*(Vector3 v) const {
    const Vector3 axis{x, y, z};
    const Vector3 twice = Cross(axis, v) * 2;
    return v + twice * w + Cross(axis, twice);
  }
  // Exact per component, so q and -q differ here although they are the same rotation.
  constexpr bool operator==(const Quaternion&) const = default;
};

// For unit quaternions, the cosine of half the angle between them; a negative value means that one
// should be negated to blend the short way.
constexpr float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// In degrees, 0 to 180.
float Angle(const Quaternion& a, const Quaternion& b);
// Cheaper than Slerp and on the same path, but its turning speed varies along the way.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
// A `t` beyond 0 to 1 carries on turning past the ends, for nearly equal rotations only
// approximately.
Quaternion SlerpUnclamped(const Quaternion& from, const Quaternion& to, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

/// Column-major, as GL takes it; vectors are columns.
struct Matrix4 {
  // Sixteen floats and nothing else: Math.cpp bit-casts this type to glm::mat4, so another member
  // would break it. The last column holds the translation.
  Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  /// Scales, then rotates, then translates.
  static Matrix4 TRS(Vector3 translation, const Quaternion& rotation, Vector3 scale);

  /// All zeros for a matrix that has none.
  Matrix4 Inverse() const;
  Matrix4 Transposed() const;
  // Points into this matrix, so it is valid only as long as the matrix lives.
  const float* Data() const { return &columns[0].x; }

  constexpr Vector4 operator*(Vector4 v) const {
    return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
  }
  // Transforms each column of `b`, so the product applies `b` first and then this matrix.
  constexpr Matrix4 operator*(const Matrix4& b) const {
    return {{*this * b.columns[0], *this * b.columns[1], *this * b.columns[2], *this * b.columns[3]}};
  }
  /// Without a perspective division.
  constexpr Vector3 MultiplyPoint(Vector3 p) const {
    // Adding the last column once treats the point as having w = 1, so the translation applies.
    return (columns[0] * p.x + columns[1] * p.y + columns[2] * p.z + columns[3]).XYZ();
  }
  // Leaves the last column out: directions turn and scale but do not move.
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    return (columns[0] * v.x + columns[1] * v.y + columns[2] * v.z).XYZ();
  }
  constexpr bool operator==(const Matrix4&) const = default;
};

/// Components are stored as given and clamped only when drawn.
struct Color {
  // The default is opaque black, not transparent.
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
  constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
  // Tints per channel, alpha included, so two half-transparent colours give an alpha of 0.25.
  constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;
};

constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  static constexpr Color32 From(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  constexpr bool operator==(const Color32&) const = default;

 private:
  static constexpr uint8_t Byte(float value) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Testing for more than 0
    // also sends NaN to 0 before it can reach the cast.
    return value > 0 ? static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f) : 0;
  }
};

/// `x` and `y` are the lower left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  // Corners in the wrong order give a negative size, and such a rectangle contains no point.
  static constexpr Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return Min() + Size() / 2; }
  // The left and bottom edges belong to the rectangle, the right and top ones do not, so a point
  // on the border of two neighbours falls into just one.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool Overlaps(const Rect& b) const {
    // Strict comparisons: rectangles that merely share an edge do not overlap, unlike touching
    // Bounds.
    return b.x + b.width > x && b.x < x + width && b.y + b.height > y && b.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
  Vector3 center;
  /// Half the size.
  Vector3 extents;

  // For corners (0, 0, 0) and (4, 2, 2) the centre is (2, 1, 1) and so are the extents.
  static constexpr Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) / 2, (max - min) / 2}; }

  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr Vector3 Size() const { return extents * 2; }
  // Treats the point as a box without size, so points on the surface count as inside.
  bool Contains(Vector3 point) const { return Intersects({point, {}}); }
  bool Intersects(const Bounds& other) const;
  // The qualified names are needed because the members Min and Max hide the free functions. A
  // default box is the point at the origin, so growing one from it keeps the origin inside.
  void Encapsulate(Vector3 point) { *this = FromCorners(engine::Min(Min(), point), engine::Max(Max(), point)); }
  /// The smallest box around this one after `matrix`.
  Bounds Transformed(const Matrix4& matrix) const;
};

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  // `distance` counts in lengths of `direction`, which is not normalised here: with (0, 0, 2), a
  // distance of 3 goes 6 units.
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
