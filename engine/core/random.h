#pragma once
// The game's pseudo-random integer source. One generator for the process, seeded from the
// millisecond tick unless a seed is given, so scripted runs are reproducible. Bounded numbers are
// drawn by rejection from a Mersenne twister, so the same seed gives the same numbers with any
// standard library.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  static void SeedFromClock();
  // Uniform in [0, n); 0 when n <= 0.
  static int Int(int n);
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [0, 1).
  static float Value();
};

}  // namespace engine
