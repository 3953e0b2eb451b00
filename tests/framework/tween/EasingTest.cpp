/*
 * Pins the easing functions where they are easiest to get wrong: at their exact ends, with
 * progress outside 0 to 1, with angles that cross 360, and where they overshoot. A table compares
 * single values within a small tolerance, and a scan looks for the peak of one curve. The last
 * test checks the lookup from an ease type to its function by comparing addresses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/tween/TweenEaseAlgorithm.h"

namespace pz::framework {
namespace {

using A = TweenEaseAlgorithm;

TEST(Easing, ValuesAtTheEdges) {
  struct Case {
    const char* what;
    float value, expected;
  };
  // Linear clamps its progress and quad does not: 10 * 1.5 * 1.5 is 22.5. Clerp takes the shorter
  // way round and does not wrap its result: from 350 to 10 it climbs 20 degrees and ends at 370,
  // and from 10 to 350 it falls 20 and ends at -10.
  const Case cases[] = {
      {"linear past the end", A::linear(0, 10, 1.5f), 10},
      {"linear before the start", A::linear(0, 10, -1), 0},
      {"quad takes any progress", A::easeInQuad(0, 10, 1.5f), 22.5f},
      {"expo in never starts at 0", A::easeInExpo(0, 1, 0), std::pow(2.0f, -10.0f)},
      {"expo out never reaches 1", A::easeOutExpo(0, 1, 1), 1 - std::pow(2.0f, -10.0f)},
      {"clerp halfway across the seam", A::clerp(350, 10, 0.5f), 360},
      {"clerp ends past 360", A::clerp(350, 10, 1), 370},
      {"clerp the long way back", A::clerp(10, 350, 1), -10},
      {"bounce out ends", A::easeOutBounce(0, 1, 1), 1},
      {"spring starts", A::spring(0, 1, 0), 0},
      {"spring ends", A::spring(0, 1, 1), 1},
      {"quad in-out halfway", A::easeInOutQuad(0, 1, 0.5f), 0.5f},
      {"back out ends", A::easeOutBack(0, 1, 1), 1},
      {"bounce in-out halfway", A::easeInOutBounce(0, 2, 0.5f), 1},
      {"sine in-out halfway", A::easeInOutSine(0, 4, 0.5f), 2},
      {"cubic out", A::easeOutCubic(0, 1, 0.5f), 0.875f},
      {"quart in-out late", A::easeInOutQuart(0, 2, 0.75f), 2 - 0.0625f},
      {"punch at the ends", A::punch(3, 1), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-5f) << c.what;
}

TEST(Easing, ElasticEndsExactlyAndBackOvershoots) {
  for (const EasingFunction f : {&A::easeInElastic, &A::easeOutElastic, &A::easeInOutElastic}) {
    // No tolerance here: at 0 and 1 the elastic functions must return the given ends themselves,
    // not a computed value close to them.
    EXPECT_EQ(f(2, 7, 0), 2);
    EXPECT_EQ(f(2, 7, 1), 7);
  }
  float highest = 0, at = 0;
  // Scans 101 points for the peak, which lies about a tenth past the target, a little after half
  // way.
  for (int i = 0; i <= 100; ++i) {
    const float t = i / 100.0f, value = A::easeOutBack(0, 1, t);
    if (value > highest) highest = value, at = t;
  }
  EXPECT_NEAR(highest, 1.1f, 0.01f);
  EXPECT_NEAR(at, 0.58f, 0.03f);
  // At progress 2 the root would be taken of 1 - 4, which is negative.
  EXPECT_TRUE(std::isnan(A::easeInCirc(0, 1, 2))) << "the circle has no value past its end";
}

TEST(Easing, TypesPickTheirFunctionAndStrangersAreLinear) {
  EXPECT_EQ(A::For(TweenEaseType::None), &A::linear);
  EXPECT_EQ(A::For(TweenEaseType::Spring), &A::spring);
  EXPECT_EQ(A::For(TweenEaseType::EaseOutBack), &A::easeOutBack);
  EXPECT_EQ(A::For(TweenEaseType::EaseInOutElastic), &A::easeInOutElastic);
  EXPECT_EQ(A::For(TweenEaseType::EaseInBounce), &A::easeInBounce);
  // Numbers above and below the known types both fall back to linear, so the caller still gets a
  // function it can call.
  EXPECT_EQ(A::For(static_cast<TweenEaseType>(34)), &A::linear);
  EXPECT_EQ(A::For(static_cast<TweenEaseType>(-3)), &A::linear);
}

}  // namespace
}  // namespace pz::framework
