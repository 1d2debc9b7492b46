#pragma once

#include <cstdint>

namespace engine {

// Engine time is counted in whole microseconds, so advancing by exact
// amounts lands exactly and sums never drift.
using Micros = std::int64_t;

// The longest time the engine counts in one go (about 31 years): far inside
// int64 microseconds, even summed many times over.
constexpr double kMaxSeconds = 1e9;

// Not-a-number is no time; anything longer is the longest time.
constexpr Micros ToMicros(double seconds) {
  if (!(seconds == seconds)) return 0;
  if (seconds > kMaxSeconds) seconds = kMaxSeconds;
  if (seconds < -kMaxSeconds) seconds = -kMaxSeconds;
  return static_cast<Micros>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}
constexpr double ToSeconds(Micros us) { return static_cast<double>(us) * 1e-6; }

// The current frame as the backend stepped it.
struct FrameTime {
  std::uint64_t frame = 0;  // frames stepped so far; the running frame's number
  Micros now = 0;           // scaled game time
  Micros unscaledNow = 0;
  Micros delta = 0;
  Micros unscaledDelta = 0;
  float timeScale = 1;

  float DeltaTime() const { return static_cast<float>(ToSeconds(delta)); }
  float UnscaledDeltaTime() const { return static_cast<float>(ToSeconds(unscaledDelta)); }
  double Seconds() const { return ToSeconds(now); }
  double UnscaledSeconds() const { return ToSeconds(unscaledNow); }
};

}  // namespace engine
