#include "engine/platform/headless/VirtualClock.h"

namespace engine {

Micros VirtualClock::NextBoundary() const {
  return origin_ + static_cast<Micros>((static_cast<long double>(index_ + 1) * 1'000'000.0L) / fps_ + 0.5L);
}

void VirtualClock::Frame(Micros delta) {
  delta_ = delta;
  RunOneFrame(engine_, *this);
}

void VirtualClock::RunFrames(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames; ++i) {
    const Micros next = NextBoundary();
    Frame(next - at_);
    at_ = next;
    ++index_;
  }
}

void VirtualClock::AdvanceSeconds(double seconds) {
  const Micros target = at_ + ToMicros(seconds);
  while (at_ < target) {
    const Micros next = NextBoundary();
    if (next <= target) {
      Frame(next - at_);
      at_ = next;
      ++index_;
    } else {
      Frame(target - at_);
      at_ = target;
      origin_ = target;  // a short frame restarts the grid
      index_ = 0;
    }
  }
}

}  // namespace engine
