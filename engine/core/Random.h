#pragma once

#include <cstdint>

namespace engine {

// The one shared generator (xoshiro256**). Same seed, same deal, on every
// platform: no standard-library distributions, whose results vary.
class Random {
 public:
  static Random& Shared();

  explicit Random(std::uint64_t seed = 0x5eedULL) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // Seeds from the operating system's entropy.
  void SeedFromEntropy();

  std::uint64_t NextU64();
  // Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);
  // Uniform in [min, max].
  float Range(float min, float max);
  // Uniform in [0, 1).
  float Value();

 private:
  std::uint64_t state_[4];
};

}  // namespace engine
