/*
 * Implements easing, turning and inversion for the engine's vectors, quaternions and matrices.
 * Several scalar and 2D versions lift their input to Vector3 and share its code. Vector turns go
 * through one helper that finds an axis even for opposite directions, and quaternion blends
 * through another that normalises the result. Vectors without a direction normalise to exactly
 * zero, which the turning functions test for before they rely on an axis. Nothing here keeps state
 * between calls; the velocity of SmoothDamp belongs to its caller.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <bit>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace engine {
namespace {

constexpr float kShortest = 1e-5f;

Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

/// The axis about which one unit vector turns into another; any perpendicular when they are parallel.
Vector3 TurningAxis(Vector3 from, Vector3 to) {
  // Normalized gives exact zero for parallel and opposite vectors, whose cross product has no
  // direction.
  const Vector3 axis = Cross(from, to).Normalized();
  if (axis != Vector3::Zero()) return axis;
  // The helper vector must not lie along `from`, or this product would vanish too. For (1, 0, 0)
  // the x test picks Up, and the axis becomes (0, 0, 1).
  return Cross(from, std::abs(from.x) < 0.9f ? Vector3::Right() : Vector3::Up()).Normalized();
}

Vector3 Turn(Vector3 from, Vector3 to, float degrees) {
  return Quaternion::AngleAxis(degrees, TurningAxis(from, to)) * from;
}

// The weights need not add up to 1, because normalising removes their common factor.
Quaternion Blend(const Quaternion& a, float weightA, const Quaternion& b, float weightB) {
  return Quaternion{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                    a.w * weightA + b.w * weightB}
      .Normalized();
}

/// Rounding noise just below zero would otherwise read as 360.
float WrapRadiansToDegrees(double radians) {
  const auto degrees = static_cast<float>(radians * (180 / 3.14159265358979323846));
  // So -90 becomes 270, while -0.00005 becomes 0.
  return degrees < -1e-4f ? degrees + 360 : std::max(0.0f, degrees);
}

}  // namespace

bool Approximately(float a, float b) {
  // The tolerance is relative: about 0.001 near 1000. Around zero just a few of the smallest steps
  // remain, so 0 and 1e-10 count as different.
  return std::abs(b - a) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

float MoveTowards(float from, float to, float maxDelta) {
  return std::abs(to - from) <= maxDelta ? to : from + Sign(to - from) * maxDelta;
}

// Rounding down, not towards zero, brings negatives into range: -30 with length 360 gives -30 +
// 360 = 330. The clamp catches rounding at either end.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0.0f, length); }
// A triangle wave: with length 3, a value of 4 gives 3 - |4 - 3| = 2.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

float DeltaAngle(float from, float to) {
  // From 10 to 350 the difference wraps to 340 and comes out as -20. A half turn stays at 180.
  const float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // The scalar travels in x while y and z stay 0, so the 3D spring yields the same motion.
  Vector3 speed{velocity};
  const Vector3 next = SmoothDamp(Vector3{from}, Vector3{to}, speed, smoothTime, maxSpeed, deltaTime);
  velocity = speed.x;
  return next.x;
}

Vector2 Vector2::Normalized() const { return ToVector3(*this).Normalized().XY(); }

Vector3 Vector3::Normalized() const {
  const float length = Magnitude();
  return length > kShortest ? *this / length : Zero();
}

float Angle(Vector3 from, Vector3 to) {
  from = from.Normalized();
  to = to.Normalized();
  // Unlike an arc cosine, this stays accurate near 0 and 180. Adding 0.0f turns a negative zero
  // into a positive one; otherwise a zero vector could read as 180 degrees.
  return std::atan2(Cross(from, to).Magnitude(), Dot(from, to) + 0.0f) * kRadToDeg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }

Vector3 Project(Vector3 vector, Vector3 onto) {
  const float length = onto.SqrMagnitude();
  // Dividing by the squared length makes up for `onto` not being a unit vector.
  return length > 0 ? onto * (Dot(vector, onto) / length) : Vector3::Zero();
}

Vector3 ClampMagnitude(Vector3 vector, float longest) {
  return vector.Magnitude() > longest ? vector.Normalized() * longest : vector;
}

Vector2 MoveTowards(Vector2 from, Vector2 to, float maxDistance) {
  return MoveTowards(ToVector3(from), ToVector3(to), maxDistance).XY();
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance) {
  const float distance = Distance(from, to);
  // The test for zero guards the division when `maxDistance` is negative, which moves the point
  // away from `to`.
  return distance == 0 || distance <= maxDistance ? to : from + (to - from) / distance * maxDistance;
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
  t = Clamp01(t);
  // Returns the target bit for bit, which the trigonometry below would miss by rounding.
  if (t == 1) return to;
  if (from.Magnitude() <= kShortest || to.Magnitude() <= kShortest) return Lerp(from, to, t);
  // Half-way from (2, 0, 0) to (0, 4, 0) this is a turn of 45 degrees and a length of 3.
  return Turn(from.Normalized(), to.Normalized(), Angle(from, to) * t) * Lerp(from.Magnitude(), to.Magnitude(), t);
}

Vector3 RotateTowards(Vector3 from, Vector3 to, float maxRadians, float maxMagnitudeDelta) {
  if (from.Magnitude() <= kShortest || to.Magnitude() <= kShortest) return MoveTowards(from, to, maxMagnitudeDelta);
  // Capping at the angle between the two keeps the turn from going past `to`.
  const float degrees = std::min(Angle(from, to), maxRadians * kRadToDeg);
  return Turn(from.Normalized(), to.Normalized(), degrees) *
         MoveTowards(from.Magnitude(), to.Magnitude(), maxMagnitudeDelta);
}

Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // Keeps omega finite when the caller passes 0.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float omega = 2 / smoothTime;
  const float decay = std::exp(-omega * deltaTime);
  // Limits the speed by shortening the pull: the spring aims at `from - offset`, which is `to`
  // unless the distance exceeds maxSpeed * smoothTime.
  const Vector3 offset = ClampMagnitude(from - to, maxSpeed * smoothTime);
  const Vector3 drift = (velocity + offset * omega) * deltaTime;
  // The exact solution of the spring's equation, not an approximate step, so long frames stay
  // stable. With a deltaTime of 0 it returns `from` and leaves the velocity alone.
  const Vector3 next = from - offset + (offset + drift) * decay;
  // Positive when `next` lies beyond `to` as seen from `from`; the motion then ends on the target
  // at rest.
  const bool overshoots = Dot(to - from, next - to) > 0;
  velocity = overshoots ? Vector3::Zero() : (velocity - drift * omega) * decay;
  return overshoots ? to : next;
}

Quaternion Quaternion::Euler(Vector3 angles) {
  const Vector3 half = angles * (kDegToRad / 2);
  // The rightmost factor acts first, and the half angles are what a quaternion stores.
  return Quaternion{0, std::sin(half.y), 0, std::cos(half.y)} * Quaternion{std::sin(half.x), 0, 0, std::cos(half.x)} *
         Quaternion{0, 0, std::sin(half.z), std::cos(half.z)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  axis = axis.Normalized();
  if (axis == Vector3::Zero()) return {};
  const float half = degrees * kDegToRad / 2;
  axis *= std::sin(half);
  return {axis.x, axis.y, axis.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = forward.Normalized();
  if (z == Vector3::Zero()) return {};
  const Vector3 x = Cross(up, z).Normalized();
  // `forward` runs along `up`, which leaves the roll open, so the plain turn from the z axis is
  // used.
  if (x == Vector3::Zero()) return FromToRotation(Vector3::Forward(), z);
  // Already of unit length, since z and x are perpendicular unit vectors.
  const Vector3 y = Cross(z, x);
  const glm::quat q = glm::quat_cast(glm::mat3(x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z));
  return {q.x, q.y, q.z, q.w};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  return AngleAxis(Angle(from, to), TurningAxis(from.Normalized(), to.Normalized()));
}

Vector3 Quaternion::EulerAngles() const {
  const double a = x, b = y, c = z, d = w;
  const double norm = a * a + b * b + c * c + d * d;
  if (norm == 0) return {};
  // Dividing by the squared length lets quaternions that are not normalised give the right angles.
  const double sinPitch = 2 * (d * a - b * c) / norm;
  if (std::abs(sinPitch) > 0.9999999) {
    // Looking straight up or down, yaw and roll are one turn: all of it is reported as yaw.
    const double yaw = std::atan2(2 * (d * b - a * c), norm - 2 * (b * b + c * c));
    return {sinPitch > 0 ? 90.0f : 270.0f, WrapRadiansToDegrees(yaw), 0};
  }
  return {WrapRadiansToDegrees(std::asin(sinPitch)),
          WrapRadiansToDegrees(std::atan2(2 * (d * b + a * c), norm - 2 * (a * a + b * b))),
          WrapRadiansToDegrees(std::atan2(2 * (d * c + a * b), norm - 2 * (a * a + c * c)))};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  return length > 0 ? Quaternion{x / length, y / length, z / length, w / length} : Identity();
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const Quaternion turn = a.Inverse() * b;
  // The absolute value treats q and -q as the same rotation and so keeps the result within 0 to
  // 180. A common scale cancels out in atan2.
  return 2 * std::atan2(Vector3{turn.x, turn.y, turn.z}.Magnitude(), std::abs(turn.w)) * kRadToDeg;
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
  t = Clamp01(t);
  // Flipping the sign of `to` when the dot product is negative takes the shorter way round.
  return Blend(from, 1 - t, to, t * Sign(Dot(from, to)));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) { return SlerpUnclamped(from, to, Clamp01(t)); }

Quaternion SlerpUnclamped(const Quaternion& from, const Quaternion& to, float t) {
  const float cosine = Dot(from, to);
  // Nearly equal rotations have sines too small to weigh by, and rounding can lift the cosine
  // above 1, where acos gives NaN.
  if (std::abs(cosine) > 0.9995f) return Blend(from, 1 - t, to, t * Sign(cosine));
  const float angle = std::acos(std::abs(cosine));
  // The usual division by the sine of `angle` is left to the normalising in Blend.
  return Blend(from, std::sin((1 - t) * angle), to, std::sin(t * angle) * Sign(cosine));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // A zero angle must return early, or the fraction would divide by it.
  return angle == 0 || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

Matrix4 Matrix4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
  const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
  const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
  const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
  // The first three columns are the rotated axes, each stretched by its scale; this holds for a
  // unit quaternion.
  return {{Vector4{1 - yy - zz, xy + wz, xz - wy, 0} * s.x, Vector4{xy - wz, 1 - xx - zz, yz + wx, 0} * s.y,
           Vector4{xz + wy, yz - wx, 1 - xx - yy, 0} * s.z, Vector4{t.x, t.y, t.z, 1}}};
}

Matrix4 Matrix4::Inverse() const {
  const auto matrix = std::bit_cast<glm::mat4>(*this);
  // Rejects a determinant that is zero, subnormal, infinite or NaN. A uniform scale of 1e-13
  // therefore counts as singular, its determinant being about 1e-39.
  const bool invertible = std::isnormal(glm::determinant(matrix));
  return std::bit_cast<Matrix4>(invertible ? glm::inverse(matrix) : glm::mat4(0));
}

Matrix4 Matrix4::Transposed() const { return std::bit_cast<Matrix4>(glm::transpose(std::bit_cast<glm::mat4>(*this))); }

bool Bounds::Intersects(const Bounds& other) const {
  // Per axis, the distance between the centres less both half sizes. Touching boxes give 0 and
  // count as intersecting.
  const Vector3 gap = Abs(center - other.center) - extents - other.extents;
  return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
  // Absolute values add up the reach of every corner without visiting them. A cube with extents of
  // 0.5 turned by 45 degrees about z gets 0.354 + 0.354 = 0.707 in x and y.
  return {matrix.MultiplyPoint(center), Abs(matrix.columns[0].XYZ()) * extents.x +
                                            Abs(matrix.columns[1].XYZ()) * extents.y +
                                            Abs(matrix.columns[2].XYZ()) * extents.z};
}

}  // namespace engine
