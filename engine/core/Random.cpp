/*
 * Produces random integers and floats from four words of state, which seeding fills and each draw
 * advances.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random& Random::Shared() {
  static Random shared;
  return shared;
}

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances seed by reference, so the four words differ and even seed 0 avoids the
  // all-zero state, which the generator could not leave.
  for (auto& s : state_) s = SplitMix(seed);
}

void Random::SeedFromEntropy() {
  std::random_device device;
  Seed((std::uint64_t(device()) << 32) ^ device());
}

std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (min >= max) return min;
  // Widened before subtracting: from -2147483648 to 2147483647 the span is 4294967295, too large
  // for int.
  const std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
  // Rejection keeps it exactly uniform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return int(std::int64_t(min) + std::int64_t(r % span));
}

float Random::Value() { return float(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  // The largest 24-bit draw, 16777215, gives t = 1 here; Value divides by 16777216 and so stays
  // below 1.
  const float t = float(NextU64() >> 40) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

}  // namespace engine
