#pragma once

#include <cstdint>

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// A 64-bit fixed-point number in units of 1/1024. Results beyond 64 bits wrap; callers keep values within range.
class FixVal {
 public:
  static void Reflect(engine::Class<FixVal>& type);

  static constexpr int32_t total_bit_cnt = 64;
  static constexpr int32_t f_bit_cnt = 10;
  static constexpr int32_t i_bit_cnt = 54;
  static constexpr int64_t f_mask = 1023;
  static constexpr int64_t i_mask = -1024;
  static constexpr int64_t f_range = 1024;
  static constexpr int64_t min_val = -9007199254740992;
  static constexpr int64_t max_val = 9007199254740991;

  constexpr FixVal() = default;
  /// With `change`, `raw` is a whole number to convert; otherwise it is the raw value.
  constexpr FixVal(int64_t raw, bool change) : mRaw(change ? Wrap(static_cast<uint64_t>(raw) << f_bit_cnt) : raw) {}

  constexpr int64_t GetRaw() const { return mRaw; }
  /// Exact, negative values included.
  constexpr double ToDouble() const {
    return static_cast<double>(mRaw & f_mask) / f_range + static_cast<double>(mRaw >> f_bit_cnt);
  }

  friend constexpr FixVal operator+(FixVal a, FixVal b) {
    return Raw(Wrap(static_cast<uint64_t>(a.mRaw) + static_cast<uint64_t>(b.mRaw)));
  }
  friend constexpr FixVal operator-(FixVal a, FixVal b) {
    return Raw(Wrap(static_cast<uint64_t>(a.mRaw) - static_cast<uint64_t>(b.mRaw)));
  }
  /// Rounded to the nearest unit, halves up.
  friend constexpr FixVal operator*(FixVal a, FixVal b) {
    return Raw(static_cast<int64_t>((static_cast<__int128>(a.mRaw) * b.mRaw + 512) >> f_bit_cnt));
  }
  /// Truncated toward zero; a divisor of 0 gives 0.
  friend constexpr FixVal operator/(FixVal a, FixVal b) {
    if (b.mRaw == 0) return {};
    return Raw(static_cast<int64_t>((static_cast<__int128>(a.mRaw) << f_bit_cnt) / b.mRaw));
  }
  friend constexpr bool operator==(FixVal a, FixVal b) = default;

 private:
  static constexpr FixVal Raw(int64_t raw) { return FixVal(raw, false); }
  static constexpr int64_t Wrap(uint64_t bits) { return static_cast<int64_t>(bits); }

  int64_t mRaw = 0;
};

}  // namespace pz::framework

namespace QeAnimationSystem {

/// Numbers cut to three decimals, to and from fixed-point raw values.
class FixNumberTool {
 public:
  static void Reflect(engine::Class<FixNumberTool>& type);

  static constexpr int64_t fix_base = 1000;

  static pz::framework::FixVal DoubleToFix(double d);
  static int64_t FloatToFix(double d) { return DoubleToFix(d).GetRaw(); }
  /// Rounded to `digits` decimals (0 to 15), halves away from zero.
  static float FixToFloat(int64_t raw, int32_t digits);
};

}  // namespace QeAnimationSystem
