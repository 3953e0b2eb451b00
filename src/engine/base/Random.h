#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

/// A small, fast generator (SplitMix64) whose sequence is the same on every machine.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed) : state_(seed) {}

  uint64_t Next();
  /// In 0 to 1, both included.
  float Value();
  /// Both bounds included.
  float Range(float min, float max) { return LerpUnclamped(min, max, Value()); }
  /// From `min` towards `max`, which is excluded; `min` when they are equal.
  int32_t Range(int32_t min, int32_t max);
  Vector3 InsideUnitSphere();

 private:
  uint64_t state_;
};

/// The game's shared random numbers, for the main thread. Unless seeded they differ from run to run.
class Random {
 public:
  static RandomGenerator& Generator();
  static void Seed(int64_t seed) { Generator() = RandomGenerator(static_cast<uint64_t>(seed)); }

  static float Value() { return Generator().Value(); }
  static float Range(float min, float max) { return Generator().Range(min, max); }
  static int32_t Range(int32_t min, int32_t max) { return Generator().Range(min, max); }
};

}  // namespace engine
