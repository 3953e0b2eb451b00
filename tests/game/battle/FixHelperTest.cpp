/*
 * Pins down the battle's fixed-point arithmetic, in which 14 raw units make one whole, first for
 * scalars, then for vectors, and last by running the same walk in Lua and in C++. Rounding is the
 * main subject: floats are floored on the way in, while products, quotients and the way out
 * truncate toward zero. Expected values are mostly raw integers, so a change in where a fraction
 * is dropped shows up at once.
 */
#include "game/battle/FixHelper.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>

#include "support/ClientTest.h"

namespace vesk {
namespace {

using F = FixHelper;
using V = FixVector3;

TEST(FixHelper, ConversionsFloorInAndTruncateOut) {
  struct Case {
    float value;
    int32_t fix;
  };
  // -0.01 * 14 = -0.14 floors to -1, where truncation would give 0; 0.033 * 14 = 0.462 becomes 0.
  for (const Case& c : {Case{0.033f, 0}, {0.1f, 1}, {1, 14}, {-0.5f, -7}, {-0.01f, -1}, {2.5f, 35}, {-1, -14}}) {
    EXPECT_EQ(F::ToFix(c.value), c.fix) << c.value;
  }
  // 0.1 * 14 * 14 = 19.6 gives 19; flooring after the first product would give 1 * 14 = 14.
  EXPECT_EQ(F::ToFix2(0.1f), 19) << "two single-precision products, floored once";
  EXPECT_EQ(F::ToFix2(1), 196);
  for (const auto& [fix, whole] : {std::pair{20, 1.0f}, {-20, -1.0f}, {-7, 0.0f}, {13, 0.0f}, {28, 2.0f}}) {
    EXPECT_EQ(F::ToFloat(fix), whole) << fix;
  }
}

TEST(FixHelper, ProductsAndQuotientsTruncateTowardZero) {
  // 21 * 21 / 14 = 31.5 is cut to 31, and its negative to -31, where flooring would give -32.
  EXPECT_EQ(F::Mul(21, 21), 31);
  EXPECT_EQ(F::Mul(-21, 21), -31) << "toward zero, not down";
  // Div truncates the quotient before scaling it, so a half is lost: 7 / 14 is 0, not 7. Likewise
  // -29 / 14 becomes -2, then -28.
  EXPECT_EQ(F::Div(7, 14), 0);
  EXPECT_EQ(F::Div(28, 14), 28) << "the quotient, 2, times 14";
  EXPECT_EQ(F::Div(-29, 14), -28);
  EXPECT_EQ(F::Div(5, 0), 0);
  EXPECT_EQ(F::Div(std::numeric_limits<int32_t>::min(), -1), 0)
      << "the one quotient that does not fit wraps instead of trapping, and so does its product with 14";
  // Products are formed in 32 bits and wrap as the machine's would, the same on every processor.
  EXPECT_EQ(F::Mul(100000, 100000), static_cast<int32_t>(static_cast<uint32_t>(1410065408)) / 14);
  // -4900000000 wraps to -605032704 before the division by 14.
  EXPECT_EQ(F::Mul(-70000, 70000), -(static_cast<int32_t>(4900000000LL - 4294967296LL) / 14));
}

TEST(FixHelper, VectorOperationsFollowTheFormulas) {
  EXPECT_EQ(V(1, 0, -0.5f), V::Raw(14, 0, -7));
  EXPECT_EQ(V::right(), V::Raw(14, 0, 0));
  EXPECT_EQ(V::one(), V::Raw(14, 14, 14));
  // Each component is divided by the length with Div, so only whole quotients survive: 28 / 28
  // gives 14, but 14 / 19 on the diagonal gives 0.
  EXPECT_EQ(V::Raw(28, 0, 0).Normalize(), V::right());
  EXPECT_EQ(V::Raw(0, -42, 0).Normalize(), V::Raw(0, -14, 0));
  EXPECT_EQ(V::zero().Normalize(), V::one()) << "zero normalises to one";
  EXPECT_EQ(V::Raw(14, 0, 14).Normalize(), V::zero()) << "a diagonal's components are each below its length";
  // Magnitude is the root of 196 + 196 = 392, cut to 19. SqrtMagnitude takes no root: it is the
  // sum of the squares, 14 + 14.
  EXPECT_EQ(V::Raw(14, 0, 14).Magnitude(), 19);
  EXPECT_EQ(V::Raw(14, 0, 14).SqrtMagnitude(), 28);
  EXPECT_EQ(F::FixDistance(V::Raw(0, 100, 0), V::Raw(0, -100, 0)), 0) << "y takes no part";
  // A squared distance: 28 * 28 / 14 = 56 along x and 14 * 14 / 14 = 14 along z.
  EXPECT_EQ(F::FixDistance(V::Raw(28, 0, 0), V::Raw(0, 5, 14)), 56 + 14);
  // Equal points give zero, although normalising a zero vector gives one.
  EXPECT_EQ(F::FixDir(V::Raw(5, 5, 5), V::Raw(5, 5, 5)), V::zero());
  EXPECT_EQ(F::FixDir(V::Raw(0, 0, 50), V::Raw(0, 0, 8)), V::forward()) << "from the second towards the first";
  // The last component is 3 * 7 / 14 = 1.5, cut to 1. The next two lines show t held between 0 and
  // 1.
  EXPECT_EQ(V::Lerp(V::zero(), V::Raw(28, -28, 3), 0.5f), V::Raw(14, -14, 1)) << "t = 0.5 is k = 7";
  EXPECT_EQ(V::Lerp(V::zero(), V::Raw(28, -28, 3), 2), V::Raw(28, -28, 3));
  EXPECT_EQ(V::Lerp(V::Raw(10, 0, 0), V::zero(), -1), V::Raw(10, 0, 0));
  // 21 / 14 is cut to 1 twice and 441 / 14 to 31, in all 33; dividing the whole sum, 483, once
  // would give 34.
  EXPECT_EQ(V::Dot(V::Raw(21, 21, 21), V::Raw(1, 21, 1)), 1 + 1 + 31) << "each term truncated on its own";
  EXPECT_EQ(V::Cross(V::right(), V::up()), V::forward());
  EXPECT_EQ(V::Cross(V::up(), V::right()), V::Raw(0, 0, -14));
  EXPECT_EQ(V::Raw(20, -20, 13).ToVector3(), (engine::Vector3{1, -1, 0}));
  EXPECT_EQ(V::Raw(14, 0, -7).ToString(), "(14,0,-7)");
  EXPECT_EQ(V::Raw(28, 14, -14) * 0.033f, V::zero()) << "a battle step is below one fixed unit";
  EXPECT_EQ(V::Raw(28, 14, -14) * 0.5f, V::Raw(14, 7, -7));
  // Even dividing by 1 drops the part below a whole unit: -15 / 14 is -1, scaled back to -14.
  EXPECT_EQ(V::Raw(28, 14, -15) / 1, V::Raw(28, 14, -14));
  EXPECT_EQ(V::Raw(28, 14, -15) / 0.01f, V::zero()) << "a divisor below one fixed unit is 0";
  EXPECT_EQ(F::Mul_FixVector3(V::Raw(28, 7, -28), V::Raw(7, 28, 7)), V::Raw(14, 14, -14));
  EXPECT_EQ(F::Div_Fix(V::Raw(42, -42, 13), 14), V::Raw(42, -42, 0));
}

class FixHelperInLua : public test::ClientTest {};

TEST_F(FixHelperInLua, ScriptsGetTheSameBits) {
  Boot();
  // A walk that mixes every operation; the script and the host must agree to the last bit.
  Lua(R"(
    local F, V = Host.vesk.FixHelper, Host.vesk.FixVector3
    local p, target = V(0.5, 0, -3.25), V(12.75, 1, 40.5)
    local trace = {}
    for i = 1, 40 do
      local dir = F.FixDir(target, p)
      p = p + F.Mul_Float(dir, 0.3 * i) - F.Div_Fix(p, 700)
      p = p:Lerp(p, target, 0.07 * (i % 5))
      trace[#trace + 1] = p:ToString() .. F.FixDistance(p, target) .. ":" .. p:Magnitude()
    end
    walk = table.concat(trace, " ")
    one, right, onetext = F.ONE, V.right.x, V.one:ToString()
  )");
  V p(0.5f, 0, -3.25f);
  const V target(12.75f, 1, 40.5f);
  std::string trace;
  // Mirrors the script step by step. Each operation drops fractions, so reordering or merging
  // steps on one side alone can change the text.
  for (int i = 1; i <= 40; ++i) {
    const V dir = F::FixDir(target, p);
    // The factor is computed in double, as Lua does, and narrowed to float afterwards.
    p = p + F::Mul_Float(dir, static_cast<float>(0.3 * i)) - F::Div_Fix(p, 700);
    p = V::Lerp(p, target, static_cast<float>(0.07 * (i % 5)));
    trace += (i > 1 ? " " : "") + p.ToString() + std::to_string(F::FixDistance(p, target)) + ":" +
             std::to_string(p.Magnitude());
  }
  EXPECT_EQ(Lua<std::string>("return walk"), trace);
  EXPECT_EQ(Lua<int>("return one"), 14);
  EXPECT_EQ(Lua<int>("return right"), 14);
  EXPECT_EQ(Lua<std::string>("return onetext"), "(14,14,14)");
  // Two walks that both stood still would agree as well, so this makes sure that the comparison
  // had something to compare.
  EXPECT_NE(p, V(0.5f, 0, -3.25f)) << "the walk moved";
}

}  // namespace
}  // namespace vesk
