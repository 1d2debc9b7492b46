/*
 * Gives the time in microseconds since the Unix epoch, or a pinned value until Pin is called with
 * an empty optional.
 */
#include "engine/core/WallClock.h"

#include <chrono>

namespace engine {

namespace {
std::optional<std::int64_t>& Pinned() {
  static std::optional<std::int64_t> pinned;
  return pinned;
}
}  // namespace

std::int64_t WallClock::NowUnixMicros() {
  if (Pinned()) return *Pinned();
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Pin(std::optional<std::int64_t> unixMicros) { Pinned() = unixMicros; }

}  // namespace engine
