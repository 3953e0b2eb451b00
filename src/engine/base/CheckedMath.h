#pragma once

#include <cstdint>

#include "engine/base/Error.h"

namespace engine {

// Whole-number arithmetic on values that come from outside: a result that would not fit is an Error, never a wrap
// or undefined behaviour.

inline int64_t CheckedAdd(int64_t a, int64_t b) {
  int64_t sum;
  if (__builtin_add_overflow(a, b, &sum)) Fail("{} + {} is out of range", a, b);
  return sum;
}

inline int64_t CheckedSubtract(int64_t a, int64_t b) {
  int64_t difference;
  if (__builtin_sub_overflow(a, b, &difference)) Fail("{} - {} is out of range", a, b);
  return difference;
}

inline int64_t CheckedMultiply(int64_t a, int64_t b) {
  int64_t product;
  if (__builtin_mul_overflow(a, b, &product)) Fail("{} * {} is out of range", a, b);
  return product;
}

/// The most elements that one call may ask a container to grow to: far beyond what a game needs, and short of
/// what would exhaust memory.
inline constexpr int64_t kMostElements = int64_t{1} << 20;

/// `count` as a size: 0 for a negative one, and an Error above kMostElements.
inline size_t CheckedCount(int64_t count) {
  if (count > kMostElements) Fail("{} elements are more than {}", count, kMostElements);
  return count < 0 ? 0 : static_cast<size_t>(count);
}

}  // namespace engine
