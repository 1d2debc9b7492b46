/*
 * Cuts virtual time into whole-microsecond frames and runs the engine once for each, moving its
 * own time on only after a frame that lets the run continue.
 */
#include "engine/platform/headless/VirtualClock.h"

namespace engine {

Micros VirtualClock::NextBoundary() const {
  // Counting from origin_ keeps rounding from piling up: at 60 a second the boundaries are 16667,
  // 33333 and 50000.
  return origin_ + static_cast<Micros>((static_cast<long double>(index_ + 1) * 1'000'000.0L) / fps_ + 0.5L);
}

bool VirtualClock::Frame(Micros delta) {
  delta_ = delta;
  return RunOneFrame(engine_, *this);
}

void VirtualClock::RunFrames(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames; ++i) {
    const Micros next = NextBoundary();
    if (!Frame(next - at_)) return;
    at_ = next;
    ++index_;
  }
}

void VirtualClock::AdvanceSeconds(double seconds) {
  // From zero, 0.02 seconds runs frames of 16667 and 3333 microseconds.
  const Micros target = at_ + ToMicros(seconds);
  while (at_ < target) {
    const Micros next = NextBoundary();
    if (next <= target) {
      if (!Frame(next - at_)) return;
      at_ = next;
      ++index_;
    } else {
      if (!Frame(target - at_)) return;
      at_ = target;
      origin_ = target;  // a short frame restarts the grid
      index_ = 0;
    }
  }
}

}  // namespace engine
