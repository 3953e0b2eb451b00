/*
 * Builds Lua modules of fixed-point arithmetic from one class template, whose parameter is the
 * number of fraction bits. A typical call fetches its operands through Raw, which checks type and
 * range and widens them to 128 bits, so that products and scaled dividends fit before Result
 * clamps and pushes the answer. Angles take a longer way: the free functions work at the finer
 * scale of kUnit, and Rounded brings their answer back to the module's scale. Nothing is kept
 * between calls.
 */
#include <algorithm>
#include <cmath>

#include "engine/lua/Runtime.h"

// Fixed-point numbers are plain Lua integers: the value times 2^32 (64-bit) or 2^16 (32-bit). Everything is computed
// in integers, so every processor gives the same bits. Results round to nearest and saturate.

namespace engine::lua {
namespace {

__extension__ using Wide = __int128;

/// Angles and their functions are worked out with this many fraction bits, and then rounded.
constexpr int kPrecision = 60;
constexpr Wide kUnit = Wide{1} << kPrecision;
// Pi times 2^60, so it can only be mixed with values in the scale of kUnit.
constexpr Wide kPi = 0x3243F6A8885A308D;

Wide Abs(Wide value) { return value < 0 ? -value : value; }

/// Halves round away from zero, so that negating an operand negates the result.
Wide Divide(Wide dividend, Wide divisor) {
  // Adding half the divisor before the truncating division rounds the magnitude: -5 / 2 gives (5 +
  // 1) / 2 = 3, and the sign then makes it -3. The divisor must not be zero.
  const Wide quotient = (Abs(dividend) + Abs(divisor) / 2) / Abs(divisor);
  return (dividend < 0) != (divisor < 0) ? -quotient : quotient;
}

// Finds the root bit by bit, from the highest power of four down, leaving the remainder in
// `value`. The operand must not be negative and must be below 2^126.
Wide SquareRoot(Wide value) {
  Wide root = 0;
  for (Wide bit = Wide{1} << 124; bit != 0; bit >>= 2) {
    const bool fits = value >= root + bit;
    if (fits) value -= root + bit;
    root = (root >> 1) + (fits ? bit : 0);
  }
  // A remainder above the root means that the true root lies past the half: 7 leaves root 2 and
  // remainder 3, giving 3, while 6 leaves remainder 2 and stays at 2.
  return root + (value > root);
}

Wide Sine(Wide angle) {
  // The remainder keeps the sign of the angle, so the next two lines fold both signs, first into
  // -pi to pi and then, as sin(pi - x) = sin(x), into a quarter turn each way. That keeps the
  // products below within 128 bits.
  angle %= 2 * kPi;
  if (Abs(angle) > kPi) angle += angle < 0 ? 2 * kPi : -2 * kPi;
  if (Abs(angle) > kPi / 2) angle = (angle < 0 ? -kPi : kPi) - angle;
  const Wide square = angle * angle / kUnit;
  Wide sum = 0;
  // Taylor series: each term is the last one times -x^2 / (n(n + 1)), giving x, -x^3/6, x^5/120.
  // It ends when a term truncates to zero.
  for (Wide term = angle, n = 2; term != 0; term = -term * square / kUnit / (n * (n + 1)), n += 2) sum += term;
  return sum;
}

Wide Cosine(Wide angle) { return Sine(angle + kPi / 2); }

/// The operands are at most 2^63, in any one scale.
Wide ArcTangent(Wide y, Wide x) {
  // These steps reduce the case to 0 <= y <= x. The test for zero comes before the division, so
  // that (0, 0) gives 0, but after the test of x, so that (0, -1) gives pi.
  if (y < 0) return -ArcTangent(-y, x);
  if (x < 0) return kPi - ArcTangent(y, -x);
  if (y > x) return kPi / 2 - ArcTangent(x, y);
  if (y == 0) return 0;
  // Halving the angle twice makes the series converge quickly.
  Wide ratio = y * kUnit / x;
  // Uses tan(a/2) = t / (1 + sqrt(1 + t^2)). The largest ratio, 1, becomes about 0.414 and then
  // 0.199; the factor 4 at the end undoes both halvings.
  for (int i = 0; i < 2; ++i) ratio = ratio * kUnit / (kUnit + SquareRoot(kUnit * kUnit + ratio * ratio));
  const Wide square = ratio * ratio / kUnit;
  Wide sum = 0;
  for (Wide power = ratio, n = 1; power != 0; power = -power * square / kUnit, n += 2) sum += power / n;
  return 4 * sum;
}

template <int kFractionBits>
class FixMath {
 public:
  static int Open(lua_State* thread) {
    // `toint` drops the fraction, so -1.5 gives -1, whereas `floor` masks the fraction bits and
    // gives -2. `mod` takes the sign of the divisor: -5 mod 3 is (-2 + 3) % 3 = 1. `compare`
    // returns the plain integers -1, 0 and 1, not fixed-point ones. In `tan`, `| 1` keeps the
    // cosine from being a zero divisor.
    constexpr luaL_Reg kFunctions[] = {
        {"from", From},
        {"tonumber",
         [](lua_State* t) { return lua_pushnumber(t, std::ldexp(static_cast<double>(Raw(t, 1)), -kFractionBits)), 1; }},
        {"toint", [](lua_State* t) { return lua_pushinteger(t, static_cast<lua_Integer>(Raw(t, 1) / kOne)), 1; }},
        {"add", [](lua_State* t) { return Result(t, Raw(t, 1) + Raw(t, 2)); }},
        {"sub", [](lua_State* t) { return Result(t, Raw(t, 1) - Raw(t, 2)); }},
        {"mul", [](lua_State* t) { return Result(t, Divide(Raw(t, 1) * Raw(t, 2), kOne)); }},
        {"div", [](lua_State* t) { return Result(t, Divide(Raw(t, 1) * kOne, Divisor(t))); }},
        {"mod", [](lua_State* t) { return Result(t, (Raw(t, 1) % Divisor(t) + Divisor(t)) % Divisor(t)); }},
        {"neg", [](lua_State* t) { return Result(t, -Raw(t, 1)); }},
        {"abs", [](lua_State* t) { return Result(t, Abs(Raw(t, 1))); }},
        {"floor", [](lua_State* t) { return Result(t, Raw(t, 1) & -kOne); }},
        {"ceil", [](lua_State* t) { return Result(t, (Raw(t, 1) + kOne - 1) & -kOne); }},
        {"round", [](lua_State* t) { return Result(t, Divide(Raw(t, 1), kOne) * kOne); }},
        {"min", [](lua_State* t) { return Result(t, std::min(Raw(t, 1), Raw(t, 2))); }},
        {"max", [](lua_State* t) { return Result(t, std::max(Raw(t, 1), Raw(t, 2))); }},
        {"compare", [](lua_State* t) { return Result(t, (Raw(t, 1) > Raw(t, 2)) - (Raw(t, 1) < Raw(t, 2))); }},
        {"sqrt", Sqrt},
        {"sin", [](lua_State* t) { return Rounded(t, Sine(Precise(t))); }},
        {"cos", [](lua_State* t) { return Rounded(t, Cosine(Precise(t))); }},
        {"tan", [](lua_State* t) { return Result(t, Divide(Sine(Precise(t)) * kOne, Cosine(Precise(t)) | 1)); }},
        {"asin", [](lua_State* t) { return Rounded(t, ArcSine(t)); }},
        {"acos", [](lua_State* t) { return Rounded(t, kPi / 2 - ArcSine(t)); }},
        {"atan", [](lua_State* t) { return Rounded(t, ArcTangent(Raw(t, 1), kOne)); }},
        {"atan2", [](lua_State* t) { return Rounded(t, ArcTangent(Raw(t, 1), Raw(t, 2))); }},
        {}};
    luaL_newlib(thread, kFunctions);
    const std::pair<const char*, Wide> constants[] = {
        {"one", kOne}, {"pi", Divide(kPi, kUnit / kOne)}, {"maxvalue", kHighest}, {"minvalue", -kHighest - 1}};
    for (const auto& [name, value] : constants) {
      Result(thread, value);
      lua_setfield(thread, -2, name);
    }
    return 1;
  }

