#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(
      static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count()));
  return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

void Random::SeedFromClock() {
  Seed(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count()));
}

int Random::Int(int n) {
  if (n <= 0) return 0;
  const std::uint32_t bound = static_cast<std::uint32_t>(n);
  // Reject the top partial bucket so every value is equally likely.
  const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % bound + 1) % bound;
  std::uint32_t x;
  do {
    x = static_cast<std::uint32_t>(Generator()());
  } while (x > limit);
  return static_cast<int>(x % bound);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return minInclusive + Int(maxExclusive - minInclusive);
}

float Random::Value() { return static_cast<float>(Generator()() >> 8) / 16777216.0f; }

}  // namespace engine
