/*
 * Advances a 64-bit state and scrambles it into the bits from which the float, integer and point
 * draws are made. The shared generator takes its seed from the clock when it is first asked for.
 */
#include "engine/base/Random.h"

#include "engine/base/Clock.h"
#include "engine/base/Singleton.h"

namespace engine {
namespace {

struct SharedGenerator {
  RandomGenerator generator{static_cast<uint64_t>(Clock::UtcTicks())};
};

}  // namespace

uint64_t RandomGenerator::Next() {
  uint64_t bits = state_ += 0x9E3779B97F4A7C15;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
  return bits ^ bits >> 31;
}

float RandomGenerator::Value() { return static_cast<float>(Next() >> 40) / float{0xFFFFFF}; }

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
  // Widened to 64 bits because the distance between two int32 bounds can overflow 32. Range(5, 2)
  // has span -3 and offsets 0 to 2, so it gives 5, 4 or 3.
  const int64_t span = int64_t{max} - min;
  if (span == 0) return min;
  const auto offset = static_cast<int64_t>(Next() % static_cast<uint64_t>(std::abs(span)));
  return static_cast<int32_t>(span > 0 ? min + offset : min - offset);
}

Vector3 RandomGenerator::InsideUnitSphere() {
  for (;;) {
    const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (point.SqrMagnitude() <= 1) return point;
  }
}

RandomGenerator& Random::Generator() { return Singleton<SharedGenerator>().generator; }

}  // namespace engine
