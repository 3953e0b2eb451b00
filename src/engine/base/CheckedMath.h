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

}  // namespace engine
