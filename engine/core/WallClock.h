#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The calendar time of the device, for dates and daily rewards. Frame timing
// never uses it. Tests pin it to an instant.
class WallClock {
 public:
  // Microseconds since 1970-01-01 00:00:00 UTC.
  static std::int64_t NowUnixMicros();
  static void Pin(std::optional<std::int64_t> unixMicros);
};

// Pins the wall clock for one scope.
class PinnedWallClock {
 public:
  explicit PinnedWallClock(std::int64_t unixMicros) { WallClock::Pin(unixMicros); }
  ~PinnedWallClock() { WallClock::Pin(std::nullopt); }
  PinnedWallClock(const PinnedWallClock&) = delete;
  PinnedWallClock& operator=(const PinnedWallClock&) = delete;
};

}  // namespace engine
