/*
 * Turns the device clock into milliseconds and local yyyyMMdd days, and such days into day counts
 * whose difference is the number of days between them.
 */
#include "framework/prefs/DateUtil.h"

#include <ctime>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

namespace orv {

std::int64_t DateUtil::CurrentTimeMillis() { return engine::WallClock::NowUnixMicros() / 1000; }

int DateUtil::DayIntAt(std::int64_t unixMicros) {
  std::int64_t seconds = unixMicros / 1'000'000;
  // Division truncates toward zero: -1 microsecond gives 0 with remainder -1, and becomes second
  // -1.
  if (unixMicros % 1'000'000 < 0) --seconds;  // floor, for instants before the epoch
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // The 0 of a failed conversion is no date to DayNumber either.
  if (!localtime_r(&t, &local)) return 0;
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::optional<int> DateUtil::DayNumber(int dayInt) {
  using namespace std::chrono;
  // 20240230 splits into 2024, 2 and 30, which ok() rejects.
  const year_month_day date{year(dayInt / 10000), month(unsigned(dayInt / 100 % 100)), day(unsigned(dayInt % 100))};
  if (dayInt <= 0 || !date.ok()) return std::nullopt;
  return int(sys_days(date).time_since_epoch().count());
}

int DateUtil::GetCurrDayInt() { return DayIntAt(engine::WallClock::NowUnixMicros()); }

int CommUtil::Random(int max, int min) {
  if (min >= max) return min;
  return engine::Random::Shared().Range(min, max);
}

}  // namespace orv
