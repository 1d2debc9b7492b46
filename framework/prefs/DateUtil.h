#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace orv {

// Calendar helpers over the device clock.
class DateUtil {
 public:
  // The Unix epoch, 1970-01-01 00:00:00.000 UTC.
  static constexpr std::chrono::system_clock::time_point UtcStartTime{};

  // Milliseconds since the epoch, truncated.
  static std::int64_t CurrentTimeMillis();
  // Today in the local time zone as yyyyMMdd; the day turns at local midnight.
  static int GetCurrDayInt();
  static std::chrono::system_clock::time_point StartTime() { return UtcStartTime; }
  // The local yyyyMMdd of an instant (microseconds since the epoch).
  static int DayIntAt(std::int64_t unixMicros);
  // Days from the epoch to a yyyyMMdd date; none when it names no date.
  static std::optional<int> DayNumber(int dayInt);
};

// A bounded random integer from the shared generator.
class CommUtil {
 public:
  // Upper bound first: [min, max) when min < max, else min.
  static int Random(int max, int min);
};

}  // namespace orv
