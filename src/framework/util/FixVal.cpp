#include "framework/util/FixVal.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"

namespace pz::framework {

void FixVal::Reflect(engine::Class<FixVal>& type) {
  type.Constructor<int64_t, bool>()
      .Constant("total_bit_cnt", total_bit_cnt)
      .Constant("f_bit_cnt", f_bit_cnt)
      .Constant("i_bit_cnt", i_bit_cnt)
      .Constant("f_mask", f_mask)
      .Constant("i_mask", i_mask)
      .Constant("f_range", f_range)
      .Constant("min_val", min_val)
      .Constant("max_val", max_val)
      .Property("mRaw", &FixVal::GetRaw)
      .Method("GetRaw", &FixVal::GetRaw)
      .Method("ToDouble", &FixVal::ToDouble)
      .Static("operator+", [](FixVal a, FixVal b) { return a + b; })
      .Static("operator-", [](FixVal a, FixVal b) { return a - b; })
      .Static("operator*", [](FixVal a, FixVal b) { return a * b; })
      .Static("operator/", [](FixVal a, FixVal b) { return a / b; })
      .Method("Equals", [](const FixVal& a, FixVal b) { return a == b; });
}

}  // namespace pz::framework

namespace QeAnimationSystem {

using pz::framework::FixVal;

void FixNumberTool::Reflect(engine::Class<FixNumberTool>& type) {
  type.Constant("fix_base", fix_base)
      .Static("DoubleToFix", &FixNumberTool::DoubleToFix)
      .Static("FloatToFix", &FixNumberTool::FloatToFix)
      .Static("FixToFloat", &FixNumberTool::FixToFloat);
}

FixVal FixNumberTool::DoubleToFix(double d) {
  const double scaled = std::trunc(d * static_cast<double>(fix_base));
  // Beyond 2^53 thousandths the product of the division below leaves 64 bits anyway; NaN counts as 0.
  constexpr double kLimit = 9.2e18;
  const int64_t t = scaled != scaled ? 0 : static_cast<int64_t>(std::fmax(-kLimit, std::fmin(kLimit, scaled)));
  return FixVal(t, true) / FixVal(fix_base, true);
}

float FixNumberTool::FixToFloat(int64_t raw, int32_t digits) {
  if (digits < 0 || digits > 15) engine::Fail("{} decimals are outside 0 to 15", digits);
  const double scale = std::pow(10.0, digits);
  return static_cast<float>(std::round(FixVal(raw, false).ToDouble() * scale) / scale);
}

}  // namespace QeAnimationSystem