 private:
  static constexpr Wide kOne = Wide{1} << kFractionBits;
  // As many integer bits as fraction bits, sign included: 2^63 - 1 for 32 fraction bits, 2^31 - 1
  // for 16.
  static constexpr Wide kHighest = kOne * kOne / 2 - 1;

  static Wide Raw(lua_State* thread, int index) {
    const Wide raw = lua_tointeger(thread, index);
    // Floats and numeric strings are refused even when they convert, since their scale would be
    // ambiguous.
    luaL_argcheck(thread, lua_isinteger(thread, index) && raw <= kHighest && raw >= -kHighest - 1, index,
                  "fixed-point number expected");
    return raw;
  }

  static Wide Divisor(lua_State* thread) {
    luaL_argcheck(thread, Raw(thread, 2) != 0, 2, "division by zero");
    return Raw(thread, 2);
  }

  static Wide Precise(lua_State* thread) { return Raw(thread, 1) * (kUnit / kOne); }

  static int Result(lua_State* thread, Wide raw) {
    // With 16 fraction bits, 30000 + 10000 is raw 2621440000, which becomes the highest value,
    // 2147483647.
    lua_pushinteger(thread, static_cast<lua_Integer>(std::clamp(raw, -kHighest - 1, kHighest)));
    return 1;
  }

  static int Rounded(lua_State* thread, Wide precise) { return Result(thread, Divide(precise, kUnit / kOne)); }

  static int From(lua_State* thread) {
    // A Lua integer is scaled without passing through a double, which would lose the low bits of
    // large ones.
    if (lua_isinteger(thread, 1)) return Result(thread, lua_tointeger(thread, 1) * kOne);
    const double number = luaL_checknumber(thread, 1);
    // NaN has no integer value to cast to. Infinities are cut to 2^64 below, which fits the cast
    // and still lies beyond the range, so Result saturates them.
    luaL_argcheck(thread, !std::isnan(number), 1, "not a number");
    return Result(thread,
                  static_cast<Wide>(std::round(std::clamp(std::ldexp(number, kFractionBits), -0x1p64, 0x1p64))));
  }

  static int Sqrt(lua_State* thread) {
    luaL_argcheck(thread, Raw(thread, 1) >= 0, 1, "negative number");
    // The extra factor kOne keeps the scale, as the root halves the fraction bits: with 16 of
    // them, 4.0 is 2^18, times 2^16 is 2^34, and the root 2^17 is 2.0.
    return Result(thread, SquareRoot(Raw(thread, 1) * kOne));
  }

  static Wide ArcSine(lua_State* thread) {
    const Wide sine = Precise(thread);
    luaL_argcheck(thread, Abs(sine) <= kUnit, 1, "outside -1 to 1");
    // The second operand is the cosine, from 1 - sine^2. At a sine of 1 or -1 it is zero, which
    // ArcTangent handles without dividing by it.
    return ArcTangent(sine, SquareRoot(kUnit * kUnit - sine * sine));
  }
};

}  // namespace

int OpenFixMath64(lua_State* thread) { return FixMath<32>::Open(thread); }
int OpenFixMath32(lua_State* thread) { return FixMath<16>::Open(thread); }

}  // namespace engine::lua
